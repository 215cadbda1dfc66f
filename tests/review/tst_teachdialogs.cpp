/*
 * Tests the teaching room's rating and rank dialogs, the closing of its window, and the passing of
 * marking between its boards, with no server behind them. In the dialog tests the key presses and
 * clicks are handed to a helper before the call that opens the dialog, and the value that call
 * returns is checked. In the room tests the message bodies go straight into the window or the room
 * model, which moves boards from playing (state 1) to counting (state 4).
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "OnDialog.h"
#include "ReviewWindows.h"
#include "Sites.h"
#include "TeachingFrames.h"
#include "TfrmGive.h"
#include "TfrmRankReco.h"
#include "TfrmTeachBadukRoom.h"
#include "model/CountResult.h"
#include "model/RoomRouter.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

QByteArray Body(const QString& text)
{
    return text.toUtf8();
}

} // namespace

class TestTeachDialogs : public QObject
{
    Q_OBJECT
private slots:
    void ratingOnEveryWayOfClosing_data();
    void ratingOnEveryWayOfClosing();
    void rankItems_data();
    void rankItems();
    void rankDialogKeys();
    void closingAsksForEveryRunningGame();
    void selectingSwitchesMarkingOnlyForACountingBoard();

private:
    TestClientState m_state;
    RoomRouter m_router;
};

// Each row pairs a way of closing with the rating expected back. Only the last row picks an item;
// the other three must all give 2, so leaving the dialog unanswered still yields a rating.
void TestTeachDialogs::ratingOnEveryWayOfClosing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("item");
    QTest::newRow("close box") << "close" << 2;
    QTest::newRow("escape") << "escape" << 2;
    QTest::newRow("delete then enter") << "delete" << 2;
    QTest::newRow("D then OK") << "pick" << 3;
}

void TestTeachDialogs::ratingOnEveryWayOfClosing()
{
    QFETCH(QString, how);
    ReviewWindows review(m_state, nullptr, m_router);
    OnDialog<TfrmGive> act([how](TfrmGive* dialog) {
        if (how == "close") {
            dialog->close();
        } else if (how == "escape") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (how == "delete") {
            QTest::keyClick(dialog, Qt::Key_Delete);
            QTest::keyClick(dialog, Qt::Key_Return);
        } else {
            QTest::mouseClick(dialog->findChild<QAbstractButton*>("rdgPar3"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("ibtnOK"), Qt::LeftButton);
        }
    });
    const std::optional<int> item = review.AskTeachingRating(nullptr);
    // An empty result ends the test here, before the next line dereferences it.
    QVERIFY(item);
    QTEST(*item, "item");
}

// The list runs from 7 dan down to 30 kyu, 7 + 30 = 37 items. For the kyu rows the code is the
// index plus 44, as 7 gives 51 and 36 gives 80; 7 dan at index 0 gives 31, so that offset does not
// hold for the whole list.
void TestTeachDialogs::rankItems_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("7 dan") << 0 << "7D" << 31;
    QTest::newRow("1 kyu") << 7 << "1K" << 51;
    QTest::newRow("3 kyu") << 9 << "3K" << 53;
    QTest::newRow("30 kyu") << 36 << "30K" << 80;
}

void TestTeachDialogs::rankItems()
{
    QFETCH(int, index);
    // The English edition's items.
    SiteName = QStringLiteral("quibeng");
    TfrmRankReco dialog;
    QCOMPARE(dialog.cbGrade->count(), 37);
    QTEST(dialog.cbGrade->itemText(index), "text");
    QTEST(CountResult::GradeOfRecognitionIndex(index), "code");
}

void TestTeachDialogs::rankDialogKeys()
{
    ReviewWindows review(m_state, nullptr, m_router);
    {
        // The inner block ends this helper before the one for the second dialog is set up. The
        // dialog opens on index 8, so one Down and Return give 9.
        OnDialog<TfrmRankReco> act([](TfrmRankReco* dialog) {
            QTest::keyClick(dialog->cbGrade, Qt::Key_Down);
            QTest::keyClick(dialog->cbGrade, Qt::Key_Return);
        });
        QCOMPARE(review.ChooseRecognisedGrade(nullptr, 8), std::optional<int>(9));
    }
    OnDialog<TfrmRankReco> cancel(
        [](TfrmRankReco* dialog) { QTest::keyClick(dialog->cbGrade, Qt::Key_Escape); });
    // Escape gives no grade at all, not the index the dialog opened with.
    QCOMPARE(review.ChooseRecognisedGrade(nullptr, 8), std::optional<int>());
}

void TestTeachDialogs::closingAsksForEveryRunningGame()
{
    FakeLobby lobby;
    lobby.hall = 1;
    lobby.hallKind = 2;
    Services::Install(&lobby);
    AnsweringDialogs dialogs;
    SetDialogService(&dialogs);
    QPointer<TfrmTeachBadukRoom> w =
        new TfrmTeachBadukRoom(m_state, m_router, RoomEdition::Current());
    w->InitRoom();
    w->show();
    // Boards 1 and 2 get rooms 11 and 12. The room table is filled by hand before message 27 names
    // the room and starts its game.
    for (int n = 1; n <= 2; ++n) {
        m_state.BadukRoom.Count = n;
        m_state.BadukRoom.RoomNo[std::size_t(n)] = 10 + n;
        w->ShowBoardPanel(n);
        w->OnCopyData(27, 0, Body(QStringLiteral("|1|%1|").arg(10 + n)));
    }
    w->OnCopyData(37, 0, Body("|1|11|1|"));
    QCOMPARE(w->Room().Board(1).State(), 4);
    QCOMPARE(w->Room().Board(2).State(), 1);
    // Drops what was recorded so far, so that the count below covers only the questions asked on
    // closing.
    Effects().clear();
    // One answer for each running game, the counting one included. A single No is enough to keep
    // the window open.
    dialogs.roomAnswers = {true, false};
    QTest::mouseClick(w->ibtnClose, Qt::LeftButton);
    QCOMPARE(Effects().filter(MessageText2(242)).size(), 2);
    QVERIFY(w && w->isVisible() && w->IsOpen());
    dialogs.roomAnswers = {true, true};
    QTest::mouseClick(w->ibtnClose, Qt::LeftButton);
    // The window is deleted, not just hidden, and the QPointer turns null once that has happened.
    QTRY_VERIFY(!w);
    QCOMPARE(m_state.BadukRoom.RoomNo[1], 0);
    // The dialogs and the lobby are locals of this test, so both are unhooked before they go out
    // of scope.
    SetDialogService(nullptr);
    Services::Reset();
}

void TestTeachDialogs::selectingSwitchesMarkingOnlyForACountingBoard()
{
    TeachingFrames frames;
    TeachingRoom room(m_state, frames, m_router);
    room.Init(1, 2, 1 << 30, "tea");
    for (int n = 1; n <= 3; ++n) {
        room.AddBoard(n, 10 + n);
        room.Receive(27, Body(QStringLiteral("|1|%1|").arg(10 + n)));
    }
    // Board 1 counts; selecting board 3, which plays, switches nothing.
    room.Receive(37, Body("|1|11|1|"));
    room.Select(3);
    QVERIFY(!room.Board(1).Marking());
    room.Select(1);
    QVERIFY(room.Board(1).Marking());
    // Board 3 counts too: selecting it takes the marking from board 1.
    room.Receive(37, Body("|1|13|1|"));
    // The count message alone does not move the marking, as board 1 is still the selected one.
    QVERIFY(!room.Board(3).Marking());
    room.Select(3);
    QVERIFY(room.Board(3).Marking());
    QVERIFY(!room.Board(1).Marking());
    QVERIFY(!room.Board(2).Marking());
}

// The dialogs and the room window are widgets, so this test needs the QApplication that this macro
// creates.
QTEST_MAIN(TestTeachDialogs)
#include "tst_teachdialogs.moc"
