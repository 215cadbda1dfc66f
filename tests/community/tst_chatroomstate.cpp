/*
 * Feeds hand-built message bodies, with fields separated by '|', to ChatRoomState and compares the
 * members, seats, texts and counts it holds afterwards. The helpers at the top build the bodies;
 * the tests that follow mostly come as a data table plus a slot that runs once per row. A test of
 * room state creates its own ChatRoomState and, where earlier state matters, first brings it to a
 * known start with an entry or seat message. The remaining tables check static helpers: the
 * wording of preset chat lines and the web addresses derived for a broadcast.
 */
#include "../TestClientState.h"
#include "model/ChatRoomState.h"
#include "model/ChatRoomTalk.h"
#include "model/MusicPlaylist.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QTest>

namespace {

// The closing bar matters as much as the separators: {"1", "8"} becomes "|1|8|", so even the last
// field is closed. Tests that need an unclosed field write the raw string instead of calling this.
QString Body(const QStringList& fields)
{
    return '|' + fields.join('|') + '|';
}

// A member row of the room information: id, nickname, grade 4, type 6,
// key 9, club 10, club mark 12.
QStringList Row(const QString& id, int type = 2)
{
    // The field numbers above count from 1, so the key in field 9 is index 8. It is "KR", the same
    // key init() gives the own user, and the row is 12 fields long.
    return {id, id, "", "35", "", QString::number(type), "", "", "KR", "0", "", ""};
}

// The 14 fields one seat takes up in a seat message. By index, 3 is the grade, 12 the points and
// 13 the avatar code; seatFields() overwrites 3 and 12 by position, so the order here must stay.
QStringList Seat(const QString& id, const QString& avatar)
{
    return {id, id, "", "35", "", "2", "", "", "KR", "", "", "", "12000", avatar};
}

// Layout 'N': the type code in field 6, the count in field 20.
QString RoomInfoN(int count, const QList<QStringList>& rows)
{
    // The fourth field selects the layout. The count is passed separately from the rows so that a
    // test can make the two disagree.
    QStringList f{"1", "8", "0", "N", "13", "009000"};
    // Pads to 19 fields, which puts the count at index 19 and the first member row at index 20.
    while (f.size() < 19)
        f << "";
    f << QString::number(count);
    for (const QStringList& r : rows)
        f << r;
    return Body(f);
}

QString Entry(const QString& id, int role)
{
    // With two leading fields and a 12-field row, the role lands at index 15 and the title "Talk"
    // at index 17. The "8" at index 1 is the room number the tests expect back.
    QStringList f{"1", "8"};
    f << Row(id) << "6" << QString::number(role) << ""
      << "Talk";
    return Body(f);
}

QString SeatState(const QMap<int, QString>& seated, const QString& board)
{
    // Seat s starts at index 2 + 14 * s, so seat 3 starts at 44, and the board text follows ten
    // seats at index 142. A free seat still needs its 14 empty fields, or the seats after it and
    // the board text would shift.
    QStringList f{"1", "8"};
    for (int s = 0; s < 10; ++s)
        f << (seated.contains(s) ? Seat(seated[s], "153") : QStringList(14, QString()));
    f << board;
    return Body(f);
}

// Reduces the seats to their ids in seat order. A free seat gives an empty string, so the position
// in the list remains the seat index.
QStringList SeatIds(const ChatRoomState& state)
{
    QStringList ids;
    for (const TRoomPlayer& s : state.Seats)
        ids << s.Id;
    return ids;
}

} // namespace

// Qt Test finds the tests through the private slots and pairs a slot with its table by the _data
// suffix; a slot without one runs once. A new test has to be declared among these slots to run.
class TestChatRoomState : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void entryRoles_data();
    void entryRoles();
    void roomInformation_data();
    void roomInformation();
    void leavingNeverMakesTheCountNegative();
    void roomMessages_data();
    void roomMessages();
    void seatStateWithoutMembersKeepsTheBoard();
    void seatFields_data();
    void seatFields();
    void seatActions_data();
    void seatActions();
    void seatClicks_data();
    void seatClicks();
    void putOutOnlyFromTheMaster_data();
    void putOutOnlyFromTheMaster();
    void presetLines_data();
    void presetLines();
    void playlistStream_data();
    void playlistStream();
    void broadcastAddresses_data();
    void broadcastAddresses();
};

