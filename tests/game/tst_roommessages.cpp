/*
 * Feeds hand-written message bodies to RoomMessages::Read and checks what comes back: a room key
 * and a variant that holds one message type. The helpers in the unnamed namespace do the repeated
 * work: some turn a type into its variant index or unpack the variant, others assemble the long
 * bar-separated body of a room info message. Most tests are tables, so a new case is usually a new
 * row of body text and expected values. The tests share no state, and the expected values depend
 * on the exact field order the helpers write.
 */
#include "model/RoomMessages.h"
#include "session/ClientState.h"

#include <QTest>

using namespace RoomMessages;

namespace {

// The index comes from a Message built to hold a default T, so T must be constructible without
// arguments and occur exactly once in the variant. Because the number is computed and not written
// out, the tables stay right when the alternatives are reordered.
template <typename T> int IndexOf()
{
    return int(Message(std::in_place_type<T>).index());
}

// QVERIFY leaves its function with a plain return, which a function returning T cannot do. A wrong
// reading is therefore reported as a warning, and the caller's comparisons then run on a default
// T.
template <typename T> T As(int code, const QString& body)
{
    const std::optional<Received> r = Read(code, body);
    // The optional is tested first, since r->message may be touched only when Read returned a
    // value.
    if (!r || !std::holds_alternative<T>(r->message)) {
        qWarning() << "code" << code << "was not read as the expected message";
        return T{};
    }
    return std::get<T>(r->message);
}

// Bars stand at both ends as well as between the fields, so an empty field shows as two bars in a
// row: {"a", "", "b"} becomes |a||b|.
QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

// Writes row before column, the reverse of the record text. B[dp] has column d = 3 and row p = 15
// and is shown as "15,3". Points are parted by one space, and an empty list gives an empty string.
QString Points(const QList<RoomStone>& points)
{
    QStringList out;
    for (const RoomStone& p : points)
        out << QStringLiteral("%1,%2").arg(p.row).arg(p.column);
    return out.join(' ');
}

// One seat takes twelve fields. The id is worked into the nick and the key, so "kim" gives "kimn"
// and "keykim", and a seat read into the wrong colour can be told apart. The values must match the
// comparisons in roomInfoLayouts; the empty third field is compared nowhere.
QStringList SeatFields(const QString& id)
{
    return {id, id + "n", "", "20", "3", "2", "6", "KR", "key" + id, "146", "l", "club"};
}

// These fifteen fields follow the seats. White's record data (id, nick, grade, key) comes before
// Black's, while the points near the end come Black first. "100" occurs twice, once as the leading
// text and once as Black's points.
QStringList RoomFields()
{
    return {"100", "AB1 2 ", "x",  "wr",        "wrn", "12",  "wk", "br",
            "brn", "14",     "bk", "the title", "100", "200", "30"};
}

// An observer takes twelve fields like a seat, with id, nick, grade, member class and key in the
// same positions. The rest is left empty, but the bars must still be there or the next record
// would start too early.
QStringList Observer(const QString& id)
{
    return {id, id + "n", "", "35", "", "2", "", "", "ok" + id, "", "", ""};
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once per
// row of that table. Renaming one of a pair means renaming the other.
class TestRoomMessages : public QObject
{
    Q_OBJECT
private slots:
    void codesAndKeys_data();
    void codesAndKeys();
    void answers_data();
    void answers();
    void moves_data();
    void moves();
    void moveLists_data();
    void moveLists();
    void roomInfoLayouts_data();
    void roomInfoLayouts();
    void roomInfoObserversAsFarAsPresent();
    void countingPoints_data();
    void countingPoints();
    void countFigures();
    void reviewAndMembers();
};

// The type column holds a variant index from IndexOf, and hall and room are what the key must
// contain. The row's name is what a failure report shows, so it has to tell the codes apart.
void TestRoomMessages::codesAndKeys_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("hall");
    QTest::addColumn<int>("room");
    QTest::newRow("entry") << 8 << "|3|44|kim|" << IndexOf<Entry>() << 3 << 44;
    QTest::newRow("leave") << 9 << "|3|44|kim|" << IndexOf<Leave>() << 3 << 44;
    QTest::newRow("chat") << 10 << "|3|44|kim|k||||KR|00hi|" << IndexOf<ChatLine>() << 3 << 44;
    QTest::newRow("marks") << 18 << "|3|44|B|2|0|" << IndexOf<CountMarks>() << 3 << 44;
    QTest::newRow("header") << 20 << "|(;GM[1])|500|" << IndexOf<Header>() << 0 << 0;
    QTest::newRow("move list") << 21 << "|;|" << IndexOf<MoveList>() << 0 << 0;
    // The body stops right after the layout letter, far short of a full room info message. Read
    // must still return a message, so missing trailing fields are no reason to refuse one. The
    // "figures" row relies on the same rule.
    QTest::newRow("room info") << 22 << "|3|44|POM|N|" << IndexOf<RoomInfo>() << 3 << 44;
    // Codes 27, 28 and 29 all read as NewGame, so the message type alone does not tell which of
    // the three arrived.
    QTest::newRow("negotiation") << 27 << "|3|44|" << IndexOf<NewGame>() << 3 << 44;
    QTest::newRow("continued") << 28 << "|3|44|" << IndexOf<NewGame>() << 3 << 44;
    QTest::newRow("loaded") << 29 << "|3|44|" << IndexOf<NewGame>() << 3 << 44;
    QTest::newRow("move") << 32 << "|3|44|1|B[dd]|BL[10]|" << IndexOf<Move>() << 3 << 44;
    QTest::newRow("undo") << 33 << "|3|44|1|4|" << IndexOf<UndoResult>() << 3 << 44;
    QTest::newRow("undo asked") << 34 << "|3|45|" << IndexOf<UndoQuestion>() << 3 << 45;
    QTest::newRow("pause") << 35 << "|3|44|60|1|" << IndexOf<PauseResult>() << 3 << 44;
    QTest::newRow("pause asked") << 36 << "|3|44|60|" << IndexOf<PauseQuestion>() << 3 << 44;
    QTest::newRow("count") << 37 << "|3|44|1|" << IndexOf<CountStart>() << 3 << 44;
    QTest::newRow("count asked") << 38 << "|3|44|" << IndexOf<CountQuestion>() << 3 << 44;
    QTest::newRow("cancel") << 39 << "|3|44|1|" << IndexOf<CancelResult>() << 3 << 44;
    QTest::newRow("cancel asked") << 40 << "|3|44|" << IndexOf<CancelQuestion>() << 3 << 44;
    QTest::newRow("time loss") << 41 << "|3|44|2|" << IndexOf<TimeLoss>() << 3 << 44;
    QTest::newRow("resign") << 42 << "|3|44|1|x|" << IndexOf<Resign>() << 3 << 44;
    QTest::newRow("resume") << 43 << "|3|44|1|" << IndexOf<ResumeResult>() << 3 << 44;
    QTest::newRow("resume asked") << 44 << "|3|44|" << IndexOf<ResumeQuestion>() << 3 << 44;
    QTest::newRow("continue") << 47 << "|3|44|1|" << IndexOf<ContinueResult>() << 3 << 44;
    QTest::newRow("continue asked") << 48 << "|3|44|" << IndexOf<ContinueQuestion>() << 3 << 44;
    QTest::newRow("absence") << 49 << "|3|44|1|2|" << IndexOf<AbsenceWin>() << 3 << 44;
    QTest::newRow("dead stones") << 50 << "|3|44|1|B|0|" << IndexOf<DeadStonesResult>() << 3 << 44;
    QTest::newRow("dead asked") << 51 << "|3|44|B|0|" << IndexOf<DeadStones>() << 3 << 44;
    QTest::newRow("seki") << 52 << "|3|44|1|0|" << IndexOf<SekiResult>() << 3 << 44;
    QTest::newRow("seki asked") << 53 << "|3|44|1|" << IndexOf<SekiQuestion>() << 3 << 44;
    QTest::newRow("figures") << 54 << "|3|44|RE[W+6.5]|" << IndexOf<CountFigures>() << 3 << 44;
    QTest::newRow("figures agreed") << 55 << "|3|44|1|" << IndexOf<CountFiguresResult>() << 3 << 44;
    QTest::newRow("judgment") << 56 << "|3|44|1|" << IndexOf<Judgment>() << 3 << 44;
    QTest::newRow("chat wait") << 58 << "|3|44|1|30|" << IndexOf<ChatRestriction>() << 3 << 44;
    QTest::newRow("chat ban") << 59 << "|3|44|kim|k|KR|1|" << IndexOf<ChatBan>() << 3 << 44;
    QTest::newRow("review") << 60 << "|3|44|1|kim|" << IndexOf<ReviewStart>() << 3 << 44;
    QTest::newRow("review asked") << 61 << "|3|44|" << IndexOf<ReviewQuestion>() << 3 << 44;
    QTest::newRow("next") << 62 << "|3|44|5|" << IndexOf<ReviewNext>() << 3 << 44;
    QTest::newRow("previous") << 63 << "|3|44|" << IndexOf<ReviewPrevious>() << 3 << 44;
    QTest::newRow("redraw") << 64 << "|3|44|5|" << IndexOf<ReviewRedraw>() << 3 << 44;
    QTest::newRow("stone") << 65 << "|3|44|x|B[pd]|" << IndexOf<ReviewStone>() << 3 << 44;
    QTest::newRow("go to") << 66 << "|3|44|5|" << IndexOf<ReviewGoTo>() << 3 << 44;
    QTest::newRow("host") << 67 << "|3|44|1|kim|" << IndexOf<ReviewHostChange>() << 3 << 44;
    QTest::newRow("review end") << 68 << "|3|44|" << IndexOf<ReviewEnd>() << 3 << 44;
    QTest::newRow("review state") << 69 << "|3|44|kim|" << IndexOf<ReviewState>() << 3 << 44;
    QTest::newRow("betting") << 70 << "|3|44|1|" << IndexOf<BettingFigures>() << 3 << 44;
    QTest::newRow("game start") << 72 << "|3|44|" << IndexOf<GameStart>() << 3 << 44;
    QTest::newRow("recognition") << 84 << "|3|44|100|" << IndexOf<RankRecognition>() << 3 << 44;
    QTest::newRow("engine count") << 88 << "|3|44|1|" << IndexOf<EngineCountOutcome>() << 3 << 44;
    QTest::newRow("engine proposal")
        << 89 << "|3|44|10|12|" << IndexOf<EngineCountProposal>() << 3 << 44;
    QTest::newRow("room type") << 93 << "|3|44|||AB1 2 |" << IndexOf<RoomTypeChange>() << 3 << 44;
    QTest::newRow("jump chance") << 94 << "|3|44|" << IndexOf<JumpChance>() << 3 << 44;
    // The avatar reply names a member: field 1 is no hall.
    QTest::newRow("avatar") << 4 << "|7|215|" << IndexOf<Avatar>() << 0 << 0;
}

// The header and the move list carry no room key: their first field is the
// record text, whose number a key would misread.
void TestRoomMessages::codesAndKeys()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(int, type);
    QFETCH(int, hall);
    QFETCH(int, room);
    const std::optional<Received> r = Read(code, body);
    // A failed QVERIFY returns from the test, so the lines below dereference r only when it holds
    // a value.
    QVERIFY(r.has_value());
    QCOMPARE(int(r->message.index()), type);
    // The zeros in the hall and room columns of these two rows are fillers and are not compared.
    if (code == 20 || code == 21)
        return;
    QCOMPARE(r->key.hall, hall);
    QCOMPARE(r->key.room, room);
}

