#pragma once

#include <QString>
#include <functional>
#include <optional>

class FrameLog;

// Kinds and button sets of the common message box.
namespace MessageBox {
constexpr int KindInformation = 1;
constexpr int KindWarning = 2;
constexpr int KindConfirm = 3;   // plain messages
constexpr int KindSelection = 4; // yes/no questions

constexpr int ButtonsNone = 0;
constexpr int ButtonsOk = 1;
constexpr int ButtonsYesNo = 2;
constexpr int ButtonsMemberNo = 3;
} // namespace MessageBox

// The longest text a box shows.
namespace MessageBox {
constexpr int MaxShownLength = 3000;
// The text cut to MaxShownLength characters, with an ellipsis when cut.
QString ShownText(const QString& msg);
} // namespace MessageBox

// Shows the one modal message box of the client. The default service shows
// the real box (the windows layer draws it), whose membership button then
// opens no page; the program installs the real box with the deployment's
// settings. Tests install a scripted one that answers and records each box,
// so no test waits on a window.
class DialogService
{
public:
    virtual ~DialogService() = default;
    // Left and top 0 centre the box in that coordinate; timeoutSec 0 never
    // closes it. True only when the member pressed Yes.
    virtual bool ShowMessageDialog(int kind, const QString& msg, int buttons, int left, int top,
                                   int timeoutSec);
    // Anchored at rightX, the right edge of a room window; top is used as it is.
    virtual bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX,
                                       int top, int timeoutSec);
};

// Not owned; nullptr puts the real box back.
void SetDialogService(DialogService* service);
DialogService& CurrentDialogService();

// The entry points every window calls. On the engine editions boxes are
// suppressed (False at once) except the second-login question and the exit
// question; room boxes are always suppressed there. A box asked for while
// MaxNestedBoxes are open inside each other (a flood of frames, each opening
// its box in the previous one's modal loop) is not shown: its text goes to
// the frame log and it answers No.
bool ShowMessageDialog(int kind, const QString& msg, int buttons, int left = 0, int top = 0,
                       int timeoutSec = 0);
bool ShowRoomMessageDialog(int kind, const QString& msg, int buttons, int rightX, int top,
                           int timeoutSec = 0);

// A question whose answer decides whether the connection or the program
// ends: a box never shown is no answer, so it is shown also where the bound
// is reached, one such question beyond the bound at a time. Empty when it
// was not shown (suppressed on the edition, or another such question is
// open beyond the bound); the caller then leaves things as they are.
std::optional<bool> AskDecidingQuestion(int kind, const QString& msg, int buttons);

namespace MessageBox {
constexpr int MaxNestedBoxes = 8;
}
// Boxes open now, one inside the other.
int OpenMessageBoxes();
// Runs a modal window other than the box (the notice page) counted as one
// open box, so boxes opened in its loop count it; when the bound is reached
// it is not run, what is logged and false returned.
bool RunCountedAsBox(const QString& what, const std::function<void()>& run);
// Where the texts of boxes not shown go; not owned, nullptr for nowhere.
void SetMessageBoxLog(FrameLog* log);
FrameLog* MessageBoxLog();

// Whether a box with this text is shown on the current edition.
bool MessageDialogAllowed(const QString& msg);
