#pragma once

#include <QString>

struct TMyInfo;

// Makes the member available for games, as the lobby's "Not to play" button
// does: saved (in the data folder of the program folder given), sent and
// shown. Nothing when he is available already.
void MarkAvailable(const QString& programDir, TMyInfo& me);
// Sets the member's availability: saved, sent, announced in the lobby and shown.
void ApplyAvailability(const QString& programDir, TMyInfo& me, bool wanted);
