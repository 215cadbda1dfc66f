/*
 * Fills a list model of TObserver rows, and the view that shows it, with small hand-made rows and
 * compares the texts, roles and signals that come back. Row builds one observer and Column reads a
 * whole column as strings, so a row order can be checked in one line. Tests of the rows alone use
 * a bare ObserverListModel; those about the current member or hidden columns go through
 * ObserverListView, whose Model() hands out the model behind it. SetColumns has to come before
 * texts are read, because it decides which field a column shows.
 */
#include "ObserverListView.h"
#include "model/ObserverListModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Field = ObserverListModel::Field;

// Derives the other fields from the arguments so that a mixed-up field shows as a wrong text: id
// kim gives key KIM and caption "club kim", and class 4 gives grade code 40. The grade text goes
// into RankText, the number into Grade.
TObserver Row(const QString& id, const QString& name, const QString& grade, int memberClass)
{
    TObserver o;
    o.Id = id;
    o.Name = name;
    o.RankText = grade;
    o.MemberClass = memberClass;
    o.Grade = memberClass * 10;
    o.DisplayKey = id.toUpper();
    o.Caption = QStringLiteral("club ") + id;
    return o;
}

QStringList Column(const ObserverListModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

} // namespace

class TestObserverListModel : public QObject
{
    Q_OBJECT

private slots:
    void fieldsAsColumns_data();
    void fieldsAsColumns();
    void sortIsStableAndKeepsTheCurrentMember();
    void rowsComeAndGo();
    void followsTheRecordUntilSorted();
    void showRowsKeepsTheCurrentMember();
    void colourBackgroundAndAlignment();
};

void TestObserverListModel::fieldsAsColumns_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::newRow("caption") << int(Field::Caption) << "club kim";
    QTest::newRow("name") << int(Field::Name) << "Kim";
    QTest::newRow("grade") << int(Field::Grade) << "3d";
    QTest::newRow("class") << int(Field::MemberClass) << "4";
    QTest::newRow("grade code") << int(Field::GradeCode) << "40";
    QTest::newRow("id") << int(Field::Id) << "kim";
    QTest::newRow("key") << int(Field::Key) << "KIM";
}

void TestObserverListModel::fieldsAsColumns()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    ObserverListModel model;
    // The field under test sits behind a fixed Name column, so a model that ignored the column
    // would show "Kim" in place of, say, "40".
    model.SetColumns({{QStringLiteral("Name"), Field::Name}, {QStringLiteral("x"), Field(field)}});
    model.SetRows({Row("kim", "Kim", "3d", 4)});
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.index(0, 1).data().toString(), text);
}

void TestObserverListModel::sortIsStableAndKeepsTheCurrentMember()
{
    ObserverListView view;
    view.SetColumns({{QString(), Field::Name}, {QString(), Field::Grade}}, {100, 60});
    // The ranks alternate so that equal ones start apart: a stable sort must give b, d, a, c, with
    // Bob still ahead of Dee and Ann ahead of Cy.
    view.ShowRows({Row("a", "Ann", "2d", 0), Row("b", "Bob", "1d", 0), Row("c", "Cy", "2d", 0),
                   Row("d", "Dee", "1d", 0)});
    // Cy moves from row 2 to row 3, so a current index that kept its row number would end on Ann.
    QVERIFY(view.SetCurrentId("c"));
    view.Model().SortRows(
        [](const TObserver& x, const TObserver& y) { return x.RankText < y.RankText; });
    QCOMPARE(Column(view.Model(), 0), QStringList({"Bob", "Dee", "Ann", "Cy"}));
    QVERIFY(view.Current());
    QCOMPARE(view.Current()->Id, QStringLiteral("c"));
    QCOMPARE(view.currentIndex().row(), 3);
}

void TestObserverListModel::rowsComeAndGo()
{
    ObserverListModel model;
    model.SetColumns({{QString(), Field::Id}});
    model.SetRows({Row("a", "Ann", "", 0), Row("b", "Bob", "", 0)});
    model.Append(Row("c", "Cy", "", 0));
    QCOMPARE(Column(model, 0), QStringList({"a", "b", "c"}));
    QVERIFY(model.RemoveId("a"));
    QVERIFY(!model.RemoveId("zz"));
    // Two rows are left, so row 5 is out of range and must change nothing; row 1 is then c.
    model.RemoveAt(5);
    model.RemoveAt(1);
    QCOMPARE(Column(model, 0), QStringList({"b"}));
    QCOMPARE(model.IndexOfId("b"), 0);
    QCOMPARE(model.IndexOfId("c"), -1);
}

