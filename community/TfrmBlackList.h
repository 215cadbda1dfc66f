#pragma once

#include "MemberListWindow.h"

// The blacklist: the client's only copy of it, which the core asks before it
// shows what another member sends.
class TfrmBlackList : public MemberListWindow
{
    Q_OBJECT
public:
    explicit TfrmBlackList(ClientState& state, QWidget* parent = nullptr);
};
