#pragma once

#include "model/MacroLines.h"

#include <QDialog>

class QLineEdit;

// The editor of the twelve reserved phrases of the one-to-one and club chats;
// the caller fills it and, on OK, reads the phrases back and keeps them.
class TfrmMacroManager : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMacroManager(QWidget* parent = nullptr);

    void SetPhrases(const MacroLines::Set& phrases);
    MacroLines::Set Phrases() const;

private:
    QLineEdit* m_fields[12];
};
