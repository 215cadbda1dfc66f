#pragma once

#include <QString>
#include <QStringList>

// What the server counts a game from: the room's moves and the points both
// players agreed on. Points are two letters 'a' to 's', column then row.
struct ScoreInput
{
    QString handicap;  // "[dd][pp]": black stones standing before the first move
    QStringList moves; // black first, white first after handicap stones; "tt" a pass
    QStringList dead;  // stones of either colour taken off as prisoners
    QStringList seki;  // empty points that count for nobody
    QString komi = QStringLiteral("6.5"); // to white
    // Only in a game without komi: to black, or to white with a leading '-'.
    QString komiGiven = QStringLiteral("0");
};

// The figures of the count: black's figure is its territory and prisoners,
// white's the same, and the komi decides the rest.
struct ScoreFigures
{
    int blackTerritory = 0;
    int whiteTerritory = 0;
    int blackPrisoners = 0; // white stones black took, in play and as dead stones
    int whitePrisoners = 0;
    QString result; // "RE[B+3.5]", "RE[W+0.5]", "RE[V]" for a draw
    // 361 digits, digit 19 x column + row: 1 black's, 2 white's, 0 nobody's.
    QString grid;
};

// Replays the game with its captures, takes the dead stones off and counts
// every empty region that touches one colour only as that colour's.
ScoreFigures ScoreGame(const ScoreInput& input);

// The board point of two letters; false for a pass or anything off the board.
bool ScorePoint(const QString& letters, int& row, int& column);
