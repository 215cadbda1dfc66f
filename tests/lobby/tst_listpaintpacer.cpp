#include "ListPaintPacer.h"
#include "model/KeyedTableModel.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// A burst of list changes is painted once, after the burst: painting is held
// from the first change and the whole list is painted when the hold ends.
class TestListPaintPacer : public QObject
{
    Q_OBJECT
private slots:
    void burstPaintsOnceAfterwards();
    void burstOutOfSightPaintsNothing_data();
    void burstOutOfSightPaintsNothing();
    void streamPaintedOncePerPeriod();
    void memberNeedNotWaitForThePeriod();
    void headerPaintedOnlyWhenItChanges();
    void batchedBurstPaintedAsItsRows_data();
    void batchedBurstPaintedAsItsRows();
};

namespace {

// Counts the paints of the view's rows.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct NumberRow
{
    int number = 0;
    int key() const { return number; }
};

// A list of numbers that tells its views of a burst of rows as one layout
// change, as the lobby's lists do.
class NumberList : public KeyedTableModel<int, NumberRow>
{
public:
    explicit NumberList(int rows)
    {
        setRowChangesBatched(true);
        for (int n = 0; n < rows; ++n)
            add(n);
        QCoreApplication::processEvents();
    }
    int columnCount(const QModelIndex& = {}) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        return QStringLiteral("row %1").arg(shownRow(index.row()).number);
    }
    void add(int n)
    {
        putBack({n});
        show(n);
    }
    void drop(int n) { erase(n); }
};

} // namespace

void TestListPaintPacer::burstPaintsOnceAfterwards()
{
    QStandardItemModel model(20, 3);
    QTableView view;
    view.setModel(&model);
    new ListPaintPacer(&view, 200);
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);

    for (int row = 0; row < 10; ++row) {
        model.setData(model.index(row, 0), QStringLiteral("change %1").arg(row));
        // Each change arrives in an event loop turn of its own, as frames do.
        QCoreApplication::processEvents();
    }
    QVERIFY(!view.viewport()->updatesEnabled() || counter.paints < 10);
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QTRY_VERIFY(counter.paints >= 1);
    QVERIFY2(counter.paints < 10, qPrintable(QString::number(counter.paints)));
    QCOMPARE(model.data(model.index(9, 0)).toString(), QStringLiteral("change 9"));

    // A change after the burst is held and painted again.
    const int before = counter.paints;
    model.setData(model.index(0, 1), QStringLiteral("later"));
    QVERIFY(!view.viewport()->updatesEnabled());
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QTRY_VERIFY(counter.paints > before);
}

void TestListPaintPacer::burstOutOfSightPaintsNothing_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("painted");

    QTest::newRow("changed below") << 200 << "data 150" << false;
    QTest::newRow("inserted below") << 200 << "insert 120" << false;
    QTest::newRow("removed below") << 200 << "remove 190" << false;
    QTest::newRow("changed in sight") << 200 << "data 2" << true;
    QTest::newRow("inserted above, the rows move") << 200 << "insert 0" << true;
    QTest::newRow("removed in sight") << 200 << "remove 3" << true;
    QTest::newRow("list ends in the view") << 5 << "insert 5" << true;
    QTest::newRow("scrolled while held") << 200 << "data 150, scroll" << true;
    QTest::newRow("clicked while held") << 200 << "data 150, click" << true;
}

void TestListPaintPacer::burstOutOfSightPaintsNothing()
{
    QFETCH(int, rows);
    QFETCH(QString, change);
    QFETCH(bool, painted);

    QStandardItemModel model(rows, 2);
    for (int row = 0; row < rows; ++row)
        model.setData(model.index(row, 0), QStringLiteral("row %1").arg(row));
    QTableView view;
    view.setModel(&model);
    new ListPaintPacer(&view, 100);
    view.resize(300, 300);
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(counter.paints > 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    counter.paints = 0;

    const QStringList words = change.split(QLatin1Char(' '));
    const int row = words.at(1).split(QLatin1Char(',')).first().toInt();
    if (words.first() == QLatin1String("data"))
        model.setData(model.index(row, 1), QStringLiteral("changed"));
    else if (words.first() == QLatin1String("insert"))
        model.insertRow(row);
    else
        model.removeRow(row);
    if (change.endsWith(QLatin1String("scroll")))
        QTest::keyClick(&view, Qt::Key_PageDown);
    if (change.endsWith(QLatin1String("click")))
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(!view.viewport()->updatesEnabled());
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    // A repaint asked for is painted by the next turns of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints > 0, painted);

    // Whatever was not painted shows when it comes into sight.
    view.scrollToBottom();
    QTRY_VERIFY(counter.paints > 0);
    const QRect lastRow = view.visualRect(model.index(model.rowCount() - 1, 0));
    QVERIFY(view.viewport()->rect().intersects(lastRow));
}

// Changes in sight arriving without pause are painted once per period, however
// many turns of the event loop they take.
void TestListPaintPacer::streamPaintedOncePerPeriod()
{
    QStandardItemModel model(20, 2);
    QTableView view;
    view.setModel(&model);
    new ListPaintPacer(&view, 20, 250);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);

    QElapsedTimer clock;
    clock.start();
    int changes = 0;
    while (clock.elapsed() < 750) {
        model.setData(model.index(changes % 10, 1), QStringLiteral("change %1").arg(changes));
        ++changes;
        QCoreApplication::processEvents();
    }
    const qint64 span = clock.elapsed();
    QVERIFY(changes > 20);
    QVERIFY2(counter.paints <= span / 250 + 2,
             qPrintable(QString("%1 paints in %2 ms").arg(counter.paints).arg(span)));
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QTRY_VERIFY(counter.paints > 0);
}

