#pragma once

#include <QString>

// What the match window shows of the opponent's record (the reply (7,1)):
// his name, whether he takes betting games, and his kingdom and its rank in
// the kingdom league. Missing or short fields read as none.
struct OpponentRecord
{
    QString name;
    bool bettingOpen = false;   // he takes betting games
    bool bettingChosen = false; // and asks for one
    int kingdom = -1;           // 0 to 2 for 'o', 'p' and 'q'; -1 for none
    int kingdomRank = 0;        // 1 to 6; 0 for none

    static OpponentRecord Read(const QString& body);
    // The name in his profile (the reply (7,2)).
    static QString ReadProfileName(const QString& body);
};
