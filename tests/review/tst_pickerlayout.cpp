/*
 * Shows the two invitation dialogs and measures the header sections of their lists, once at the
 * first size and once after widening. Each data row names the dialog, the list within it, its mode
 * and the columns that must stay out of sight. A column that merely began narrow could be
 * stretched by the second layout, which is why both measurements are needed.
 */
#include "../TestClientState.h"
#include "../core/DrawnChecks.h"
#include "TfrmInviteMatch.h"
#include "TfrmInviteTeach.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

// The member and observer pickers as they are drawn: the columns that carry
// ids stay out of sight whatever room the list has.
class TestPickerLayout : public QObject
{
    Q_OBJECT
private slots:
    void idColumnsStayHidden_data();
    void idColumnsStayHidden();

private:
    TestClientState m_state;
};

// The mode is handed to TfrmInviteTeach alone; the 0 in the observer row is not used.
void TestPickerLayout::idColumnsStayHidden_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("hidden");
    QTest::newRow("member picker") << "TfrmInviteTeach"
                                   << "lvUserList" << 0 << QList<int>{7};
    QTest::newRow("chat-ban list") << "TfrmInviteTeach"
                                   << "lvDealList" << 1 << QList<int>{0, 5, 6, 7};
    QTest::newRow("observer picker") << "TfrmInviteMatch"
                                     << "lvUserList" << 0 << QList<int>{2, 3};
}

void TestPickerLayout::idColumnsStayHidden()
{
    QFETCH(QString, dialog);
    QFETCH(QString, list);
    QFETCH(int, mode);
    QFETCH(QList<int>, hidden);
    std::unique_ptr<QDialog> form;
    if (dialog == QLatin1String("TfrmInviteTeach")) {
        auto teach = std::make_unique<TfrmInviteTeach>(m_state, RoomEdition::Current());
        // Set while the pointer still has the dialog's own type, and before show, so the first
        // layout is already that of the mode.
        teach->SetMode(mode, QString());
        form = std::move(teach);
    } else {
        form = std::make_unique<TfrmInviteMatch>(m_state);
    }
    auto* view = form->findChild<QTreeWidget*>(list);
    QVERIFY(view);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_VERIFY(view->isVisible());
    // A hidden section has size 0; a width of one pixel is let through as well.
    for (int column : hidden)
        QVERIFY2(view->header()->sectionSize(column) <= 1,
                 qPrintable(QStringLiteral("column %1 is %2 pixels wide")
                                .arg(column)
                                .arg(view->header()->sectionSize(column))));
    // Widened, the list still keeps them out of sight.
    form->resize(form->width() + 200, form->height());
    QTRY_VERIFY(view->width() > 0);
    // Lets the pending resize and layout events run, so that the second measurement sees the
    // widened list.
    QCoreApplication::processEvents();
    for (int column : hidden)
        QVERIFY(view->header()->sectionSize(column) <= 1);
}

QUIB_SMALL_SCREEN_MAIN(TestPickerLayout)

#include "tst_pickerlayout.moc"