// A click on a list that waits out a long period is painted after the short
// hold.
void TestListPaintPacer::memberNeedNotWaitForThePeriod()
{
    QStandardItemModel model(20, 2);
    QTableView view;
    view.setModel(&model);
    new ListPaintPacer(&view, 20, 600000);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    model.setData(model.index(1, 1), QStringLiteral("first"));
    QTRY_VERIFY(view.viewport()->updatesEnabled());

    model.setData(model.index(2, 1), QStringLiteral("second"));
    QVERIFY(!view.viewport()->updatesEnabled());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(model.index(3, 0)).center());
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QCOMPARE(view.currentIndex().row(), 3);
}

// Rows coming and going leave the column header as it was painted; a click
// that sorts the list paints it again.
void TestListPaintPacer::headerPaintedOnlyWhenItChanges()
{
    QStandardItemModel model(200, 3);
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->setStretchLastSection(true);
    view.setSortingEnabled(true);
    new ListPaintPacer(&view, 20, 60);
    view.resize(300, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter header;
    view.horizontalHeader()->viewport()->installEventFilter(&header);
    QCoreApplication::processEvents();
    header.paints = 0;

    for (int i = 0; i < 20; ++i) {
        model.insertRow(5);
        model.removeRow(150);
        model.setData(model.index(2, 1), QStringLiteral("change %1").arg(i));
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QCoreApplication::processEvents();
    QCOMPARE(header.paints, 0);

    const QHeaderView* columns = view.horizontalHeader();
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      QPoint(columns->sectionViewportPosition(1) + 5, columns->height() / 2));
    QTRY_VERIFY(header.paints > 0);
    QCOMPARE(columns->sortIndicatorSection(), 1);
}

void TestListPaintPacer::batchedBurstPaintedAsItsRows_data()
{
    QTest::addColumn<QList<int>>("dropped");
    QTest::addColumn<bool>("painted");

    QTest::newRow("rows below go and come") << QList<int>{150, 190, 120} << false;
    QTest::newRow("a row in sight goes") << QList<int>{150, 3} << true;
}

// A burst that a batched list tells as one layout change is painted as its
// rows are: not at all when they all lie below the view, and the selected row
// stays selected with the rows moved under it.
void TestListPaintPacer::batchedBurstPaintedAsItsRows()
{
    QFETCH(QList<int>, dropped);
    QFETCH(bool, painted);

    NumberList model(200);
    QTableView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    new ListPaintPacer(&view, 40);
    view.resize(300, 300);
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(5, 0));
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QTRY_VERIFY(counter.paints > 0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    counter.paints = 0;

    for (int n : dropped)
        model.drop(n);
    model.add(1000);
    QCoreApplication::processEvents();
    QVERIFY(!view.viewport()->updatesEnabled());
    QTRY_VERIFY(view.viewport()->updatesEnabled());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints > 0, painted);
    QCOMPARE(view.verticalHeader()->count(), model.rowCount());
    QCOMPARE(model.data(view.currentIndex(), Qt::DisplayRole).toString(), QStringLiteral("row 5"));
    QCOMPARE(view.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view.selectionModel()->selectedRows().first().row(), model.shownIndex(5));

    // The row that came last shows when it comes into sight.
    view.scrollToBottom();
    QTRY_VERIFY(counter.paints > 0);
    const QRect lastRow = view.visualRect(model.index(model.rowCount() - 1, 0));
    QVERIFY(view.viewport()->rect().intersects(lastRow));
    QCOMPARE(model.data(model.index(model.rowCount() - 1, 0), Qt::DisplayRole).toString(),
             QStringLiteral("row 1000"));
}

QTEST_MAIN(TestListPaintPacer)
#include "tst_listpaintpacer.moc"
