#pragma once

#include <QString>

class SingleInstanceGuard;
struct ClientFlags;

// What runs before any window exists: the edition is fixed and a second
// running copy of it is refused.
namespace StartUp {

// Sets SiteName and the flags' EditionProgram. Returns false when another copy
// of the edition holds the guard; the caller then shows the message and ends.
bool InitializeMainUnit(ClientFlags& flags, SingleInstanceGuard& guard);

// Creates the operator editions' files in the data folder of the program
// folder given when missing.
void CreateOperatorFiles(const QString& programDir, const QString& siteName);

} // namespace StartUp
