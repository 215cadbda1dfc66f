/*
 * Drives the room window through its buttons, context menus and dialogs, and checks what each
 * action sends, shows or writes. A test opens a room through the shared bed, clears the recorded
 * frames, triggers a control, then compares the frame bodies picked by number and the entries of
 * Effects(), where calls to the faked services and message texts are collected. Faked answers and
 * WhenShown handlers must be in place before the click that needs them. A room keeps the edition
 * it was opened under, so the site name has to be set before opening. The init and cleanup slots
 * give each data row a fresh bed, a member of type 2 and a closed window at the end.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "ObserverRows.h"
#include "RoomTestBed.h"
#include "TPlomarc.h"
#include "TfrmDecideBaduk.h"
#include "TfrmSetBaduk.h"
#include "model/GameClock.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "system/DataFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

class TestGameRoomMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reloadActsOncePerClockTick_data();
    void reloadActsOncePerClockTick();
    void judgmentDialogNeedsAChoice_data();
    void judgmentDialogNeedsAChoice();
    void judgmentIsSentAndWrittenToTheDataFolder_data();
    void judgmentIsSentAndWrittenToTheDataFolder();
    void operatorCallCarriesThisRoomAndNoBars_data();
    void operatorCallCarriesThisRoomAndNoBars();
    void invitationAsksForTheListAndSendsWithoutBars();
    void greetingEditorSavesSendsAndReloads();
    void preferencesFollowTheRoomSilentChoice_data();
    void preferencesFollowTheRoomSilentChoice();
    void preferencesSaveTheRecordUnderAPlainName_data();
    void preferencesSaveTheRecordUnderAPlainName();
    void printingIsRefusedForMatchRecords();
    void observerItemsByEdition_data();
    void observerItemsByEdition();
    void observerItemsAct();
    void messengerMenu();
    void playerNamesAskForTheRecord();
    void voicePickerAndTryOutBoardGetTheRoom();
    void hideAndShowKeepTheWidth();

private:
    // Searches the open window by object name, so it can be used only once the bed has a window.
    // An unknown name gives a null pointer, which the click() of the callers would dereference.
    QPushButton* button(const char* name) const
    {
        return bed.window->findChild<QPushButton*>(name);
    }
    // Goes through the menu first, because the actions are children of their menu and are looked
    // up within that one only. A wrong menu name fails already at the second findChild.
    QAction* action(const char* menu, const char* name) const
    {
        return bed.window->findChild<QMenu*>(menu)->findChild<QAction*>(name);
    }
    void selectObserver(const QString& name);
    // Declared before the bed, which takes a reference to it in its initializer; members are built
    // in this order and destroyed in the reverse one.
    TestClientState m_state;
    RoomTestBed bed{m_state};
};

void TestGameRoomMenus::initTestCase()
{
    QVERIFY(bed.start(this));
}

void TestGameRoomMenus::init()
{
    bed.reset("quibbaduk");
    m_state.MyInfo.MemberType = 2;
}

void TestGameRoomMenus::cleanup()
{
    bed.close();
}

// Makes the named member the current row, which the observer menu items then act on. The QVERIFY
// leaves only this helper when the name isn't listed: the failure is recorded, but the calling
// test runs on.
void TestGameRoomMenus::selectObserver(const QString& name)
{
    auto* list = bed.window->findChild<ObserverListView*>("lvObserver");
    const int row = ShownRow(list, name);
    QVERIFY(row >= 0);
    ChooseRow(list, row);
}

// Room 30 holds an even game and room 31 one with two handicap stones; the two differ in what must
// remain on the board right after a reload.
void TestGameRoomMenus::reloadActsOncePerClockTick_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("handicap");
    QTest::newRow("even game") << 30 << 0;
    QTest::newRow("two stones") << 31 << 2;
}

// A reload empties the record at once, asks for the moves with frame 21 and fills up again from
// the reply. A second request is held back until the clock has reported a passed second.
void TestGameRoomMenus::reloadActsOncePerClockTick()
{
    QFETCH(int, room);
    QFETCH(int, handicap);
    TfrmBadukRoom* w = bed.open("black", room);
    QVERIFY(w);
    QCOMPARE(w->Record().Info.RoomState, 1);
    const int moves = w->Record().Moves.Count;
    // There must be more moves than handicap stones, otherwise the emptied record couldn't be told
    // from the full one.
    QVERIFY(moves > handicap);
    // A record that claims more handicap stones than it holds places only those it holds.
    const_cast<RoomRecord&>(w->Record()).Info.Handicap = handicap == 0 ? 0 : 600;
    bed.server.clearFrames();

    button("fbtnNew")->click();
    // Read straight after the click, before the reply is waited for. With no handicap the count
    // drops to 0; with 600 claimed, the limit is the number of moves held, so the count stays at
    // that number.
    QCOMPARE(w->Record().Moves.Count, handicap == 0 ? 0 : moves);
    QVERIFY(w->Record().Reloaded);
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(21).size() == 1; }));
    QVERIFY(QTest::qWaitFor([&] { return w->Record().Moves.Count == moves; }));
    const QList<RecordedFrame> asked = bed.sentFrames(21);
    QCOMPARE(asked.size(), 1);
    // The request carries this window's handle as its route, which is how the reply finds the
    // window that asked.
    QCOMPARE(asked.first().url.Route, Windows().HandleOf(w));
    QCOMPARE(Codec::Decode(asked.first().url.Body), QString("|1|%1|").arg(room));

    // Still within the same clock second: the click must send nothing, and the 50 ms give a
    // wrongly sent frame time to show up.
    button("fbtnNew")->click();
    QTest::qWait(50);
    QCOMPARE(bed.sent(21).size(), 1);
    // Emitted by hand so that the test needn't wait for a real second; the next click is then
    // allowed to send again.
    emit w->Clock().secondPassed(1);
    button("fbtnNew")->click();
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(21).size() == 2; }));
}

void TestGameRoomMenus::judgmentDialogNeedsAChoice_data()
{
    // An empty choice means that no radio button is clicked before OK.
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing chosen") << "" << false;
    QTest::newRow("black") << "rbtnBlack" << true;
    QTest::newRow("white") << "rbtnWhite" << true;
    QTest::newRow("tie") << "rbtnTie" << true;
}

// The dialog is opened with show() rather than run modally, so the test can click and check it in
// a straight line. OK without a verdict must leave it open and must not emit accepted.
void TestGameRoomMenus::judgmentDialogNeedsAChoice()
{
    QFETCH(QString, choice);
    QFETCH(bool, closes);
    TfrmDecideBaduk dialog;
    dialog.show();
    // Sending memos is switched on from the start; the next test sets the check box both ways.
    QVERIFY(dialog.SendMemos());
    if (!choice.isEmpty())
        dialog.findChild<QRadioButton*>(choice)->click();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QPushButton*>("ibtnOK")->click();
    QCOMPARE(accepted.count(), closes ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !closes);
}

void TestGameRoomMenus::judgmentIsSentAndWrittenToTheDataFolder_data()
{
    QTest::addColumn<QString>("choice");
    // The verdict is the number expected in the frame: 1 for black, 2 for white, 3 for a tie.
    QTest::addColumn<int>("verdict");
    QTest::addColumn<bool>("memos");
    QTest::addColumn<bool>("fileWritable");
    QTest::newRow("black, memos") << "rbtnBlack" << 1 << true << true;
    QTest::newRow("white, no memos") << "rbtnWhite" << 2 << false << true;
    QTest::newRow("tie, file can't be written") << "rbtnTie" << 3 << true << false;
}

// Under the admin site the help button opens the judgment dialog, while the operator call test
// uses the same button under the site set by init. The verdict must go out even when the text file
// can't be written.
void TestGameRoomMenus::judgmentIsSentAndWrittenToTheDataFolder()
{
    QFETCH(QString, choice);
    QFETCH(int, verdict);
    QFETCH(bool, memos);
    QFETCH(bool, fileWritable);
    bed.reset("admin");
    const QString file = DataFolder::FilePath(m_state.ProgramDir, "judgment.txt");
    // Checked before the two removals below, as removeRecursively would otherwise delete a folder
    // outside the temporary one.
    QVERIFY(file.startsWith(bed.dir.path()));
    QFile::remove(file);
    // An earlier row may have left a directory under this name, which QFile::remove doesn't take
    // away.
    QDir(file).removeRecursively();
    if (!fileWritable)
        QVERIFY(QDir().mkpath(file));
    TfrmBadukRoom* w = bed.open();
    QVERIFY(w);
    // The white player has left: his name is drawn as absent.
    const_cast<RoomRecord&>(w->Record()).Info.White.Present = 0;
    bed.server.clearFrames();
    // Registered before the click, because the handler has to find the dialog while it is open.
    WhenShown<TfrmDecideBaduk>([&](TfrmDecideBaduk& d) {
        d.findChild<QRadioButton*>(choice)->click();
        d.findChild<QCheckBox*>("chkDSend")->setChecked(memos);
        d.findChild<QPushButton*>("ibtnOK")->click();
    });
    button("fBtnHelp")->click();
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(56).size() == 1; }));
    // Choosing white in room 30, for example, gives "|1|30|2|".
    QCOMPARE(bed.sent(56).first(), QString("|1|30|%1|").arg(verdict));
    // The memo goes out as a separate frame, so it gets a moment to arrive; in the row without
    // memos the same wait would let an unwanted one appear.
    QTest::qWait(50);
    const QString white = w->findChild<QLabel*>("lbWhiteID")->text();
    // With memos on, exactly one is expected, beginning with the white name as the label draws it,
    // although he is marked as absent.
    const QList<QString> memoBodies = bed.sent(5, 1);
    QCOMPARE(memoBodies.size(), memos ? 1 : 0);
    if (memos)
        QVERIFY2(memoBodies.first().startsWith("|" + white + "|"), qPrintable(memoBodies.first()));
    // The file must not land in the working directory of the process. The second half covers a run
    // whose working directory is the temporary folder itself.
    QVERIFY(!QFile::exists(QDir::current().filePath("judgment.txt")) ||
            QDir::current().absolutePath() == bed.dir.path());
    if (fileWritable) {
        QFile f(file);
        // Opened without the Text flag, so that the line end is compared as the bytes in the file
        // and isn't translated on platforms that do so.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString line = Codec::Decode(f.readAll());
        QVERIFY2(line.contains(white) && line.endsWith("\r\n"), qPrintable(line));
        QVERIFY(Effects().filter("judgment.txt").isEmpty());
    } else {
        // A directory stands where the file should be, so opening it for writing fails; that is
        // reported exactly once, with the file name in the entry.
        QVERIFY2(Effects().filter("judgment.txt").size() == 1, qPrintable(Effects().join('\n')));
    }
}

void TestGameRoomMenus::operatorCallCarriesThisRoomAndNoBars_data()
{
    QTest::addColumn<QString>("seat");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("body");
    // Choice 0 ends the body with 1 and choice 1 ends it with 0. An empty body marks the row in
    // which nothing may be sent.
    QTest::newRow("judgment request") << "black" << 0 << QString("|1|30|pw30|kr\r\nslow player|1|");
    QTest::newRow("talk") << "white" << 1 << QString("|1|30|pw30|kr\r\nslow player|0|");
    QTest::newRow("observer") << "" << 0 << QString();
}

// A player's call carries the room number, the room's password and his text. Bars separate the
// fields of a body, so the one he typed has to become a space or it would shift the fields behind
// it.
void TestGameRoomMenus::operatorCallCarriesThisRoomAndNoBars()
{
    QFETCH(QString, seat);
    QFETCH(int, choice);
    QFETCH(QString, body);
    TfrmBadukRoom* w = bed.open(seat);
    QVERIFY(w);
    // The third field of the body is taken from this entry, found by the same pair, 1 and 30, that
    // starts the body.
    m_state.RoomInfo.Password[m_state.RoomInfo.FindEntry(1, 30)] = "pw30";
    bed.fakes->community.roomAdminCall = AdminCallChoice{choice, "slow|player"};
    bed.server.clearFrames();
    button("fBtnHelp")->click();
    QTest::qWait(50);
    // An observer gets message 100 and isn't even asked for a text, so the faked answer stays
    // unused.
    if (body.isEmpty()) {
        QVERIFY(bed.sent(15, 1).isEmpty());
        QCOMPARE(Effects().filter(MessageText2(100)).size(), 1);
        QVERIFY(Effects().filter("AskRoomAdminCall").isEmpty());
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(15, 1).size() == 1; }));
    QCOMPARE(bed.sent(15, 1).first(), body);
}

// Opening the invitation dialog also asks for a member list on the dialog's behalf. Its answer
// then becomes frame 18, with the typed bar turned into a space as in the operator call.
void TestGameRoomMenus::invitationAsksForTheListAndSendsWithoutBars()
{
    TfrmBadukRoom* w = bed.open("black");
    QVERIFY(w);
    m_state.RoomInfo.Password[m_state.RoomInfo.FindEntry(1, 30)] = "pw30";
    // Stands in for the real dialog: its handle can receive frames and it notes them among the
    // effects.
    RecordingWindow dialog("invite");
    bed.fakes->review.inviteTeachHandle = dialog.handle;
    bed.fakes->review.inviteTeach = InvitationChoice{"lee", "come|in"};
    bed.server.clearFrames();
    button("ibtnInvite")->click();
    const TCurRoomInfo& info = w->Record().Info;
    // White's id comes before Black's here, whichever seat the own player has.
    QCOMPARE(Effects().filter("review.RunInviteTeach").value(0),
             QString("review.RunInviteTeach %1,%2,0,1,2").arg(info.White.Id, info.Black.Id));
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(18, 1).size() == 1; }));
    QCOMPARE(bed.sent(18, 1).first(), QString("|1|30|pw30|lee|come in|002000|"));
    const QList<RecordedFrame> asked = bed.sentFrames(24);
    QCOMPARE(asked.size(), 1);
    // Routed to the dialog and not to the room window; with the room's handle the list would come
    // back to the wrong receiver.
    QCOMPARE(asked.first().url.Route, dialog.handle);
    QCOMPARE(Codec::Decode(asked.first().url.Body), QString("|1|50|"));
    // The list comes back to the dialog that asked.
    QVERIFY(QTest::qWaitFor([&] { return !Effects().filter("invite<-24/").isEmpty(); }));

    // Cancel sends nothing.
    bed.fakes->review.inviteTeach.reset();
    bed.server.clearFrames();
    button("ibtnInvite")->click();
    // That nothing is sent can't be waited for as a condition, so the test lets a short time pass
    // and then looks.
    QTest::qWait(50);
    QVERIFY(bed.sent(18, 1).isEmpty());
}

// The first click leaves the greetings unchanged and must send nothing. The second one changes
// them, which has to reach both the server and the buttons of the open room.
void TestGameRoomMenus::greetingEditorSavesSendsAndReloads()
{
    TfrmBadukRoom* w = bed.open("white");
    QVERIFY(w);
    bed.server.clearFrames();
    button("bbtnHelloM")->click();
    QTest::qWait(30);
    QVERIFY(bed.sent(8, 7).isEmpty());

    // Plays the part of the user: it runs while the editor is open and writes the slots 1 to 12,
    // the numbering the frame and the buttons follow.
    bed.fakes->community.greetingEditor = [this] {
        for (int n = 1; n <= 12; ++n)
            m_state.MyInfo.GreetingMacros[n] = QString("hello %1").arg(n);
    };
    button("bbtnHelloM")->click();
    // Takes the last entry, as the click before it may have left one too.
    QCOMPARE(Effects().filter("RunGreetingEditor").last(),
             QString("community.RunGreetingEditor 1,2,30,2,0,1"));
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(8, 7).size() == 1; }));
    QVERIFY(bed.sent(8, 7).first().startsWith("|kim|hello 1|hello 2|"));
    QVERIFY(bed.sent(8, 7).first().endsWith("|hello 12|"));
    // Button 3 shows greeting 3 without the room being opened again.
    QCOMPARE(w->findChild<QPushButton*>("fbtnCh3")->toolTip(), QString("hello 3"));
}

void TestGameRoomMenus::preferencesFollowTheRoomSilentChoice_data()
{
    QTest::addColumn<QString>("seat");
    QTest::addColumn<bool>("silentBefore");
    QTest::addColumn<QString>("restriction");
    // The frame's value is the reverse of the setting: turning silence on sends 0 and turning it
    // off sends 1. An observer changes only his own setting, so his row expects no frame.
    QTest::newRow("player silences") << "black" << false << "|1|30|0|0|";
    QTest::newRow("player allows") << "black" << true << "|1|30|1|0|";
    QTest::newRow("observer") << "" << false << "";
}

// The dialog is confirmed with Return and later left with Escape; only the first may change the
// setting.
void TestGameRoomMenus::preferencesFollowTheRoomSilentChoice()
{
    QFETCH(QString, seat);
    QFETCH(bool, silentBefore);
    QFETCH(QString, restriction);
    TfrmBadukRoom* w = bed.open(seat);
    QVERIFY(w);
    m_state.MyInfo.SilentRoom = silentBefore;
    // Switched on so that a checked cbx11 proves that the dialog was filled from the state.
    m_state.MyInfo.StoneSound = true;
    bed.server.clearFrames();
    // Kept outside the handler, because a QVERIFY inside the lambda would leave only the lambda,
    // and the dialog may be gone after the click.
    bool stoneShown = false;
    WhenShown<TfrmSetBaduk>([&](TfrmSetBaduk& d) {
        stoneShown = d.findChild<QCheckBox*>("cbx11")->isChecked();
        d.findChild<QCheckBox*>("cbx31")->setChecked(!silentBefore);
        Keyboard::Press(&d, Qt::Key_Return);
    });
    button("fbtnSet")->click();
    QVERIFY(stoneShown);
    QCOMPARE(m_state.MyInfo.SilentRoom, !silentBefore);
    QTest::qWait(50);
    // Compares the whole list, so a repeated frame would fail as well as a wrong one.
    QCOMPARE(bed.sent(58), restriction.isEmpty() ? QList<QString>() : QList<QString>{restriction});

    // Escape keeps everything as it was.
    WhenShown<TfrmSetBaduk>([](TfrmSetBaduk& d) {
        d.findChild<QCheckBox*>("cbx31")->toggle();
        Keyboard::Press(&d, Qt::Key_Escape);
    });
    button("fbtnSet")->click();
    // The box was toggled before Escape, so an unchanged value shows that the toggle was thrown
    // away.
    QCOMPARE(m_state.MyInfo.SilentRoom, !silentBefore);
}

void TestGameRoomMenus::preferencesSaveTheRecordUnderAPlainName_data()
{
    QTest::addColumn<bool>("noRecord");
    QTest::newRow("kept record") << false;
    QTest::newRow("match record") << true;
}

// Saves from within the preferences dialog. The dialog is rejected afterwards, which shows that
// saving doesn't depend on confirming the other settings.
void TestGameRoomMenus::preferencesSaveTheRecordUnderAPlainName()
{
    QFETCH(bool, noRecord);
    TfrmBadukRoom* w = bed.open();
    QVERIFY(w);
    m_state.NoRecordFlag = noRecord;
    const QString path = bed.dir.filePath("saved.sgf");
    // A file left by the earlier row would make the checks on its existence meaningless.
    QFile::remove(path);
    ScriptedFiles& files = bed.fakes->files;
    // The answer the faked file dialog gives when it is asked for a name.
    files.answers = {path};
    WhenShown<TfrmSetBaduk>([](TfrmSetBaduk& d) {
        d.findChild<QPushButton*>("ibtnSave")->click();
        d.reject();
    });
    button("fbtnSet")->click();
    // A match record is refused with message 247 before a file name is asked for, so nothing may
    // be written.
    if (noRecord) {
        QVERIFY(files.asked.isEmpty());
        QCOMPARE(Effects().filter(MessageText2(247)).size(), 1);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(files.asked.size(), 1);
    QVERIFY(files.asked[0].save);
    const QString folder = files.asked[0].folder;
    const QString proposed = files.asked[0].proposedName;
    QVERIFY(folder.startsWith(bed.dir.path()));
    // A separator in the proposed name would be read as a folder, so the name has to be free of
    // both kinds; the folder is passed on its own.
    QVERIFY2(!proposed.contains('/') && !proposed.contains('\\'), qPrintable(proposed));
    QVERIFY(proposed.startsWith(w->findChild<QLabel*>("lbWhiteID")->text() + "_"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = Codec::Decode(f.readAll());
    QVERIFY2(text.startsWith("(;") && text.endsWith(";)\r\n"), qPrintable(text));
    // The prepared game holds 15 black moves, and each one has to be in the saved text.
    QCOMPARE(text.count(";B["), 15);
}

void TestGameRoomMenus::printingIsRefusedForMatchRecords()
{
    TfrmBadukRoom* w = bed.open();
    QVERIFY(w);
    m_state.NoRecordFlag = true;
    button("fbtnPrint")->click();
    QCOMPARE(Effects().filter(MessageText2(248)).size(), 1);
    // The refusal comes before a print dialog is made, so the window may own no dialog.
    QVERIFY(!w->findChild<QDialog*>());
}

// N15 and pmnuVoice share their value in each row, while N24 is shown just for quibbaduk and
// admin.
void TestGameRoomMenus::observerItemsByEdition_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("badUsers");
    QTest::addColumn<bool>("points");
    QTest::addColumn<bool>("voice");
    QTest::newRow("1") << "quibbaduk" << true << true << true;
    QTest::newRow("4") << "quibeng" << false << false << false;
    QTest::newRow("5") << "grosteval" << true << false << true;
    QTest::newRow("11") << "quibjapan" << false << false << false;
    QTest::newRow("15") << "quibcha" << true << false << true;
    QTest::newRow("16") << "quibaieng" << true << false << true;
    QTest::newRow("91") << "admin" << true << true << true;
}

void TestGameRoomMenus::observerItemsByEdition()
{
    QFETCH(QString, site);
    QFETCH(bool, badUsers);
    QFETCH(bool, points);
    QFETCH(bool, voice);
    // Has to come before the room is opened, as the menus are set up for the site in force at that
    // moment.
    bed.reset(site);
    QVERIFY(bed.open());
    // These five are shown whatever the site is. An action's isVisible reads its own flag, so the
    // menu needn't be popped up.
    for (const char* always : {"N1", "N111", "N2", "N3", "N6"})
        QVERIFY(action("pmnuObserver", always)->isVisible());
    QCOMPARE(action("pmnuObserver", "N15")->isVisible(), badUsers);
    QCOMPARE(action("pmnuObserver", "N24")->isVisible(), points);
    QCOMPARE(action("pmnuTMessen", "pmnuVoice")->isVisible(), voice);
}

// Both list items must name the member by id even when his row shows another name, and the
// blacklist item must refuse a restricted member as well as an edition without that list.
void TestGameRoomMenus::observerItemsAct()
{
    QVERIFY(bed.open());
    selectObserver("kim");
    // A foreign member's row shows his nickname: the items name him by his id.
    auto* list = bed.window->findChild<ObserverListView*>("lvObserver");
    QList<TObserver> rows = list->Model().Rows();
    // Remembered before the rows are replaced, so that the same row can be chosen again
    // afterwards.
    const int kim = list->currentIndex().row();
    rows[kim].Name = "Kimmy";
    list->Model().SetRows(rows);
    ChooseRow(list, kim);
    bed.fakes->community.entry = MemberEntryChoice{"kim", true, "note"};
    bed.server.clearFrames();
    action("pmnuObserver", "N3")->trigger();
    QCOMPARE(Effects().filter("AskMemberEntry").value(0),
             "community.AskMemberEntry friend " + MessageText(1151) + ":kim");
    action("pmnuObserver", "N15")->trigger();
    QCOMPARE(Effects().filter("AskMemberEntry").value(1),
             "community.AskMemberEntry blacklist " + MessageText(1154) + ":kim");
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(42, 1).size() == 1; }));
    // The friend entry was triggered first, so its frame is looked for once the later blacklist
    // frame has arrived.
    QCOMPARE(bed.sent(7, 1), QList<QString>{"|kim|1|note|"});
    QCOMPARE(bed.sent(42, 1), QList<QString>{"|kim|1|note|"});

    // Restricted members and editions without the service are refused.
    m_state.MyInfo.MemberType = 3;
    action("pmnuObserver", "N15")->trigger();
    // A room keeps the edition it was made for: the other edition's room is another window.
    bed.closeWindow();
    SiteName = "quibcha";
    QVERIFY(bed.open(QString(), 31));
    selectObserver("kim");
    // Back to the ordinary type, so that this refusal rests on the edition alone. The item is
    // visible under quibcha, as the edition table shows, and therefore has to refuse when
    // triggered.
    m_state.MyInfo.MemberType = 2;
    action("pmnuObserver", "N15")->trigger();
    // The two refused triggers give message 127 once between them, and the count of two questions
    // below shows that neither opened the entry dialog.
    QCOMPARE(Effects().filter(MessageText2(127)).size(), 1);
    QCOMPARE(Effects().filter("AskMemberEntry").size(), 2);
    QTest::qWait(30);
    QCOMPARE(bed.sent(42, 1).size(), 1);
}

void TestGameRoomMenus::messengerMenu()
{
    // The menu takes the edition its room was made for.
    SiteName = "quibcha";
    QVERIFY(bed.open());
    bed.server.clearFrames();
    // While this is set, asking for the memo list is refused with message 132 and no request goes
    // out.
    m_state.DoNotDisturb = true;
    action("pmnuTMessen", "pmnuMemolist")->trigger();
    QCOMPARE(Effects().filter(MessageText2(132)).size(), 1);
    m_state.DoNotDisturb = false;
    action("pmnuTMessen", "pmnuMemolist")->trigger();
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(4, 1).size() == 1; }));
    // Noted in the state together with the request for the list.
    QCOMPARE(m_state.MenuInfo.MemoRequest, 2);
    action("pmnuTMessen", "pmnuBlackList")->trigger();
    QCOMPARE(Effects().filter(MessageText2(127)).size(), 1);
}

void TestGameRoomMenus::playerNamesAskForTheRecord()
{
    TfrmBadukRoom* w = bed.open();
    QVERIFY(w);
    bed.server.clearFrames();
    auto* white = w->findChild<QLabel*>("lbWhiteID");
    QVERIFY(!white->text().isEmpty());
    // A single click must do nothing; only the double click below asks for the player's record.
    QTest::mouseClick(white, Qt::LeftButton);
    QTest::qWait(30);
    QVERIFY(bed.sent(1, 7).isEmpty());
    QTest::mouseDClick(white, Qt::LeftButton);
    // Two requests go out, numbers 1 and 2. Waiting for the second before reading the first keeps
    // first() from running on an empty list.
    QVERIFY(QTest::qWaitFor([&] { return bed.sent(2, 7).size() == 1; }));
    QCOMPARE(bed.sent(1, 7).first(), "|" + white->text() + "|1|");
    QCOMPARE(bed.sent(2, 7).first(), "|" + white->text() + "|");
}

void TestGameRoomMenus::voicePickerAndTryOutBoardGetTheRoom()
{
    TfrmBadukRoom* w = bed.open();
    QVERIFY(w);
    button("fbtnVoiceC")->click();
    const QString rows = Effects().filter("RunMatchVoice").value(0);
    const TCurRoomInfo& info = w->Record().Info;
    // Both players must be in the list handed to the voice picker, and the own member comes last.
    QVERIFY2(rows.contains(info.White.Id) && rows.contains(info.Black.Id) &&
                 rows.endsWith(";kim," + GetGradeText(35) + ",2,35,kim"),
             qPrintable(rows));

    button("fbtnDraw")->click();
    QVERIFY(bed.fakes->review.tryOut);
    // The cast gives both sides the same type, which QCOMPARE demands.
    QCOMPARE(int(bed.fakes->review.tryOut->moves.size()), w->Record().Moves.Count);
    QCOMPARE(bed.fakes->review.tryOut->caption, w->windowTitle());
    QCOMPARE(bed.fakes->review.tryOut->komi, info.Komi);
}

void TestGameRoomMenus::hideAndShowKeepTheWidth()
{
    TfrmBadukRoom* w = bed.open();
    QVERIFY(w);
    w->resize(1000, 700);
    // Measured rather than taken as 1000, since the window's own limits may change the size asked
    // for.
    const int before = w->width();
    button("fbtnHide")->click();
    QVERIFY(!w->findChild<QWidget*>("pnlInfo")->isVisible());
    QVERIFY(button("fbtnShow")->isVisible());
    QVERIFY(w->width() < before);
    // Hiding the panel makes the window narrower, but not below 600.
    QVERIFY(w->width() >= 600);
    button("fbtnShow")->click();
    QVERIFY(w->findChild<QWidget*>("pnlInfo")->isVisible());
    QCOMPARE(w->width(), before);
}

// The generated moc file is included at the end because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestGameRoomMenus)
#include "tst_gameroom_menus.moc"
