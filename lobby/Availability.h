#pragma once

// Makes the member available for games, as the lobby's "Not to play" button
// does: saved, sent and shown. Nothing when he is available already.
void MarkAvailable();
// Sets the member's availability: saved, sent, announced in the lobby and shown.
void ApplyAvailability(bool wanted);
