#pragma once

#include "MemberListWindow.h"

// The friends, where each of them is, and what the member can do with one:
// chat, memo, invite into his room, move to where the friend is.
class TfrmFriend : public MemberListWindow
{
    Q_OBJECT
public:
    explicit TfrmFriend(ClientState& state, QWidget* parent = nullptr);

    QPushButton* btnInvite;
    QPushButton* btnSay;
    QPushButton* btnMemo;
    QPushButton* btnMove;

    void Invite();
    void Say();
    void Memo();
    // Enters the friend's hall or watches his room.
    void Move();
    void Information();
    void Records();
};
