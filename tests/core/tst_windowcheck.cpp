/*
 * Each table row builds a small window, spoils it in the one way its kind names, shows it and
 * compares what WindowCheck::Faults reports with the start of the expected text. The kind strings
 * must match between the data function and the test, since a kind that no branch knows leaves the
 * window sound. A second test hands the check a fault to leave out.
 */
#include "WindowCheck.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The drawn-window check on small windows with one fault each: it names the
// window, the control and the fault, and finds nothing in a sound window.
class TestWindowCheck : public QObject
{
    Q_OBJECT
private slots:
    void faults_data();
    void faults();
    void meantFaultIsLeftOut();
};

namespace {

// The parent owns the button, and the expected fault texts quote the object name.
QPushButton* Button(const QString& name, const QString& text, const QRect& place, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(place);
    return b;
}

} // namespace

void TestWindowCheck::faults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::newRow("sound") << "sound" << QString();
    QTest::newRow("cut off by its panel")
        << "cut"
        << "QWidget 'probe': QPushButton 'ok': cut off by QWidget 'panel'";
    QTest::newRow("covered by a sibling")
        << "covered"
        << "QWidget 'probe': QPushButton 'ok': covered by QLabel 'plate'";
    QTest::newRow("caption wider than its button")
        << "caption"
        << "QWidget 'probe': QPushButton 'ok': caption needs";
    QTest::newRow("label wider than its place") << "label"
                                                << "QWidget 'probe': QLabel 'name': caption needs";
    QTest::newRow("id column stretched")
        << "column"
        << "QWidget 'probe': QTreeWidget 'list': column 2 may not be widened";
    QTest::newRow("not centred over its opener") << "placed"
                                                 << "QWidget 'probe': window: frame";
    QTest::newRow("off the screen") << "offscreen"
                                    << "QWidget 'probe': window: frame";
}

void TestWindowCheck::faults()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    QWidget opener;
    opener.setGeometry(100, 100, 600, 400);
    opener.show();
    QWidget probe;
    probe.setObjectName(QStringLiteral("probe"));
    probe.resize(300, 200);
    auto* panel = new QWidget(&probe);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(10, 10, 200, 100);
    QPushButton* ok =
        Button(QStringLiteral("ok"), QStringLiteral("Ok"), QRect(10, 10, 80, 24), panel);
    // The panel is 200 wide and the button 80, so from x 150 it runs to 230 and loses 30 pixels.
    if (kind == QLatin1String("cut"))
        ok->move(150, 10);
    // Made after the button in the same panel, the plate lies above it, over x 30 to 70 of the
    // button's 10 to 90.
    if (kind == QLatin1String("covered")) {
        auto* plate = new QLabel(QStringLiteral("x"), panel);
        plate->setObjectName(QStringLiteral("plate"));
        plate->setGeometry(30, 5, 40, 40);
    }
    if (kind == QLatin1String("caption"))
        ok->setText(QStringLiteral("A caption far longer than the button"));
    if (kind == QLatin1String("label")) {
        auto* name = new QLabel(QStringLiteral("A name longer than its place"), panel);
        name->setObjectName(QStringLiteral("name"));
        name->setGeometry(10, 50, 40, 20);
    }
    if (kind == QLatin1String("column")) {
        auto* list = new QTreeWidget(&probe);
        list->setObjectName(QStringLiteral("list"));
        list->setGeometry(10, 120, 280, 70);
        list->setColumnCount(3);
        list->setColumnWidth(0, 50);
        list->setColumnWidth(1, 50);
        // Has to come before the width of 1, which the header would otherwise raise to its minimum
        // section size. Column 2 is the tree's last, so it is stretched over the space left even
        // though its mode is Fixed.
        list->header()->setMinimumSectionSize(1);
        list->setColumnWidth(2, 1);
        list->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    }
    // Half the probe's 300 x 200 is taken from the opener's centre, which puts the probe's middle
    // there.
    if (kind == QLatin1String("offscreen"))
        probe.move(1200, 700);
    else
        probe.move(opener.frameGeometry().center() - QPoint(150, 100));
    if (kind == QLatin1String("placed"))
        probe.move(0, 0);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    // The off-screen probe is also far from its opener, so it is asked only to be on the screen.
    const auto place = kind == QLatin1String("offscreen") ? WindowCheck::Place::OnScreen
                                                          : WindowCheck::Place::CentredOver;
    const QStringList found = WindowCheck::Faults(&probe, place, &opener);
    if (fault.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        return;
    }
    // Exactly one fault may appear, so damage that trips a second rule fails too. Only the start
    // is compared, as some expected texts stop before the details.
    QVERIFY2(found.size() == 1 && found.first().startsWith(fault),
             qPrintable(found.join(QLatin1Char('\n'))));
}

void TestWindowCheck::meantFaultIsLeftOut()
{
    QWidget probe;
    probe.setObjectName(QStringLiteral("probe"));
    probe.resize(200, 100);
    Button(QStringLiteral("ibtnNo"), QStringLiteral("No"), QRect(250, 10, 60, 24), &probe);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    // The fault must show up without the exemption, or the empty list below would prove nothing:
    // the button starts at x 250 in a window 200 wide.
    QCOMPARE(WindowCheck::Faults(&probe).size(), 1);
    QVERIFY(WindowCheck::Faults(&probe, WindowCheck::Place::OnScreen, nullptr,
                                {{QStringLiteral("ibtnNo"), QStringLiteral("cut off")}})
                .isEmpty());
}

QUIB_SMALL_SCREEN_MAIN(TestWindowCheck)
#include "tst_windowcheck.moc"
