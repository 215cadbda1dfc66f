/*
 * Feeds single chat lines to LectureChat and compares what it decides, with no window or server
 * involved. The table in read_data gives a sender, the raw text with its two-digit kind in front,
 * and the reader's role and seat; read turns these into a wire line and a room and checks the
 * resulting show value and text. The remaining slots check the limits at which a chat is emptied
 * and the menu entries offered for bans and line rules. The reader is "me" throughout, who is not
 * among the room's listeners.
 */
#include "Catalogue.h"
#include "model/LectureChat.h"
#include "model/LectureRoom.h"
#include "model/RoomMessages.h"

#include <QTest>

namespace {

using Show = LectureChat::Action::Show;

// A listener's room of lecturer "teach", with "kim" and the operator "op" listening.
LectureRoom ListenerRoom(int role = 2, int ownSeat = 0)
{
    LectureRoom room;
    room.Role = role;
    room.Info.OwnRole = ownSeat;
    // The lecturer's id goes into RoomText3, Lecturer and Info.White alike, so the rows hold
    // whichever of them is consulted.
    room.Info.RoomText3 = QStringLiteral("teach");
    room.Lecturer.Id = QStringLiteral("teach");
    room.Info.White.Id = QStringLiteral("teach");
    TObserver kim;
    kim.Id = kim.Name = QStringLiteral("kim");
    // The listeners differ in MemberClass, 2 for kim and 8 for op. The rows below rest on that:
    // 90me is obeyed from op and ignored from kim.
    kim.MemberClass = 2;
    TObserver op;
    op.Id = op.Name = QStringLiteral("op");
    op.MemberClass = 8;
    room.Listeners = {kim, op};
    return room;
}

RoomMessages::ChatLine Line(const QString& sender, const QString& said)
{
    // Both texts go in with one call of arg, so a percent sign in said is not taken for a place
    // marker. Line("kim", "00hello") gives |120|50|kim|kim||||KR|00hello|.
    return RoomMessages::ReadChatLine(QStringLiteral("|120|50|%1|%1||||KR|%2|").arg(sender, said));
}

} // namespace

class TestLectureChat : public QObject
{
    Q_OBJECT
private slots:
    void read_data();
    void read();
    void trimming();
    void banItems();
};

void TestLectureChat::read_data()
{
    // Each row has to stream its values in this column order and with these types.
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("show");
    QTest::addColumn<QString>("text");

    const int said = int(Show::Said), nothing = int(Show::Nothing), line = int(Show::Line);
    QTest::newRow("plain") << "kim"
                           << "00hello" << 2 << 0 << said << "[kim] hello";
    // With no kind to strip, the line still counts as said and shows the name with a blank after
    // it.
    QTest::newRow("no kind") << "kim"
                             << "" << 2 << 0 << said << "[kim] ";
    QTest::newRow("macro kind") << "teach"
                                << "03hi" << 2 << 0 << said << "[teach] hi";
    // A kind that is not known is stripped like a known one and the rest shown as plain chat.
    QTest::newRow("unknown kind") << "kim"
                                  << "77x" << 2 << 0 << said << "[kim] x";
    QTest::newRow("explanation") << "teach"
                                 << "87look here" << 2 << 0 << int(Show::TeachChat) << "look here";
    QTest::newRow("questions opened") << "teach"
                                      << "88teach" << 2 << 0 << int(Show::QuestionsOpened) << "";
    QTest::newRow("questions closed") << "teach"
                                      << "89teach" << 2 << 0 << int(Show::QuestionsClosed) << "";
    QTest::newRow("opened in the lecturer's window") << "teach"
                                                     << "88teach" << 1 << 1 << nothing << "";
    QTest::newRow("opened by a listener") << "kim"
                                          << "88kim" << 2 << 0 << nothing << "";
    // The sender decides, not the id in the text: kim naming teach opens nothing.
    QTest::newRow("a listener naming the lecturer") << "kim"
                                                    << "88teach" << 2 << 0 << nothing << "";
    // The operator may put a member out but has no say over the questions.
    QTest::newRow("closed by an operator") << "op"
                                           << "89op" << 2 << 0 << nothing << "";
    QTest::newRow("put out by the lecturer") << "teach"
                                             << "90me" << 2 << 0 << int(Show::PutOut) << "";
    QTest::newRow("put out by an operator") << "op"
                                            << "90me" << 2 << 0 << int(Show::PutOut) << "";
    // master01 is not in the room's list, so the right cannot come from a MemberClass there and
    // has to come from the id.
    QTest::newRow("put out by an operator's id") << "master01"
                                                 << "90me" << 2 << 0 << int(Show::PutOut) << "";
    QTest::newRow("put out by a listener") << "kim"
                                           << "90me" << 2 << 0 << nothing << "";
    // The id after 90 must be the reader's own; here it is kim while the reader is me.
    QTest::newRow("another put out") << "teach"
                                     << "90kim" << 2 << 0 << nothing << "";
    QTest::newRow("pass notice") << "sys"
                                 << "25111" << 2 << 0 << line << MessageText2(274);
    QTest::newRow("undo refused by white") << "sys"
                                           << "25232" << 2 << 0 << line << MessageText2(299);
    // Kind 25 is followed by a notice number, so 111 above gives text 274. A number without a text
    // still yields a Line, an empty one.
    QTest::newRow("unknown notice") << "sys"
                                    << "25999" << 2 << 0 << line << "";
    QTest::newRow("hall notice") << "sys"
                                 << "24news" << 2 << 0 << line << "\nnews";
    QTest::newRow("counting to a listener") << "sys"
                                            << "22" << 2 << 0 << nothing << "";
    QTest::newRow("counting to a seat")
        << "sys"
        << "22" << 1 << 2 << line << "***************\n" + MessageText2(253);
    QTest::newRow("counted to a seat") << "sys"
                                       << "23" << 1 << 1 << line << MessageText2(260);
    QTest::newRow("ignored") << "sys"
                             << "98x" << 2 << 0 << nothing << "";
}

