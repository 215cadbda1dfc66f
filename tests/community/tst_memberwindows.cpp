/*
 * Drives the one-to-one chat window, its operator menu and the voice chat dialog with keys, clicks
 * and menu events, and checks both what the widgets show and which frames go out. One connection
 * to a local test server lasts for the whole run; init() resets the member state, the recorded
 * messages and the recorded frames, and each test builds its own chat window. Outgoing frames are
 * read through sent(), which also empties the record, so a second call tells only of what happened
 * since the first. Tests that need the server's reply or the voice dialog install a
 * CommunityWindows for their duration and withdraw it before it goes out of scope.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "MemberServices.h"
#include "ReportFiles.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmMsgVoice.h"
#include "TfrmSayUser.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "model/MacroLines.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "services/DialogService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/VoiceLibrary.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

// Takes the place of message boxes that would otherwise wait for a click. Texts of ordinary
// messages are kept for comparison, those of room messages are dropped, and the answer to both is
// false.
class SilentDialogs : public DialogService
{
public:
    QStringList shown;
    bool ShowMessageDialog(int, const QString& msg, int, int, int, int) override
    {
        shown << msg;
        return false;
    }
    bool ShowRoomMessageDialog(int, const QString&, int, int, int, int) override { return false; }
};

// Answers the audio check with 1 and needs no sound device. The test that uses it expects the
// failure text and code 7 to the partner after a click on Yes.
class FailingHost : public VoiceLibrary
{
public:
    int DVCheckAudioSetup() override { return 1; }
};

// Lines count from 0. The line must exist and hold text, because the colour is read from its first
// fragment, which an empty line does not have.
QColor ColourOfLine(QTextEdit* edit, int line)
{
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    return block.begin().fragment().charFormat().foreground().color();
}

} // namespace

class TestMemberWindows : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void lineFromAThirdMemberKeepsThePartner();
    void firstLineFillsThePartnerBox();
    void linesAreShownAsPlainText();
    void typedLineGoesOutWithoutBars();
    void typedLinesKeepThirty();
    void trimHistory_data();
    void trimHistory();
    void partnerIdIsSelectedFromTheReply();
    void phraseButtons_data();
    void phraseButtons();
    void reportButtonByEdition_data();
    void reportButtonByEdition();
    void reportHoldsReasonRuleAndHistory();
    void operatorMenu_data();
    void operatorMenu();
    void partnerListIsCapped();
    void voiceBoxButtons();
    void yesWithFailingHostShowsTheFailure();

private:
    // Bodies of the frames sent since the last call, "M/m:body" with codes.
    QStringList sent(bool withCodes = false);
    TestServer m_server;
    TComm m_comm;
    Dispatcher m_dispatcher{m_state};
    SilentDialogs m_dialogs;
    QTemporaryDir m_dir;
};

void TestMemberWindows::initTestCase()
{
    MemberServices::SubscribeReplies(m_state, m_dispatcher.Routes());
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    m_dispatcher.Bind(&m_comm);
    SetDialogService(&m_dialogs);
}

void TestMemberWindows::cleanupTestCase()
{
    // The dialog service is a member of this test object, so it is taken out before the object and
    // the pointer's target are gone.
    SetDialogService(nullptr);
    Services::Reset();
}

void TestMemberWindows::init()
{
    m_state.Fresh();
    // The edition used unless a test sets another. Tests that do so change it before they build
    // the window, and the next init() puts this one back.
    SiteName = "quibeng";
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.MyInfo.UserId = "kim";
    m_state.MyInfo.NickName = "Kim";
    m_state.MyInfo.DisplayKey = "own";
    m_dialogs.shown.clear();
    m_server.clearFrames();
}

QStringList TestMemberWindows::sent(bool withCodes)
{
    // The keep-alive travels behind everything the client has sent so far on this connection.
    // Waiting for it gives the earlier frames time to be recorded.
    SendKeepAlive(0);
    // The function returns a value, so it cannot use the QTRY macros. After a timeout it returns
    // "lost", which no test here expects, and the caller's comparison fails with that word in its
    // output.
    if (!QTest::qWaitFor([&] {
            return !m_server.frames().isEmpty() && m_server.frames().last().url.Minor == 3;
        }))
        return {"lost"};
    QStringList out;
    for (int i = 0; i + 1 < m_server.frames().size(); ++i) {
        const TRRUrl& url = m_server.frames()[i].url;
        out << (withCodes ? QStringLiteral("%1/%2:").arg(url.Major).arg(url.Minor) : QString()) +
                   Codec::Decode(url.Body);
    }
    // Emptying the record is what lets one test check several steps in turn, and what makes a bare
    // sent() useful for draining frames nobody compares.
    m_server.clearFrames();
    return out;
}

// A line from B while talking to A puts B on top of the list, selected, but
// leaves A in the partner box; B's line is navy, A's black.
void TestMemberWindows::lineFromAThirdMemberKeepsThePartner()
{
    TfrmSayUser say{m_state};
    say.AddChatLine("A", "m", "hi from A");
    // Set by hand so that the check further down proves B's line cleared it.
    m_state.OneToOneMessageSeen = true;
    say.AddChatLine("B", "m", "hi from B");
    QCOMPARE(say.edSayUserID()->currentText(), QStringLiteral("A"));
    QCOMPARE(say.lbSayUserID()->item(0)->text(), QStringLiteral("B"));
    QCOMPARE(say.lbSayUserID()->currentItem()->text(), QStringLiteral("B"));
    QVERIFY(!m_state.OneToOneMessageSeen);
    QCOMPARE(ColourOfLine(say.RmmData(), 0), QColor(Qt::black));
    QCOMPARE(ColourOfLine(say.RmmData(), 1), QColor(0, 0, 128));
    QCOMPARE(say.RmmData()->toPlainText(), QStringLiteral("[A] hi from A\n[B] hi from B"));
    // Opening the window for a partner adds no line.
    say.AddChatLine("C", QString(), " ");
    QCOMPARE(say.RmmData()->document()->blockCount(), 2);
    // Unlike B's line, a call with no second argument does replace the partner: the box goes from
    // A to C while the history keeps its two lines.
    QCOMPARE(say.edSayUserID()->currentText(), QStringLiteral("C"));
}

void TestMemberWindows::firstLineFillsThePartnerBox()
{
    TfrmSayUser say{m_state};
    m_state.OneToOneMessageSeen = true;
    say.AddChatLine("lee", "m", "hello");
    QCOMPARE(say.edSayUserID()->currentText(), QStringLiteral("lee"));
    // The second argument "*master" marks the line as the member's own, so it stands under his id
    // "kim" although the partner passed is "lee".
    say.AddChatLine("lee", "*master", "greeting");
    QVERIFY(say.RmmData()->toPlainText().endsWith("[kim] greeting"));
}

void TestMemberWindows::linesAreShownAsPlainText()
{
    TfrmSayUser say{m_state};
    // A QTextEdit would take such text for rich text if it were added as HTML. Tags from another
    // member must show as typed and must not format the history or load a picture.
    say.AddChatLine("lee", "m", "<b>bold</b> <img src=x>");
    QCOMPARE(say.RmmData()->toPlainText(), QStringLiteral("[lee] <b>bold</b> <img src=x>"));
}

void TestMemberWindows::typedLineGoesOutWithoutBars()
{
    TfrmSayUser say{m_state};
    say.show();
    say.edSayUserID()->setEditText("lee");
    Keyboard::Type(say.edSayUserMsg(), "one|two");
    Keyboard::Press(Qt::Key_Return);
    // The bar separates the fields of a body, so a typed one becomes a blank: "one|two" goes out
    // as "one two", led by the digit 1. The history shows the line as it was sent.
    QCOMPARE(sent(), QStringList{"|lee|1one two|"});
    QCOMPARE(say.RmmData()->toPlainText(), QStringLiteral("[kim] one two"));
    QVERIFY(say.edSayUserMsg()->currentText().isEmpty());

    // During a match game only operators are talked to.
    m_state.MatchGameFlag = 1;
    // The partner box still names "lee", who is no operator here, so the line is refused with a
    // message and no frame leaves.
    say.edSayUserMsg()->setEditText("more");
    say.SendTypedLine();
    QCOMPARE(m_dialogs.shown, QStringList{MessageText2(131)});
    QCOMPARE(sent(), QStringList{});
}

void TestMemberWindows::typedLinesKeepThirty()
{
    TfrmSayUser say{m_state};
    say.edSayUserID()->setEditText("lee");
    // Thirty-one different lines push out the oldest, "1". The newest stands at index 0, so index
    // 29 holds 31 - 29 = "2". Sending "31" once more must not add a second entry, or "2" would be
    // pushed out as well.
    for (int i = 1; i <= 31; ++i) {
        say.edSayUserMsg()->setEditText(QString::number(i));
        say.SendTypedLine();
    }
    say.edSayUserMsg()->setEditText("31");
    say.SendTypedLine();
    QCOMPARE(say.edSayUserMsg1()->count(), TfrmSayUser::TypedLinesKept);
    QCOMPARE(say.edSayUserMsg1()->itemText(0), QStringLiteral("31"));
    QCOMPARE(say.edSayUserMsg1()->itemText(29), QStringLiteral("2"));
    // Waits for the lines to reach the server. Frames still on their way would otherwise arrive
    // after the next init() has cleared the record and be counted for the wrong test.
    sent();
}

void TestMemberWindows::trimHistory_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("emptied");
    // The first two rows stand on both sides of the line limit: 200 lines stay, 201 go. The third
    // has only ten lines, but 10 x 3001 = 30010 characters are too many even without the names in
    // front.
    QTest::newRow("200 short lines stay") << 200 << 5 << false;
    QTest::newRow("201 lines go") << 201 << 5 << true;
    QTest::newRow("over 30000 characters go") << 10 << 3001 << true;
}

void TestMemberWindows::trimHistory()
{
    QFETCH(int, lines);
    QFETCH(int, length);
    QFETCH(bool, emptied);
    TfrmSayUser say{m_state};
    for (int i = 0; i < lines; ++i)
        say.AddChatLine("lee", "m", QString(length, QLatin1Char('x')));
    say.TrimHistory();
    // Trimming is all or nothing: a history over either limit is emptied and not cut down to its
    // latest lines.
    QCOMPARE(say.RmmData()->toPlainText().isEmpty(), emptied);
}

// The typed id asks for the member's profile; its reply names the partner,
// shown by his display name.
void TestMemberWindows::partnerIdIsSelectedFromTheReply()
{
    TfrmSayUser say{m_state};
    CommunityWindows community(m_state, &say, nullptr);
    // The reply reaches the chat window through the installed community service, so this has to be
    // done before the id is typed.
    Services::Install(&community);
    m_server.reply(7, 2, 7, 2, 1, "|lee|Lee|||2|0||k|");
    say.show();
    Keyboard::Type(say.edSayUserID(), "lee");
    Keyboard::Press(Qt::Key_Return);
    // The focus moves on at once, without waiting for the profile. The name in the partner box
    // changes only when the reply has come, which is why the next check waits.
    QCOMPARE(QApplication::focusWidget(), say.edSayUserMsg());
    QTRY_COMPARE(say.edSayUserID()->currentText(), QStringLiteral("Lee"));
    QCOMPARE(say.lbSayUserID()->currentItem()->text(), QStringLiteral("Lee"));
    QVERIFY(!m_state.PartnerRequest);
    QCOMPARE(sent(true), QStringList{"7/2:|lee|"});
    Services::Withdraw(&community);
}

void TestMemberWindows::phraseButtons_data()
{
    QTest::addColumn<QString>("partner");
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("F3 to the partner, its bar blanked")
        << "lee" << 3 << QStringList{"|lee|1three a b|"};
    QTest::newRow("F10") << "lee" << 10 << QStringList{"|lee|1ten|"};
    QTest::newRow("an empty phrase") << "lee" << 5 << QStringList{};
    QTest::newRow("no partner") << "" << 3 << QStringList{};
}

void TestMemberWindows::phraseButtons()
{
    QFETCH(QString, partner);
    QFETCH(int, button);
    QFETCH(QStringList, lines);
    // The phrases are stored in the member's file before the window is built, so that the window
    // finds them. Button and phrase share one number, and the tooltip keeps the bar that the frame
    // must not carry.
    MacroLines::Set phrases;
    phrases[3] = "three a|b";
    phrases[10] = "ten";
    phrases[11] = "eleven";
    MacroLines::SaveReservedPhrases(m_state.ProgramDir, "kim", phrases);
    TfrmSayUser say{m_state};
    say.show();
    QCOMPARE(say.btnCh(3)->toolTip(), QStringLiteral("three a|b"));
    QCOMPARE(say.btnCh(10)->toolTip(), QStringLiteral("ten"));
    say.edSayUserID()->setEditText(partner);
    QTest::mouseClick(say.btnCh(button), Qt::LeftButton);
    QCOMPARE(sent(), lines);
    // The phrase is shown as stored, bar included: the history reads "[kim] three a|b" while the
    // frame carries "three a b". A typed line differs, since there the blank is shown too. With no
    // partner or an empty phrase, nothing is shown.
    const QString shown = lines.isEmpty() ? QString() : "[kim] " + phrases[button];
    QCOMPARE(say.RmmData()->toPlainText(), shown);
    QCOMPARE(say.mmData()->toPlainText(), shown);
    say.hide();
}

void TestMemberWindows::reportButtonByEdition_data()
{
    QTest::addColumn<QString>("site");
    // The number of the button's caption in the catalogue; 0 stands for no button.
    QTest::addColumn<int>("captionText");
    QTest::newRow("site 1: the report's name") << "quibbaduk" << 39;
    QTest::newRow("site 2: the emergency number") << "tulvaq" << 41;
    QTest::newRow("site 4: none") << "quibeng" << 0;
    QTest::newRow("site 11: none") << "quibjapan" << 0;
    QTest::newRow("an operator edition") << "admin" << 39;
}

void TestMemberWindows::reportButtonByEdition()
{
    QFETCH(QString, site);
    QFETCH(int, captionText);
    SiteName = site;
    TfrmSayUser say{m_state};
    // The window is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() tells whether the child would appear together with the window.
    QCOMPARE(say.fbtnSend()->isVisibleTo(&say), captionText != 0);
    if (captionText != 0)
        QCOMPARE(say.fbtnSend()->text(), MessageCaption(captionText));
    QCOMPARE(say.width(), 348);
    QCOMPARE(say.GroupBox1()->isVisibleTo(&say), IsOperatorEdition(CurrentSite()));
}

void TestMemberWindows::reportHoldsReasonRuleAndHistory()
{
    SiteName = "quibbaduk";
    ReportFiles report(m_state, "he insults");
    TfrmSayUser say{m_state};
    say.show();
    say.AddChatLine("lee", "m", "you <b>fool</b>");
    say.edSayUserID()->setEditText("lee");
    Keyboard::Type(say.edSayUserMsg(), "stop it");
    Keyboard::Press(Qt::Key_Return);
    QTest::mouseClick(say.fbtnSend(), Qt::LeftButton);
    QVERIFY(!report.Stem().isEmpty());
    QVERIFY(report.Stem().startsWith("kim-"));
    // The reason comes first, then the rule, then the history with one line for each message.
    // Lines end in "\r\n", and the tags in lee's line arrive as he typed them.
    QCOMPARE(report.Text(), "he insults\r\n--------------------------\r\n"
                            "[lee] you <b>fool</b>\r\n[kim] stop it\r\n");
    QCOMPARE(report.PictureSize(), say.size());
    QCOMPARE(report.launches, QStringList{report.Upload()});
    sent();
    say.hide();
}

void TestMemberWindows::operatorMenu_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("partners");
    // An item is an object name or, for the length of a ban, the visible text. Frames are written
    // as major/minor and body, and the last column counts the names left in the list.
    QTest::newRow("member information")
        << "admin" << QStringList{"pmnuUserInfo"} << QStringList{"7/1:|lee|1|", "7/2:|lee|"} << 2;
    QTest::newRow("disconnect") << "admina" << QStringList{"pmnuDisconnect"}
                                << QStringList{"1/3:|lee|"} << 2;
    QTest::newRow("a ban of ten minutes")
        << "adminu" << QStringList{"pmnuChatBan", "10 분"} << QStringList{"1/48:|lee|10|"} << 2;
    // The menu speaks of hours but the frame carries minutes: 72 x 60 = 4320.
    QTest::newRow("a ban of three days")
        << "admin" << QStringList{"pmnuChatBan", "72 시간"} << QStringList{"1/48:|lee|4320|"} << 2;
    // With the list emptied there is no selected name for the second item to act on, so the click
    // sends nothing.
    QTest::newRow("clearing the list, then nothing is selected")
        << "admin" << QStringList{"pmnuDelList", "pmnuDisconnect"} << QStringList{} << 0;
    QTest::newRow("no menu on a member edition")
        << "quibbaduk" << QStringList{} << QStringList{} << 2;
}

// The partner list's right button on a name, then the items as clicked.
void TestMemberWindows::operatorMenu()
{
    QFETCH(QString, site);
    QFETCH(QStringList, items);
    QFETCH(QStringList, frames);
    QFETCH(int, partners);
    SiteName = site;
    TfrmSayUser say{m_state};
    say.show();
    // A null second and third argument puts a name in the list without a line in the history.
    say.AddChatLine("lee", QString(), QString());
    say.AddChatLine("park", QString(), QString());
    QListWidget* list = say.lbSayUserID();
    QCOMPARE(say.pmnuSayUser()->isEmpty(), !IsOperatorEdition(CurrentSite()));
    // Holds both when this submenu does not exist and when it exists but its entry is hidden.
    QCOMPARE(say.pmnuSayUser()->findChild<QMenu*>("pmnuChatBanLine") &&
                 say.pmnuSayUser()->findChild<QMenu*>("pmnuChatBanLine")->menuAction()->isVisible(),
             false);
    QMenu* menu = say.pmnuSayUser();
    for (const QString& item : items) {
        // Choosing an action closes the menu, so the next item has to open it again. After a
        // submenu has been opened the menu is still up, and the item is looked for in there.
        if (!menu->isVisible()) {
            const QList<QListWidgetItem*> lee = list->findItems("lee", Qt::MatchExactly);
            // An emptied list has no row to aim at, so a small spot near the corner is used; the
            // menu must open there too.
            const QRect at = lee.isEmpty() ? QRect(2, 2, 4, 4) : list->visualItemRect(lee.first());
            // The name park was added after lee, so lee is selected by a click first. Without it
            // the menu item could act on park.
            if (!lee.isEmpty())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            // The event is built by hand and sent to the viewport, because the row's rectangle is
            // given in the viewport's coordinates.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at.center(),
                                        list->viewport()->mapToGlobal(at.center()));
            QApplication::sendEvent(list->viewport(), &menuEvent);
            QTRY_VERIFY(menu->isVisible());
        }
        // Submenus are tried before plain actions. Clicking a submenu's entry leaves the menu open
        // for the next item, while clicking an action must close it.
        if (auto* sub = menu->findChild<QMenu*>(item)) {
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(sub->menuAction()).center());
            QTRY_VERIFY(sub->isVisible());
        } else if (auto* action = menu->findChild<QAction*>(item)) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            QTRY_VERIFY(!menu->isVisible());
        } else {
            // The minutes of a ban, in the submenu the item before opened.
            QMenu* ban = menu->findChild<QMenu*>("pmnuChatBan");
            const QList<QAction*> minutes = ban->actions();
            // The lengths of a ban are found by their text, unlike the other items, which are
            // found by object name.
            const auto found = std::find_if(minutes.cbegin(), minutes.cend(),
                                            [&item](QAction* a) { return a->text() == item; });
            QVERIFY(found != minutes.cend());
            QTest::mouseClick(ban, Qt::LeftButton, {}, ban->actionGeometry(*found).center());
            QTRY_VERIFY(!menu->isVisible());
        }
    }
    QCOMPARE(sent(true), frames);
    QCOMPARE(list->count(), partners);
    say.hide();
}

void TestMemberWindows::partnerListIsCapped()
{
    TfrmSayUser say{m_state};
    // The loop runs one past the limit, so PartnersKept + 1 names are added, from m0 up to the
    // number of the limit. The newest takes row 0, and m0 alone has to go.
    for (int i = 0; i <= TfrmSayUser::PartnersKept; ++i)
        say.AddChatLine(QString("m%1").arg(i), QString(), QString());
    QCOMPARE(say.lbSayUserID()->count(), TfrmSayUser::PartnersKept);
    QCOMPARE(say.lbSayUserID()->item(0)->text(), QString("m%1").arg(TfrmSayUser::PartnersKept));
    // The one who came first leaves first.
    QVERIFY(say.lbSayUserID()->findItems("m0", Qt::MatchExactly).isEmpty());
    QCOMPARE(say.lbSayUserID()->findItems("m1", Qt::MatchExactly).size(), 1);
}

// The voice dialog's buttons answer the partner named by its hidden labels.
void TestMemberWindows::voiceBoxButtons()
{
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    TfrmSayUser say{m_state};
    // Declared after the chat window and the main widget whose pointers it is given, so it is
    // destroyed before them.
    CommunityWindows community(m_state, &say, &main);
    Services::Install(&community);
    VoiceBoxUpdate offer;
    offer.caption = MessageText(1305);
    offer.id = "lee";
    offer.name = "Nlee";
    offer.key = "klee";
    offer.lines = QStringList{"<b>one</b>", "two", "three"};
    community.ShowVoiceBox(offer);
    // A guarded pointer, because the dialog is deleted when it closes and the end of the test
    // checks just that.
    QPointer<TfrmMsgVoice> box = community.VoiceBox();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->lbMsg1->textFormat(), Qt::PlainText);
    // Centred across the main widget, which starts at 100 and is 800 wide: a dialog 300 wide would
    // stand at 100 + 250 = 350.
    QCOMPARE(box->x(), 100 + (800 - box->width()) / 2);

    QTest::mouseClick(box->ibtnConn, Qt::LeftButton);
    // Voice messages start with 6 where chat lines start with 1, then comes the code, here 1, then
    // the member's own id, nickname and key as set in init().
    QCOMPARE(sent(), QStringList{"|lee|61kim,Kim,own|"});
    QVERIFY(box->ibtnConn->isHidden());
    QVERIFY(!box->ibtnCancel->isEnabled());

    // Yes while connected: already in a voice chat, only disconnect.
    m_state.VoiceState.connected = true;
    // The connection is set up by hand in the state, with the same id, name and key as the offer,
    // so the dialog's partner is the one already being talked to.
    m_state.VoiceState.partner = VoiceTriple::Parse("lee,Nlee,klee");
    // The offer did not ask for a Yes button, so the test shows it itself to make the click
    // possible.
    box->ibtnOK->show();
    QTest::mouseClick(box->ibtnOK, Qt::LeftButton);
    QCOMPARE(box->lbMsg1->text(), MessageText(1330));
    QVERIFY(box->ibtnDConn->isVisibleTo(box) && box->ibtnOK->isHidden());

    // Disconnect: codes 2 and b in this order, and the box closes at once.
    QTest::mouseClick(box->ibtnDConn, Qt::LeftButton);
    QCOMPARE(sent(), (QStringList{"|lee|62kim,Kim,own|", "|lee|6bkim,Kim,own|"}));
    QVERIFY(!m_state.VoiceState.connected);
    QTRY_VERIFY(!box);
    Services::Withdraw(&community);
}

void TestMemberWindows::yesWithFailingHostShowsTheFailure()
{
    FailingHost voice;
    // Must be in place before the click on Yes, which is what runs the audio check.
    SetVoiceLibrary(&voice);
    QWidget main;
    TfrmSayUser say{m_state};
    CommunityWindows community(m_state, &say, &main);
    Services::Install(&community);
    VoiceBoxUpdate request;
    request.id = "lee";
    request.name = "Nlee";
    request.key = "klee";
    request.yes = request.no = true;
    community.ShowVoiceBox(request);
    TfrmMsgVoice* box = community.VoiceBox();
    QTest::mouseClick(box->ibtnOK, Qt::LeftButton);
    QCOMPARE(box->lbMsg1->text(), MessageText(1388));
    QVERIFY(box->ibtnClose->isHidden());
    QVERIFY(box->tmDisp->isActive());
    // The partner is told as well: code 7 goes to him, so he is not left waiting for an answer.
    QCOMPARE(sent(), QStringList{"|lee|67kim,Kim,own|"});
    // The dialog is closed before the voice library is taken away. The library is a local object,
    // so the global pointer to it must be cleared before the test returns.
    box->close();
    SetVoiceLibrary(nullptr);
    Services::Withdraw(&community);
}

QTEST_MAIN(TestMemberWindows)
#include "tst_memberwindows.moc"
