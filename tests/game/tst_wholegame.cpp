/*
 * Plays one whole game between two members, Kim with Black and Lee with White, from the challenge
 * to the record each of them saves. A slot queues steps in a Script, each with a member, a
 * condition to wait for and an action, and only then sends the challenge and runs them. The
 * helpers number moves while queueing, so their order in the slot is the order of the game. Time
 * comes from a fake clock that the steps move forward, which makes the remaining times exact.
 * Afterwards the server's game, both rooms and both saved files have to agree, and GNU Go loads
 * the files if it is installed.
 */
#include "Catalogue.h"
#include "FakeTicker.h"
#include "HallGames.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "TfrmDlgResult.h"
#include "TfrmSelectStopGame.h"
#include "TwoMembers.h"
#include "model/CountResult.h"
#include "model/GameClock.h"
#include "session/ClientState.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// An even game without captures; in the middle Black's pair qq-pq and
// White's pair ee-ef go in, to be marked dead by the other side.
const QStringList kOpening = QString("dd pp pd dp fc nq cf qn jd jp dj pj").split(' ');
// Played as moves 13 and 14 and then taken back, so neither point may turn up in the expected
// moves.
const QString kUndoneBlack = "kk";
const QString kUndoneWhite = "kq";
// Twelve opening moves leave Black to move, so qq and pq are Black's moves 13 and 15, ee and ef
// White's 14 and 16. An odd number of points in any of these lists would swap the colours of
// everything after it.
const QStringList kMiddle = QString("qq ee pq ef fe qp").split(' ');
const QStringList kEnd = QString("ff rq eg pr de or").split(' ');
const QString kPass = "tt";

// Null while there is no room or no result window yet, so a waiting condition can call it at any
// time.
TfrmDlgResult* Banner(const Member& m)
{
    return m.Room() ? m.Room()->findChild<TfrmDlgResult*>() : nullptr;
}

// The member presses "Finish ->" once the marking is done.
void FinishMarking(const Member& m)
{
    m.Room()->findChild<QPushButton*>(QStringLiteral("ibtnScore"))->click();
}

// An effect counts when it ends in a colon and the full message text, whatever stands before the
// colon. The arguments are part of the text, so a pause question naming another duration doesn't
// match.
bool Shown(const Member& m, int text2, const MessageArgs& args = {})
{
    for (const QString& e : m.Effects())
        if (e.endsWith(":" + MessageText2(text2, args)))
            return true;
    return false;
}

// The moves of a saved record, a pass as "tt", and its result property.
struct SavedRecord
{
    QStringList moves;
    QString result;
    QString text;
};

