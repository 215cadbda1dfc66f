#pragma once

#include <QWidget>

// Notice.
class TfrmAllMsg : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAllMsg(QWidget* parent = nullptr);
};
