/*
 * Decides whether a new room may be created and sends the creation. The two click handlers run
 * their refusals in order, close the open room windows, ask the dialog for a NewRoomChoice and
 * pass it to CreateRooms. CreateRooms picks the path by room class and button: a multi-view
 * window, a teaching room with points, a simultaneous set or one plain room. The current hall is
 * read from LobbyHallInfo when it is needed, so it is not carried in the choice.
 */
#include "RoomCreation.h"

#include "Availability.h"
#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/TeachingRouting.h"
#include "dispatch/WindowRegistry.h"
#include "protocol/BuildersRoom.h"
#include "records/RoomTable.h"
#include "services/LobbyHallInfo.h"
#include "services/ReviewRoomHandles.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"
#include "windows/RoomWindows.h"

namespace {

constexpr int LectureOpenText2 = 345;
constexpr int ParticipantText2 = 265;
constexpr int LectureHallText2 = 51;
constexpr int AlreadyCreatedText2 = 52;
constexpr int ChatRoomCreatedText2 = 271;
constexpr int LectureHall = 35;
constexpr int RefusalSeconds = 3;

void Refuse(int text2, const MessageArgs& args = {})
{
    DispatchHelpers::Notice(MessageText2(text2, args), RefusalSeconds);
}

// Gathers what the dialog needs to know about site, hall and member. The seated flag is true just
// for a member who already sits in a room and may open the multi view.
NewRoomContext Context(const TMyInfo& me, const LobbyEdition& edition, bool seated)
{
    NewRoomContext c;
    c.site = edition.site;
    c.hall = Services::Get<LobbyHallInfo>().CurrentHall();
    c.memberType = me.MemberType;
    c.memberClass = me.MemberClass;
    c.seated = seated;
    return c;
}

bool InLectureHall(const LobbyEdition& edition, int hall)
{
    return edition.lectureHallRefusesRooms && hall == LectureHall;
}

// Match and tournament participants create no rooms.
bool IsParticipant(const TMyInfo& me, int hall)
{
    // An empty class becomes a null character, which matches no case. The letters b to i count in
    // every hall, but k in hall 101 alone.
    const QChar c = me.MemberClass.isEmpty() ? QChar() : me.MemberClass.at(0);
    return c == QLatin1Char('1') || c == QLatin1Char('2') ||
           (c >= QLatin1Char('b') && c <= QLatin1Char('i')) ||
           (c == QLatin1Char('k') && hall == 101);
}

// The teaching room's points: negative when the creator wants to learn.
std::optional<int> TeachingPoints(const NewRoomChoice& c)
{
    bool number = false;
    // Text that is no number gives no points, and so does a choice of neither side. Learning is
    // tested first: "500" gives -500 to learn and 500 to teach.
    const int points = c.points.toInt(&number);
    if (!number)
        return std::nullopt;
    if (c.learn)
        return -points;
    if (c.teach)
        return points;
    return std::nullopt;
}

void Send(const NewRoomChoice& c, const QString& code, int points)
{
    const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    SendCreateRoom(NoRoute, lobby.CurrentHallKind(), lobby.CurrentHall(), c.title, c.password, code,
                   points);
}

void StartSimultaneous(const NewRoomChoice& c, const QString& code)
{
    // The teaching room is opened before the first creation is sent. Then one creation goes out
    // per board, all with the same title, password and code; a count of 0 sends none.
    Teaching::OpenTeachingRoom();
    for (int board = 0; board < c.count; ++board)
        Send(c, code, 0);
}

} // namespace

namespace RoomCreation {

// Handle 0 means that a window is not open. While either of the two is open, both create buttons
// do nothing and show no message.
bool CreateEnabled()
{
    const ReviewRoomHandles& review = Services::Get<ReviewRoomHandles>();
    return review.TeachingWindow() == 0 && review.ObservationWindow() == 0;
}

void CreateRooms(ClientState& state, const NewRoomChoice& c, CreateButton button)
{
    MarkAvailable(state.ProgramDir, state.MyInfo);
    // Multi view is a local window, so this path ends before a type code is looked up and sends no
    // creation. With the older button the same class goes on to NewRoomTypeCode.
    if (c.classIndex == NewRoomClass::MultiView && button == CreateButton::MakeRoom) {
        Teaching::OpenMultiView();
        return;
    }
    const QString code = NewRoomTypeCode(c.classIndex, button);
    // An empty code means that this class and button make no room.
    if (code.isEmpty())
        return;
    if (c.classIndex == NewRoomClass::Simultaneous) {
        StartSimultaneous(c, code);
        return;
    }
    int points = 0;
    // Points are sent for teaching rooms from this button alone; the older button sends 0. Without
    // usable points the creation is dropped silently.
    if (c.classIndex == NewRoomClass::Teaching && button == CreateButton::MakeRoom) {
        const std::optional<int> teaching = TeachingPoints(c);
        if (!teaching)
            return;
        points = *teaching;
    }
    Send(c, code, points);
}

void ibtnNewRoomClick(ClientState& state, const NewRoomDialog& dialog, const LobbyEdition& edition)
{
    if (!CreateEnabled())
        return;
    const int hall = Services::Get<LobbyHallInfo>().CurrentHall();
    if (edition.premierMembership && state.MyInfo.MemberType == 3) {
        ShowMembersOnlyNotice();
        return;
    }
    if (Windows().IsOpen(WindowKind::VoiceLecture)) {
        Refuse(LectureOpenText2);
        return;
    }
    if (IsParticipant(state.MyInfo, hall)) {
        Refuse(ParticipantText2);
        return;
    }
    if (InLectureHall(edition, hall)) {
        Refuse(LectureHallText2);
        return;
    }
    if (const int seated = state.RoomInfo.GetSeatedRoomNumber(); seated > 0) {
        // A seated member gets the dialog as a mere yes or no: any choice opens the multi view and
        // its contents are ignored. The open room windows stay, unlike on the path below.
        if (edition.multiViewWhileSeated) {
            if (dialog(Context(state.MyInfo, edition, true))) {
                MarkAvailable(state.ProgramDir, state.MyInfo);
                Teaching::OpenMultiView();
            }
            return;
        }
        Refuse(state.ChatRoomActive ? ChatRoomCreatedText2 : AlreadyCreatedText2,
               {QString::number(seated)});
        return;
    }
    // Reached when the member sits in no room. The windows are closed before the dialog opens, so
    // cancelling it does not bring them back.
    RoomWindows::CloseAllRoomWindows(state, 0);
    if (const std::optional<NewRoomChoice> choice = dialog(Context(state.MyInfo, edition, false)))
        CreateRooms(state, *choice, CreateButton::MakeRoom);
}

void ibtnNewRoom1Click(ClientState& state, const NewRoomDialog& dialog, const LobbyEdition& edition)
{
    // This button checks less than ibtnNewRoomClick: membership, an open voice lecture and
    // participant classes are not tested, and a seated member is refused on every edition.
    if (!CreateEnabled())
        return;
    if (InLectureHall(edition, Services::Get<LobbyHallInfo>().CurrentHall())) {
        Refuse(LectureHallText2);
        return;
    }
    if (const int seated = state.RoomInfo.GetSeatedRoomNumber(); seated > 0) {
        Refuse(AlreadyCreatedText2, {QString::number(seated)});
        return;
    }
    RoomWindows::CloseAllRoomWindows(state, 0);
    if (const std::optional<NewRoomChoice> choice = dialog(Context(state.MyInfo, edition, false)))
        CreateRooms(state, *choice, CreateButton::Older);
}

} // namespace RoomCreation