// The rows "2" and "-1" pin the rule as "not zero". A reader that tested for 1, or for more than
// 0, would fail one of them.
void TestRoomMessages::answers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("yes");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("text") << "yes" << false;
}

// Anything but 0 is a yes, as the server writes it; what is no number is none.
void TestRoomMessages::answers()
{
    QFETCH(QString, answer);
    QFETCH(bool, yes);
    // The answer is the third field, after hall 1 and room 2, so the answer "2" gives |1|2|2|.
    const QString third = "|1|2|" + answer + "|";
    // The undo reply has one more field after the answer, hence the added "7|".
    QCOMPARE(As<UndoResult>(33, third + "7|").yes, yes);
    QCOMPARE(As<CountStart>(37, third).yes, yes);
    QCOMPARE(As<CancelResult>(39, third).yes, yes);
    QCOMPARE(As<ResumeResult>(43, third).yes, yes);
    QCOMPARE(As<ContinueResult>(47, third).yes, yes);
    QCOMPARE(As<CountFiguresResult>(55, third).yes, yes);
    // In the pause reply the third field is 60 and the answer comes fourth. Reading the third
    // field as elsewhere would give a yes for every row.
    QCOMPARE(As<PauseResult>(35, "|1|2|60|" + answer + "|").yes, yes);
    QCOMPARE(As<ReviewStart>(60, third).yes, yes);
}

