#pragma once

#include <QString>

// What the engine editions' room says around the engine's reply to a move:
// now and then a greeting line before the engine thinks (one of them with a
// longer wait), and at fixed lengths of the game a reminder to score.
struct EngineTurn
{
    QString greetingKind; // the room chat kind, empty for no line
    int greetingMacro = 0;
    int extraWaitMs = 0; // before the engine's move, after the greeting
};

// After move moveNo, with draw the number 1 to 30 drawn for it.
EngineTurn PlanEngineTurn(int moveNo, int draw);
// Whether a move record of this many entries gets the reminder to score.
bool EngineReminderDue(int recordCount);
