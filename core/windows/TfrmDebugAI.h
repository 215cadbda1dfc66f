#pragma once

#include <QWidget>

class QPlainTextEdit;

// The engine editions' log window: the debug window's layout, shown by nothing.
class TfrmDebugAI : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDebugAI(QWidget* parent = nullptr);

    QPlainTextEdit* mmMsg = nullptr;
};
