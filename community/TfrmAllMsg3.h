#pragma once

#include "BroadcastWindow.h"

// A timed broadcast window for English texts.
class TfrmAllMsg3 : public BroadcastWindow
{
    Q_OBJECT
public:
    explicit TfrmAllMsg3(QWidget* parent = nullptr, BroadcastClock* clock = nullptr);
};
