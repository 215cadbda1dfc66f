/*
 * Gives the test hall server its voice lectures: start-up opens the sound relay, prepares a
 * lecture room and adds three console commands, and a room state request for a lecture room gets
 * its own kind of answer. A lecture room is told by the third character of its type, so every
 * entry point checks that before acting on a room. The role of lecturer is kept twice, as the
 * room's white seat here and as the group's lecturer in the relay. The command "lecturer" changes
 * the first and "elect" the second, and neither touches the other.
 */
#include "HallGames.h"
#include "HallLectureRelay.h"
#include "HallRecords.h"
#include "HallServer.h"
#include "protocol/Protocol.h"

namespace {

using namespace Protocol;
using HallRecords::Body;

constexpr int kLectureHall = 120;
constexpr int kLectureRoom = 50;

bool IsLectureRoom(const HallRoom& r)
{
    // The size test keeps at(2) in range, as a type may be shorter: "00r000" passes, while "12"
    // and an empty type do not.
    return r.type.size() >= 3 && r.type.at(2) == QLatin1Char('r');
}

// A member record of the room state: id, name, grade, member type and country.
QStringList MemberFields(const QString& id, int grade, int memberType)
{
    return {id,
            id,
            QString(),
            QString::number(grade),
            QString(),
            QString::number(memberType),
            QString(),
            QString(),
            QStringLiteral("KR"),
            QString(),
            QString(),
            QString()};
}

// The lecturer holds the white seat and owns the room; the others are its listeners.
QString LectureState(const HallServer& hall, const HallRoom& r)
{
    QStringList f{QString::number(r.hall), QString::number(r.number), QStringLiteral("0")};
    // All three must hold: a named lecturer, his entry among the members and a connected client.
    // After start-up the seat already names "guest", but he is not a member yet, so the state says
    // "N" until he enters. "W" is followed by twelve member fields and "N" by none, which shifts
    // all later fields.
    const bool lecturerIn =
        !r.white.isEmpty() && r.members.contains(r.white) && hall.client(r.white);
    if (lecturerIn)
        f << QStringLiteral("W") << MemberFields(r.white, 40, 5);
    else
        f << QStringLiteral("N");
    f << QStringLiteral("13") << r.type << r.white;
    for (int i = 0; i < 8; ++i)
        f << QString();
    f << r.title << QStringLiteral("0") << QStringLiteral("0")
      << QString::number(r.chatWaitSeconds);
    // Works on a copy, so the room keeps its members. The count must match the records after it:
    // the two members set at start-up give "2" and 24 fields. A listener is listed even without a
    // client.
    QStringList listeners = r.members;
    listeners.removeAll(r.white);
    f << QString::number(listeners.size());
    for (const QString& id : std::as_const(listeners))
        f << MemberFields(id, 30, 2);
    f << QStringLiteral("0");
    return Body(f);
}

void SetUpLecture(HallServer& hall)
{
    // The hall owns the relay as its parent, also when listening fails. The hall's pointer is set
    // only on success, and the commands below test it before use.
    auto* relay = new HallLectureRelay(&hall);
    if (relay->listen())
        hall.lectureRelay = relay;
    else
        hall.log(QStringLiteral("the lecture relay could not listen"));

    // A lecture of "guest", the member of scripts/run.sh, with a hidden
    // service account and a listener who has no client among its listeners.
    HallRoom& lecture = hall.room(kLectureHall, kLectureRoom);
    lecture.title = QStringLiteral("Voice lecture");
    lecture.type = QStringLiteral("00r000");
    lecture.state = 1;
    lecture.kept = true;
    lecture.white = QStringLiteral("guest");
    lecture.members = {QStringLiteral("quibwatch1a"), QStringLiteral("listener1")};

    hall.addCommand(
        QStringLiteral("lecturer"),
        QStringLiteral("lecturer ROOM MEMBER: the member owns the lecture room of hall 120 and "
                       "lectures there from his next entry"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            // A missing or non-numeric room argument reads as 0, so it ends in the usage line
            // unless hall 120 has a lecture room 0.
            HallRoom* r = hall.findRoom(kLectureHall, args.value(0).toInt());
            if (!r || !IsLectureRoom(*r) || args.value(1).isEmpty()) {
                hall.log(
                    QStringLiteral("usage: lecturer ROOM MEMBER (a lecture room of hall 120)"));
                return;
            }
            // Only the seat changes and nothing is sent; LectureState reads it when a room state
            // is next asked for.
            r->white = args.value(1);
        });
    hall.addCommand(
        QStringLiteral("elect"),
        QStringLiteral("elect ROOM MEMBER: the member's lecture player becomes the "
                       "lecturer's, the one before a listener's"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            // The first test guards the second from a null relay, and both failures give the same
            // usage line.
            if (!hall.lectureRelay ||
                !hall.lectureRelay->elect(args.value(0).toInt(), args.value(1)))
                hall.log(QStringLiteral("usage: elect ROOM MEMBER (a member whose "
                                        "player joined the room)"));
        });
    hall.addCommand(
        QStringLiteral("unjoin"),
        QStringLiteral("unjoin ROOM MEMBER: the member's lecture player is put out "
                       "of the room's group"),
        [](HallServer& hall, const QList<HallClient*>&, const QStringList& args, const QString&) {
            if (!hall.lectureRelay ||
                !hall.lectureRelay->quit(args.value(0).toInt(), args.value(1)))
                hall.log(QStringLiteral("usage: unjoin ROOM MEMBER (a member whose "
                                        "player joined the room)"));
        });
}

const HallServer::Registration registration(SetUpLecture);

} // namespace

bool HallAnswerLectureState(HallServer& hall, const HallRequest& request, const HallRoom& room)
{
    // False means nothing was answered and the request is still open; true means the answer has
    // gone out.
    if (!IsLectureRoom(room))
        return false;
    request.answer(request.major, Room::RoomState, LectureState(hall, room));
    return true;
}
