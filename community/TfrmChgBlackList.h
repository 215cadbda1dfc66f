#pragma once

#include "TfrmChgFriend.h"

// The blacklist's entry dialog: the friend dialog without the alarm box,
// whose row value goes back unchanged.
class TfrmChgBlackList : public TfrmChgFriend
{
    Q_OBJECT
public:
    explicit TfrmChgBlackList(const TMyInfo& me, QWidget* parent = nullptr)
        : TfrmChgFriend(me, true, parent)
    {
    }
};