// Arrivals and departures change one row while the rows stand as the record
// keeps them; after a sort, or when the counts disagree, all are set again.
void TestObserverListModel::followsTheRecordUntilSorted()
{
    ObserverListModel model;
    model.SetColumns({{QString(), Field::Id}});
    QList<TObserver> record{Row("a", "Ann", "", 0), Row("b", "Bob", "", 0)};
    model.SetRows(record);
    // The texts would be the same after a single-row change and after a reset, so the signals are
    // counted. The spies start after SetRows, whose own reset must not count.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    record << Row("c", "Cy", "", 0);
    model.FollowArrival(record, true);
    QCOMPARE(inserts.count(), 1);
    // The record changes first and the model is told afterwards, with the row the member had
    // before leaving.
    record.removeAt(0);
    model.FollowDeparture(record, 0);
    QCOMPARE(Column(model, 0), QStringList({"b", "c"}));
    QCOMPARE(resets.count(), 0);

    model.SortRows([](const TObserver& x, const TObserver& y) { return x.Id > y.Id; });
    QCOMPARE(Column(model, 0), QStringList({"c", "b"}));
    record << Row("d", "Dee", "", 0);
    // The arrival replaces the sorted order c, b by the record's own order b, c, d, which takes
    // one reset.
    model.FollowArrival(record, true);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(Column(model, 0), QStringList({"b", "c", "d"}));
    // A record that lost a row unseen: the list is set again from it.
    record.removeAt(0);
    // The record has two rows and the model three, so the list is reset although the second
    // argument is false.
    model.FollowArrival(record, false);
    QCOMPARE(resets.count(), 2);
    QCOMPARE(Column(model, 0), QStringList({"c", "d"}));
    // Both sides hold two rows and -1 names no row, so nothing is reset.
    model.FollowDeparture(record, -1);
    QCOMPARE(resets.count(), 2);
}

void TestObserverListModel::showRowsKeepsTheCurrentMember()
{
    ObserverListView view;
    view.SetColumns({{QString(), Field::Name}}, {100});
    view.ShowRows({Row("a", "Ann", "", 0), Row("b", "Bob", "", 0)});
    QVERIFY(!view.Current());
    QVERIFY(view.SetCurrentId("b"));
    // Bob moves from row 1 to row 0, so he has to be found again by id.
    view.ShowRows({Row("b", "Bob", "", 0), Row("c", "Cy", "", 0)});
    QCOMPARE(view.Current()->Id, QStringLiteral("b"));
    // Without Bob there is no current member; the row that took his place is not chosen instead.
    view.ShowRows({Row("c", "Cy", "", 0)});
    QVERIFY(!view.Current());
    QVERIFY(!view.SetCurrentId("b"));
}

void TestObserverListModel::colourBackgroundAndAlignment()
{
    ObserverListView view;
    ObserverListModel& model = view.Model();
    // A width of 0 hides the Id column in the view, but the model keeps it, as the background
    // check on column 2 shows.
    view.SetColumns({{QString(), Field::Name},
                     {QStringLiteral("Grade"), Field::Grade, Qt::AlignRight, Qt::AlignRight},
                     {QString(), Field::Id}},
                    {100, 60, 0});
    QVERIFY(view.isColumnHidden(2));
    QVERIFY(!view.isColumnHidden(1));
    // An empty optional leaves the foreground role without a value, so the view's usual text
    // colour applies.
    model.SetColour([](const TObserver& o) -> std::optional<QColor> {
        return o.MemberClass == 1 ? std::optional<QColor>(Qt::red) : std::nullopt;
    });
    model.SetRows({Row("op", "Op", "", 1), Row("b", "Bob", "", 0)});
    QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!model.index(1, 0).data(Qt::ForegroundRole).isValid());
    QVERIFY(!model.index(0, 0).data(Qt::BackgroundRole).isValid());
    model.SetBackground(QColor(Qt::white));
    QCOMPARE(model.index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    QVERIFY(!model.index(0, 0).data(Qt::TextAlignmentRole).isValid());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight));
}

QTEST_MAIN(TestObserverListModel)
#include "tst_observerlistmodel.moc"
