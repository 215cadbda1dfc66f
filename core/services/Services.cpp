/*
 * Collects the clearing functions that Set tracks, for Reset to run.
 */
#include "Services.h"

#include <vector>

namespace {

std::vector<void (*)()>& Clearers()
{
    static std::vector<void (*)()> clearers;
    return clearers;
}

} // namespace

namespace Services {

void Detail::Track(void (*clear)())
{
    Clearers().push_back(clear);
}

void Reset()
{
    // The list stays filled, since Set tracks each interface only once.
    for (void (*clear)() : Clearers())
        clear();
}

} // namespace Services
