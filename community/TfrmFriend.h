#pragma once

#include <QWidget>

// Friends.
class TfrmFriend : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmFriend(QWidget* parent = nullptr);
};
