#pragma once

#include "BroadcastWindow.h"

// A timed broadcast window for Korean texts.
class TfrmAllMsg1 : public BroadcastWindow
{
    Q_OBJECT
public:
    explicit TfrmAllMsg1(QWidget* parent = nullptr, BroadcastClock* clock = nullptr);
};