void TestLectureChat::read()
{
    QFETCH(QString, sender);
    QFETCH(QString, said);
    QFETCH(int, role);
    QFETCH(int, seat);
    QFETCH(int, show);
    QFETCH(QString, text);
    const LectureChat::Action action =
        LectureChat::Read(Line(sender, said), ListenerRoom(role, seat), QStringLiteral("me"));
    QCOMPARE(int(action.show), show);
    QCOMPARE(action.text, text);
}

void TestLectureChat::trimming()
{
    // Kind 81 carries the board mode in the characters after it, so 8110 gives mode 10.
    const LectureChat::Action mode =
        LectureChat::Read(Line("teach", "8110"), ListenerRoom(), QStringLiteral("me"));
    QCOMPARE(int(mode.show), int(Show::BoardMode));
    QCOMPARE(mode.boardMode, 10);
    // Either limit is enough by itself, and both are exclusive: 500 lines with 30000 characters
    // stay, 501 lines or 30001 characters do not.
    QVERIFY(!LectureChat::MustTrim(500, 30000));
    QVERIFY(LectureChat::MustTrim(501, 10));
    QVERIFY(LectureChat::MustTrim(3, 30001));
}

void TestLectureChat::banItems()
{
    const QList<LectureChat::BanItem> operators = LectureChat::BanItems(91, 2);
    QCOMPARE(operators.size(), 17);
    QCOMPARE(operators.first().tag, 100001);
    QCOMPARE(operators.at(10).caption, QString::fromUtf8("15 분"));
    // A tag is 100000 plus the length in minutes: 48 hours are 2880 minutes, which gives 102880.
    QCOMPARE(operators.last().tag, 102880);
    QCOMPARE(operators.last().caption, QString::fromUtf8("48 시간"));
    const QList<LectureChat::BanItem> staff = LectureChat::BanItems(1, 8);
    QCOMPARE(staff.size(), 2);
    QCOMPARE(staff.at(1).tag, 100005);
    QVERIFY(LectureChat::BanItems(1, 2).isEmpty());
    const QList<LectureChat::BanItem> rules = LectureChat::LineRuleItems(93);
    QCOMPARE(rules.size(), 5);
    QCOMPARE(rules.at(3).tag, 200060);
    // The line rules count from 200000, clear of the ban tags, and the list ends with the bare
    // base instead of its largest tag.
    QCOMPARE(rules.last().tag, 200000);
    QVERIFY(LectureChat::LineRuleItems(4).isEmpty());
}

QTEST_MAIN(TestLectureChat)
#include "tst_lecturechat.moc"
