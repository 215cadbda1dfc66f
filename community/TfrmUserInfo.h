#pragma once

#include <QWidget>

// User information.
class TfrmUserInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmUserInfo(QWidget* parent = nullptr);
};
