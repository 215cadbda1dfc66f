#pragma once

#include <QDialog>

class QComboBox;

// The pause length dialog: one drop-down list of lengths from a minute to
// ten minutes, the first selected.
class TfrmSelectStopGame : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectStopGame(QWidget* parent = nullptr);

    // The chosen item, 0 for the first.
    int ChosenIndex() const;
    QComboBox* List() const { return m_cbStopGame; }

private:
    QComboBox* m_cbStopGame = nullptr;
};
