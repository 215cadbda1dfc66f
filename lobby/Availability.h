#pragma once

struct TMyInfo;

// Makes the member available for games, as the lobby's "Not to play" button
// does: saved, sent and shown. Nothing when he is available already.
void MarkAvailable(TMyInfo& me);
// Sets the member's availability: saved, sent, announced in the lobby and shown.
void ApplyAvailability(TMyInfo& me, bool wanted);
