#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Starts a program with a file as its standard input; tests replace it.
using InputProgramStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                               const QString& inputFile)>;

// The real starter: detached, by its path and with an argument list, never through a shell.
bool StartDetachedWithInputFile(const QString& program, const QStringList& arguments,
                                const QString& inputFile);

// Starts a program with input + '\n' on its standard input, for what must not be on a
// command line that every local user can read. The input goes through a temporary file that
// only the member can read, removed as soon as the program holds it open. False when the
// file could not be written or the program not started.
bool StartWithInput(const QString& program, const QStringList& arguments, const QByteArray& input,
                    const InputProgramStarter& starter = StartDetachedWithInputFile);

// The first line of the standard input without its line end. Empty when the input is a
// terminal or nothing arrives within a few seconds, so the program never waits for it.
QByteArray ReadInputLine();
