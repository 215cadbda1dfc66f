#pragma once

#include "BroadcastWindow.h"

// A timed broadcast window for Korean texts.
class TfrmAllMsg : public BroadcastWindow
{
    Q_OBJECT
public:
    explicit TfrmAllMsg(QWidget* parent = nullptr, BroadcastClock* clock = nullptr);
};
