/*
 * Keeps the state of one lecture room: its record, listeners, lecturer and board mode. Entries,
 * leaves, the full room state and the game header each update it, and the first three return an
 * outcome saying what changed. The first entry fixes the lecture's kind, while the room state
 * rebuilds the listener list and decides who lectures. Later entries and leaves are compared with
 * that lecturer. The remaining methods derive texts and answers from the stored record without
 * changing it.
 */
#include "model/LectureRoom.h"

#include "Catalogue.h"
#include "model/ObservationSlot.h"
#include "model/RoomMessages.h"
#include "model/RoomRecord.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

namespace {

constexpr int NoHandicapText = 1030;
constexpr int KomiText = 1031;
constexpr int HandicapStonesText = 1032;

// Entry kind 3 is the black seat and gives 1, kind 4 the white seat and gives 2; other kinds hold
// no seat and give 0.
int SeatOf(int entryKind)
{
    return entryKind == 3 ? 1 : entryKind == 4 ? 2 : 0;
}

// The kind forms the tens and the flag the units: kind 2 gives 21 with flag 3 and 20 with flag 4.
// A kind outside 1 to 3 counts as 1, and another flag gives 10 whatever the kind.
int ModeOf(int kind, int flag)
{
    const int k = (kind >= 1 && kind <= 3) ? kind : 1;
    if (flag == 3)
        return k * 10 + 1;
    if (flag == 4)
        return k * 10;
    return 10;
}

TObserver ListenerOf(const QString& ownKey, const QString& id, const QString& nick, int grade,
                     int memberClass, const QString& key)
{
    TObserver row;
    row.Name = GetDisplayName(ownKey, id, nick, key);
    row.RankText = GetGradeText(grade);
    row.Grade = grade;
    row.MemberClass = memberClass;
    row.Id = id;
    row.DisplayKey = key;
    row.Nick = nick;
    return row;
}

QString PlayerText(const QString& ownKey, const QString& id, const QString& nick,
                   const QString& country, int grade)
{
    return GetDisplayName(ownKey, id, nick, country) + QLatin1Char('(') + GetGradeText(grade) +
           QLatin1Char(')');
}

// Positions count from 1 and must not be lower. Past the end the result is a null character, so a
// short room type simply matches none of the tested letters.
QChar CharAt(const QString& text, int position)
{
    return position <= text.size() ? text.at(position - 1) : QChar();
}

} // namespace

LectureRoom::LectureRoom() : Info(NewRecord()) {}

// These defaults hold until a game header arrives; ReceiveGameHeader falls back to the same 30
// periods and "0.0".
TCurRoomInfo LectureRoom::NewRecord()
{
    TCurRoomInfo info;
    info.Result = QStringLiteral("?");
    info.ByoCount = 30;
    info.KomiGiven = QStringLiteral("0.0");
    return info;
}

LectureRoom::EntryOutcome LectureRoom::ReceiveEntry(const LectureMessages::Entry& in,
                                                    const QString& ownId)
{
    EntryOutcome out;
    const MemberEntry& e = in.entry;
    // Only the first entry sets kind, mode and relayed room; the values in later entries are
    // ignored.
    if (!m_kindFixed) {
        m_kindFixed = true;
        out.first = true;
        LectureKind = in.lectureKind;
        BoardMode = ModeOf(LectureKind, in.boardFlag);
        RelayedRoom = in.relayedRoom;
    }
    Info.Channel = e.hall;
    Info.RoomNo = e.room;
    Info.RoomState = e.state;
    out.own = e.id == ownId;
    if (out.own)
        Info.OwnRole = SeatOf(e.role);
    // The count rises only when a row was really added, so a repeated entry or a member who is
    // never listed does not raise it.
    if (e.role == 2 &&
        addListener(ListenerOf(OwnKey, e.id, e.nick, e.grade, e.memberClass, e.key))) {
        ++Info.ObserverCount;
        out.listenerAdded = true;
    }
    if (e.role == 3)
        Info.Black.Present = 1;
    else if (e.role == 4)
        Info.White.Present = 1;
    // The lecturer's id is empty until a room state names one, and without the first test an empty
    // entry id would match it.
    if (!e.id.isEmpty() && e.id == Lecturer.Id) {
        Lecturer.Present = true;
        out.lecturerArrived = true;
    }
    out.announced = !IsNeverListed(e.id);
    out.name = GetDisplayName(OwnKey, e.id, e.nick, e.key);
    return out;
}

