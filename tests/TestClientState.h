#pragma once

#include "session/ClientState.h"

// A client state made for a test, handed to what the test makes. Fresh()
// starts a test function over with every record and flag at its start value.
class TestClientState : public ClientState
{
public:
    TestClientState() = default;
    TestClientState(const TestClientState&) = delete;
    TestClientState& operator=(const TestClientState&) = delete;

    void Fresh() { static_cast<ClientState&>(*this) = ClientState(); }
};
