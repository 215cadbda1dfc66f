/*
 * Opens shared SGF records in the record viewer and checks the stones and captures it shows
 * against what GNU Go reports for the same file over GTP. The engine is started afresh for a batch
 * of commands: one run asks the board size, which decides whether the viewer should refuse the
 * record, and a second run asks for four positions. The viewer is compared at the end of the game,
 * where loading leaves it, then at three earlier moves reached through its go-to dialog. Both
 * sides are reduced to sorted vertex text, so the order in which stones are listed plays no part.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/WhenShown.h"
#include "TPlomarc.h"
#include "TfrmDirectMove.h"
#include "TfrmGiboData.h"
#include "model/BoardPosition.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

namespace {

const QString kGnuGo = QStringLiteral("/usr/games/gnugo");

QString Vertex(Point p)
{
    const char letter = char('A' + p.col + (p.col >= 8 ? 1 : 0));
    return QLatin1Char(letter) + QString::number(kBoardSize - p.row);
}

QString StonesOf(const BoardPosition& position, Stone colour)
{
    QStringList vertices;
    for (int i = 0; i < kBoardPoints; ++i) {
        if (position.At(PointFromIndex(i)) == colour)
            vertices << Vertex(PointFromIndex(i));
    }
    // The sort is by text, so A10 comes before A2. That is harmless as long as the engine's list
    // goes through the same sort in SortedVertices.
    vertices.sort();
    return vertices.join(QLatin1Char(' '));
}

QString SortedVertices(const QString& text)
{
    QStringList vertices = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    vertices.sort();
    return vertices.join(QLatin1Char(' '));
}

// The engine's answers to the commands, in order; empty when it refused one
// or stopped early.
QStringList EngineAnswers(const QStringList& commands)
{
    QProcess engine;
    engine.start(kGnuGo, {QStringLiteral("--mode"), QStringLiteral("gtp")});
    if (!engine.waitForStarted())
        return {};
    // The closing quit makes the engine end by itself, which waitForFinished needs; it also adds
    // one answer to the output.
    engine.write((commands.join(QLatin1Char('\n')) + QStringLiteral("\nquit\n")).toLocal8Bit());
    engine.closeWriteChannel();
    if (!engine.waitForFinished(120000))
        return {};
    QStringList answers;
    for (const QString& block : QString::fromLatin1(engine.readAllStandardOutput())
                                    .split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        // A GTP success starts with "=" and a failure with "?". One failure drops the whole batch,
        // because callers find answers by position and a gap would shift the rest.
        if (!block.startsWith(QLatin1String("= ")) && block != QLatin1String("="))
            return {};
        answers << block.mid(2).trimmed();
    }
    // The last answer is the one to quit.
    if (answers.size() != commands.size() + 1)
        return {};
    answers.removeLast();
    return answers;
}

// What the engine shows before move k of the record (all of them past its end).
struct EngineView
{
    QString black, white;
    int blackCaptures = 0, whiteCaptures = 0; // stones each side took
};

// Asks five commands for each move number and folds every five answers back into one view. The
// answer to loadsgf comes first in a group and is skipped. A failed run gives an empty list, which
// the caller notices by comparing sizes.
QList<EngineView> EngineViews(const QString& path, const QList<int>& before)
{
    QStringList commands;
    for (const int k : before)
        commands << QStringLiteral("loadsgf %1 %2").arg(path).arg(k)
                 << QStringLiteral("list_stones black") << QStringLiteral("list_stones white")
                 << QStringLiteral("captures black") << QStringLiteral("captures white");
    const QStringList answers = EngineAnswers(commands);
    QList<EngineView> views;
    for (int i = 0; i + 4 < answers.size(); i += 5)
        views.append({SortedVertices(answers[i + 1]), SortedVertices(answers[i + 2]),
                      answers[i + 3].toInt(), answers[i + 4].toInt()});
    return views;
}

// Gives 0 when the engine did not start, refused the record or stopped early, so the caller can
// treat 0 as unreadable.
int EngineBoardSize(const QString& path)
{
    const QStringList answers =
        EngineAnswers({QStringLiteral("loadsgf ") + path, QStringLiteral("query_boardsize")});
    return answers.size() == 2 ? answers[1].toInt() : 0;
}

} // namespace

// Real records open in the record viewer as a member opens them, and show
// the stones and captures that GNU Go shows of them.
class TestBoardRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void viewerMatchesTheEngine_data();
    void viewerMatchesTheEngine();

private:
    TestClientState m_state;
    ScriptedDialogs m_dialogs;
};

void TestBoardRecords::initTestCase()
{
    // Set before any viewer exists. The service is a member of the test object, so it outlives the
    // viewers, which are local to the test function.
    SetDialogService(&m_dialogs);
}

void TestBoardRecords::viewerMatchesTheEngine_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(QUIB_SHARED_DIR "/testdata/sgf"));
    if (!folder.exists())
        QSKIP("the shared record files are not beside this source tree");
    if (!QFile::exists(kGnuGo))
        QSKIP("GNU Go is not installed");
    for (const QString& name : folder.entryList({QStringLiteral("*.sgf")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestBoardRecords::viewerMatchesTheEngine()
{
    QFETCH(QString, path);
    const int size = EngineBoardSize(path);
    if (size == 0)
        QSKIP("the engine does not read this record");
    Effects().clear();
    auto viewer = std::make_unique<TfrmGiboData>(m_state, RoomEdition::Current());
    const RecordRefusal refusal = viewer->LoadGiboFile(path);
    // A record of another game is refused like another board.
    const bool otherGame = [&] {
        // The first GM property decides. A record without one counts as Go, and so does GM[1]; a
        // GM with no value does not.
        for (const TSgfProperty& p : ReadRecordFile(path).Root) {
            if (p.Name == QLatin1String("GM"))
                return p.Values.value(0) != QLatin1String("1");
        }
        return false;
    }();
    if (size != 19 || otherGame) {
        QCOMPARE(refusal, RecordRefusal::NotNineteen);
        QVERIFY(Effects().join('\n').contains(RecordRefusalText(RecordRefusal::NotNineteen)));
        return;
    }
    QCOMPARE(refusal, RecordRefusal::None);
    QVERIFY(Effects().isEmpty());
    viewer->show();

    // Three moves on the way and the end, as the engine numbers them: a
    // record's set-up stones come before its first move.
    const TMoveList& list = viewer->Viewer().Moves();
    // The viewer's list counts handicap stones as entries, while the engine counts moves after
    // them. With 2 handicap stones and 102 entries there are 100 moves, and the engine is asked
    // for the positions before moves 26, 51, 76 and 101.
    const int setup = list.HandicapCount;
    const int moves = list.Count - setup;
    const QList<int> before = {moves / 4 + 1, moves / 2 + 1, moves * 3 / 4 + 1, moves + 1};
    const QList<EngineView> views = EngineViews(path, before);
    // Guards the indexing and last() below, since a failed engine run leaves no views.
    QCOMPARE(views.size(), before.size());

    // At the end, as loaded: the whole game's captures in the labels.
    const BoardPosition& shown = viewer->bpnlMain->Position();
    QCOMPARE(viewer->lbNo->text(), QString::number(list.Count));
    QCOMPARE(StonesOf(shown, Stone::Black), views.last().black);
    QCOMPARE(StonesOf(shown, Stone::White), views.last().white);
    // The labels count dead stones by their own colour, the engine counts what a side took, so the
    // names cross over.
    QCOMPARE(viewer->lbWhiteDead->text(), QString::number(views.last().blackCaptures));
    QCOMPARE(viewer->lbBlackDead->text(), QString::number(views.last().whiteCaptures));

    // Leaves out the last position, which was checked above as loaded.
    for (int i = 0; i + 1 < before.size(); ++i) {
        // Before move 26 means 25 moves played, so with 2 handicap stones the entry is 2 + 26 - 1
        // = 27.
        const int entry = setup + before[i] - 1;
        // Registered before the click, because it is the click that brings up the dialog this
        // handler fills in and confirms.
        WhenShown<TfrmDirectMove>([entry](TfrmDirectMove& dialog) {
            dialog.Spin()->setValue(entry);
            Keyboard::Press(dialog.Spin(), Qt::Key_Return);
        });
        QTest::mouseClick(viewer->ibtnGo, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(viewer->lbNo->text(), QString::number(entry), 10000);
        QCOMPARE(StonesOf(shown, Stone::Black), views[i].black);
        QCOMPARE(StonesOf(shown, Stone::White), views[i].white);
        QCOMPARE(shown.StonesTaken(Stone::White), views[i].blackCaptures);
        QCOMPARE(shown.StonesTaken(Stone::Black), views[i].whiteCaptures);
    }
}

QTEST_MAIN(TestBoardRecords)
#include "tst_board_records.moc"