// Qt Test calls this before each test function and again before each data row, so no row sees the
// own-user data left by an earlier one. The key "KR" decides in some messages whether an id or a
// nickname is shown.
void TestChatRoomState::init()
{
    m_state.MyInfo = TMyInfo();
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.DisplayKey = "KR";
}

void TestChatRoomState::entryRoles_data()
{
    // For the own user the stored role is the message's role minus 2, so 2, 3 and 4 become 0, 1
    // and 2. Another member's entry must leave it alone, which is why those rows expect 9.
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("ownRole");
    QTest::addColumn<int>("count");
    QTest::newRow("own, role 2") << "kim" << 2 << 0 << 1;
    QTest::newRow("own, role 3, not listed") << "kim" << 3 << 1 << 0;
    QTest::newRow("own, role 4") << "kim" << 4 << 2 << 1;
    QTest::newRow("other, role 4") << "lee" << 4 << 9 << 1;
    QTest::newRow("other, role 3, not listed") << "lee" << 3 << 9 << 0;
}

void TestChatRoomState::entryRoles()
{
    QFETCH(QString, id);
    QFETCH(int, role);
    QFETCH(int, ownRole);
    QFETCH(int, count);
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    // A marker outside the roles 0 to 2 that the table expects, so an untouched value can be told
    // from one that was set.
    state.OwnRole = 9;
    const ChatRoomState::Entry entry = state.ReadEntry(Entry(id, role), "kim", TGroupInfo());
    QCOMPARE(entry.own, id == "kim");
    QCOMPARE(entry.name, id);
    QCOMPARE(state.OwnRole, ownRole);
    QCOMPARE(state.MemberCount, count);
    QCOMPARE(state.Members.size(), count);
    QCOMPARE(state.Title, QString("Talk"));
    QCOMPARE(state.RoomNo, 8);
    // The same member again is not listed twice.
    state.ReadEntry(Entry(id, role), "kim", TGroupInfo());
    QCOMPARE(state.Members.size(), count);
}

void TestChatRoomState::roomInformation_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("listed");
    // The list expected here begins with "park", who enters before the message is read: rows are
    // added to the members already known.
    QTest::newRow("N with two rows")
        << RoomInfoN(2, {Row("lee"), Row("moon", 1)}) << 2 << QStringList{"park", "lee", "moon"};
    QTest::newRow("N with count 0 keeps the list") << RoomInfoN(0, {}) << 0 << QStringList{"park"};
    // The member count comes from the message and not from the length of the list, so 5 is kept
    // although only two members end up listed.
    QTest::newRow("count beyond the rows present")
        << RoomInfoN(5, {Row("lee")}) << 5 << QStringList{"park", "lee"};
    // The second row has 5 of its 12 fields. It is dropped whole instead of being listed with
    // blanks.
    QTest::newRow("a cut row is not read")
        << RoomInfoN(2, {Row("lee"), Row("moon").mid(0, 5)}) << 2 << QStringList{"park", "lee"};
    // The count falls from park's 1 to 0 for a letter other than N in this row, while the list
    // stays as it was.
    QTest::newRow("another layout letter")
        << Body({"1", "8", "0", "Q", "3", "lee"}) << 0 << QStringList{"park"};
}

void TestChatRoomState::roomInformation()
{
    QFETCH(QString, body);
    QFETCH(int, count);
    QFETCH(QStringList, listed);
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    // Raises the count to 1 and lists park, so that a row can show whether the message replaced
    // the count and kept the list.
    state.ReadEntry(Entry("park", 2), "kim", TGroupInfo());
    QVERIFY(!state.ReadRoomInfo(body, TGroupInfo()));
    QCOMPARE(state.MemberCount, count);
    QStringList ids;
    for (const ChatMember& m : state.Members)
        ids << m.id;
    QCOMPARE(ids, listed);
    // Only the first row lists moon, as type 1 and in last place. Index 1 is lee, a type 2 member
    // whose grade 35 does produce a text, which shows that the blank comes from the type.
    if (listed.contains("moon")) {
        // An operator shows neither club nor grade.
        QCOMPARE(state.Members.last().gradeText, QString());
        QVERIFY(!state.Members[1].gradeText.isEmpty());
    }
}

