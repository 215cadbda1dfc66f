/*
 * Spreads notices to the lobby, the open rooms and the bottom line, and handles broadcasts, room
 * invitations and user totals. A broadcast's leading digit picks its path, and most paths end in
 * PostNotice, which delivers one encoded text to each window handle. An invitation asks the member
 * and then opens the room or sends a refusal. The statistics timer and the totals reply work
 * together through StatisticsPhase in the client state.
 */
#include "dispatch/Notices.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/BottomLine.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "services/HallChat.h"
#include "services/LobbyHallInfo.h"
#include "services/LobbyLists.h"
#include "services/MemberDialogs.h"
#include "services/NoticeWindows.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "system/DataFolder.h"
#include "system/Sounds.h"

#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QWidget>

using namespace DispatchHelpers;

namespace {

constexpr int InvitationQuestionText = 1409;
constexpr int InvitationCaptionText = 1410;
constexpr int PromotionText = 1411;
constexpr int KyuPromotionText = 1412;
constexpr int DanPromotionText = 1413;
constexpr int RecognitionPromotionText = 1414;
constexpr int InvitationMissedText = 1846;
constexpr int HallClosedText2 = 15;

constexpr int BlinkSteps = 9;
constexpr int BlinkSpeedMs = 1000;
constexpr int InvitationTimeoutMs = 25000;
// The grade codes of the dan grades, in their marked form less 100.
constexpr int LastDanCode = 50;

// Sent for a refusal, for a timeout and for an invitation that arrives while another is being
// asked.
const QString InvitationRefusalCode = QStringLiteral("321");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm");

// While this is empty the system clock is used.
std::function<QDateTime()> currentClock;

QDateTime now()
{
    return currentClock ? currentClock() : QDateTime::currentDateTime();
}

QChar editionLanguageLetter()
{
    switch (CurrentSite()) {
    case 4:
        return QLatin1Char('e');
    case 11:
        return QLatin1Char('j');
    case 15:
        return QLatin1Char('c');
    default:
        return QLatin1Char('k');
    }
}

// Adds one line of time, total users, rooms and waiting users, with five blanks between them. If
// the file can't be opened the line is dropped.
void appendTotalLine(const QString& programDir, const QString& total)
{
    QFile file(Notices::TotalUsersFile(programDir));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString blanks(5, QLatin1Char(' '));
    const QString line = now().toString(TimeFormat) + blanks + total + blanks +
                         QString::number(Services::Get<LobbyLists>().RoomCount()) + blanks +
                         QString::number(Services::Get<LobbyLists>().WaitingUserCount());
    // The file is not opened in text mode, so the line end is written out in full.
    file.write(Codec::Encode(line) + "\r\n");
}

// A missing main window or button counts as disabled.
bool settingsButtonEnabled()
{
    QWidget* main = MainWindow();
    const QWidget* button = main ? main->findChild<QWidget*>(QStringLiteral("fbtnSet")) : nullptr;
    return button && button->isEnabled();
}

} // namespace

