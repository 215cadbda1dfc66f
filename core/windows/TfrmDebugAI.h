#pragma once

#include <QWidget>

// The engine editions' log window.
class TfrmDebugAI : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDebugAI(QWidget* parent = nullptr);
};
