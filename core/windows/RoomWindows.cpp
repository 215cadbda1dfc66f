/*
 * Opens game, chat and lecture rooms through one shared path and closes the room windows together.
 * Open first turns away what the site, an open lecture, the observation window or the room table
 * rules out, then has a maker service build the window, registers it, places it, and sends the
 * enter request before showing it. The handle from the registration ties the window to its table
 * entry, its button and that request, so it must exist before them. WindowRoomOpener offers the
 * same functions as a service.
 */
#include "windows/RoomWindows.h"

#include "Catalogue.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/WindowRegistry.h"
#include "protocol/BuildersRoom.h"
#include "records/RoomTable.h"
#include "services/ChatRoomMaker.h"
#include "services/DialogService.h"
#include "services/GameRoomMaker.h"
#include "services/LectureRoomMaker.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomButtons.h"
#include "services/RoomOpener.h"
#include "services/RoomOpening.h"
#include "services/RoomWindow.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "system/StartTrace.h"

#include <QWidget>

namespace {

constexpr int WatchLimitText2 = 28;
constexpr int LectureOpenText2 = 346;
constexpr int RoomCaptionText = 1426;
constexpr int RoomButtonText = 1427;
constexpr int FreeButtonText = 1035;
constexpr int LectureCaptionText = 2100;
constexpr int FarLeft = 800;

enum class RoomClass
{
    Game,
    Chat,
    Lecture
};

// Game rooms open on all sites; the sites listed here have neither chat nor lecture rooms, and
// Open then returns without a message.
bool RoomClassOff(RoomClass roomClass)
{
    if (roomClass == RoomClass::Game)
        return false;
    const int site = CurrentSite();
    return site == 4 || site == 5 || site == 11 || site == 15 || site == 16;
}

void Refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0, 3);
}

// Holds the match-busy flag while an opener runs. On the way out the flag
// gets its earlier value back rather than being cleared, so an offer window
// that was open and holds it keeps the next offer out.
class MatchBusyWhileOpening
{
public:
    // The old value is read in the initialiser list, before the body sets the flag; the other way
    // round it would be lost.
    explicit MatchBusyWhileOpening(bool& busy) : m_busy(busy), m_before(busy) { busy = true; }
    ~MatchBusyWhileOpening() { release(); }
    MatchBusyWhileOpening(const MatchBusyWhileOpening&) = delete;
    MatchBusyWhileOpening& operator=(const MatchBusyWhileOpening&) = delete;
    // Gives the flag back early. It acts only once, so the destructor cannot overwrite a value
    // that somebody else has set in the meantime.
    void release()
    {
        if (m_held)
            m_busy = m_before;
        m_held = false;
    }

private:
    bool& m_busy;
    bool m_before;
    bool m_held = true;
};

bool ShownInObservationWindow(const TViewBadukRoom& observed, const RoomOpening& room)
{
    // Room number 0 stands for no room here and never matches. The hall is compared too, since the
    // slot search looks for the room number alone.
    return Services::Get<ReviewRoomHandles>().ObservationOpen() && room.room != 0 &&
           room.hall == observed.Channel && observed.FindViewSlot(room.room) != 0;
}