// Points are expected in the "row,column" form of Points(). Colour 2 is Black and 4 is White.
// Invalid rows still state a number and a time, because those fields are read even when the stone
// or the number is bad.
void TestRoomMessages::moves_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("moveNo");
    QTest::addColumn<QString>("point");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("time");
    QTest::newRow("black") << "|1|2|3|B[dp]|BL[1790]|" << true << 3 << "15,3" << 2 << 1790;
    // The sign of the time must survive the reading: WL[-90] gives -90 and not 90.
    QTest::newRow("byo-yomi") << "|1|2|4|W[pd]|WL[-90]|" << true << 4 << "3,15" << 4 << -90;
    // Counted like other letters, t would be 19. A pass is instead expected as 20,20, so "tt" is a
    // case of its own.
    QTest::newRow("pass") << "|1|2|5|B[tt]|BL[10]|" << true << 5 << "20,20" << 2 << 10;
    // An empty time field reads as 0 and does not make the move invalid.
    QTest::newRow("no time") << "|1|2|5|B[aa]||" << true << 5 << "0,0" << 2 << 0;
    // A missing move number reads as 0 and makes the move invalid, although its stone is well
    // formed.
    QTest::newRow("no number") << "|1|2||B[dd]|BL[1]|" << false << 0 << "" << 0 << 1;
    QTest::newRow("off board") << "|1|2|6|B[zz]|BL[1]|" << false << 6 << "" << 0 << 1;
    QTest::newRow("no colour") << "|1|2|6|X[dd]|BL[1]|" << false << 6 << "" << 0 << 1;
}