void TestChatRoomState::leavingNeverMakesTheCountNegative()
{
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    state.ReadEntry(Entry("lee", 2), "kim", TGroupInfo());
    state.ReadSeats(SeatState({{3, "lee"}}, "board"));
    // moon was never listed, yet the departure still lowers the count from 1 to 0 while lee stays
    // in the list. The count and the list can therefore differ.
    QCOMPARE(state.ReadLeave(Body({"1", "8", "moon", "moon", "KR"})).name, QString("moon"));
    QCOMPARE(state.MemberCount, 0);
    QCOMPARE(state.Members.size(), 1);
    // The count is already 0 here and has to stay there. The same message also removes lee from
    // the list and frees seat 3, so a departure touches three pieces of state.
    state.ReadLeave(Body({"1", "8", "lee", "lee", "KR"}));
    QCOMPARE(state.MemberCount, 0);
    QVERIFY(state.Members.isEmpty());
    QVERIFY(ChatRoomState::IsFree(state.Seats[3]));
}

// What the readers of the room's smaller messages make of a body, as one
// text: the code's fields in order, "none" for a message that is refused.
static QString ReadAsText(const QString& ownKey, int code, const QString& body)
{
    ChatRoomState state(ownKey);
    // A starting title that differs from the empty string, so a room change without a title shows
    // up as a cleared title and not as one left alone.
    state.Title = "before";
    switch (code) {
    case 9: {
        const ChatRoomState::Departure left = state.ReadLeave(body);
        return left.id + '/' + left.name;
    }
    case 10: {
        const ChatRoomState::Said said = ChatRoomState::ReadChatLine(body);
        return said.line.sender.id + '/' + said.line.kind + '/' + said.line.text + '/' +
               QString::number(said.grade);
    }
    case 59: {
        // The result is tested before use because a ban notice can be refused; the departure and
        // chat readers return a plain value for whatever body they get.
        const auto notice = state.ReadBanNotice(body);
        return notice ? notice->name + '/' + (notice->banned ? "banned" : "allowed") : "none";
    }
    case 92:
        return ChatRoomState::ReadBoardText(body);
    case 93:
        state.ReadRoomChange(body);
        return state.Title;
    // A code added to the table needs its own case above, since this branch gives an empty text
    // whatever the body holds.
    default:
        return {};
    }
}

void TestChatRoomState::roomMessages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("read");
    QTest::newRow("leave") << 9 << Body({"1", "8", "lee", "Lee", "JP"}) << "lee/Lee";
    // The nickname is shown only if the message's key differs from the own one: with "JP" the name
    // is "Lee", with "KR" it is the id "lee". A missing name also falls back to the id.
    QTest::newRow("leave, own key shows the id")
        << 9 << Body({"1", "8", "lee", "Lee", "KR"}) << "lee/lee";
    QTest::newRow("leave, no name") << 9 << Body({"1", "8", "lee"}) << "lee/lee";
    QTest::newRow("leave, empty body") << 9 << ""
                                       << "/";
    // The last field carries two things: its first two characters are the kind, the rest is the
    // text, so "00hi" splits into "00" and "hi". The grade sits at index 5.
    QTest::newRow("chat line") << 10 << Body({"1", "8", "lee", "Lee", "", "35", "", "JP", "00hi"})
                               << "lee/00/hi/35";
    QTest::newRow("chat line, extra fields")
        << 10 << Body({"1", "8", "lee", "Lee", "", "35", "", "JP", "00hi", "x", "y"})
        << "lee/00/hi/35";
    QTest::newRow("chat line, grade no number")
        << 10 << Body({"1", "8", "lee", "Lee", "", "3x", "", "JP", "00hi"}) << "lee/00/hi/0";
    QTest::newRow("chat line, grade out of range")
        << 10 << Body({"1", "8", "lee", "Lee", "", "99999999999", "", "JP", "00hi"})
        << "lee/00/hi/0";
    // Without a text field the kind becomes "99" and the text is empty, while the grade that did
    // arrive is still read. The unclosed field in the next row is treated as missing in the same
    // way.
    QTest::newRow("chat line, cut before the text")
        << 10 << Body({"1", "8", "lee", "Lee", "", "35"}) << "lee/99//35";
    QTest::newRow("chat line, field not closed") << 10 << "|1|8|lee|Lee||35||JP|00hi"
                                                 << "lee/99//35";
    QTest::newRow("ban") << 59 << Body({"1", "8", "lee", "Lee", "JP", "1"}) << "Lee/banned";
    QTest::newRow("ban lifted") << 59 << Body({"1", "8", "lee", "Lee", "JP", "0"}) << "Lee/allowed";
    // Only "1" and "0" are accepted as flags. Another value, a missing flag or an unclosed one
    // refuses the whole notice, so neither a ban nor its lifting is reported by default.
    QTest::newRow("ban, other flag") << 59 << Body({"1", "8", "lee", "Lee", "JP", "2"}) << "none";
    QTest::newRow("ban, flag missing") << 59 << Body({"1", "8", "lee", "Lee", "JP"}) << "none";
    QTest::newRow("ban, flag not closed") << 59 << "|1|8|lee|Lee|JP|1"
                                          << "none";
    QTest::newRow("board text") << 92 << Body({"1", "8", "Welcome", "extra"}) << "Welcome";
    QTest::newRow("board text, missing") << 92 << Body({"1", "8"}) << "";
    // The five surplus characters are cut and one ellipsis is appended, so the result is
    // MaxBoardLength + 1 characters long.
    QTest::newRow("board text, too long")
        << 92 << Body({"1", "8", QString(ChatRoomState::MaxBoardLength + 5, 'a')})
        << QString(ChatRoomState::MaxBoardLength, 'a') + QChar(0x2026);
    QTest::newRow("room change") << 93 << Body({"1", "8", "New title"}) << "New title";
    QTest::newRow("room change, missing title") << 93 << Body({"1", "8"}) << "";
}