// Someone never listed changes nothing. A listener loses his row and lowers the count; the
// lecturer's leaving changes the room state and his presence instead.
LectureRoom::LeaveOutcome LectureRoom::ReceiveLeave(const RoomMessages::Leave& leave)
{
    LeaveOutcome out;
    const QString& id = leave.member.id;
    if (IsNeverListed(id)) {
        out.ignored = true;
        return out;
    }
    out.name = GetDisplayName(OwnKey, id, leave.member.nick, leave.member.displayKey);
    out.lecturer = !id.isEmpty() && id == Lecturer.Id;
    if (!out.lecturer) {
        // The count falls even if no row is found, so it is held at 0 or above.
        Info.ObserverCount = qMax(0, Info.ObserverCount - 1);
        // The index is taken before the removal and handed out as it was then; -1 means there was
        // no such row.
        out.removedRow = ListenerRow(id);
        if (out.removedRow >= 0)
            Listeners.removeAt(out.removedRow);
        return out;
    }
    // 1 and 4 are the states StateAfter gives for a started game and for counting, so a game under
    // way drops to 2 when the lecturer goes.
    if (Info.RoomState == 1 || Info.RoomState == 4)
        Info.RoomState = 2;
    Lecturer.Present = false;
    return out;
}

LectureRoom::StateOutcome LectureRoom::ReceiveRoomState(const LectureMessages::RoomState& state,
                                                        const QString& ownId)
{
    StateOutcome out;
    const QString& letter = state.seats;
    out.layoutKnown = letter == QLatin1String("A") || letter == QLatin1String("B") ||
                      letter == QLatin1String("W") || letter == QLatin1String("N");
    // The list is emptied even for an unknown seat letter, in which case nothing refills it.
    Listeners.clear();
    if (out.layoutKnown) {
        const RoomMessages::RoomInfo& r = state.info;
        if (r.black) {
            TakeSeatMember(*r.black, Info.Black);
            Info.Black.Present = 1;
        }
        if (r.white) {
            TakeSeatMember(*r.white, Info.White);
            Info.White.Present = 1;
        }
        Info.RoomText1 = r.text1;
        Info.RoomType = r.roomType;
        Info.RoomText3 = r.text3;
        Info.RecordWhiteId = r.recordWhite.id;
        Info.RecordWhiteNick = r.recordWhite.nick;
        Info.RecordWhiteGrade = r.recordWhiteGrade;
        Info.RecordWhiteKey = r.recordWhite.displayKey;
        Info.RecordBlackId = r.recordBlack.id;
        Info.RecordBlackNick = r.recordBlack.nick;
        Info.RecordBlackGrade = r.recordBlackGrade;
        Info.RecordBlackKey = r.recordBlack.displayKey;
        Info.Title = r.title;
        Info.Black.PlayerPoints = r.blackPoints;
        Info.White.PlayerPoints = r.whitePoints;
        Info.ChatWaitSeconds = r.chatWaitSeconds;
        for (const RoomMessages::ObserverEntry& o : r.observers)
            addListener(ListenerOf(OwnKey, o.id, o.nick, o.grade, o.memberClass, o.displayKey));
        Info.MoveNo = r.moveNo;
    }
    if (letter != QLatin1String("N"))
        Lecturer.Present = true;
    RoomStateSeen = true;

    // Six blanks, so that the third and sixth positions read as spaces.
    if (Info.RoomType.isEmpty())
        Info.RoomType = QStringLiteral("      ");
    // The member named in RoomText3 owns the room and gets role 1; everybody else gets 2.
    Role = Info.RoomText3 == ownId ? 1 : 2;
    const TRoomPlayer& w = Info.White;
    Lecturer.Id = w.Id;
    Lecturer.Nick = w.Nick;
    Lecturer.Grade = w.Grade;
    Lecturer.MemberClass = w.MemberClass;
    Lecturer.DisplayKey = w.DisplayKey;
    if (!w.Id.isEmpty())
        out.avatars << w.Id;
    // An owner who is not seated lectures all the same.
    if (Role == 1) {
        // The white seat was taken as lecturer above and is overridden only if the owner has a
        // listener row, so the listeners must already be filled in.
        if (const TObserver* self = FindListener(ownId)) {
            Lecturer.Id = self->Id;
            Lecturer.Nick = self->Nick;
            Lecturer.Grade = self->Grade;
            Lecturer.MemberClass = self->MemberClass;
            Lecturer.DisplayKey = self->DisplayKey;
            out.avatars << self->Id;
        }
    }
    // Counted afresh from the rows, which replaces whatever earlier entries and leaves had added
    // up to.
    Info.ObserverCount = int(Listeners.size());
    out.reviewState = Info.RoomState == 7 || Info.RoomState == 8;
    for (const QString& id : {Info.White.Id, Info.Black.Id})
        if (!id.isEmpty())
            out.avatars << id;
    out.relayGoTo = Role == 1 && LectureKind == 3;
    return out;
}