void TestRoomMessages::moves()
{
    QFETCH(QString, body);
    QFETCH(bool, valid);
    QFETCH(int, moveNo);
    QFETCH(QString, point);
    QFETCH(int, colour);
    QFETCH(int, time);
    const Move m = As<Move>(32, body);
    QCOMPARE(m.valid, valid);
    QCOMPARE(m.moveNo, moveNo);
    QCOMPARE(m.timeValue, time);
    // An invalid move has no stone worth comparing, so its point and colour columns are only
    // fillers. Number and time were compared before this on purpose.
    if (!valid)
        return;
    QCOMPARE(Points({m.stone}), point);
    QCOMPARE(m.stone.colour, colour);
}

void TestRoomMessages::moveLists_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("seconds");
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // The text before the first ';' and the empty rest after it must not count as moves.
    QTest::newRow("leading character only") << ";"
                                            << ""
                                            << "";
    QTest::newRow("two moves") << ";B[dd]BL[1790];W[pp]WL[-90];"
                               << "3,3 15,15"
                               << "1790 -90";
    // The last entry counts even when no ';' closes it.
    QTest::newRow("without the last ';'") << ";B[dd]BL[5]"
                                          << "3,3"
                                          << "5";
    QTest::newRow("a pass") << ";B[tt]BL[7];"
                            << "20,20"
                            << "7";
    // The dropped entry takes its time along, so the second move becomes the first in the list. A
    // position in the list is therefore not a move number once an entry was bad.
    QTest::newRow("a bad move is dropped") << ";B[zz]BL[1];W[pp]WL[2];"
                                           << "15,15"
                                           << "2";
    // A move without time text is kept with 0 seconds, while a move without a valid point is
    // dropped.
    QTest::newRow("no time text") << ";B[dd];W[pp];"
                                  << "3,3 15,15"
                                  << "0 0";
}

