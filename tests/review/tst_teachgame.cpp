#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "../core/RawHallMember.h"
#include "Catalogue.h"
#include "HallGames.h"
#include "HallServer.h"
#include "ReviewWindows.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmRankReco.h"
#include "TfrmTeachBadukRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/TeachingRouting.h"
#include "model/RoomRouter.h"
#include "protocol/Builders.h"
#include "records/RoomTable.h"
#include "services/GameRoomMaker.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The teacher's lobby: hall 1 and its create buttons.
class TeacherLobby : public FakeLobby
{
public:
    bool createEnabled = true;
    int leftWaitingList = 0;
    void SetCreateButtonsEnabled(bool enabled) override { createEnabled = enabled; }
    void LeaveWaitingList() override { ++leftWaitingList; }
};

// The game rooms the lobby would open.
class TeacherGame : public Services::Provides<GameRoomMaker>
{
public:
    QList<int> opened;
    RoomWindow* CreateGameRoom(const RoomOpening& room) override
    {
        opened << room.room;
        return nullptr;
    }
};

struct Teacher : HallMember
{
    using HallMember::HallMember;
    TeacherGame game;
};

void Activate(Teacher& t)
{
    static Teacher* active = nullptr;
    SwitchMember(active, t);
}

Point At(const QString& letters)
{
    return {letters.at(1).unicode() - 'a', letters.at(0).unicode() - 'a'};
}

const QColor kAttention(0, 128, 128);

} // namespace

class TestTeachGame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void teacherPlaysThreeBoards();
    void studentBotsPlayAndCount();
    void cleanupTestCase();

private:
    TestClientState m_state;
    RoomRouter m_router;
    TfrmTeachBadukRoom* window() const { return m_review->TeachingRoom(); }
    const TeachingBoard& board(int n) const { return window()->Room().Board(n); }
    // The frames the teacher sent from frame index from on, as "major/minor route body".
    QStringList sent(int from, int minor) const;
    // The same with the routing values: "major/minor route body".
    QStringList routed(int from, int minor) const;
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void clickMain(const QString& point);
    void selectBoard(int n);
    bool attention(int n) const;
    // Where the teacher's frames stand now.
    int mark() const { return int(m_link->frames().size()); }

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<Teacher> m_teacher;
    QPointer<TestConnection> m_link;
    std::unique_ptr<RawHallMember> m_kim, m_park, m_lee;
    TeacherLobby m_lobby;
    std::unique_ptr<ReviewWindows> m_review;
    int m_rooms[4] = {};
};

void TestTeachGame::initTestCase()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_teacher =
        JoinHall<Teacher>(this, m_state, *m_server, *m_hall, QStringLiteral("tea"), Activate);
    QVERIFY(m_teacher);
    m_link = m_server->lastConnection();
    Activate(*m_teacher);
    m_state.MyInfo.WaitMemo = QStringLiteral("teaching");
    m_lobby.hall = 1;
    m_lobby.hallKind = 2;
    // The kind of hall 1, as the lobby's entry into it leaves it.
    m_state.MenuInfo.EnteredKind = 2;
    m_review = std::make_unique<ReviewWindows>(m_state, nullptr, m_router);
    Services::Install(&m_lobby);
    Services::Install(m_review.get());
}

void TestTeachGame::cleanupTestCase()
{
    delete window();
    Services::Reset();
    SetDialogService(nullptr);
    m_kim.reset();
    m_park.reset();
    m_lee.reset();
    m_teacher.reset();
    m_hall.reset();
    m_server.reset();
}

QStringList TestTeachGame::sent(int from, int minor) const
{
    QStringList out;
    for (const QString& f : routed(from, minor)) {
        const QStringList parts = f.split(QLatin1Char(' '));
        out << parts.value(0) + QLatin1Char(' ') + parts.mid(2).join(QLatin1Char(' '));
    }
    return out;
}

QStringList TestTeachGame::routed(int from, int minor) const
{
    QStringList out;
    const auto& frames = m_link->frames();
    for (int i = from; i < frames.size(); ++i) {
        const TRRUrl& url = frames[i].url;
        if (minor == 0 || url.Minor == minor)
            out << QStringLiteral("%1/%2 %3 %4")
                       .arg(url.Major)
                       .arg(url.Minor)
                       .arg(url.Route)
                       .arg(Codec::Decode(url.Body));
    }
    return out;
}

