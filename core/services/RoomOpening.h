#pragma once

#include <QString>

// The arguments of a room opener: which room, of which hall, and how the
// member enters it.
struct RoomOpening
{
    int hall = 0;
    int kind = 0;
    int asPlayer = 0;
    QString roomType;
    QString title;
    QString password;
    int room = 0;
};