// Stones and times are gathered into two texts, so one comparison each checks number, order and
// values. A time attached to the wrong move would show in the second.
void TestRoomMessages::moveLists()
{
    QFETCH(QString, field);
    QFETCH(QString, points);
    QFETCH(QString, seconds);
    const MoveList list = As<MoveList>(21, "|" + field + "|");
    QList<RoomStone> stones;
    QStringList times;
    for (const ListedMove& m : list.moves) {
        stones << m.stone;
        times << QString::number(m.seconds);
    }
    QCOMPARE(Points(stones), points);
    QCOMPARE(times.join(' '), seconds);
}

// The layout letter tells how many seats of twelve fields stand before the room fields: A has two
// with Black first, B and W have one, N has none. An unknown letter must read like N, with the
// room fields starting right after it.
void TestRoomMessages::roomInfoLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("seats");
    QTest::addColumn<QString>("black");
    QTest::addColumn<QString>("white");
    QTest::newRow("both") << "A" << (SeatFields("kim") + SeatFields("lee")) << "kim"
                          << "lee";
    QTest::newRow("black") << "B" << SeatFields("kim") << "kim"
                           << "";
    QTest::newRow("white") << "W" << SeatFields("lee") << ""
                           << "lee";
    QTest::newRow("none") << "N" << QStringList() << ""
                          << "";
    QTest::newRow("unknown read as none") << "Q" << QStringList() << ""
                                          << "";
}

void TestRoomMessages::roomInfoLayouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, seats);
    QFETCH(QString, black);
    QFETCH(QString, white);
    // The fields are found by position, so taking one seat too many or too few would shift
    // everything behind it. Layout A makes 4 + 24 + 15 + 1 + 12 + 1 = 57 fields, layout N 33.
    const QStringList fields = QStringList{"3", "44", "POM", layout} + seats + RoomFields() +
                               QStringList{"1"} + Observer("park") + QStringList{"57"};
    const RoomInfo info = As<RoomInfo>(22, Join(fields));
    QCOMPARE(info.black ? info.black->Id : QString(), black);
    QCOMPARE(info.white ? info.white->Id : QString(), white);
    // With both seats filled this picks Black, so for layout A White is checked by id only.
    // White's other fields are covered by the row with layout W.
    const std::optional<TRoomPlayer>& seat = info.black ? info.black : info.white;
    if (seat) {
        QCOMPARE(seat->Nick, seat->Id + "n");
        QCOMPARE(seat->Grade, 20);
        QCOMPARE(seat->ChatGroup, 3);
        QCOMPARE(seat->MemberClass, 2);
        QCOMPARE(seat->MemberClass2, 6);
        QCOMPARE(seat->Country, QString("KR"));
        QCOMPARE(seat->DisplayKey, "key" + seat->Id);
        QCOMPARE(seat->ClubNo, 146);
        QCOMPARE(seat->ClassLetter, QString("l"));
        QCOMPARE(seat->Belong, QString("club"));
    }
    QCOMPARE(info.text1, QString("100"));
    // The blank at the end belongs to the room type, so the reader must not trim its fields.
    QCOMPARE(info.roomType, QString("AB1 2 "));
    QCOMPARE(info.recordWhite.id, QString("wr"));
    QCOMPARE(info.recordWhite.displayKey, QString("wk"));
    QCOMPARE(info.recordWhiteGrade, 12);
    QCOMPARE(info.recordBlack.nick, QString("brn"));
    QCOMPARE(info.recordBlackGrade, 14);
    QCOMPARE(info.title, QString("the title"));
    QCOMPARE(info.blackPoints, 100);
    QCOMPARE(info.whitePoints, 200);
    QCOMPARE(info.chatWaitSeconds, 30);
    // The size is compared first because a mismatch ends the test before observers[0] is touched.
    QCOMPARE(info.observers.size(), 1);
    QCOMPARE(info.observers[0].id, QString("park"));
    QCOMPARE(info.observers[0].grade, 35);
    QCOMPARE(info.observers[0].memberClass, 2);
    QCOMPARE(info.observers[0].displayKey, QString("okpark"));
    // The move number has no fixed position: it comes after as many records of twelve fields as
    // were read, here one.
    QCOMPARE(info.moveNo, 57);
}

