#pragma once

#include <QString>
#include <QStringList>

// A game the hall server keeps in a room: its two players and its moves.
struct PreparedGame
{
    QString blackId = QStringLiteral("sente");
    QString whiteId = QStringLiteral("gote");
    QString handicap;
    QStringList moves; // "ed", "ee", ... Black first; "tt" a pass
};

// The room's game, made with the default players when it had none.
PreparedGame& HallGameOf(int hall, int room);
