#pragma once

#include "session/ClientState.h"

#include <QList>
#include <QWidget>

class EngineHolder;
class RoomRouter;

// Titles the application and installs the guard that shows the server's
// text as plain text. It sets no display name, which the window system would
// append to every window's caption.
void InitializeApplication();

// The windows that live from start to end, created in this order with the
// main window first; every other window is made when it is opened. With
// loginFirst the login starts as soon as the main window is made, without
// its timer's wait: the connection opens while the other windows are built,
// and its answers are read once the event loop runs.
// The state is the client's one state, the router the one router of the
// member's games and engine the engine editions' one engine, which the
// windows and the services keep by reference.
QList<QWidget*> CreatePermanentWindows(ClientState& state, RoomRouter& router, EngineHolder& engine,
                                       bool loginFirst = false);