void TestChatRoomState::roomMessages()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QString, read);
    QCOMPARE(ReadAsText(m_state.MyInfo.DisplayKey, code, body), read);
}

void TestChatRoomState::seatStateWithoutMembersKeepsTheBoard()
{
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    state.ReadSeats(SeatState({{0, "lee"}, {3, "kim"}}, "old"));
    QCOMPARE(state.Seats[3].AvatarCode, 153);
    QCOMPARE(state.Seats[3].PlayerPoints, 12000);
    // A seat message replaces the whole table: lee and kim vanish because their seats arrive
    // empty, and the board text is read from its place behind ten empty seats.
    state.ReadSeats(SeatState({}, "Welcome"));
    QCOMPARE(SeatIds(state), QStringList(10, QString()));
    QCOMPARE(state.BoardText, QString("Welcome"));
    // A cut body leaves the seats it does not hold free.
    state.ReadSeats(Body(QStringList{"1", "8"} + Seat("lee", "305")));
    QCOMPARE(state.Seats[0].Id, QString("lee"));
    QCOMPARE(state.BoardText, QString());
}

void TestChatRoomState::seatFields_data()
{
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<int>("gradeRead");
    QTest::addColumn<qint64>("pointsRead");
    QTest::addColumn<int>("avatarRead");
    QTest::newRow("all numbers") << "35"
                                 << "12000"
                                 << "153" << 35 << qint64(12000) << 153;
    QTest::newRow("no numbers") << "x"
                                << "many"
                                << "cat" << 0 << qint64(0) << 0;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << 0 << qint64(0) << 0;
    QTest::newRow("out of range") << "99999999999"
                                  << "99999999999999999999"
                                  << "99999999999" << 0 << qint64(0) << 0;
    // 200000000000 does not fit in 32 bits, so points need a 64-bit value all the way from parsing
    // to storage. Grade and avatar are plain ints, and text that does not fit its type reads as 0.
    QTest::newRow("points beyond 32 bits") << "35"
                                           << "200000000000"
                                           << "305" << 35 << qint64(200000000000) << 305;
}

void TestChatRoomState::seatFields()
{
    QFETCH(QString, grade);
    QFETCH(QString, points);
    QFETCH(QString, avatar);
    QFETCH(int, gradeRead);
    QFETCH(qint64, pointsRead);
    QFETCH(int, avatarRead);
    QStringList seat = Seat("lee", avatar);
    seat[3] = grade;
    seat[12] = points;
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    // The first seat only, and a field beyond the board text.
    state.ReadSeats(Body(QStringList{"1", "8"} + seat + QStringList(14 * 9, QString()) +
                         QStringList{"board", "extra"}));
    const TRoomPlayer& read = state.Seats[0];
    QCOMPARE(read.Id, QString("lee"));
    QCOMPARE(read.Grade, gradeRead);
    QCOMPARE(read.PlayerPoints, pointsRead);
    QCOMPARE(read.AvatarCode, avatarRead);
    QCOMPARE(state.BoardText, QString("board"));
}