void TestTeachGame::clickMain(const QString& point)
{
    const Point p = At(point);
    QTest::mouseClick(window()->bpMain, Qt::LeftButton, {},
                      window()->bpMain->PointCentre(p.row, p.col));
}

void TestTeachGame::selectBoard(int n)
{
    click(window()->boardWidgets[std::size_t(n - 1)].board);
    QTRY_COMPARE(window()->Room().Selected(), n);
}

bool TestTeachGame::attention(int n) const
{
    const QLabel* title = window()->boardWidgets[std::size_t(n - 1)].title;
    return title->palette().color(QPalette::Window) == kAttention;
}

void TestTeachGame::teacherPlaysThreeBoards()
{
    AnsweringDialogs& dialogs = m_teacher->dialogs;
    // What the lobby's new-room dialog does for three teaching games.
    Teaching::OpenTeachingRoom();
    QVERIFY(window());
    window()->show();
    QVERIFY(!m_lobby.createEnabled);
    const qint32 handle = m_review->TeachingWindow();
    const int start = mark();
    for (int i = 0; i < 3; ++i)
        SendCreateRoom(NoRoute, 2, 1, QStringLiteral("lesson"), QString(), QStringLiteral("214111"),
                       0);
    QTRY_COMPARE_WITH_TIMEOUT(m_state.BadukRoom.Count, 3, 10000);
    const QString waiting = MessageText(1430);
    for (int n = 1; n <= 6; ++n) {
        QCOMPARE(window()->boardWidgets[std::size_t(n - 1)].panel->isVisibleTo(window()), n <= 3);
        if (n <= 3) {
            m_rooms[n] = m_state.BadukRoom.RoomNo[std::size_t(n)];
            QVERIFY(m_rooms[n] > 0);
        }
    }
    // Each board joins by the window's handle, then by its room, then by the handle.
    for (int n = 1; n <= 3; ++n) {
        const QString r = QString::number(m_rooms[n]);
        const QString h = QString::number(handle);
        QTRY_COMPARE_WITH_TIMEOUT(sent(start, 22).filter(QStringLiteral(" |1|%1|").arg(r)).size(),
                                  1, 10000);
        QStringList join;
        for (const QString& f : routed(start, 0))
            if (f.contains(QStringLiteral(" |1|%1|").arg(r)))
                join << f;
        QCOMPARE(join.mid(0, 4),
                 (QStringList{"5/8 " + h + " |1|" + r + "||", "5/20 " + r + " |1|" + r + "|",
                              "5/21 " + r + " |1|" + r + "|", "5/22 " + h + " |1|" + r + "|POM|"}));
    }
    QVERIFY(m_lobby.leftWaitingList >= 3);

    // The students come in; the negotiated games start on the boards, the
    // second with two handicap stones.
    m_kim = JoinHallRoom(this, *m_server, *m_hall, QStringLiteral("kim"), m_rooms[1]);
    m_park = JoinHallRoom(this, *m_server, *m_hall, QStringLiteral("park"), m_rooms[2]);
    m_lee = JoinHallRoom(this, *m_server, *m_hall, QStringLiteral("lee"), m_rooms[3]);
    QVERIFY(m_kim && m_park && m_lee);
    const QString students[] = {{}, "kim", "park", "lee"};
    for (int n = 1; n <= 3; ++n) {
        // The student's entry has reached the board before his game starts.
        QTRY_VERIFY(std::any_of(board(n).Game()->Record().Observers.begin(),
                                board(n).Game()->Record().Observers.end(),
                                [&](const TObserver& o) { return o.Name == students[n]; }));
        PreparedGame& game = HallGameOf(1, m_rooms[n]);
        game.blackId = students[n];
        game.whiteId = QStringLiteral("tea");
        game.moves.clear();
        game.handicap = n == 2 ? QStringLiteral("[dd][pp]") : QString();
        DispatchHelpers::Deliver(handle, 27,
                                 Codec::Encode(QStringLiteral("|1|%1|").arg(m_rooms[n])));
    }
    for (int n = 1; n <= 3; ++n) {
        QTRY_COMPARE_WITH_TIMEOUT(board(n).StudentId(), students[n], 10000);
        QCOMPARE(board(n).State(), 1);
    }
    QTRY_COMPARE(board(2).Handicap(), 2);
    QTRY_VERIFY(window()->boardWidgets[0].title->text().contains("kim"));

    // Board 2: the teacher's move goes to its room alone; with two stones
    // it and the student's reply are numbered 3 and 4.
    selectBoard(2);
    const int beforeMove = mark();
    clickMain("qd");
    QTRY_COMPARE(routed(beforeMove, 32).size(), 1);
    QCOMPARE(routed(beforeMove, 32).first(),
             QStringLiteral("5/32 %1 |1|%1|W[qd]|WL[3600]|").arg(m_rooms[2]));
    QTRY_COMPARE(board(2).Game()->Board().Position().At(At("qd")), Stone::White);
    m_park->send(5, 32, QStringLiteral("|1|%1|B[pd]|BL[600]|").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE(board(2).Game()->Board().Position().At(At("pd")), Stone::Black);
    QCOMPARE(board(2).Game()->Board().Position().NumberAt(At("qd")), 3);
    QCOMPARE(board(2).Game()->Board().Position().NumberAt(At("pd")), 4);
    QVERIFY(attention(2));

    // Board 1 is not selected: kim's undo request waits on it, teal, and is
    // asked when the teacher turns to it.
    m_kim->send(5, 32, QStringLiteral("|1|%1|B[cc]|BL[600]|").arg(m_rooms[1]), m_rooms[1]);
    QTRY_COMPARE(board(1).Game()->Record().Moves.Count, 1);
    m_kim->send(5, 33, QStringLiteral("|1|%1|").arg(m_rooms[1]), m_rooms[1]);
    QTRY_COMPARE(board(1).NoticeKind(), int(TeachQuestion::Undo));
    QTRY_VERIFY(attention(1));
    QVERIFY(Effects().filter(MessageText2(202)).isEmpty());
    dialogs.roomAnswers = {true};
    selectBoard(1);
    QVERIFY(!Effects().filter(QStringLiteral("roombox 4/2/")).filter(MessageText2(202)).isEmpty());
    QTRY_COMPARE(board(1).Game()->Record().Moves.Count, 0);
    QVERIFY(!attention(1));

    // Pause and resume on board 1 with the Part's texts.
    const int beforePause = mark();
    dialogs.roomAnswers = {true};
    click(window()->FlatButton3);
    QTRY_COMPARE(sent(beforePause, 35),
                 (QStringList{QStringLiteral("5/35 |1|%1|0|").arg(m_rooms[1])}));
    QVERIFY(!Effects().filter(MessageText2(235)).isEmpty());
    QVERIFY(m_kim->waitFor(5, 36));
    m_kim->send(5, 36, QStringLiteral("|1|%1|0|1|").arg(m_rooms[1]), m_rooms[1]);
    QTRY_COMPARE(board(1).State(), 2);
    QTRY_VERIFY(window()->FlatButton4->isVisible());
    dialogs.roomAnswers = {true};
    click(window()->FlatButton4);
    QVERIFY(!Effects().filter(MessageText2(236)).isEmpty());
    QVERIFY(m_kim->waitFor(5, 44));
    m_kim->send(5, 44, QStringLiteral("|1|%1|1|").arg(m_rooms[1]), m_rooms[1]);
    QTRY_COMPARE(board(1).State(), 1);
    QTRY_VERIFY(!window()->FlatButton4->isVisible());

    // lee resigns on board 3, which is not selected: the result waits as its notice.
    m_lee->send(5, 42, QStringLiteral("|1|%1|").arg(m_rooms[3]), m_rooms[3]);
    QTRY_COMPARE(board(3).State(), 5);
    QCOMPARE(board(3).ResultProp(), QStringLiteral("RE[W+R]"));
    QCOMPARE(board(3).ResultText(), MessageText(1065));
    QCOMPARE(board(3).NoticeKind(), int(TeachQuestion::Notice));
    QVERIFY(window()->boardWidgets[2].title->text().endsWith(MessageText(1065)));
    selectBoard(3);
    QVERIFY(!Effects().filter(QStringLiteral("roombox 3/1/")).filter(MessageText(1065)).isEmpty());

    // Board 2 is counted: both pass, the teacher asks, park agrees.
    selectBoard(2);
    dialogs.roomAnswers = {true};
    click(window()->Button8);
    QVERIFY(!Effects().filter(MessageText2(234)).isEmpty());
    QTRY_COMPARE(board(2).Game()->Record().Moves.Count, 5);
    m_park->send(5, 32, QStringLiteral("|1|%1|B[tt]|BL[600]|").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE(board(2).Game()->Record().Moves.Count, 6);
    QTRY_VERIFY(!Effects().filter(MessageText2(200)).isEmpty());
    dialogs.roomAnswers = {true};
    click(window()->Button4);
    QVERIFY(m_park->waitFor(5, 38));
    m_park->send(5, 38, QStringLiteral("|1|%1|1|").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE(board(2).State(), 4);
    QTRY_COMPARE(window()->Button4->text(), GetField(MessageText(63), 1));
    QVERIFY(board(2).Marking());
    QCOMPARE(window()->bpMain->CountingMode(), -1);

    // park marks nothing; his list is agreed at once. The teacher marks the
    // black stone at pd dead and finishes.
    const int beforeMarks = mark();
    m_park->send(5, 50, QStringLiteral("|1|%1|0||").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE(sent(beforeMarks, 51),
                 (QStringList{QStringLiteral("5/51 |1|%1|1|").arg(m_rooms[2])}));
    clickMain("pd");
    QTRY_COMPARE(sent(beforeMarks, 18),
                 (QStringList{QStringLiteral("5/18 |1|%1|1|1|pd").arg(m_rooms[2]),
                              QStringLiteral("5/18 |1|%1|4|0|").arg(m_rooms[2])}));
    click(window()->Button7);
    QTRY_COMPARE(sent(beforeMarks, 50),
                 (QStringList{QStringLiteral("5/50 |1|%1|1|pd").arg(m_rooms[2])}));
    // A second finish is refused and sends nothing.
    click(window()->Button7);
    QVERIFY(!Effects().filter(QStringLiteral("roombox 1/1/")).filter(MessageText2(254)).isEmpty());
    QCOMPARE(sent(beforeMarks, 50).size(), 1);

    // park agrees; the server's figures are refused by the teacher.
    dialogs.roomAnswers = {false};
    QVERIFY(m_park->waitFor(5, 51));
    m_park->send(5, 51, QStringLiteral("|1|%1|1|").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE_WITH_TIMEOUT(sent(beforeMarks, 55).size(), 1, 10000);
    QCOMPARE(sent(beforeMarks, 55).first(), QStringLiteral("5/55 |1|%1|0|").arg(m_rooms[2]));
    QVERIFY(!board(2).Marking());
    // Frames keep flowing during the pause: kim's move reaches board 1.
    m_kim->send(5, 32, QStringLiteral("|1|%1|B[dd]|BL[600]|").arg(m_rooms[1]), m_rooms[1]);
    QTRY_COMPARE(board(1).Game()->Record().Moves.Count, 1);
    QVERIFY(!board(2).Marking());
    QTRY_VERIFY_WITH_TIMEOUT(board(2).Marking(), 10000);
    QCOMPARE(board(2).GameMode(), 0x22000);
    QVERIFY(!board(2).OwnMarked());

    // Marking again, and this time the figures are agreed on both sides.
    const int beforeAgain = mark();
    m_park->send(5, 50, QStringLiteral("|1|%1|0||").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE(sent(beforeAgain, 51).size(), 1);
    clickMain("pd");
    click(window()->Button7);
    QTRY_COMPARE(sent(beforeAgain, 50).size(), 1);
    dialogs.roomAnswers = {true};
    QVERIFY(m_park->waitFor(5, 51));
    m_park->send(5, 51, QStringLiteral("|1|%1|1|").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE_WITH_TIMEOUT(sent(beforeAgain, 55).size(), 1, 10000);
    m_park->send(5, 55, QStringLiteral("|1|%1|1|").arg(m_rooms[2]), m_rooms[2]);
    QTRY_COMPARE_WITH_TIMEOUT(board(2).State(), 5, 10000);
    QCOMPARE(board(2).ResultProp(), HallGameOf(1, m_rooms[2]).result);
    QVERIFY(!board(2).ResultText().isEmpty());

    // The server asks for a rank recognition: the teacher picks 29 kyu, one
    // step up from the list's last item, since park's grade is unknown.
    const int beforeRank = mark();
    dialogs.answers = {true};
    QTimer picker;
    connect(&picker, &QTimer::timeout, this, [] {
        auto* dialog = qobject_cast<TfrmRankReco*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::keyClick(dialog->cbGrade, Qt::Key_Up);
        QTest::keyClick(dialog->cbGrade, Qt::Key_Return);
    });
    picker.start(50);
    m_hall->runCommand(QStringLiteral("@tea send 5 84 |1|%1|XYZ|").arg(m_rooms[2]));
    QTRY_COMPARE_WITH_TIMEOUT(sent(beforeRank, 82).size(), 1, 10000);
    picker.stop();
    QCOMPARE(sent(beforeRank, 82).first(),
             QStringLiteral("5/82 |1|%1|XYZ|park|0|79|").arg(m_rooms[2]));

    // Closing asks once for board 1, still playing; No keeps the window.
    QPointer<TfrmTeachBadukRoom> open = window();
    dialogs.roomAnswers = {false};
    click(window()->ibtnClose);
    QVERIFY(open && open->isVisible());
    const int beforeClose = mark();
    dialogs.roomAnswers = {true};
    click(open->ibtnClose);
    QTRY_VERIFY(!open);
    QTRY_COMPARE(sent(beforeClose, 9), (QStringList{QStringLiteral("5/9 |1|%1|").arg(m_rooms[1]),
                                                    QStringLiteral("5/9 |1|%1|").arg(m_rooms[2]),
                                                    QStringLiteral("5/9 |1|%1|").arg(m_rooms[3])}));
    QTRY_COMPARE(sent(beforeClose, 4), (QStringList{"5/4 |1|Yes-teaching||"}));
    QVERIFY(!m_review->TeachingOpen());
    QVERIFY(m_lobby.createEnabled);
    QCOMPARE(m_review->TeachingWindow(), 0);

    // A room the lobby opens now is its own window's again, no teaching board.
    m_hall->runCommand(QStringLiteral("@tea open 77"));
    QTRY_COMPARE(m_teacher->game.opened, QList<int>{77});
    QCOMPARE(m_state.BadukRoom.Count, 3);
    QCOMPARE(m_state.BadukRoom.FindTeachBoard(77), 0);
}

void TestTeachGame::studentBotsPlayAndCount()
{
    AnsweringDialogs& dialogs = m_teacher->dialogs;
    m_hall->runCommand(QStringLiteral("students"));
    m_state.BadukRoom.Clear();
    Teaching::OpenTeachingRoom();
    QVERIFY(window());
    window()->show();
    for (int i = 0; i < 2; ++i)
        SendCreateRoom(NoRoute, 2, 1, QStringLiteral("lesson"), QString(), QStringLiteral("214111"),
                       0);
    QTRY_COMPARE_WITH_TIMEOUT(m_state.BadukRoom.Count, 2, 10000);
    // Each room gets its student, who opens the game as Black.
    for (int n = 1; n <= 2; ++n) {
        QTRY_VERIFY_WITH_TIMEOUT(board(n).StudentId().startsWith("student"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(board(n).Game()->Record().Moves.Count, 1, 10000);
        QCOMPARE(board(n).State(), 1);
    }
    QVERIFY(board(1).StudentId() != board(2).StudentId());
    // The teacher answers on board 1 and passes; the student passes too and asks to count.
    selectBoard(1);
    const BoardPosition& p = board(1).Game()->Board().Position();
    QString point;
    for (const char* candidate : {"aa", "sa", "as", "ss"})
        if (p.At(At(candidate)) == Stone::Empty) {
            point = candidate;
            break;
        }
    clickMain(point);
    QTRY_COMPARE_WITH_TIMEOUT(board(1).Game()->Record().Moves.Count, 3, 10000);
    QTRY_COMPARE(board(1).Game()->Record().Moves.Count % 2, 1);
    // The pass, the student's pass notice and his count request.
    dialogs.roomAnswers = {true, true, true};
    click(window()->Button8);
    QTRY_COMPARE_WITH_TIMEOUT(board(1).State(), 4, 10000);
    QVERIFY(!Effects().filter(MessageText2(212)).isEmpty());
    // The student marks nothing; the teacher finishes at once and agrees to the figures.
    dialogs.roomAnswers = {true};
    click(window()->Button7);
    QTRY_COMPARE_WITH_TIMEOUT(board(1).State(), 5, 10000);
    QCOMPARE(board(1).ResultProp(), HallGameOf(1, m_state.BadukRoom.RoomNo[1]).result);
    m_hall->runCommand(QStringLiteral("students off"));
    dialogs.roomAnswers = {true, true};
    QPointer<TfrmTeachBadukRoom> open = window();
    click(open->ibtnClose);
    QTRY_VERIFY(!open);
}

QTEST_MAIN(TestTeachGame)
#include "tst_teachgame.moc"