namespace Notices {

void PostNotice(const TRoomInfo& rooms, int kind, const QString& text)
{
    const int site = CurrentSite();
    if (site == 5 || site == 10 || site == 12 || site == 16)
        return;
    QString shown = text;
    // Line breaks become blanks except in kinds 6 and 7, which keep them. A CR LF pair leaves two
    // blanks.
    if (kind != 6 && kind != 7) {
        shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    BottomLine& line = MainBottomLine();
    // Each kind that gets this far clears the bottom line, but only kind 3 puts its text there.
    line.Clear();
    if (kind == 3)
        line.Blink(shown, BlinkSteps, BlinkSpeedMs);

    // The receiver gets the kind as one leading digit, so kind 3 with "abc" goes out as "3abc";
    // the remainder keeps it to a single character.
    const QByteArray bytes = Codec::Encode(QString::number(kind % 10) + shown);
    // Handles are taken first: a window may close while it shows the notice.
    QList<qint32> targets;
    // Kind 6 goes to the room windows alone; the others reach the lobby first. The alarm sounds
    // for kind 5 only when no room is open.
    if (kind != 6) {
        if (kind == 5 && rooms.Count == 0)
            Sounds::Play(QStringLiteral("wavalarm"));
        targets << Services::Get<LobbyHallInfo>().LobbyWindow();
    }
    // Handles start at index 1, and the second bound stops a count above the table's capacity from
    // reading past it.
    for (int i = 1; i <= rooms.Count && i <= TRoomInfo::Capacity; ++i)
        targets << rooms.Handle[i];
    for (qint32 target : targets)
        Deliver(target, DataCode::Notice, bytes);
}

void HandleBroadcast(const QString& ownKey, const TRoomInfo& rooms, const QString& body)
{
    const QString field = GetField(body, 1);
    const QChar first = field.isEmpty() ? QChar() : field.at(0);
    // Without a leading digit, or with an empty field, the broadcast counts as kind 1.
    const int kind =
        first >= QLatin1Char('0') && first <= QLatin1Char('9') ? first.digitValue() : 1;
    // Kinds 3 and 4 may arrive with commas: "3,a,b,c,105" becomes "|a|b|c|105|", which GetField
    // can split. The untouched field still serves the other kinds.
    QString fields = field;
    if (fields.startsWith(QLatin1String("3,")) || fields.startsWith(QLatin1String("4,")))
        fields.replace(QLatin1Char(','), QLatin1Char('|'));
    fields = fields.mid(1) + QLatin1Char('|');

    switch (kind) {
    case 1:
        Notice(field.mid(1), 3);
        break;
    case 2:
        PostNotice(rooms, 2, field.mid(1));
        break;
    case 3: {
        const int grade = GetFieldInt(fields, 4);
        const QString promoted = MessageText(
            PromotionText,
            {GetDisplayName(ownKey, GetField(fields, 1), GetField(fields, 2), GetField(fields, 3)),
             GetGradeText(grade)});
        // Takes off the mark of 100 before the comparison: 105 gives 5, a dan grade, while 160
        // gives 60, a kyu grade. The finished promotion sentence is then set into the dan or kyu
        // text.
        const int plain = grade > 100 ? grade - 100 : grade;
        PostNotice(
            rooms, 3,
            MessageText(plain <= LastDanCode ? DanPromotionText : KyuPromotionText, {promoted}));
        break;
    }
    case 4: {
        // Brings both grades to the marked form: 5 becomes 105, and 105 stays.
        auto marked = [](int code) { return code < 100 ? code + 100 : code; };
        PostNotice(rooms, 4,
                   MessageText(RecognitionPromotionText,
                               {GetDisplayName(ownKey, GetField(fields, 1), GetField(fields, 2),
                                               GetField(fields, 3)),
                                GetGradeText(marked(GetFieldInt(fields, 4))),
                                GetGradeText(marked(GetFieldInt(fields, 5)))}));
        break;
    }
    // Broadcast numbers are not PostNotice kinds: 5 is posted as 7, 7 as 6 and 9 as 5. The text
    // starts after the digit and one more character.
    case 5:
        PostNotice(rooms, 7, field.mid(2));
        break;
    case 7:
        PostNotice(rooms, 6, field.mid(2));
        break;
    case 8:
    case 9:
        // The second character names the edition: "9kHello" shows "Hello" where the letter is k
        // and is ignored elsewhere.
        if (field.mid(1, 1) != editionLanguageLetter())
            break;
        if (kind == 8)
            Notice(field.mid(2), 3);
        else
            PostNotice(rooms, 5, field.mid(2));
        break;
    default:
        break;
    }
}

void HandleRoomInvitation(ClientState& state, const QString& body)
{
    const QString inviter = GetField(body, 4);
    // Another invitation while one is asked is refused as one that can't be
    // taken now: questions opened inside each other's loops would pile up
    // without end under a flood.
    if (state.InvitationAsked) {
        SendUserMessage(inviter, InvitationRefusalCode);
        return;
    }
    const int hall = GetFieldInt(body, 1);
    const QString name =
        GetDisplayName(state.MyInfo.DisplayKey, inviter, GetField(body, 5), GetField(body, 8));
    const QString grade = GetGradeText(GetFieldInt(body, 7));
    RoomOpening room;
    room.hall = hall;
    room.kind = state.MenuInfo.HallKindOf(hall);
    room.room = GetFieldInt(body, 2);
    room.password = GetField(body, 3);
    room.roomType = GetField(body, 10);
    const InvitationQuestion question{MessageText(InvitationCaptionText),
                                      name,
                                      {MessageText(InvitationQuestionText, {name, grade}),
                                       QStringLiteral(" "), GetField(body, 9)},
                                      InvitationTimeoutMs};

    state.InvitationAsked = true;
    InvitationAnswer answer = InvitationAnswer::Refused;
    {
        // The guard lowers the flag however the question ends, and its block closes before the
        // answer is acted on, so an invitation that comes while the room opens can be asked again.
        const auto asked = qScopeGuard([&state] { state.InvitationAsked = false; });
        answer = Services::Get<MemberDialogs>().AskInvitation(question);
    }
    if (answer == InvitationAnswer::Accepted) {
        // The hall's status is looked up after the answer, as it may have changed while the
        // question stood open. A closed hall gives a notice, and no refusal goes to the inviter.
        if (IsHallClosed(state.MenuInfo.HallStatusOf(hall)))
            Notice(MessageText2(HallClosedText2), 3);
        else
            OpenRoomByType(state, room);
        return;
    }
    SendUserMessage(inviter, InvitationRefusalCode);
    // A timeout also leaves a line in the hall chat, so that the member learns later who called.
    if (answer == InvitationAnswer::TimedOut) {
        // The text is escaped because a name may hold characters such as "<" that would be taken
        // for markup.
        Services::Get<HallChat>().AddChatLine(
            QLatin1Char('(') + now().toString(TimeFormat) + QStringLiteral(") ") +
            MessageText(InvitationMissedText, {name, grade}).toHtmlEscaped());
    }
}

void HandleTotalUsers(ClientState& state, const QString& body)
{
    // On this site the first total after a timer tick goes to the file and lowers the phase; later
    // ones are shown until the next tick.
    if (SiteName == QLatin1String("adminu") && state.StatisticsPhase == 1) {
        state.StatisticsPhase = 0;
        appendTotalLine(state.ProgramDir, GetField(body, 1));
        return;
    }
    if (settingsButtonEnabled())
        Services::Get<NoticeWindows>().ShowTotalUsers(GetField(body, 1));
}

void Timer1Timer(ClientState& state)
{
    state.StatisticsPhase = 1;
    const QTime time = now().time();
    const int minute = time.minute();
    // Before 15:00 only ticks on a quarter hour ask for the total, from then on every tick: 14:30
    // and 15:01 do, 14:31 does not.
    if (time.hour() >= 15 || minute % 15 == 0)
        SendTotalUsersRequest();
}

void alMsgEnd()
{
    BottomLine& line = MainBottomLine();
    // Stops the blinking first, then leaves a single blank as the text.
    line.Stop();
    line.SetText(QStringLiteral(" "));
}

void SetClock(std::function<QDateTime()> c)
{
    // Passing an empty function brings back the system clock.
    currentClock = std::move(c);
}

QString TotalUsersFile(const QString& programDir)
{
    return DataFolder::FilePath(programDir, QStringLiteral("TotalUser.txt"));
}

} // namespace Notices

void Dispatcher::SendCloseRequest(qint32 window)
{
    Deliver(window, DataCode::Close, QByteArrayLiteral("Close"));
}

void Dispatcher::SendRestoreRequest(qint32 window)
{
    Deliver(window, DataCode::Restore, QByteArrayLiteral("WindowNormal"));
}

void Dispatcher::ForwardChatBanList(qint32 window, const QByteArray& body)
{
    // The body is passed on unread, under the same code it has as an incoming message.
    Deliver(window, Incoming::Service::ChatBanList, body);
}
