#pragma once

#include "session/ClientState.h"

// A client state made for a test: in use from its making to its end, so the
// parts that still ask for the state in use see this one. Fresh() starts a
// test function over with every record and flag at its start value.
class TestClientState : public ClientState
{
public:
    TestClientState() { UseClientState(this); }
    ~TestClientState() { UseClientState(nullptr); }
    TestClientState(const TestClientState&) = delete;
    TestClientState& operator=(const TestClientState&) = delete;

    void Fresh() { static_cast<ClientState&>(*this) = ClientState(); }
};
