/*
 * Tests the two macro editors, the twelve greeting lines used in a game room and the reserved
 * phrases used in one-to-one talk, together with the function keys that send them. A room test bed
 * supplies the server, the login and the room window. One main window serves the whole run, while
 * the state, the member file and the community windows are renewed for every row. Each test opens
 * an editor from its button, leaves it in some way, and then compares the member file, the frames
 * sent and the macros in memory.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "../core/SentFrames.h"
#include "../core/WhenShown.h"
#include "../game/RoomTestBed.h"
#include "CommunityWindows.h"
#include "IniFile.h"
#include "TfrmHelloMacro.h"
#include "TfrmMacroManager.h"
#include "TfrmSayUser.h"
#include "model/MacroLines.h"
#include "session/ClientState.h"
#include "windows/TfrmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

class TestMacroEditors : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editorLineByRole_data();
    void editorLineByRole();
    void greetingEditorOkSavesSendsAndTheKeySendsIt();
    void greetingEditorLeftWithoutOk_data();
    void greetingEditorLeftWithoutOk();
    void reservedPhrasesGoToTheFileAndTheLobbyKeys_data();
    void reservedPhrasesGoToTheFileAndTheLobbyKeys();

private:
    QString memberFile(const QString& section, const QString& key) const
    {
        IniFile ini(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
        ini.setSaveOnDestroy(false);
        return ini.readString(section, key, "<none>");
    }
    // Lives through all the tests, unlike community, because the function keys belong to it.
    std::unique_ptr<TfrmMain> main;
    RoomTestBed bed{m_state};
    std::unique_ptr<CommunityWindows> community;
};

void TestMacroEditors::initTestCase()
{
    QVERIFY(bed.start(this));
    // The main window brings the function keys with it, as in the program;
    // made after the login, its own session never sees a connection.
    main = std::make_unique<TfrmMain>(m_state);
    // Stopped so that the window does not start a login of its own beside the test bed's.
    main->tmLogIn()->stop();
    main->show();
    bed.dispatcher.Bind(&bed.comm);
}

void TestMacroEditors::init()
{
    bed.reset("quibbaduk");
    m_state.MyInfo.MemberType = 2;
    // The macros are counted from 1. Each gets its own text, so a line in the wrong place shows
    // up.
    for (int n = 1; n <= 12; ++n)
        m_state.MyInfo.GreetingMacros[n] = QString("hello %1").arg(n);
    QFile::remove(MemberSettings::MemberFilePath(m_state.ProgramDir, "kim"));
    community = std::make_unique<CommunityWindows>(m_state, nullptr, nullptr);
    Services::Install(community.get());
}

void TestMacroEditors::cleanup()
{
    // The room window closes while the installed community service still exists.
    bed.close();
    community.reset();
}

void TestMacroEditors::editorLineByRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<bool>("sharpShown");
    QTest::addColumn<bool>("sharpOn");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("line");
    // The line is two digits and the text. Watchers get 00, and a # goes in only when its box is
    // both shown and on; a hidden box counts as off even if ticked.
    QTest::newRow("watcher") << 0 << 2 << false << true << 4 << "00a|b";
    QTest::newRow("watcher, # shown and on") << 0 << 2 << true << true << 4 << "00#a|b";
    QTest::newRow("watcher, # shown and off") << 0 << 2 << true << false << 4 << "00a|b";
    QTest::newRow("player") << 1 << 2 << false << false << 3 << "03a|b";
    // Restricted players keep the number for F1 and F10, but F3 falls back to 00. Ordinary players
    // send the key's own number, as in 03.
    QTest::newRow("restricted player F1") << 1 << 3 << false << false << 1 << "01a|b";
    QTest::newRow("restricted player F3") << 1 << 3 << false << false << 3 << "00a|b";
    QTest::newRow("restricted player F10") << 2 << 3 << false << false << 10 << "10a|b";
    QTest::newRow("no room") << 3 << 2 << false << false << 1 << "<none>";
}

void TestMacroEditors::editorLineByRole()
{
    QFETCH(int, role);
    QFETCH(int, memberType);
    QFETCH(bool, sharpShown);
    QFETCH(bool, sharpOn);
    QFETCH(int, n);
    QFETCH(QString, line);
    const auto sent =
        MacroLines::EditorLine({role, memberType, sharpShown, sharpOn}, n, QStringLiteral("a|b"));
    // The bar stays out of the line, so it cannot shift a field.
    QCOMPARE(sent.value_or("<none>"), QString(line).replace("a|b", "a b"));
}

void TestMacroEditors::greetingEditorOkSavesSendsAndTheKeySendsIt()
{
    TfrmBadukRoom* w = bed.open("black");
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    WhenShown<TfrmHelloMacro>([](TfrmHelloMacro& editorShown) {
        auto* editor = &editorShown;
        auto* five = editor->findChild<QLineEdit*>("edMacro5");
        // Selects the old text so that typing replaces it; otherwise "hello 5" would stay in the
        // line.
        Keyboard::Press(five, Qt::Key_A, Qt::ControlModifier);
        Keyboard::Type("well played");
        editor->findChild<QLineEdit*>("edMacro11")->setText("eleven");
        Keyboard::Press(Qt::Key_Return);
    });
    // Cleared after the room has opened, so that only the editor's own frames are compared.
    bed.server.clearFrames();
    w->findChild<QPushButton*>("bbtnHelloM")->click();
    QStringList expected;
    for (int n = 1; n <= 12; ++n)
        expected << (n == 5 ? "well played" : n == 11 ? "eleven" : QString("hello %1").arg(n));
    // All twelve lines go to the server in one frame behind the member's id, including those that
    // were not edited.
    QTRY_COMPARE(bed.sent(8, 7), QStringList{"|kim|" + expected.join('|') + "|"});
    QCOMPARE(memberFile("USER", "MACRO5"), QString("well played"));
    QCOMPARE(memberFile("USER", "MACRO10"), QString("hello 10"));
    QCOMPARE(memberFile("USER", "MACRO11"), QString("<none>"));

    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The key goes to whichever widget has the focus, as a real key press would. Number 5 and the
    // new text then make "05well played".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QVERIFY(bed.waitSent(10, "|1|30|05well played|"));
    bed.closeWindow();
}

void TestMacroEditors::greetingEditorLeftWithoutOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Escape") << "escape" << QStringList();
    QTest::newRow("Cancel") << "ibtnCancel" << QStringList();
    // The editor's F5 button sends the edited text to the room, but does not count as OK.
    QTest::newRow("its F5 button") << "ibtnF5" << QStringList{"|1|30|05edited|"};
}

void TestMacroEditors::greetingEditorLeftWithoutOk()
{
    QFETCH(QString, how);
    QFETCH(QStringList, lines);
    QVERIFY(bed.open("black"));
    WhenShown<TfrmHelloMacro>([how](TfrmHelloMacro& editorShown) {
        auto* editor = &editorShown;
        auto* five = editor->findChild<QLineEdit*>("edMacro5");
        five->setText("edited");
        if (how == "escape")
            Keyboard::Press(five, Qt::Key_Escape);
        else
            QTest::mouseClick(editor->findChild<QPushButton*>(how), Qt::LeftButton);
    });
    const QStringList sent =
        SentDuring(bed.server, [&] { bed.window->findChild<QPushButton*>("bbtnHelloM")->click(); });
    QStringList chat;
    // Each recorded frame starts with major and minor and carries its body after the first colon.
    // Only the room lines, 5/10, are kept.
    for (const QString& frame : sent)
        if (frame.startsWith("5/10 "))
            chat << frame.section(':', 1);
    QCOMPARE(chat, lines);
    // No way out but OK may store anything: no 7/8 frame goes out, memory keeps "hello 5", and the
    // file gets no entry.
    QVERIFY(sent.filter("7/8 ").isEmpty());
    QCOMPARE(m_state.MyInfo.GreetingMacros[5], QString("hello 5"));
    QCOMPARE(memberFile("USER", "MACRO5"), QString("<none>"));
}

void TestMacroEditors::reservedPhrasesGoToTheFileAndTheLobbyKeys_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("line");
    QTest::newRow("OK") << true << "|lee|1see you|";
    QTest::newRow("Cancel") << false << "|lee|1old 3|";
}

// Keys pressed in the one-to-one window reach the main window's hidden keys.
void TestMacroEditors::reservedPhrasesGoToTheFileAndTheLobbyKeys()
{
    QFETCH(bool, ok);
    QFETCH(QString, line);
    {
        MacroLines::Set old;
        for (int n = 1; n <= 12; ++n)
            old[n] = QString("old %1").arg(n);
        // Stored before the editor opens, so it has phrases to load and Cancel has something to
        // fall back to.
        MacroLines::SaveReservedPhrases(m_state.ProgramDir, "kim", old);
    }
    TfrmSayUser say{m_state};
    CommunityWindows windows(m_state, &say, main.get());
    // Replaces the fixture's service for this test, because the editor has to be opened by an
    // object that knows both say and the main window.
    Services::Install(&windows);
    say.show();
    say.edSayUserID()->setEditText("lee");
    WhenShown<TfrmMacroManager>([ok](TfrmMacroManager& editorShown) {
        auto* editor = &editorShown;
        QCOMPARE(editor->findChild<QLineEdit*>("edTitle3")->text(), QString("  F3"));
        auto* three = editor->findChild<QLineEdit*>("edMacro3");
        QCOMPARE(three->text(), QString("old 3"));
        three->setText("see you");
        Keyboard::Press(three, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::mouseClick(say.btnChSet(), Qt::LeftButton);
    QCOMPARE(memberFile("MACRO", "Data3"), QString(ok ? "see you" : "old 3"));
    // Phrase 12 was not touched and must survive whether the editor is accepted or cancelled.
    QCOMPARE(memberFile("MACRO", "Data12"), QString("old 12"));

    say.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&say));
    bed.server.clearFrames();
    // After OK the key sends the new phrase at once; after Cancel it sends the stored one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QTRY_COMPARE(bed.sent(13, 1), QStringList{line});
    // Six characters, "|lee|1", are cut from the front and the closing bar from the end, which
    // leaves "see you" as the line shown under kim's name.
    QVERIFY(say.RmmData()->toPlainText().endsWith("[kim] " + line.mid(6).chopped(1)));
    say.hide();
    // The service installed above is a local about to be destroyed, so the fixture's own is put
    // back first.
    Services::Install(community.get());
}

QTEST_MAIN(TestMacroEditors)
#include "tst_macroeditors.moc"
