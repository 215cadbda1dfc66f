#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Starts a program of the program folder with its arguments; tests replace it.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetProgramStarter(ProgramStarter starter);
// Starts an alert program of the program folder by its name, without arguments.
void StartAlertProgram(const QString& name);
// The launcher's file name in the program folder.
QString LauncherProgram();

// Mode "1" (update) or "2" (upload) starts the launcher with the argument text; other modes
// nothing.
void StartLauncher(const QString& mode, const QString& arguments);

// Reversible byte encodings without a key: mode 2 gives the stored form, mode 1 undoes it.
QByteArray ScrambleText(const QByteArray& text, int mode);
QByteArray ShiftText(const QByteArray& text, int mode);

// Wrapped around every modal dialog; phase 1 before it is shown, 2 after it closes.
void ModalDialogHook(int phase, qint32 window);

QString GetLocalAddress();
bool ResolveHost(const QString& hostName, QString& address);
QPixmap CaptureWindow(QWidget* window, int width, int height);

int GetPointTier(qint64 points);
QString GetCountryName(const QString& code);
bool IsChatAllowed(int hallClass, int memberType, int unused, int memberGroup);
QString GetHallName(int hallNumber);
QString GetGroupName(int clubNumber);
QString GetRoomStateText(int roomState);
QString GetHandicapText(int handicap, const QString& komi);
