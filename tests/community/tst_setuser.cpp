/*
 * Checks the settings dialog opened from the main menu: which options are sent, what is kept in
 * MyInfo, and how the avatar and greeting editors opened from it behave. Each test fills MyInfo,
 * runs the command through runSettings() and works the dialog from a callback, which must also
 * close it. The frames the test server received are returned and compared, and then MyInfo and the
 * effects log. One connection serves all tests, while init() renews the state, the fakes and the
 * log for each.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "../core/WhenShown.h"
#include "CommunityWindows.h"
#include "Sites.h"
#include "TfrmHelloMacro.h"
#include "TfrmSelectAbata.h"
#include "TfrmSetUser.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/AvatarCodes.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/AvatarPictures.h"
#include "windows/MainMenuCommands.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

void Tick(QCheckBox* box)
{
    // Clicks near the left edge, at half height, where the tick box is drawn. The default is the
    // centre of the widget, which can miss the box and its text when the widget is wide.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void Click(QLabel* picture)
{
    QTest::mouseClick(picture, Qt::LeftButton);
}

// Compares the pixels as images, since pixmaps have no comparison of their own. The expected
// picture is made at the size of the one shown, so scaling causes no difference.
bool SamePicture(const QLabel* label, int code)
{
    return label->pixmap().toImage() ==
           AvatarPictures::Picture(code, label->pixmap().size()).toImage();
}

} // namespace

class TestSetUser : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void optionBits_data();
    void optionBits();
    void cancelChangesNothing();
    void avatarPicture_data();
    void avatarPicture();
    void avatarChoiceOnTheOperatorEditions_data();
    void avatarChoiceOnTheOperatorEditions();
    void greetingsTakeEffectAtOnce_data();
    void greetingsTakeEffectAtOnce();

private:
    // The settings command with the dialog; act runs on it once it shows.
    QStringList runSettings(const std::function<void(TfrmSetUser*)>& act)
    {
        // Set up before the command runs, because the dialog opens and is answered inside
        // pmnuSetClick(). An act that left the dialog open would keep the command from returning.
        WhenShown<TfrmSetUser>([act](TfrmSetUser& dialog) { act(&dialog); });
        MainMenuCommands commands(m_state);
        commands.SetEnabled(true);
        return SentDuring(m_server, [&] { commands.pmnuSetClick(); });
    }
    TestServer m_server;
    TComm m_comm;
    QTemporaryDir m_dir;
    std::unique_ptr<FakeServices> m_fakes;
    CommunityWindows m_windows{m_state, nullptr, nullptr};
};

void TestSetUser::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    // Sends what the program writes over this connection, so the test server can record it.
    MainFrameWriter().attach(&m_comm);
}

void TestSetUser::cleanupTestCase()
{
    // Detached before the connection is closed, so the shared writer does not keep a pointer to
    // m_comm, which goes with this object.
    MainFrameWriter().attach(nullptr);
    m_comm.Disconnect();
}

void TestSetUser::init()
{
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    SiteName = "quibbaduk";
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.AvatarText = "153";
    m_fakes = std::make_unique<FakeServices>(m_state);
    Services::Install(&m_windows);
    // Cleared last, so that nothing logged while setting up counts for the test.
    Effects().clear();
}

void TestSetUser::cleanup()
{
    m_fakes.reset();
}

void TestSetUser::optionBits_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("sent");
    // The options are added up as bits: invitations and memo notice together give 5, which is 4 +
    // 1, and one-to-one chat gives 2. The last row expects 0, so the two remaining boxes must not
    // reach the server this way.
    QTest::newRow("invitations and memo notice") << QStringList{"cbxInvite", "cbxMemo"} << "|5|";
    QTest::newRow("one-to-one chat") << QStringList{"cbxSay"} << "|2|";
    QTest::newRow("wanted and voice carry no bit") << QStringList{"cbxWanted", "cbxVoice"} << "|0|";
}

void TestSetUser::optionBits()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, sent);
    m_state.MyInfo.WaitMemo = "old memo";
    const QStringList frames = runSettings([boxes](TfrmSetUser* dialog) {
        // Nothing is accepted yet in the fresh state, so the "no" picture shows first. The
        // pictures must follow cbxWanted as it is ticked, before the dialog is confirmed.
        QVERIFY(dialog->findChild<QLabel*>("imgNo")->isVisible());
        for (const QString& name : boxes)
            Tick(dialog->findChild<QCheckBox*>(name));
        QCOMPARE(dialog->findChild<QLabel*>("imgYes")->isVisible(), boxes.contains("cbxWanted"));
        QCOMPARE(dialog->findChild<QLabel*>("imgNo")->isVisible(), !boxes.contains("cbxWanted"));
        auto* memo = dialog->findChild<QLineEdit*>("edWaitMemo");
        // Selects the old text, so that typing replaces it; otherwise "new memo" would be added to
        // "old memo".
        Keyboard::Press(memo, Qt::Key_A, Qt::ControlModifier);
        Keyboard::Type("new memo");
        Keyboard::Press(Qt::Key_Return);
    });
    // Exactly one frame is expected. It holds the option bits and not the memo, and no avatar
    // frame follows, as the avatar was not changed.
    QCOMPARE(frames, QStringList{"1/17 0:" + sent});
    QCOMPARE(m_state.MyInfo.WaitMemo, QString("new memo"));
    QCOMPARE(m_state.MyInfo.AcceptGames, boxes.contains("cbxWanted"));
    QCOMPARE(m_state.MyInfo.AcceptVoice, boxes.contains("cbxVoice"));
    QCOMPARE(m_state.MyInfo.AvatarText2, QString("153"));
    QVERIFY(Effects().contains(
        QStringLiteral("lobby.ShowAvailability %1").arg(boxes.contains("cbxWanted"))));
}

void TestSetUser::cancelChangesNothing()
{
    m_state.MyInfo.WaitMemo = "old memo";
    // Starts as true, so the click on cbxSay clears it while the other two are set. Cancel must
    // drop changes in both directions.
    m_state.MyInfo.AcceptSay = true;
    const QStringList frames = runSettings([](TfrmSetUser* dialog) {
        for (const char* name : {"cbxInvite", "cbxSay", "cbxWanted"})
            Tick(dialog->findChild<QCheckBox*>(name));
        auto* memo = dialog->findChild<QLineEdit*>("edWaitMemo");
        Keyboard::Type(memo, " changed");
        Keyboard::Press(memo, Qt::Key_Escape);
    });
    QVERIFY(frames.isEmpty());
    QCOMPARE(m_state.MyInfo.WaitMemo, QString("old memo"));
    QVERIFY(m_state.MyInfo.AcceptSay);
    QVERIFY(!m_state.MyInfo.AcceptInvite);
    QVERIFY(!m_state.MyInfo.AcceptGames);
    QVERIFY(Effects().filter("ShowAvailability").isEmpty());
}

void TestSetUser::avatarPicture_data()
{
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("picture");
    QTest::newRow("153") << "153" << 153 << "samf3";
    QTest::newRow("305") << "305" << 305 << "quiba5";
    // A number without a picture is kept as the code and leaves the image empty. A text that is no
    // number is replaced by 101, which has a picture.
    QTest::newRow("320 names none") << "320" << 320 << "";
    QTest::newRow("not a number starts at 101") << "abc" << 101 << "sama1";
}

void TestSetUser::avatarPicture()
{
    QFETCH(QString, avatar);
    QFETCH(int, code);
    QFETCH(QString, picture);
    m_state.MyInfo.AvatarText = avatar;
    QCOMPARE(AvatarCodes::PictureName(code), picture);
    runSettings([&](TfrmSetUser* dialog) {
        QCOMPARE(dialog->AvatarCode, code);
        auto* image = dialog->findChild<QLabel*>("imgAbata");
        // An empty picture name must leave the label without a pixmap, so the pixel comparison
        // below is made only when a name exists.
        QCOMPARE(image->pixmap().isNull(), picture.isEmpty());
        if (!picture.isEmpty())
            QVERIFY(SamePicture(image, code));
        // Closes the dialog without saving, since only what it shows matters here.
        dialog->reject();
    });
}

void TestSetUser::avatarChoiceOnTheOperatorEditions_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("choice");
    QTest::newRow("edition 92") << "admina" << true;
    QTest::newRow("edition 1") << "quibbaduk" << false;
}

void TestSetUser::avatarChoiceOnTheOperatorEditions()
{
    QFETCH(QString, site);
    QFETCH(bool, choice);
    SiteName = site;
    bool chosen = false;
    // The callback is set up only where the choice dialog is expected; the guard below covers the
    // other case.
    if (choice) {
        WhenShown<TfrmSelectAbata>([&](TfrmSelectAbata& dialogShown) {
            auto* dialog = &dialogShown;
            chosen = true;
            QVERIFY(SamePicture(dialog->findChild<QLabel*>("imgCurrent"), 153));
            // Character 23 and expression 3 make the code 23 * 10 + 3 = 233. The picture must
            // change from 153 at once, and the chosen expression's label turns red while another
            // stays black.
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnChar23"), Qt::LeftButton);
            Click(dialog->findChild<QLabel*>("imgExpr3"));
            QCOMPARE(dialog->ChosenCode, 233);
            QCOMPARE(AvatarCodes::PictureName(233), QString("wangd3"));
            QVERIFY(SamePicture(dialog->findChild<QLabel*>("imgCurrent"), 233));
            QCOMPARE(dialog->findChild<QLabel*>("lbExpr3")->palette().color(QPalette::WindowText),
                     QColor(Qt::red));
            QCOMPARE(dialog->findChild<QLabel*>("lbExpr1")->palette().color(QPalette::WindowText),
                     QColor(Qt::black));
            Keyboard::Press(dialog, Qt::Key_Return);
        });
    }
    // A choice dialog that opens where it should not is answered, and counted;
    // the guard ends with this test.
    QTimer guard;
    // Fires once, 500 ms after its start, inside the event loop of whichever dialog is open.
    // Without it, an unexpected choice dialog would wait for an answer and hold up the test.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&chosen] {
        if (auto* dialog = qobject_cast<TfrmSelectAbata*>(QApplication::activeModalWidget())) {
            chosen = true;
            dialog->reject();
        }
    });
    if (!choice)
        guard.start(500);
    const QStringList frames = runSettings([](TfrmSetUser* dialog) {
        // The choice dialog, where it opens, is finished during this click, so the Return that
        // follows goes to the settings dialog.
        Click(dialog->findChild<QLabel*>("imgAbata"));
        Keyboard::Press(dialog, Qt::Key_Return);
    });
    QCOMPARE(chosen, choice);
    // The options go first, then the avatar with the user id. Without a choice the second frame is
    // missing and the code stays 153.
    if (choice)
        QCOMPARE(frames, (QStringList{"1/17 0:|0|", "7/5 0:|kim|233|"}));
    else
        QCOMPARE(frames, QStringList{"1/17 0:|0|"});
    QCOMPARE(m_state.MyInfo.AvatarText, QString(choice ? "233" : "153"));
}

void TestSetUser::greetingsTakeEffectAtOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("kept");
    QTest::newRow("OK") << "ibtnOK"
                        << "hi there";
    QTest::newRow("a line button sends nothing") << "ibtnF2"
                                                 << "hello 2";
}

// The settings dialog is cancelled afterwards; the greetings stay as the editor left them.
void TestSetUser::greetingsTakeEffectAtOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, kept);
    // The greetings are numbered from 1 to 12, so index 0 is left alone.
    for (int n = 1; n <= 12; ++n)
        m_state.MyInfo.GreetingMacros[n] = QString("hello %1").arg(n);
    // The editor's callback must be in place before the settings dialog runs, because the click on
    // ibtnHello opens the editor from there.
    WhenShown<TfrmHelloMacro>([button](TfrmHelloMacro& editorShown) {
        auto* editor = &editorShown;
        editor->findChild<QLineEdit*>("edMacro2")->setText("hi there");
        QTest::mouseClick(editor->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    const QStringList frames = runSettings([](TfrmSetUser* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("ibtnHello"), Qt::LeftButton);
        // Cancels the settings after the editor has closed, which must not bring the old greeting
        // back.
        Keyboard::Press(dialog, Qt::Key_Escape);
    });
    QCOMPARE(m_state.MyInfo.GreetingMacros[2], kept);
    // OK sends all twelve greetings after the user id, not just the changed second one. The line
    // button discards the typed text, so "hello 2" stays and no frame is sent.
    if (button == "ibtnOK")
        QCOMPARE(frames,
                 QStringList{"7/8 0:|kim|hello 1|hi there|hello 3|hello 4|hello 5|"
                             "hello 6|hello 7|hello 8|hello 9|hello 10|hello 11|hello 12|"});
    else
        QVERIFY(frames.isEmpty());
}

// The tests use widgets, so this main function has to create the application object first. The
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSetUser)
#include "tst_setuser.moc"
