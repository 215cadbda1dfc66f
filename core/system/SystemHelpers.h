#pragma once

#include "ProgramInput.h"
#include "Scramble.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Starts a program of the program folder with its arguments; tests replace it.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetProgramStarter(ProgramStarter starter);
// Starts an alert program of the program folder (with its trailing '/') by
// its name, without arguments.
void StartAlertProgram(const QString& programDir, const QString& name);
// The launcher's file name in the program folder.
QString LauncherProgram(const QString& programDir);

// Mode "1" (update) or "2" (upload) starts the launcher with the argument text; other modes
// nothing.
void StartLauncher(const QString& programDir, const QString& mode, const QString& arguments);

// Starts a program of the program folder with a file as its standard input; tests replace it,
// an empty one puts the real one back.
void SetInputProgramStarter(InputProgramStarter starter);
// StartLauncher with input on the launcher's standard input, for what must not be on a command
// line that every local user can read (StartWithInput). False when it could not start.
bool StartLauncherWithInput(const QString& programDir, const QString& mode,
                            const QString& arguments, const QByteArray& input);

// Wrapped around every modal dialog; phase 1 before it is shown, 2 after it closes.
void ModalDialogHook(int phase, qint32 window);

// This client's address for a partner to reach: that of its end of the
// connection to the game server while there is one.
QString GetLocalAddress();
bool ResolveHost(const QString& hostName, QString& address);
QPixmap CaptureWindow(QWidget* window, int width, int height);

int GetPointTier(qint64 points);
QString GetCountryName(const QString& code);
bool IsChatAllowed(int hallClass, int memberType, int unused, int memberGroup);
QString GetRoomStateText(int roomState);
QString GetHandicapText(int handicap, const QString& komi);