// A file that can't be opened gives an empty record, which then fails the caller's comparison with
// the game's moves.
SavedRecord ReadRecord(const QString& path)
{
    QFile file(path);
    SavedRecord r;
    if (!file.open(QIODevice::ReadOnly))
        return r;
    r.text = QString::fromUtf8(file.readAll());
    static const QRegularExpression move(QStringLiteral(";([BW])\\[([a-t]{0,2})\\]"));
    // Starting from "W" makes a first move by White count as out of turn. A repeated colour adds
    // an extra entry to the moves, so the caller's comparison fails and its output shows the
    // reason.
    QString colour = QStringLiteral("W");
    for (auto it = move.globalMatch(r.text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Alternating colours, Black first, or the moves are out of order.
        if (m.captured(1) == colour)
            r.moves << QStringLiteral("colour out of turn");
        colour = m.captured(1);
        r.moves << (m.captured(2).isEmpty() ? kPass : m.captured(2));
    }
    // The match keeps the "RE[...]" around the value, the same form the server's result has;
    // without such a property it is empty.
    static const QRegularExpression result(QStringLiteral("RE\\[[^\\]]*\\]"));
    r.result = result.match(r.text).captured(0);
    return r;
}

// GNU Go's answer to loading the file and its warnings; empty when it is
// not installed.
QString GnuGoLoads(const QString& path)
{
    // With a folder given, findExecutable looks there and not in PATH.
    const QString gnugo =
        QStandardPaths::findExecutable(QStringLiteral("gnugo"), {QStringLiteral("/usr/games")});
    if (gnugo.isEmpty())
        return {};
    QProcess p;
    // In GTP mode a reply ends with a blank line, so the part before the first one is the answer
    // to loadsgf alone, without the one to quit. A successful reply starts with "=".
    p.start(gnugo, {QStringLiteral("--mode"), QStringLiteral("gtp")});
    if (!p.waitForStarted())
        return QStringLiteral("did not start");
    // Both commands go in at once, and quit lets the program end by itself after loading.
    p.write(QStringLiteral("loadsgf %1\nquit\n").arg(path).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // A move it had to skip is only reported on the error channel.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("\n\n")).value(0) +
           QString::fromUtf8(p.readAllStandardError());
}

} // namespace

// QObject has to stay the first base class, as moc requires.
class TestWholeGame : public QObject, TwoMembersHall
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void challengeToSavedRecord();

private:
    void negotiate(Script& s);
    void play(Script& s, const QString& point);
    void undo(Script& s);
    void pauseAndResume(Script& s);
    void count(Script& s);
    std::function<bool()> bothAtMove(int n) const;
    std::function<bool()> bothInState(int state) const;

    // Counts in milliseconds and stands still unless a step adds to it.
    FakeSource m_source;
    QTemporaryDir m_base;
    QTemporaryDir m_folderA;
    QTemporaryDir m_folderB;
    // Number of the last move queued, not of the last one played: it changes while the script is
    // built and has its final value before the first step runs. Steps therefore capture their own
    // copy of a number.
    int m_moves = 0;
};

void TestWholeGame::initTestCase()
{
    TfrmBadukRoom::UseClockSource(&m_source);
}

void TestWholeGame::cleanupTestCase()
{
    // The source is a member of this object, so the rooms' class must let go of it before the
    // object is destroyed.
    TfrmBadukRoom::UseClockSource(nullptr);
}

void TestWholeGame::init()
{
    // The program folder set here is the shared one; each member gets a folder of its own below.
    // The test ends by checking that no record landed in the shared one.
    m_state.ResetFlags();
    m_state.ProgramDir = m_base.path() + QLatin1Char('/');
    SiteName = "quibeng";
    QVERIFY(start(this));
    for (Member* m : {a.get(), b.get()}) {
        // The values in place are the member's own from here on.
        Activate(*m);
        m_state.ProgramDir = (m == a.get() ? m_folderA : m_folderB).path() + QLatin1Char('/');
        m_state.MyInfo.AutoSave = true;
        // Every question of this game is answered yes.
        m->dialogs.answers = QList<bool>(100, true);
        m->dialogs.roomAnswers = QList<bool>(100, true);
    }
    m_moves = 0;
}

void TestWholeGame::cleanup()
{
    stop();
}

// Both rooms have shown move n, or stand in the state.
std::function<bool()> TestWholeGame::bothAtMove(int n) const
{
    // Reads both rooms without testing for null, so it may only be waited for after the
    // negotiation's last step, which has seen both room records.
    return [this, n] {
        return a->Room()->Record().Info.MoveNo == n && b->Room()->Record().Info.MoveNo == n;
    };
}

std::function<bool()> TestWholeGame::bothInState(int state) const
{
    return [this, state] {
        return a->Room()->Record().Info.RoomState == state &&
               b->Room()->Record().Info.RoomState == state;
    };
}

