#pragma once

// Makes the member available for games, as the lobby's "Not to play" button
// does: saved, sent and shown. Nothing when he is available already.
void MarkAvailable();
