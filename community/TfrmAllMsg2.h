#pragma once

#include <QWidget>

// Notice.
class TfrmAllMsg2 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAllMsg2(QWidget* parent = nullptr);
};
