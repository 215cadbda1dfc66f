/*
 * Opens the two small modal dialogs through their static Ask methods and answers them with
 * simulated keys and clicks. Since such a call returns after the dialog is closed, a callback is
 * left with WhenShown beforehand; it finds the controls by object name, acts on them and closes
 * the dialog. The test then compares the optional value handed back to the caller. A fresh caller
 * window is made for each test and data row.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "TfrmAutoReadGibo.h"
#include "TfrmDirectMove.h"
#include "session/ClientState.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

// The jump and replay-interval dialogs as a member answers them: keys in
// the spin edit or the list, or the buttons, and what the caller reads.
class TestMoveAndReplayDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The caller gets a fixed place and must be on screen before a dialog opens, because
    // captionsAndPlace measures the dialog's position against the caller's frame.
    void init()
    {
        m_state.ResetFlags();
        SiteName = "quibeng";
        caller = std::make_unique<QWidget>();
        caller->setGeometry(300, 200, 600, 500);
        caller->show();
        QVERIFY(QTest::qWaitForWindowExposed(caller.get()));
    }
    void cleanup() { caller.reset(); }
    void directMove_data();
    void directMove();
    void autoReplay_data();
    void autoReplay();
    void captionsAndPlace();

private:
    TestClientState m_state;
    std::unique_ptr<QWidget> caller;
};

// A key of 0 or -1 is no Qt key but picks a button, so one column covers both ways of answering.
// With nothing typed, three presses of Up lead from 0 to 3, and Enter alone returns the initial 0,
// which is a valid answer and differs from nothing.
void TestMoveAndReplayDialogs::directMove_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("key");    // 0 clicks OK, -1 clicks Cancel
    QTest::addColumn<int>("result"); // -1 for nothing
    QTest::newRow("typed, Enter") << "120" << 0 << int(Qt::Key_Return) << 120;
    QTest::newRow("keypad Enter") << "7" << 0 << int(Qt::Key_Enter) << 7;
    QTest::newRow("arrows, OK button") << "" << 3 << 0 << 3;
    QTest::newRow("nothing typed") << "" << 0 << int(Qt::Key_Return) << 0;
    QTest::newRow("Escape") << "55" << 0 << int(Qt::Key_Escape) << -1;
    QTest::newRow("Cancel button") << "55" << 0 << -1 << -1;
}

void TestMoveAndReplayDialogs::directMove()
{
    QFETCH(QString, typed);
    QFETCH(int, ups);
    QFETCH(int, key);
    QFETCH(int, result);
    WhenShown<TfrmDirectMove>([&](TfrmDirectMove& d) {
        QSpinBox* spin = d.findChild<QSpinBox*>("sePnt");
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 500);
        QCOMPARE(spin->value(), 0);
        // Ctrl+A selects the 0 already in the field, so the typed digits replace it. Without it
        // "120" would be joined to that 0 and give another number.
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, typed);
        for (int i = 0; i < ups; ++i)
            QTest::keyClick(spin, Qt::Key_Up);
        if (key == 0)
            d.findChild<QPushButton*>("ibtnOK")->click();
        else if (key == -1)
            d.findChild<QPushButton*>("ibtnCancel")->click();
        else
            QTest::keyClick(spin, Qt::Key(key));
    });
    const std::optional<int> chosen = TfrmDirectMove::Ask(caller.get());
    // The spin box starts at 0, so -1 cannot be a chosen move and can stand for an empty optional.
    QCOMPARE(chosen.value_or(-1), result);
}

// Down is pressed from the first entry: three presses reach index 3, 3000 ms. Twelve are more than
// the 11 entries allow, so the selection has to stop at the last one, 10000 ms.
void TestMoveAndReplayDialogs::autoReplay_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("key");      // 0 clicks OK
    QTest::addColumn<int>("interval"); // -1 for nothing
    QTest::newRow("first entry") << 0 << int(Qt::Key_Return) << 500;
    QTest::newRow("third entry") << 3 << int(Qt::Key_Return) << 3000;
    QTest::newRow("last entry, OK button") << 12 << 0 << 10000;
    QTest::newRow("Escape") << 2 << int(Qt::Key_Escape) << -1;
}

void TestMoveAndReplayDialogs::autoReplay()
{
    QFETCH(int, downs);
    QFETCH(int, key);
    QFETCH(int, interval);
    WhenShown<TfrmAutoReadGibo>([&](TfrmAutoReadGibo& d) {
        QComboBox* list = d.findChild<QComboBox*>("cbAutoReadGibo");
        QCOMPARE(list->currentIndex(), 0);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        if (key == 0)
            d.findChild<QPushButton*>("ibtnOK")->click();
        else
            QTest::keyClick(list, Qt::Key(key));
    });
    const std::optional<int> chosen = TfrmAutoReadGibo::AskIntervalMs(caller.get());
    QCOMPARE(chosen.value_or(-1), interval);
}

void TestMoveAndReplayDialogs::captionsAndPlace()
{
    // Filled inside the callback, while the dialog is still up, and read after Ask has returned.
    QRect shownAt;
    WhenShown<TfrmDirectMove>([&](TfrmDirectMove& d) {
        QCOMPARE(d.windowTitle(), MessageText(504));
        QCOMPARE(d.findChild<QLabel*>("Label1")->text(), MessageText(504));
        QCOMPARE(d.findChild<QPushButton*>("ibtnOK")->text(), MessageText(7));
        QCOMPARE(d.findChild<QPushButton*>("ibtnCancel")->text(), MessageText(8));
        shownAt = d.frameGeometry();
        // Closes the dialog so that Ask can return; rejecting it must give the caller no value.
        d.reject();
    });
    QVERIFY(!TfrmDirectMove::Ask(caller.get()));
    QVERIFY(!shownAt.isEmpty());
    // One pixel of difference is allowed because the centre of a rectangle with an even width or
    // height is rounded.
    QVERIFY2(
        qAbs(shownAt.center().x() - caller->frameGeometry().center().x()) <= 1 &&
            qAbs(shownAt.center().y() - caller->frameGeometry().center().y()) <= 1,
        qPrintable(QStringLiteral("%1,%2").arg(shownAt.center().x()).arg(shownAt.center().y())));

    TfrmAutoReadGibo replay;
    QCOMPARE(replay.windowTitle(), MessageText(503));
    QCOMPARE(replay.findChild<QLabel*>("lbAuto")->text(), MessageText(988));
    QComboBox* list = replay.findChild<QComboBox*>("cbAutoReadGibo");
    QCOMPARE(list->count(), 11);
    // The entries come from one catalogue text, starting at its field 2: index 0 is field 2 and
    // index 10 is field 12.
    QCOMPARE(list->itemText(0), GetField(MessageText(901), 2));
    QCOMPARE(list->itemText(10), GetField(MessageText(901), 12));
}

QTEST_MAIN(TestMoveAndReplayDialogs)
#include "tst_moveandreplaydialogs.moc"
