#pragma once

// The game subsystem's windows come with the game issues; this keeps the
// library in place for the programs that link it.
int GameModuleVersion();
