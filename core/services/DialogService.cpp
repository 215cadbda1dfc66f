/*
 * Decides whether a message box may open and passes it to the installed dialog service, or to the
 * built-in one. The edition may suppress a box by its text, and a shared count of open boxes
 * limits how deep they nest. OpenBox raises that count for the duration of each modal call, so
 * boxes opened from inside another are measured against it.
 */
#include "services/DialogService.h"

#include "Catalogue.h"
#include "Sites.h"
#include "system/FrameLog.h"

#include <QScopeGuard>
#include <utility>

namespace {

DialogService realBox;
DialogService* installed = nullptr;

// The second-table text that asks whether to end the program.
constexpr int ExitQuestionText2 = 4;

int openBoxes = 0;
FrameLog* boxLog = nullptr;

// Counts a box for as long as it is open, also when its loop ends by an error.
class OpenBox
{
public:
    OpenBox() { ++openBoxes; }
    ~OpenBox() { --openBoxes; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

// False when the box must not open inside the ones already open; its text is
// logged instead.
bool RoomForAnotherBox(const QString& msg)
{
    if (openBoxes < MessageBox::MaxNestedBoxes)
        return true;
    if (boxLog)
        boxLog->LogNote(QStringLiteral("box not shown: ") + MessageBox::ShownText(msg));
    return false;
}

} // namespace

int OpenMessageBoxes()
{
    return openBoxes;
}

// False means run was never called; true says nothing about its outcome.
bool RunCountedAsBox(const QString& what, const std::function<void()>& run)
{
    if (!RoomForAnotherBox(what))
        return false;
    const OpenBox open;
    run();
    return true;
}

void SetMessageBoxLog(FrameLog* log)
{
    boxLog = log;
}

FrameLog* MessageBoxLog()
{
    return boxLog;
}

QString MessageBox::ShownText(const QString& msg)
{
    if (msg.size() <= MessageBox::MaxShownLength)
        return msg;
    // Cutting between the two halves of a surrogate pair would leave a broken character, so the
    // cut moves back one unit.
    qsizetype cut = MessageBox::MaxShownLength;
    if (msg.at(cut - 1).isHighSurrogate())
        --cut;
    return msg.left(cut) + QChar(0x2026);
}

void SetDialogService(DialogService* service)
{
    // The pointer is not owned; null brings back the built-in service.
    installed = service;
}

DialogService& CurrentDialogService()
{
    return installed ? *installed : realBox;
}

bool MessageDialogAllowed(const QString& msg)
{
    if (!IsEngineEdition(CurrentSite()))
        return true;
    return msg.contains(QLatin1String("(204)")) || msg == MessageText2(ExitQuestionText2);
}

bool ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top, int timeoutSec)
{
    // The edition check comes first, so a box it suppresses is not logged. False can mean not
    // shown as well as the service's own answer.
    if (!MessageDialogAllowed(msg) || !RoomForAnotherBox(msg))
        return false;
    const OpenBox open;
    return CurrentDialogService().ShowMessageDialog(kind, msg, buttons, left, top, timeoutSec);
}

std::optional<bool> AskDecidingQuestion(int kind, const QString& msg, int buttons)
{
    // Lets one deciding question exceed the nesting limit; a second one asked while that is open
    // gets nullopt, which callers can tell from a "no".
    static bool askedBeyondBound = false;
    if (!MessageDialogAllowed(msg))
        return std::nullopt;
    const bool beyond = openBoxes >= MessageBox::MaxNestedBoxes;
    if (beyond && askedBeyondBound) {
        RoomForAnotherBox(msg); // logs it as a box not shown
        return std::nullopt;
    }
    // Restores the earlier value instead of false, so a nested question cannot clear the mark of
    // the one around it.
    const bool before = std::exchange(askedBeyondBound, askedBeyondBound || beyond);
    const auto restore = qScopeGuard([before] { askedBeyondBound = before; });
    const OpenBox open;
    return CurrentDialogService().ShowMessageDialog(kind, msg, buttons, 0, 0, 0);
}

bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX, int top,
                           int timeoutSec)
{
    // Engine editions show no room box at all, whatever its text.
    if (IsEngineEdition(CurrentSite()) || !RoomForAnotherBox(msg))
        return false;
    const OpenBox open;
    return CurrentDialogService().ShowRoomMessageDialog(kind, msg, buttons, rightX, top,
                                                        timeoutSec);
}