// A count larger than the records sent reads those present; the move number
// follows the last one read.
void TestRoomMessages::roomInfoObserversAsFarAsPresent()
{
    const QStringList fields = QStringList{"3", "44", "POM", "N"} + RoomFields() +
                               QStringList{"5"} + Observer("park") + Observer("choi");
    const RoomInfo info = As<RoomInfo>(22, Join(fields));
    // The announced count is kept as sent, although only two records could be read. Code that
    // walks the observers must go by the size of the list.
    QCOMPARE(info.observerCount, 5);
    QCOMPARE(info.observers.size(), 2);
    QCOMPARE(info.observers[1].id, QString("choi"));
    // Nothing follows the second record, so the move number falls back to 0.
    QCOMPARE(info.moveNo, 0);
}

// The count of points sits in a different field from code to code: the fifth for codes 18 and 50,
// the fourth for 51 and 52. The first letter of a point is its column, so "ep" is row 15, column
// 4.
void TestRoomMessages::countingPoints_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("points");
    QTest::newRow("marks") << 18 << "|1|2|W|1|2|dd|ep|"
                           << "3,3 15,4";
    QTest::newRow("marks without") << 18 << "|1|2|W|2|0|"
                                   << "";
    QTest::newRow("seki marks") << 18 << "|1|2|B|3|1|qq|"
                                << "16,16";
    // "tt" is a pass in a move but no point on the board, so here it is skipped like "zz". Three
    // announced points leave one.
    QTest::newRow("bad letters skipped") << 18 << "|1|2|W|1|3|dd|zz|tt|"
                                         << "3,3";
    // The reading ends with the fields present, whatever the count says. A negative count, as in a
    // row below, reads none at all.
    QTest::newRow("count past the fields") << 18 << "|1|2|W|1|99|dd|"
                                           << "3,3";
    QTest::newRow("negative count") << 18 << "|1|2|W|1|-3|dd|"
                                    << "";
    QTest::newRow("dead stones") << 51 << "|1|2|B|2|qq|pq|"
                                 << "16,16 16,15";
    QTest::newRow("dead result") << 50 << "|1|2|1|W|1|ee|"
                                 << "4,4";
    QTest::newRow("seki result") << 52 << "|1|2|1|1|cc|"
                                 << "2,2";
}

void TestRoomMessages::countingPoints()
{
    QFETCH(int, code);
    QFETCH(QString, body);
    QFETCH(QString, points);
    const std::optional<Received> r = Read(code, body);
    QVERIFY(r.has_value());
    // Stays empty when the message is none of the four types below, so a row that expects points
    // then fails.
    QList<RoomStone> read;
    if (const auto* m = std::get_if<CountMarks>(&r->message))
        read = m->points;
    else if (const auto* d = std::get_if<DeadStones>(&r->message))
        read = d->points;
    else if (const auto* dr = std::get_if<DeadStonesResult>(&r->message))
        read = dr->points;
    else if (const auto* s = std::get_if<SekiResult>(&r->message))
        read = s->points;
    QCOMPARE(Points(read), points);
}