void TestChatRoomState::seatActions_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("seats");
    QTest::addColumn<QList<int>>("shown");
    // Must match the seats seatActions() sets up, lee in 0 and kim in 2, because refused messages
    // are expected to leave exactly this list.
    const QStringList before{"lee", "", "kim", "", "", "", "", "", "", ""};
    QStringList sit = before;
    sit[4] = "moon";
    QStringList stand = before;
    stand[2] = "";
    QStringList moved = before;
    moved[2] = "";
    moved[6] = "kim";
    // The third field is the action: 1 sits, 2 stands up, 3 moves. Seat numbers in the message
    // count from 0 while the row names count from 1, so "seat 5" is sent as 4. The last column
    // lists the seats that changed, with the old seat first for a move.
    QTest::newRow("sit in seat 5")
        << Body(QStringList{"1", "8", "1", "4"} + Seat("moon", "305")) << sit << QList<int>{4};
    QTest::newRow("stand from seat 3") << Body({"1", "8", "2", "2"}) << stand << QList<int>{2};
    QTest::newRow("move 3 to 7") << Body({"1", "8", "3", "2", "6"}) << moved << QList<int>{2, 6};
    QTest::newRow("seat number 12")
        << Body(QStringList{"1", "8", "1", "12"} + Seat("moon", "1")) << before << QList<int>{};
    QTest::newRow("seat number -1") << Body({"1", "8", "2", "-1"}) << before << QList<int>{};
    // 10 is the first number past the valid range 0 to 9.
    QTest::newRow("seat number 10") << Body({"1", "8", "2", "10"}) << before << QList<int>{};
    QTest::newRow("move to 12") << Body({"1", "8", "3", "2", "12"}) << before << QList<int>{};
    // An empty number must not be taken as 0, or lee would lose seat 0.
    QTest::newRow("no seat number") << Body({"1", "8", "2", ""}) << before << QList<int>{};
    QTest::newRow("another action") << Body({"1", "8", "7", "2"}) << before << QList<int>{};
}

void TestChatRoomState::seatActions()
{
    QFETCH(QString, body);
    QFETCH(QStringList, seats);
    QFETCH(QList<int>, shown);
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    state.ReadSeats(SeatState({{0, "lee"}, {2, "kim"}}, ""));
    QCOMPARE(state.ReadSeatAction(body), shown);
    QCOMPARE(SeatIds(state), seats);
    // The move message holds only the two seat numbers, so the avatar code 153 can only have come
    // from the occupant's old seat.
    if (shown == QList<int>{2, 6})
        QCOMPARE(state.Seats[6].AvatarCode, 153);
}

void TestChatRoomState::seatClicks_data()
{
    // Seat 0 belongs to the master. A master of 0 puts the own user "kim" there, 1 puts "lee"
    // there; an own seat of -1 means not seated. The expected action uses the codes of the seat
    // messages, with 0 for no request.
    QTest::addColumn<int>("master");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("action");
    QTest::newRow("master's own seat") << 0 << 0 << 0 << 0;
    // The master gets no request even for a free seat, whereas a plain member in seat 3 would
    // move.
    QTest::newRow("master on a free seat") << 0 << 0 << 5 << 0;
    QTest::newRow("own seat stands up") << 1 << 3 << 3 << 2;
    QTest::newRow("a taken seat") << 1 << 3 << 0 << 0;
    QTest::newRow("seated on a free seat moves") << 1 << 3 << 6 << 3;
    QTest::newRow("unseated on a free seat sits") << 1 << -1 << 6 << 1;
}

void TestChatRoomState::seatClicks()
{
    QFETCH(int, master);
    QFETCH(int, own);
    QFETCH(int, clicked);
    QFETCH(int, action);
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    QMap<int, QString> seated{{0, master == 0 ? "kim" : "lee"}};
    // Seat 0 was filled on the line above, so only a seat from 1 upwards is added; 0 and -1 both
    // add nothing.
    if (own > 0)
        seated[own] = "kim";
    state.ReadSeats(SeatState(seated, ""));
    const auto request = state.Click(clicked, "kim");
    QCOMPARE(request ? request->action : 0, action);
    // For a move this is the destination: from seat 3 with a click on 6, the request names 6.
    if (request)
        QCOMPARE(request->seat, clicked);
}

void TestChatRoomState::putOutOnlyFromTheMaster_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("out");
    QTest::newRow("master names the member") << "lee"
                                             << "kim" << true;
    QTest::newRow("someone else names the member") << "moon"
                                                   << "kim" << false;
    QTest::newRow("master names another") << "lee"
                                          << "moon" << false;
}

