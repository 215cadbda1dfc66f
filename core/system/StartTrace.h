#pragma once

// Marks of the start-up for the start-up script: with QUIB_START_TRACE set,
// each mark is written once to the error output as its name and the wall
// clock in milliseconds since the epoch, so that the script can measure from
// the moment it started the program. Without the variable nothing is written.
namespace StartTrace {

// Writes the mark the first time it is reached.
void Mark(const char* name);

} // namespace StartTrace
