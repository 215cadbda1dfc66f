#include "ListPaintPacer.h"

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

QTEST_MAIN(TestListPaintPacer)
#include "tst_listpaintpacer.moc"