void TestChatRoomState::putOutOnlyFromTheMaster()
{
    QFETCH(QString, sender);
    QFETCH(QString, named);
    QFETCH(bool, out);
    ChatRoomState state(m_state.MyInfo.DisplayKey);
    // lee counts as master purely by sitting in seat 0. Both conditions must hold for true: the
    // sender sits there and the named member is the own user.
    state.ReadSeats(SeatState({{0, "lee"}, {1, "moon"}}, ""));
    QCOMPARE(state.PutsOut(sender, named, "kim"), out);
}

void TestChatRoomState::presetLines_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<QString>("line"); // empty: refused
    // The first two characters are the kind, as in a received chat line. Being seated turns "00"
    // into "03" for the same preset 3, and role 1 gets "03" with neither a seat nor permission.
    QTest::newRow("plain member, unseated") << 0 << true << false << "00hello";
    QTest::newRow("plain member, seated") << 0 << true << true << "03hello";
    QTest::newRow("plain member, not allowed") << 0 << false << true << "";
    QTest::newRow("role 1, unseated, not allowed") << 1 << false << false << "03hello";
}

void TestChatRoomState::presetLines()
{
    QFETCH(int, role);
    QFETCH(bool, allowed);
    QFETCH(bool, seated);
    QFETCH(QString, line);
    // A refusal comes back without a value, which the comparison turns into the empty string used
    // in the table.
    const auto sent = ChatRoomTalk::PresetLine(3, "hello", {role, allowed, seated});
    QCOMPARE(sent.value_or(QString()), line);
}

void TestChatRoomState::playlistStream_data()
{
    QTest::addColumn<QByteArray>("playlist");
    QTest::addColumn<QString>("stream");
    QTest::newRow("first entry") << QByteArray("[playlist]\r\nNumberOfEntries=2\r\n"
                                               "File1=http://radio.example:8000/\r\n"
                                               "File2=http://backup.example/\r\n")
                                 << "http://radio.example:8000/";
    // The number after "File" decides, not the position: File2 wins although File3 comes first.
    // Plain line feeds work as well as the carriage returns in the row above.
    QTest::newRow("lowest number, whatever the order")
        << QByteArray("File3=https://c.example/\nFile2=https://b.example/s\n")
        << "https://b.example/s";
    QTest::newRow("a file of this machine") << QByteArray("File1=file:///etc/passwd\n") << "";
    // The lowest entry alone is considered. When it is not a web address the result is empty;
    // File2 is not tried in its place.
    QTest::newRow("first entry no web address")
        << QByteArray("File1=smb://host/x\nFile2=http://b.example/\n") << "";
    QTest::newRow("no entries") << QByteArray("[playlist]\nTitle1=x\n") << "";
}

void TestChatRoomState::playlistStream()
{
    QFETCH(QByteArray, playlist);
    QFETCH(QString, stream);
    QCOMPARE(MusicPlaylist::FirstStream(playlist).toString(), stream);
}

void TestChatRoomState::broadcastAddresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<QString>("guestbook");
    // The host's trailing slash must not be doubled when the file name is added. In the title, '&'
    // has to become %26, or the query would end at "talk " and start another parameter.
    QTest::newRow("https host") << "https://radio.example/"
                                << "https://radio.example/listen.pls"
                                << "https://radio.example/guest.cgi?db=talk%20%26%20song";
    QTest::newRow("no scheme") << "radio.example"
                               << ""
                               << "";
    QTest::newRow("not set") << ""
                             << ""
                             << "";
    QTest::newRow("ftp") << "ftp://radio.example"
                         << ""
                         << "";
}

void TestChatRoomState::broadcastAddresses()
{
    QFETCH(QString, host);
    QFETCH(QString, playlist);
    QFETCH(QString, guestbook);
    QCOMPARE(MusicPlaylist::PlaylistAddress(host).toString(), playlist);
    // QUrl's default text form shows %20 as a space, so the fully encoded form is needed to
    // compare the escapes.
    QCOMPARE(MusicPlaylist::GuestbookAddress(host, "talk & song").toString(QUrl::FullyEncoded),
             guestbook);
}

// Supplies main() and runs the slots. The generated moc source is included below because the
// Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestChatRoomState)
#include "tst_chatroomstate.moc"
