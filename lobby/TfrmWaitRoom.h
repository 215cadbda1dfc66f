#pragma once

#include <QWidget>

// The lobby: halls, room and user lists, hall chat.
class TfrmWaitRoom : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmWaitRoom(QWidget* parent = nullptr);
};