// Kim proposes an even game with himself black; Lee accepts it as it is.
void TestWholeGame::negotiate(Script& s)
{
    // Queued before any challenge exists; the step waits until the match window appears.
    s.add(
        "lee accepts the challenge", *b, [] { return TfrmMsgMatch::Current() != nullptr; },
        [] { Click(Child<QPushButton>(TfrmMsgMatch::Current(), "ibtnOK")); });
    // Waits for Lee's negotiation as well as for Kim's own stage, so the proposal isn't sent
    // before the other side is there.
    s.add(
        "kim proposes black", *a,
        [this] { return Stage(*a, NegotiationStage::OwnProposal) && b->Negotiation(); },
        [this] {
            Click(Child<QRadioButton>(a->Negotiation(), "rbtnBlack"));
            Click(Child<QPushButton>(a->Negotiation(), "fbtnSend"));
        });
    s.add(
        "lee accepts the proposal", *b, [this] { return Stage(*b, NegotiationStage::Received); },
        [this] { Click(Child<QPushButton>(b->Negotiation(), "fbtnOk")); });
    // A record alone isn't enough: the checks below read values that are relied on only once
    // RoomInfoSeen is set in both rooms. Kim changed nothing but the colour, so handicap, komi and
    // overtime are the ones the proposal started with.
    s.add(
        "both rooms have the game", *a,
        [this] {
            return a->RoomRecord() && b->RoomRecord() && a->Room()->Record().RoomInfoSeen &&
                   b->Room()->Record().RoomInfoSeen;
        },
        [this, &s] {
            for (Member* m : {a.get(), b.get()}) {
                const TCurRoomInfo& info = *m->RoomRecord();
                s.check(info.Black.Id == "kim" && info.White.Id == "lee",
                        m->id + " sees the seats");
                s.check(info.Handicap == 0, m->id + " sees an even game");
                s.check(info.Komi.toDouble() == 6.5, m->id + " sees komi 6.5: " + info.Komi);
                s.check(info.ByoCount == 3 && info.ByoSeconds == 30,
                        m->id + " sees 3 x 30 seconds");
                s.check(info.RoomState == RoomStates::Playing,
                        m->id + QStringLiteral(" sees the game under way: %1").arg(info.RoomState));
                m->Room()->show();
            }
        });
}

// The side to move thinks four seconds on the fake clock, then clicks.
void TestWholeGame::play(Script& s, const QString& point)
{
    // Odd numbers are Black's. The first call gives n = 1, Kim's move, and waits for both rooms to
    // stand at move 0; the second gives Lee's move 2, played once both show move 1.
    const int n = ++m_moves;
    Member& m = n % 2 == 1 ? *a : *b;
    s.add(QStringLiteral("move %1 %2").arg(n).arg(point), m, bothAtMove(n - 1),
          [this, &m, &s, point] {
              // Both rooms tick after the same advance, so the mover's four seconds are taken off
              // in the opponent's room too; the remaining times are later compared in both.
              m_source.now += 4000;
              for (Member* each : {a.get(), b.get()})
                  each->Room()->Clock().Tick();
              TfrmBadukRoom* room = m.Room();
              s.check(room->Clock().Running() == room->Record().Info.ToMove,
                      QStringLiteral("the mover's clock runs: %1 for %2")
                          .arg(room->Clock().Running())
                          .arg(room->Record().Info.ToMove));
              // Has to come before the decoding: "tt" would give column 19 and row 19, outside a
              // board numbered 0 to 18.
              if (point == kPass) {
                  room->findChild<QPushButton*>("ibtnPass")->click();
                  return;
              }
              // The first letter is the column and the second the row, while PointCentre takes the
              // row first. So "dp" is column 3, row 15, and the click goes to PointCentre(15, 3).
              const int column = point[0].unicode() - 'a';
              const int row = point[1].unicode() - 'a';
              QTest::mouseClick(room->Board(), Qt::LeftButton, {},
                                room->Board()->PointCentre(row, column));
          });
}

// Black, with White's reply on the board, takes back his move and the reply.
void TestWholeGame::undo(Script& s)
{
    const int n = m_moves;
    s.add("kim asks to undo", *a, bothAtMove(n),
          [this] { a->Room()->findChild<QPushButton*>("ibtnBack")->click(); });
    // Lowers the count for the moves queued next: from 14 to 12, so the following play() is number
    // 13 again and Black's.
    m_moves -= 2;
    const int back = m_moves;
    // Both rooms also stood at move 12 before the undone pair was played, so this condition means
    // something only because it comes after the request.
    s.add("both boards are two moves back", *a, bothAtMove(back), [this, &s, back] {
        s.check(Shown(*b, 202), "lee was asked");
        s.check(HallGameOf(1, 1).moves.size() == back, "the server took the moves back");
        for (Member* m : {a.get(), b.get()}) {
            const TPlomarc* board = m->Room()->Board();
            // The points are row first: {10, 10} is "kk" and {16, 10} is "kq".
            s.check(board->Position().At({10, 10}) == Stone::Empty &&
                        board->Position().At({16, 10}) == Stone::Empty,
                    m->id + "'s board lost both stones");
            s.check(m->Room()->Record().Info.ToMove == 1, "black to move again");
        }
    });
}

