#pragma once

#include <QWidget>

// Notice.
class TfrmAllMsg1 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAllMsg1(QWidget* parent = nullptr);
};
