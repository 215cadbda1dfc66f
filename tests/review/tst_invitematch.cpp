/*
 * Feeds encoded room-state replies to the observer picker as if the server had answered, then
 * works the dialog with simulated clicks and keys. A reply is built by NoSeats, delivered to the
 * dialog's handle, and read back through the list's columns, the recorded effects and the picked
 * values. init installs the scripted message boxes and clears the effects before each case, and
 * cleanup removes the boxes again.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "Codec.h"
#include "TfrmInviteMatch.h"
#include "dispatch/DispatchHelpers.h"
#include "records/Ranks.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// A room-state reply without seats ("N"): the observer count at field 20,
// then twelve fields an observer (id, name, grade at 4, level at 6, key at 9).
QByteArray NoSeats(const QList<QStringList>& observers)
{
    // Nineteen empty fields come first, so the appended count lands at f[19], which is field 20
    // counted from one. The first observer then starts at f[20] and the second at f[32].
    QStringList f(19);
    f[0] = "1";
    f[1] = "12";
    f[3] = "N";
    f << QString::number(observers.size());
    for (const QStringList& o : observers) {
        // Indexes here count from zero, so the grade at field 4 is row[3]. Fields left empty still
        // hold their place.
        QStringList row(12);
        row[0] = o.value(0);
        row[1] = o.value(0);
        row[3] = o.value(1);
        row[5] = o.value(2);
        f << row;
    }
    f << "0";
    return Codec::Encode("|" + f.join('|') + "|");
}

QStringList Column(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

} // namespace

class TestInviteMatch : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void emptyListRefusesOk();
    void observersListedAndPicked();

private:
    ScriptedDialogs m_boxes;
};

void TestInviteMatch::init()
{
    Effects().clear();
    SetDialogService(&m_boxes);
}

void TestInviteMatch::cleanup()
{
    SetDialogService(nullptr);
}

void TestInviteMatch::emptyListRefusesOk()
{
    TfrmInviteMatch dialog(m_state);
    dialog.show();
    DispatchHelpers::Deliver(dialog.Handle(), 22, NoSeats({}));
    QCOMPARE(dialog.lvUserList->topLevelItemCount(), 0);
    // With nothing to pick, OK must raise message 87 once and leave the dialog open.
    QTest::mouseClick(dialog.findChild<QPushButton*>("ibtnOK"), Qt::LeftButton);
    QCOMPARE(Effects().filter(MessageText2(87)).size(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.PickedId().isEmpty());
}

void TestInviteMatch::observersListedAndPicked()
{
    TfrmInviteMatch dialog(m_state);
    dialog.show();
    // "xquibtvop" ends like a reserved account but must stay listed, so a match on part of the id
    // would fail here.
    DispatchHelpers::Deliver(dialog.Handle(), 22,
                             NoSeats({{"kim", "55", "2"},
                                      {"quibtvop", "35", "2"},
                                      {"quibnotice9", "35", "2"},
                                      {"op", "31", "1"},
                                      {"xquibtvop", "60", "3"}}));
    QTreeWidget* list = dialog.lvUserList;
    // Sorted by the grade text; reserved accounts left out, an operator shows no grade.
    QStringList ids = Column(list, 3);
    QCOMPARE(ids.size(), 3);
    QVERIFY(ids.contains("kim") && ids.contains("op") && ids.contains("xquibtvop"));
    QCOMPARE(list->topLevelItem(ids.indexOf("op"))->text(1), QString());
    QCOMPARE(list->topLevelItem(ids.indexOf("kim"))->text(1), GetGradeText(55));
    QStringList grades = Column(list, 1);
    QStringList sorted = grades;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(grades, sorted);
    // The grade's caption sorts ascending first, then the other way round.
    // Clicks far enough apart not to make a double click.
    const auto clickGrade = [list](int x) {
        // Mouse events of a header go to its viewport. Both offsets used below, 5 and 50, must
        // fall within column 1.
        QHeaderView* header = list->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + x, 5));
    };
    clickGrade(5);
    QCOMPARE(Column(list, 1), sorted);
    clickGrade(50);
    std::reverse(sorted.begin(), sorted.end());
    QCOMPARE(Column(list, 1), sorted);
    // Enter on the list picks the selected row.
    list->setCurrentItem(list->topLevelItem(int(Column(list, 3).indexOf("kim"))));
    // The row was looked up by id because sorting had moved it.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.PickedId(), QStringLiteral("kim"));
    QCOMPARE(dialog.PickedLevel(), QStringLiteral("2"));
}

QTEST_MAIN(TestInviteMatch)
#include "tst_invitematch.moc"