void TestRoomMessages::countFigures()
{
    // Area 10 and 12 with 2 and 3 prisoners.
    const CountFigures f = As<CountFigures>(54, "|1|2|RE[W+6.5]|0120|10|12|2|3|6.5|-6.5|");
    QCOMPARE(f.result, QString("RE[W+6.5]"));
    QCOMPARE(f.grid, QString("0120"));
    // Each figure is area plus prisoners: 10 + 2 = 12 for Black and 12 + 3 = 15 for White. The
    // sums are kept as text.
    QCOMPARE(f.blackFigure, QString("12"));
    QCOMPARE(f.whiteFigure, QString("15"));
    QCOMPARE(f.komi, QString("6.5"));
    QCOMPARE(f.komiGiven, QString("-6.5"));
    const EngineCountProposal p = As<EngineCountProposal>(89, "|1|2|40.5|37|0120|");
    // The proposal carries White's area before Black's, unlike the figures above, where Black
    // comes first.
    QCOMPARE(p.whiteArea, 40.5);
    QCOMPARE(p.blackArea, 37.0);
    QCOMPARE(p.grid, QString("0120"));
    // An unknown colour or kind does not make Read give up. It still returns a CountMarks, with
    // valid left false, so users of the message must look at that flag.
    QVERIFY(!As<CountMarks>(18, "|1|2|X|1|0|").valid);
    QVERIFY(!As<CountMarks>(18, "|1|2|B|5|0|").valid);
    QCOMPARE(As<CountMarks>(18, "|1|2|B|2|0|").letter, QChar('B'));
}

void TestRoomMessages::reviewAndMembers()
{
    const ReviewHostChange h = As<ReviewHostChange>(67, "|1|2|2|kim|kimn|KR|");
    QCOMPARE(h.mode, 2);
    QCOMPARE(h.host.id, QString("kim"));
    QCOMPARE(h.host.nick, QString("kimn"));
    // The third field of a member goes to displayKey, even when it looks like a country, as "KR"
    // does here.
    QCOMPARE(h.host.displayKey, QString("KR"));
    QCOMPARE(As<ReviewStone>(65, "|1|2|7|W[pd]|").stone, QString("W[pd]"));
    QCOMPARE(As<ReviewGoTo>(66, "|1|2|12|").move, 12);
    // The variation holds as many stones as the count names and the text has.
    for (const char* count : {"2", "9"}) {
        const ReviewState state =
            As<ReviewState>(69, QStringLiteral("|1|2|kim|kimn|KR|4|%1|;W[jj];B[kk]|").arg(count));
        QCOMPARE(state.host.nick, QString("kimn"));
        QCOMPARE(state.move, 4);
        QCOMPARE(state.variation, QStringList({"W[jj]", "B[kk]"}));
    }
    const Leave l = As<Leave>(9, "|1|2|lee|leen|JP|");
    QCOMPARE(l.member.id, QString("lee"));
    QCOMPARE(l.member.displayKey, QString("JP"));
    const ChatBan b = As<ChatBan>(59, "|1|2|lee|leen|JP|1|");
    QCOMPARE(b.member.nick, QString("leen"));
    QCOMPARE(b.flag, QString("1"));
    const Avatar a = As<Avatar>(4, "|lee|215|");
    // This body has no hall and room in front, so the id is its first field.
    QCOMPARE(a.id, QString("lee"));
    QCOMPARE(a.code, 215);
    // The stake stays text with its sign, while the handicap is taken as a number from HA[2]
    // inside the record text.
    QCOMPARE(As<Header>(20, "|(;GM[1]HA[2]AB[dd][pp])|-500|").stake, QString("-500"));
    QCOMPARE(As<Header>(20, "|(;GM[1]HA[2]AB[dd][pp])|-500|").header.Handicap, 2);
    QCOMPARE(As<RoomTypeChange>(93, "|1|2|x|y|AB3 1 |").roomType, QString("AB3 1 "));
    // A code without a message gives an empty result. Code 11 shows that a well-formed hall and
    // room do not change that.
    QVERIFY(!Read(777, "x").has_value());
    QVERIFY(!Read(11, "|1|2|").has_value());
}

// Creates a QCoreApplication only, so this test runs without a display. The moc output has to be
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRoomMessages)
#include "tst_roommessages.moc"
