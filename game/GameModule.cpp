/*
 * Reports a fixed version number to the programs that link the library.
 */
#include "GameModule.h"

int GameModuleVersion()
{
    return 1;
}