// White pauses the game for a minute and asks to play on before it runs out.
void TestWholeGame::pauseAndResume(Script& s)
{
    // A pause doesn't change the move number, so m_moves stays as it is, and the later steps wait
    // for the room state instead.
    const int n = m_moves;
    s.add("lee asks a pause", *b, bothAtMove(n),
          [this] { b->Room()->findChild<QPushButton*>("ibtnStop")->click(); });
    // The cast gives null for any other modal window, so the step goes on waiting until the pause
    // selection is the active one.
    s.add(
        "lee chooses a minute", *b,
        [] { return qobject_cast<TfrmSelectStopGame*>(QApplication::activeModalWidget()); },
        [] {
            auto* d = qobject_cast<TfrmSelectStopGame*>(QApplication::activeModalWidget());
            d->List()->setCurrentIndex(0);
            d->accept();
        });
    s.add("both rooms are paused", *b, bothInState(RoomStates::Paused), [this, &s] {
        for (Member* m : {a.get(), b.get()})
            s.check(m->Room()->Clock().Running() == 0, m->id + "'s clocks stand");
        // Half of the chosen minute, so the pause is still on when Lee asks to play on. Were it
        // charged to a side, that side's time would end 30 seconds short of the expected value.
        m_source.now += 30000;
        b->Room()->findChild<QPushButton*>("ibtnAgain")->click();
    });
    s.add("both rooms play on", *a, bothInState(RoomStates::Playing), [this, &s] {
        s.check(Shown(*a, 204, {"1 minute"}), "kim was asked to pause");
        s.check(Shown(*a, 206), "kim was asked to play on");
        for (Member* m : {a.get(), b.get()})
            s.check(m->Room()->Clock().Running() == m->Room()->Record().Info.ToMove,
                    m->id + "'s clock of the side to move runs again");
    });
}

// Kim asks for the count; each marks the other's dead pair; both finish and
// accept the dead stones and the figures.
void TestWholeGame::count(Script& s)
{
    // The two passes count as moves, so this waits for move 26.
    const int n = m_moves;
    s.add("kim asks for the count", *a, bothAtMove(n),
          [this] { a->Room()->findChild<QPushButton*>("ibtnEnd")->click(); });
    const auto mark = [](Member& m, int row, int column) {
        TPlomarc* board = m.Room()->Board();
        QTest::mouseClick(board, Qt::LeftButton, {}, board->PointCentre(row, column));
    };
    // The click hits "ee" at row 4, column 4, and the check looks at "ef" at row 5, column 4:
    // marking one stone has to mark its whole group.
    s.add("kim marks white's pair dead", *a, bothInState(RoomStates::Counting), [this, &s, mark] {
        mark(*a, 4, 4);
        s.check(a->Room()->Board()->Marks().DeadAt({5, 4}) == Stone::White,
                "the whole pair is marked");
    });
    // Needs no wait, because the step before ran with both rooms already counting. The click is on
    // "qq" and the check on its neighbour "pq" at row 16, column 15.
    s.add(
        "lee marks black's pair dead", *b, [] { return true; },
        [this, &s, mark] {
            mark(*b, 16, 16);
            s.check(b->Room()->Board()->Marks().DeadAt({16, 15}) == Stone::Black,
                    "the whole pair is marked");
        });
    s.add(
        "kim finishes", *a, [] { return true; }, [this] { FinishMarking(*a); });
    // Lee finishes only after his game has noted the dead stones as received, which keeps the two
    // sides in a fixed order.
    s.add(
        "lee finishes", *b, [this] { return b->Room()->Game().CountFlags().DeadStonesReceived; },
        [this] { FinishMarking(*b); });
    // Does nothing but wait, so the script doesn't end before both rooms are over and both result
    // windows exist.
    s.add(
        "both games are over", *a,
        [this, over = bothInState(RoomStates::Over)] { return over() && Banner(*a) && Banner(*b); },
        [] {});
}

