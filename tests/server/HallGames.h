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

// The club of a member: the ids that begin with "ai" are the engine
// accounts, whose club is the engine group.
QString HallClubOf(const QString& memberId);
