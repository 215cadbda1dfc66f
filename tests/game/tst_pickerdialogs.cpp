/*
 * Shows picker dialogs, presses keys on the lists inside them and checks the result code, whether
 * the dialog closed and which candidate was chosen. A last test reads column widths, resize modes
 * and header alignment from the list found by its object name. Test functions share one client
 * state, while the fake services are built anew around it for each data row.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "TfrmMatchUser.h"
#include "TfrmSelectStopGame.h"
#include "TfrmSelectUser.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The pickers of the room's requests: the keys on their lists act as the
// form's buttons, and the buttons carry their names.
class TestPickerDialogs : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    // QtTest runs this before each data row, so effects recorded by an earlier row cannot disturb
    // the count of one checked below.
    void init()
    {
        fakes = std::make_unique<FakeServices>(m_state);
        Effects().clear();
    }
    void cleanup() { fakes.reset(); }
    void keysOnTheList_data();
    void keysOnTheList();
    void enterWithoutARowKeepsTheOpponentPickerOpen();
    void columnsWithoutWidthStayOnePixel_data();
    void columnsWithoutWidthStayOnePixel();

private:
    std::unique_ptr<FakeServices> fakes;
};

// Return and the keypad's Enter are separate key codes in Qt, so the length picker is tried with
// both.
void TestPickerDialogs::keysOnTheList_data()
{
    QTest::addColumn<bool>("lengths");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("lengths, Return") << true << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("lengths, Enter") << true << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("lengths, Escape") << true << int(Qt::Key_Escape) << int(QDialog::Rejected);
    QTest::newRow("opponents, Return") << false << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("opponents, Escape") << false << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestPickerDialogs::keysOnTheList()
{
    QFETCH(bool, lengths);
    QFETCH(int, key);
    QFETCH(int, result);
    std::unique_ptr<QDialog> dialog;
    QWidget* list = nullptr;
    if (lengths) {
        auto* d = new TfrmSelectStopGame;
        // The smart pointer takes the dialog at once: a failed QVERIFY returns from the function,
        // and the dialog is still deleted.
        dialog.reset(d);
        list = d->List();
        QVERIFY(d->findChild<QPushButton*>("ibtnOK")->isDefault());
    } else {
        auto* d = new TfrmMatchUser;
        dialog.reset(d);
        d->AddCandidate({"Gote", "3d", 2, 22, "gote"});
        // The opponent picker needs a current row before Return accepts; the next test shows it
        // staying open without one.
        d->List()->setCurrentItem(d->List()->topLevelItem(0));
        list = d->List();
        QVERIFY(d->findChild<QPushButton*>("btnOK")->isDefault());
    }
    QVERIFY(dialog->findChild<QPushButton*>("ibtnCancel"));
    dialog->show();
    // A new dialog's result is 0, which equals Rejected. With -1 set first, the Escape rows match
    // only if the key really rejected the dialog.
    dialog->setResult(-1);
    Keyboard::Press(list, Qt::Key(key));
    QCOMPARE(dialog->result(), result);
    QVERIFY(!dialog->isVisible());
    if (!lengths) {
        // Escape must leave the choice empty even though Gote is the current row.
        const auto chosen = static_cast<TfrmMatchUser*>(dialog.get())->Chosen();
        QCOMPARE(chosen.has_value(), result == QDialog::Accepted);
        if (chosen)
            QCOMPARE(chosen->id, QString("gote"));
    }
}

void TestPickerDialogs::enterWithoutARowKeepsTheOpponentPickerOpen()
{
    TfrmMatchUser dialog;
    dialog.AddCandidate({"Gote", "3d", 2, 22, "gote"});
    dialog.show();
    // A candidate is listed but not made current, so Return closes nothing, chooses nobody and
    // leaves exactly one recorded effect.
    Keyboard::Press(dialog.List(), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Chosen());
    QCOMPARE(Effects().size(), 1);
}

void TestPickerDialogs::columnsWithoutWidthStayOnePixel_data()
{
    QTest::addColumn<bool>("opponents");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("rightAligned");
    QTest::newRow("opponents") << true << QList<int>{100, 100, 1, 1, 1} << QList<int>{};
    // Columns expected at 1 pixel must also be Fixed, and the others must not be. Column 3 is
    // right-aligned although it is 1 pixel wide.
    QTest::newRow("members") << false << QList<int>{1, 100, 100, 1} << QList<int>{2, 3};
}

void TestPickerDialogs::columnsWithoutWidthStayOnePixel()
{
    QFETCH(bool, opponents);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, rightAligned);
    std::unique_ptr<QDialog> dialog;
    if (opponents)
        dialog = std::make_unique<TfrmMatchUser>();
    else
        dialog = std::make_unique<TfrmSelectUser>();
    auto* list = dialog->findChild<QTreeWidget*>("lvUser");
    QVERIFY(list);
    QCOMPARE(list->columnCount(), widths.size());
    for (int i = 0; i < widths.size(); ++i) {
        QCOMPARE(list->columnWidth(i), widths[i]);
        QCOMPARE(list->header()->sectionResizeMode(i) == QHeaderView::Fixed, widths[i] == 1);
        const auto align = Qt::Alignment(list->headerItem()->textAlignment(i));
        // The alignment is a set of flags, so it is masked; a vertical flag beside AlignRight does
        // not matter.
        QCOMPARE(bool(align & Qt::AlignRight), rightAligned.contains(i));
    }
}

QTEST_MAIN(TestPickerDialogs)
#include "tst_pickerdialogs.moc"
