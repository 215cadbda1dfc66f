/*
 * Tests the dialog for making a room by clicking its real controls and reading back its class,
 * teaching panel, board count, title and result. A NewRoomContext decides which classes and rules
 * apply, while the global SiteName decides the language of the texts, so a row can test one site's
 * rules with another site's words. init sets SiteName and builds new fakes before each row, and
 * cleanup drops them. Message boxes are found in the recorded Effects, which are cleared before
 * the step to be checked.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TfrmNewRoom.h"
#include "model/NewRoomModel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The defaults describe an ordinary member in hall 1. Member type 3 is the free member and 5 the
// teacher, as the row names in setUpByMemberClass_data show. Being seated is not a parameter;
// offeredClasses sets it on the returned context.
NewRoomContext Context(int site, int hall = 1, int memberType = 2, const QString& memberClass = {})
{
    NewRoomContext c;
    c.site = site;
    c.hall = hall;
    c.memberType = memberType;
    c.memberClass = memberClass;
    return c;
}

// The dialog's state as one line: class, panel, count, title.
QString Shown(const TfrmNewRoom& d)
{
    // isVisibleTo asks whether the panel would show if the dialog did. The tests that call this
    // never show the dialog, and isVisible would then be false for the panel in every state.
    return QStringLiteral("class %1 panel %2 count %3 title '%4'")
        .arg(d.chosenClass())
        .arg(d.pnlTeach->isVisibleTo(&d) ? "shown" : "hidden")
        .arg(d.cbxRoomCount->isEnabled() ? "on" : "off")
        .arg(d.edTitle->text());
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

class TestNewRoom : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void offeredClasses_data();
    void offeredClasses();
    void classRules_data();
    void classRules();
    void setUpByMemberClass_data();
    void setUpByMemberClass();
    void teachingNeedsAChoiceBeforeOk();
    void keysCloseOnlyWithoutFocusInAControl();
    void captionsAndLimits();

private:
    // Rebuilt for every data row, so that no row works with fakes another row has used.
    std::unique_ptr<FakeServices> fakes;
};

void TestNewRoom::init()
{
    // offeredClasses and captionsAndLimits leave SiteName on another site, so it has to be set
    // again before each row.
    SiteName = "quibbaduk";
    fakes = std::make_unique<FakeServices>(m_state);
    Effects().clear();
}

void TestNewRoom::cleanup()
{
    // Without this the next init would construct its fakes while the old ones still exist, because
    // the assignment destroys the old object only after the new one is made.
    fakes.reset();
}

void TestNewRoom::offeredClasses_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("hall");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<QList<int>>("classes");
    // The three lists differ only at the end: classes 5 and 6 are missing where just five are
    // offered, and class 7 comes in hall 5 of site 1 but not in its hall 1.
    const QList<int> five{0, 1, 2, 3, 4}, seven{0, 1, 2, 3, 4, 5, 6}, eight{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("site 1, hall 1") << 1 << 1 << false << seven;
    QTest::newRow("site 1, hall 5") << 1 << 5 << false << eight;
    QTest::newRow("site 91, hall 5") << 91 << 5 << false << eight;
    for (int site : {4, 5, 11, 15})
        QTest::newRow(qPrintable(QStringLiteral("site %1, hall 5").arg(site)))
            << site << 5 << false << five;
    QTest::newRow("site 16, hall 1") << 16 << 1 << false << seven;
    // For a seated member the list shrinks to MultiView alone, although site 1 with the same hall
    // offers seven classes otherwise.
    for (int site : {1, 2, 3, 6, 10})
        QTest::newRow(qPrintable(QStringLiteral("seated, site %1").arg(site)))
            << site << 1 << true << QList<int>{NewRoomClass::MultiView};
}

void TestNewRoom::offeredClasses()
{
    QFETCH(int, site);
    QFETCH(int, hall);
    QFETCH(bool, seated);
    QFETCH(QList<int>, classes);
    NewRoomContext c = Context(site, hall);
    c.seated = seated;
    TfrmNewRoom dialog(c);
    QList<int> offered;
    // classButton gives null for a class that is not offered, so walking the indices up to Lecture
    // rebuilds the offered list in rising order.
    for (int i = 0; i <= NewRoomClass::Lecture; ++i)
        if (dialog.classButton(i))
            offered << i;
    QCOMPARE(offered, classes);
    const QString list = "|8|Contend|Goodwill|Lesson|Simultaneous|Winnings match|Chatting|멀티 "
                         "관전방|강의방/중계방|";
    // The names follow SiteName and not the site in the context, so it is switched before the
    // model is built. The split list begins with an empty part and the 8, which puts class n at
    // part n + 2: class 0 is part 2, Contend, and class 7 is part 9.
    SiteName = "quibeng";
    NewRoomModel english(c);
    for (int item = 0; item < english.classes().size(); ++item)
        QCOMPARE(english.classNames().at(item), list.split('|').at(english.classes().at(item) + 2));
}

void TestNewRoom::classRules_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("memberClass");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("rated") << 1 << 2 << "" << 0 << "class 0 panel hidden count off title ''"
                           << QStringList();
    QTest::newRow("teaching") << 1 << 2 << "" << 2 << "class 2 panel shown count off title ''"
                              << QStringList();
    QTest::newRow("simultaneous fills the title")
        << 1 << 2 << "" << 3 << "class 3 panel hidden count on title 'SIMUL'" << QStringList();
    // Class 4 stays only for a member whose class text is 1; otherwise the dialog moves the choice
    // to class 1. The same fallback meets teaching on sites 4 and 16 and a lecture room clicked by
    // a free member.
    QTest::newRow("streak without class text 1")
        << 1 << 2 << "" << 4 << "class 1 panel hidden count off title ''" << QStringList();
    QTest::newRow("streak with class text 1")
        << 1 << 2 << "1" << 4 << "class 4 panel hidden count off title ''" << QStringList();
    // A teacher who clicks rated or simultaneous is brought back to teaching with its panel open;
    // the lecture room is the one other class that stays chosen in these rows.
    QTest::newRow("teacher clicks rated")
        << 1 << 5 << "" << 0 << "class 2 panel shown count off title ''" << QStringList();
    QTest::newRow("teacher clicks simultaneous")
        << 1 << 5 << "" << 3 << "class 2 panel shown count off title ''" << QStringList();
    QTest::newRow("teacher may choose a lecture room")
        << 1 << 5 << "" << 7 << "class 7 panel hidden count off title ''" << QStringList();
    QTest::newRow("teaching on site 4")
        << 4 << 2 << "" << 2 << "class 1 panel hidden count off title ''" << QStringList();
    QTest::newRow("teaching on site 16")
        << 16 << 2 << "" << 2 << "class 1 panel hidden count off title ''" << QStringList();
    // The rules for a teacher and for teaching there would move each other's choice without end.
    QTest::newRow("teacher on site 4 clicks rated")
        << 4 << 5 << "" << 0 << "class 2 panel shown count off title ''" << QStringList();
    QTest::newRow("teacher on site 11 clicks teaching")
        << 11 << 5 << "" << 2 << "class 2 panel shown count off title ''" << QStringList();
    QTest::newRow("free member clicks lecture")
        << 1 << 3 << "" << 7 << "class 1 panel hidden count off title ''"
        << QStringList{"box 3/1/0,0/3s:TEXT2_75"};
}

void TestNewRoom::classRules()
{
    QFETCH(int, site);
    QFETCH(int, memberType);
    QFETCH(QString, memberClass);
    QFETCH(int, clicked);
    // Hall 5 is used because class 7 is offered there on site 1; in hall 1 its button would be
    // null.
    TfrmNewRoom dialog(Context(site, 5, memberType, memberClass));
    // From a state the click must undo: simultaneous sets a title and the count.
    if (QRadioButton* simul = dialog.classButton(NewRoomClass::Simultaneous); memberType != 5)
        simul->click();
    // Typing over the title shows that the click writes it: an expected '' means that the text was
    // cleared. In the simultaneous row the button is clicked a second time while already checked,
    // so the title must be refilled by the click itself and not by a change of the checked state.
    dialog.edTitle->setText("typed");
    Effects().clear();
    QRadioButton* button = dialog.classButton(clicked);
    QVERIFY(button);
    button->click();
    QFETCH(QString, shown);
    QFETCH(QStringList, boxes);
    // The texts are those of the site the test runs on.
    QCOMPARE(Shown(dialog), shown.replace("SIMUL", MessageText(1454)));
    // The rows are built before init has set SiteName, so they can hold only placeholders, which
    // become texts here.
    for (QString& box : boxes)
        box.replace("TEXT2_75", MessageText2(75));
    QCOMPARE(Effects(), boxes);
}

void TestNewRoom::setUpByMemberClass_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<bool>("learnEnabled");
    QTest::addColumn<bool>("teachChecked");
    QTest::newRow("member") << 2 << "class 0 panel hidden count off title ''"
                            << QStringList{"100", "300", "500", "1000", "3000", "5000"} << ""
                            << true << false;
    QTest::newRow("free member") << 3 << "class 0 panel hidden count off title ''"
                                 << QStringList{"100", "300", "500", "1000"} << "" << true << false;
    // A teacher finds the dialog already in teaching: teach is checked, learn is disabled and 1000
    // points are chosen, so OK needs nothing more from him.
    QTest::newRow("teacher") << 5 << "class 2 panel shown count off title ''"
                             << QStringList{"1000", "3000", "5000", "10000", "30000", "50000"}
                             << "1000" << false << true;
}

void TestNewRoom::setUpByMemberClass()
{
    QFETCH(int, memberType);
    TfrmNewRoom dialog(Context(1, 1, memberType));
    QTEST(Shown(dialog), "shown");
    QTEST(Items(dialog.cbxBatPoint), "points");
    QTEST(dialog.cbxBatPoint->currentText(), "preselected");
    QTEST(dialog.rdoTeach1->isEnabled(), "learnEnabled");
    QTEST(dialog.rdoTeach2->isChecked(), "teachChecked");
    QCOMPARE(Items(dialog.cbxRoomCount), (QStringList{"2", "3", "4", "5", "6"}));
    // Index 2 stands for 4 boards, since the list starts at 2.
    QCOMPARE(dialog.cbxRoomCount->currentIndex(), 2);
}

void TestNewRoom::teachingNeedsAChoiceBeforeOk()
{
    TfrmNewRoom dialog(Context(1));
    dialog.classButton(NewRoomClass::Teaching)->click();
    dialog.ibtnOK->click();
    // The result of a dialog starts as Rejected, so this shows that OK was ignored, first with
    // neither direction nor points and below with a direction alone. Only both together let it
    // through.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.rdoTeach1->click();
    dialog.ibtnOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.cbxBatPoint->setCurrentIndex(1);
    dialog.ibtnOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const NewRoomChoice c = dialog.choice();
    QCOMPARE(c.classIndex, NewRoomClass::Teaching);
    QVERIFY(c.learn && !c.teach);
    QCOMPARE(c.points, QStringLiteral("300"));
    QCOMPARE(c.count, 4);

    // A rated room has no such condition, so OK accepts it untouched.
    TfrmNewRoom rated(Context(1));
    rated.ibtnOK->click();
    QCOMPARE(rated.result(), int(QDialog::Accepted));
}

void TestNewRoom::keysCloseOnlyWithoutFocusInAControl()
{
    TfrmNewRoom typing(Context(1));
    typing.show();
    // A window gets the keyboard focus only once it is active, and the rule under test depends on
    // where the focus is.
    QVERIFY(QTest::qWaitForWindowActive(&typing));
    Keyboard::Press(typing.edTitle, Qt::Key_Return);
    Keyboard::Press(Qt::Key_Escape);
    QVERIFY(typing.isVisible());

    TfrmNewRoom enter(Context(1));
    enter.classButton(NewRoomClass::Teaching)->click();
    enter.show();
    QVERIFY(QTest::qWaitForWindowActive(&enter));
    // Clearing the focus leaves the key to the dialog itself. With the focus in a control neither
    // Enter nor Escape closes the dialog, as the first part has shown.
    if (QWidget* focus = enter.focusWidget())
        focus->clearFocus();
    // Enter closes at once, without the teaching check of OK.
    QTest::keyClick(&enter, Qt::Key_Return);
    QCOMPARE(enter.result(), int(QDialog::Accepted));

    TfrmNewRoom escape(Context(1));
    escape.show();
    QVERIFY(QTest::qWaitForWindowActive(&escape));
    if (QWidget* focus = escape.focusWidget())
        focus->clearFocus();
    QTest::keyClick(&escape, Qt::Key_Escape);
    QVERIFY(!escape.isVisible());
    QCOMPARE(escape.result(), int(QDialog::Rejected));
}

void TestNewRoom::captionsAndLimits()
{
    // The captions follow SiteName, so it must be set before the dialog is constructed.
    SiteName = "quibeng";
    TfrmNewRoom dialog(Context(4));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Make a room"));
    QCOMPARE(dialog.rdoRoomClass->title(), QStringLiteral(" Room status "));
    QCOMPARE(dialog.ibtnOK->text(), QStringLiteral("Ok"));
    QCOMPARE(dialog.ibtnCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.edTitle->maxLength(), 40);
    QCOMPARE(dialog.edPassword->maxLength(), 8);
    QCOMPARE(dialog.classButton(0)->text(), QStringLiteral("Contend"));
}

QTEST_MAIN(TestNewRoom)
#include "tst_newroom.moc"