void TestWholeGame::challengeToSavedRecord()
{
    Script s;
    negotiate(s);
    for (const QString& p : kOpening)
        play(s, p);
    play(s, kUndoneBlack);
    play(s, kUndoneWhite);
    undo(s);
    for (const QString& p : kMiddle)
        play(s, p);
    pauseAndResume(s);
    for (const QString& p : kEnd)
        play(s, p);
    play(s, kPass);
    play(s, kPass);
    count(s);
    // Comes after all the queueing, so the steps are in place when the first window opens.
    challenge();
    QVERIFY2(s.run(60000), qPrintable(s.failures.join('\n')));

    const PreparedGame& game = HallGameOf(1, 1);
    // 12 + 6 + 6 stones and two passes make 26 moves; with the undone pair 28 were played, 14 by
    // each side.
    const QStringList expected = kOpening + kMiddle + kEnd + QStringList{kPass, kPass};
    QCOMPARE(game.moves, expected);
    // Two pairs dead, no territory: each side two prisoners, White the komi.
    QCOMPARE(game.result, QString("RE[W+6.5]"));
    for (Member* m : {a.get(), b.get()}) {
        const TCurRoomInfo& info = m->Room()->Record().Info;
        QCOMPARE(info.Result, game.result);
        // Fourteen clicks of four seconds each side, the undone ones included;
        // the half minute of the pause counts for nobody.
        QCOMPARE(info.Black.TimeLeft, 1800 - 14 * 4);
        QCOMPARE(info.White.TimeLeft, 1800 - 14 * 4);
        QCOMPARE(Banner(*m)->findChild<QLabel*>("lbMsg1")->text(), QString("W won by 6.5"));
        QVERIFY(Shown(*m, 252));
        const QString figures = CountResult::QuestionText(
            CountResult::FiguresQuestion(game.result, "2", "2", "6.5", "0.0"));
        // The text is escaped so that its dots and signs match literally, and it has to fill the
        // effect from a colon to the end.
        QVERIFY2(!m->Effects()
                      .filter(QRegularExpression(":" + QRegularExpression::escape(figures) + "$"))
                      .isEmpty(),
                 qPrintable(m->id + " was not asked to agree to the figures"));
    }

    QStringList paths;
    // Exactly one record in each folder: a missing file fails as much as a second one.
    for (const QTemporaryDir* folder : {&m_folderA, &m_folderB}) {
        const QStringList files = QDir(folder->path()).entryList({"*.sgf"}, QDir::Files);
        QCOMPARE(files.size(), 1);
        paths << QDir(folder->path()).filePath(files.first());
        const SavedRecord record = ReadRecord(paths.last());
        QCOMPARE(record.moves, game.moves);
        QCOMPARE(record.result, game.result);
        QVERIFY(record.text.contains("KM[6.5]"));
    }
    QCOMPARE(QDir(m_base.path()).entryList({"*.sgf"}, QDir::Files).size(), 0);
    for (const QString& path : std::as_const(paths)) {
        const QString loaded = GnuGoLoads(path);
        // The skip comes after the records' own checks, so those have passed even without GNU Go.
        if (loaded.isEmpty())
            QSKIP("GNU Go is not installed: the records were not loaded by it");
        QVERIFY2(loaded.startsWith("= ") && !loaded.contains("WARNING"),
                 qPrintable(path + ": " + loaded));
    }
}

int main(int argc, char** argv)
{
    // The application is created before the test and its windows and outlives them; its own type
    // is why QTEST_MAIN isn't used.
    TwoMembersApplication app(argc, argv);
    TestWholeGame test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wholegame.moc"