void Place(const QString& programDir, QWidget* w, const QString& section)
{
    const QWidget* main = DispatchHelpers::MainWindow();
    const QPoint origin = main ? main->geometry().topLeft() : QPoint();
    const MemberSettings::WindowPlacement p =
        MemberSettings::LoadRoomWindowPlacement(programDir, section, origin.x(), origin.y());
    // Left and top place the window's frame, as the stored values were read from it.
    w->resize(p.Width, p.Height);
    // A stored left of 800 or more is not used as it stands: 1200, 50 opens at 800, 600, while
    // 799, 50 stays as it is.
    w->move(p.Left >= FarLeft ? QPoint(800, 600) : QPoint(p.Left, p.Top));
    // Values other than 0 and 1 leave the window state as the maker set it.
    if (p.Maxi == 0)
        w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
    else if (p.Maxi == 1)
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

RoomWindow* Create(RoomClass roomClass, const RoomOpening& room)
{
    switch (roomClass) {
    case RoomClass::Game:
        return Services::Get<GameRoomMaker>().CreateGameRoom(room);
    case RoomClass::Chat:
        return Services::Get<ChatRoomMaker>().CreateChatRoom(room);
    case RoomClass::Lecture:
        return Services::Get<LectureRoomMaker>().CreateVoiceLectureRoom(room);
    }
    return nullptr;
}

void Open(ClientState& state, RoomClass roomClass, const RoomOpening& room)
{
    if (RoomClassOff(roomClass))
        return;
    const bool lecture = roomClass == RoomClass::Lecture;
    if (lecture && Windows().IsOpen(WindowKind::VoiceLecture)) {
        Refuse(LectureOpenText2);
        return;
    }
    // Held from here until the explicit release below; on each early return in between, the
    // destructor restores the flag.
    MatchBusyWhileOpening busy(state.MatchBusy);
    if (roomClass == RoomClass::Game && ShownInObservationWindow(state.ViewBadukRoom, room))
        return;
    if (!lecture) {
        // Entering as a player closes the other room windows first, with mode 0 so that the login
        // stays. A watcher keeps them, and is therefore held to the watch limit and does not get a
        // second window for the same room.
        if (room.asPlayer != 0) {
            RoomWindows::CloseAllRoomWindows(state, 0);
        } else {
            if (!state.RoomInfo.CanOpenWatchRoom()) {
                Refuse(WatchLimitText2);
                return;
            }
            if (state.RoomInfo.FindEntry(room.hall, room.room))
                return;
        }
        // A window the table cannot hold would be one that no event reaches.
        if (state.RoomInfo.IsFull()) {
            Refuse(WatchLimitText2);
            return;
        }
    }

    RoomWindow* window = Create(roomClass, room);
    if (!window || !window->Widget())
        return;
    QWidget* w = window->Widget();
    // Closing now also deletes the widget, which raises the destroyed signal that frees the button
    // below.
    w->setAttribute(Qt::WA_DeleteOnClose);
    const qint32 handle = Windows().Register(w, window);
    if (lecture) {
        w->resize(1024, 740);
        w->move(0, 0);
    } else {
        Place(state.ProgramDir, w,
              roomClass == RoomClass::Game ? QStringLiteral("ROOMWINDOW")
                                           : QStringLiteral("CHATWINDOW"));
    }
    w->setWindowTitle(MessageText(lecture ? LectureCaptionText : RoomCaptionText,
                                  {QString::number(room.room), room.title}));
    // The entry is made before the enter request goes out, so that the room's events find their
    // window.
    if (!lecture)
        state.RoomInfo.AppendRoomWindow(handle, room.hall, room.room, room.asPlayer != 0,
                                        room.password);
    window->SetRoomKind(room.kind);

    Services::Get<RoomButtons>().AssignRoomButton(
        handle, MessageText(RoomButtonText, {QString::number(room.room)}));
    // Only the handle is captured, by value: the widget is already being torn down when this runs.
    QObject::connect(w, &QObject::destroyed, [handle] { RoomWindows::ReleaseRoomButton(handle); });
    if (roomClass == RoomClass::Game)
        window->HideButtonRows();

    // A game or chat room has its entry already, so the test stops at its first half. A lecture is
    // registered here instead, and its request is sent only if that succeeds.
    if (!lecture || state.RoomInfo.RegisterRoomWindow(handle, room.hall, room.room, 0, 0))
        SendEnterRoom(handle, room.kind, room.hall, room.room, room.password);
    // The flag has its earlier value again before the window is shown.
    busy.release();
    // The TV edition overrides the stored size and state that Place has just applied.
    if (roomClass == RoomClass::Game && IsTvEdition()) {
        w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        w->resize(800, 600);
    }
    w->show();
    StartTrace::Mark("room-shown");
}

} // namespace

namespace RoomWindows {

void OpenGameRoom(ClientState& state, const RoomOpening& room)
{
    Open(state, RoomClass::Game, room);
}

void OpenChatRoom(ClientState& state, const RoomOpening& room)
{
    Open(state, RoomClass::Chat, room);
}

void OpenVoiceLectureRoom(ClientState& state, const RoomOpening& room)
{
    Open(state, RoomClass::Lecture, room);
}

void ReleaseRoomButton(int window)
{
    Services::Get<RoomButtons>().ReleaseRoomButton(window, MessageText(FreeButtonText));
}

void CloseAllRoomWindows(ClientState& state, int mode)
{
    // Cleared before the first window closes, so code that runs during the closing already sees
    // the member as logged out.
    if (mode == 1)
        state.LoggedIn = false;
    // The windows remove their own entries as they close, so the handles are
    // taken first and each window is closed once.
    const QList<qint32> handles = state.RoomInfo.Handles();
    for (qint32 handle : handles) {
        if (auto* w = qobject_cast<QWidget*>(Windows().Window(handle)))
            w->close();
    }
    // An entry whose window is gone, or closed without removing it, would
    // route the room's events nowhere and count against the limits.
    for (qint32 handle : handles) {
        // The table's rows count from 1 and the list from 0: index 2 is row 3, and a missing
        // handle gives -1 + 1 = 0. The list is read anew each time because a removal may change
        // the positions.
        const int i = state.RoomInfo.Handles().indexOf(handle) + 1;
        if (i == 0)
            continue;
        auto* w = qobject_cast<QWidget*>(Windows().Window(handle));
        // A window that is still visible has not accepted its close, so it keeps its entry.
        if (!w || !w->isVisible())
            state.RoomInfo.RemoveRoomWindow(state.RoomInfo.Channel[i], state.RoomInfo.RoomNo[i]);
    }
}

} // namespace RoomWindows

namespace {

// Keeps the state by reference, so the ClientState must outlive the opener.
class WindowRoomOpener : public RoomOpener
{
public:
    explicit WindowRoomOpener(ClientState& state) : m_state(state) {}
    void OpenGameRoom(const RoomOpening& room) override
    {
        RoomWindows::OpenGameRoom(m_state, room);
    }
    void OpenChatRoom(const RoomOpening& room) override
    {
        RoomWindows::OpenChatRoom(m_state, room);
    }
    void OpenVoiceLectureRoom(const RoomOpening& room) override
    {
        RoomWindows::OpenVoiceLectureRoom(m_state, room);
    }

private:
    ClientState& m_state;
};

} // namespace

std::unique_ptr<RoomOpener> RoomOpeners(ClientState& state)
{
    return std::make_unique<WindowRoomOpener>(state);
}
