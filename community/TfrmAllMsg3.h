#pragma once

#include <QWidget>

// Operator broadcast.
class TfrmAllMsg3 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAllMsg3(QWidget* parent = nullptr);
};
