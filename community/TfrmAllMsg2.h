#pragma once

#include "BroadcastWindow.h"

// A timed broadcast window for English texts.
class TfrmAllMsg2 : public BroadcastWindow
{
    Q_OBJECT
public:
    explicit TfrmAllMsg2(QWidget* parent = nullptr, BroadcastClock* clock = nullptr);
};