void LectureRoom::ReceiveGameHeader(const RoomMessages::Header& in)
{
    const TGameRecord& header = in.header;
    Info.Handicap = header.Handicap;
    Info.HandicapStones = header.HandicapText;
    Info.Komi = header.Komi;
    Info.KomiGiven = header.Dm.isEmpty() ? QStringLiteral("0.0") : header.Dm;
    Info.MainTime = header.MainTime;
    Info.ByoSeconds = header.ByoSeconds;
    // A header with fewer than one period counts as 30.
    Info.ByoCount = header.ByoPeriods < 1 ? 30 : header.ByoPeriods;
    Info.Result = header.Result;
    Info.GameDate = header.Date;
    Info.PointsText = in.stake;
}

// Only works out the state and leaves Info.RoomState as it is; -1 stands for a code that has no
// state here.
int LectureRoom::StateAfter(int code) const
{
    using namespace LectureCodes;
    switch (code) {
    case GameStartAnnounced:
    case RelayGame:
    case GameStart:
        return 1;
    case CountMarks:
        return 4;
    case ReviewEnd:
        // After a review, a room type with '5' in third place goes to 3, any other to 5.
        return CharAt(Info.RoomType, 3) == QLatin1Char('5') ? 3 : 5;
    case LoadGibo:
        return LectureKind == 1 ? 8 : 7;
    case ReviewStart:
        return 7;
    case BoardModeChange:
        return 8;
    default:
        return -1;
    }
}

// A line shorter than two characters gives itself as the code and an empty rest.
LectureRoom::ChatCode LectureRoom::ReadChatCode(const QString& line)
{
    return {line.left(2), line.mid(2)};
}

// The pointer leads into Listeners and holds only until the list next changes; copy the row to
// keep it longer.
const TObserver* LectureRoom::FindListener(const QString& id) const
{
    const int row = ListenerRow(id);
    return row >= 0 ? &Listeners.at(row) : nullptr;
}

int LectureRoom::ListenerRow(const QString& id) const
{
    for (qsizetype i = 0; i < Listeners.size(); ++i)
        if (Listeners.at(i).Id == id)
            return int(i);
    return -1;
}

// Every row is added through here, which keeps ids unique and leaves out members who are never
// listed.
bool LectureRoom::addListener(const TObserver& listener)
{
    if (IsNeverListed(listener.Id) || ListenerRow(listener.Id) >= 0)
        return false;
    Listeners.append(listener);
    return true;
}

// Handicap stones come before komi: 3 stones with komi "6.5" give the stones text, 0 stones the
// komi text. Komi is compared as text, and an empty one or "0.0" gives the text for neither.
QString LectureRoom::HandicapText() const
{
    if (Info.Handicap > 0) {
        return MessageText(HandicapStonesText, {QString::number(Info.Handicap)});
    }
    if (!Info.Komi.isEmpty() && Info.Komi != QLatin1String("0.0"))
        return MessageText(KomiText, {Info.Komi});
    return MessageText(NoHandicapText);
}

QString LectureRoom::ResultText() const
{
    return ObservationResults::TextOf(Info.Result);
}

// Kind 2 shows the record's handicap, players and result. Kind 3 starts with the relayed room's
// number, as in "12번방 중계 - ", and leaves out the result. Other kinds add nothing.
QString LectureRoom::CaptionTail() const
{
    if (LectureKind != 2 && LectureKind != 3)
        return QString();
    const QString white =
        QString::fromUtf8("백 ") + PlayerText(OwnKey, Info.RecordWhiteId, Info.RecordWhiteNick,
                                              Info.RecordWhiteKey, Info.RecordWhiteGrade);
    const QString black =
        QString::fromUtf8("흑 ") + PlayerText(OwnKey, Info.RecordBlackId, Info.RecordBlackNick,
                                              Info.RecordBlackKey, Info.RecordBlackGrade);
    if (LectureKind == 2)
        return QString::fromUtf8("기보해설 - ") + HandicapText() + QLatin1Char(' ') + white +
               QLatin1Char(' ') + black + QStringLiteral(" - ") + ResultText();
    return QString::number(RelayedRoom) + QString::fromUtf8("번방 중계 - ") + HandicapText() +
           QLatin1Char(' ') + white + QLatin1Char(' ') + black;
}

// Either position is enough: "  6   " matches by its third character and "     2" by its sixth,
// while "  5   " matches by neither.
bool LectureRoom::IsMatchRoom(const QString& roomType)
{
    static const QString matchClasses = QStringLiteral("678bcdefghiklo");
    const QChar third = CharAt(roomType, 3);
    const QChar sixth = CharAt(roomType, 6);
    return (!third.isNull() && matchClasses.contains(third)) || sixth == QLatin1Char('2') ||
           sixth == QLatin1Char('3');
}

// Tests the same '5' in third place that decides the state after a review in StateAfter.
bool LectureRoom::ShowsRecordBlack() const
{
    return CharAt(Info.RoomType, 3) == QLatin1Char('5');
}
