#include "Catalogue.h"
#include "Codec.h"
#include "CommunityWindows.h"
#include "TestServer.h"
#include "TfrmMsgVoice.h"
#include "TfrmSayUser.h"
#include "dispatch/VoiceChat.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "protocol/Builders.h"
#include "records/SharedGlobals.h"
#include "services/Services.h"
#include "session/TMyInfo.h"
#include "system/VoiceLibrary.h"
#include "windows/DialogService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace {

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

class FailingHost : public VoiceLibrary
{
public:
    int DVCheckAudioSetup() override { return 1; }
};

QColor ColourOfLine(QTextEdit* edit, int line)
{
    const QTextBlock block = edit->document()->findBlockByNumber(line);
    return block.begin().fragment().charFormat().foreground().color();
}

} // namespace

class TestMemberWindows : public QObject
{
    Q_OBJECT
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
    void voiceBoxButtons();
    void yesWithFailingHostShowsTheFailure();

private:
    QStringList sent();
    TestServer m_server;
    TComm m_comm;
    SilentDialogs m_dialogs;
    QTemporaryDir m_dir;
};

void TestMemberWindows::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    SetDialogService(&m_dialogs);
}

void TestMemberWindows::cleanupTestCase()
{
    SetDialogService(nullptr);
    Services::Reset();
}

void TestMemberWindows::init()
{
    ResetSharedGlobals();
    ProgramDir = m_dir.path() + QLatin1Char('/');
    VoiceState = VoiceChatState();
    MyInfo = TMyInfo();
    MyInfo.UserId = "kim";
    MyInfo.NickName = "Kim";
    MyInfo.DisplayKey = "own";
    m_dialogs.shown.clear();
    m_server.clearFrames();
}

QStringList TestMemberWindows::sent()
{
    SendKeepAlive(0);
    if (!QTest::qWaitFor([&] {
            return !m_server.frames().isEmpty() && m_server.frames().last().url.Minor == 3;
        }))
        return {"lost"};
    QStringList out;
    for (int i = 0; i + 1 < m_server.frames().size(); ++i)
        out << Codec::Decode(m_server.frames()[i].url.Body);
    m_server.clearFrames();
    return out;
}

// A line from B while talking to A puts B on top of the list, selected, but
// leaves A in the partner box; B's line is navy, A's black.
void TestMemberWindows::lineFromAThirdMemberKeepsThePartner()
{
    TfrmSayUser say;
    say.AddChatLine("A", "m", "hi from A");
    OneToOneMessageSeen = true;
    say.AddChatLine("B", "m", "hi from B");
    QCOMPARE(say.edSayUserID()->currentText(), QStringLiteral("A"));
    QCOMPARE(say.lbSayUserID()->item(0)->text(), QStringLiteral("B"));
    QCOMPARE(say.lbSayUserID()->currentItem()->text(), QStringLiteral("B"));
    QVERIFY(!OneToOneMessageSeen);
    QCOMPARE(ColourOfLine(say.RmmData(), 0), QColor(Qt::black));
    QCOMPARE(ColourOfLine(say.RmmData(), 1), QColor(0, 0, 128));
    QCOMPARE(say.RmmData()->toPlainText(), QStringLiteral("[A] hi from A\n[B] hi from B"));
    // Opening the window for a partner adds no line.
    say.AddChatLine("C", QString(), " ");
    QCOMPARE(say.RmmData()->document()->blockCount(), 2);
    QCOMPARE(say.edSayUserID()->currentText(), QStringLiteral("C"));
}

void TestMemberWindows::firstLineFillsThePartnerBox()
{
    TfrmSayUser say;
    OneToOneMessageSeen = true;
    say.AddChatLine("lee", "m", "hello");
    QCOMPARE(say.edSayUserID()->currentText(), QStringLiteral("lee"));
    say.AddChatLine("lee", "*master", "greeting");
    QVERIFY(say.RmmData()->toPlainText().endsWith("[kim] greeting"));
}

void TestMemberWindows::linesAreShownAsPlainText()
{
    TfrmSayUser say;
    say.AddChatLine("lee", "m", "<b>bold</b> <img src=x>");
    QCOMPARE(say.RmmData()->toPlainText(), QStringLiteral("[lee] <b>bold</b> <img src=x>"));
}

void TestMemberWindows::typedLineGoesOutWithoutBars()
{
    TfrmSayUser say;
    say.edSayUserID()->setEditText("lee");
    say.edSayUserMsg()->setEditText("one|two");
    QTest::keyClick(say.edSayUserMsg()->lineEdit(), Qt::Key_Return);
    QCOMPARE(sent(), QStringList{"|lee|1one two|"});
    QCOMPARE(say.RmmData()->toPlainText(), QStringLiteral("[kim] one two"));
    QVERIFY(say.edSayUserMsg()->currentText().isEmpty());

    // During a match game only operators are talked to.
    MatchGameFlag = 1;
    say.edSayUserMsg()->setEditText("more");
    say.SendTypedLine();
    QCOMPARE(m_dialogs.shown, QStringList{MessageText2(131)});
    QCOMPARE(sent(), QStringList{});
}

void TestMemberWindows::typedLinesKeepThirty()
{
    TfrmSayUser say;
    say.edSayUserID()->setEditText("lee");
    for (int i = 1; i <= 31; ++i) {
        say.edSayUserMsg()->setEditText(QString::number(i));
        say.SendTypedLine();
    }
    say.edSayUserMsg()->setEditText("31");
    say.SendTypedLine();
    QCOMPARE(say.edSayUserMsg1()->count(), TfrmSayUser::TypedLinesKept);
    QCOMPARE(say.edSayUserMsg1()->itemText(0), QStringLiteral("31"));
    QCOMPARE(say.edSayUserMsg1()->itemText(29), QStringLiteral("2"));
    sent();
}

void TestMemberWindows::trimHistory_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("200 short lines stay") << 200 << 5 << false;
    QTest::newRow("201 lines go") << 201 << 5 << true;
    QTest::newRow("over 30000 characters go") << 10 << 3001 << true;
}

void TestMemberWindows::trimHistory()
{
    QFETCH(int, lines);
    QFETCH(int, length);
    QFETCH(bool, emptied);
    TfrmSayUser say;
    for (int i = 0; i < lines; ++i)
        say.AddChatLine("lee", "m", QString(length, QLatin1Char('x')));
    say.TrimHistory();
    QCOMPARE(say.RmmData()->toPlainText().isEmpty(), emptied);
}

// The voice dialog's buttons answer the partner named by its hidden labels.
void TestMemberWindows::voiceBoxButtons()
{
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    TfrmSayUser say;
    CommunityWindows community(&say, &main);
    Services::SetCommunity(&community);
    VoiceBoxUpdate offer;
    offer.caption = MessageText(1305);
    offer.id = "lee";
    offer.name = "Nlee";
    offer.key = "klee";
    offer.lines = QStringList{"<b>one</b>", "two", "three"};
    community.ShowVoiceBox(offer);
    QPointer<TfrmMsgVoice> box = community.VoiceBox();
    QVERIFY(box && box->isVisible());
    QCOMPARE(box->lbMsg1->textFormat(), Qt::PlainText);
    QCOMPARE(box->x(), 100 + (800 - box->width()) / 2);

    QTest::mouseClick(box->ibtnConn, Qt::LeftButton);
    QCOMPARE(sent(), QStringList{"|lee|61kim,Kim,own|"});
    QVERIFY(box->ibtnConn->isHidden());
    QVERIFY(!box->ibtnCancel->isEnabled());

    // Yes while connected: already in a voice chat, only disconnect.
    VoiceState.connected = true;
    VoiceState.partner = VoiceTriple::Parse("lee,Nlee,klee");
    box->ibtnOK->show();
    QTest::mouseClick(box->ibtnOK, Qt::LeftButton);
    QCOMPARE(box->lbMsg1->text(), MessageText(1330));
    QVERIFY(box->ibtnDConn->isVisibleTo(box) && box->ibtnOK->isHidden());

    // Disconnect: codes 2 and b in this order, and the box closes at once.
    QTest::mouseClick(box->ibtnDConn, Qt::LeftButton);
    QCOMPARE(sent(), (QStringList{"|lee|62kim,Kim,own|", "|lee|6bkim,Kim,own|"}));
    QVERIFY(!VoiceState.connected);
    QTRY_VERIFY(!box);
    Services::SetCommunity(nullptr);
}

void TestMemberWindows::yesWithFailingHostShowsTheFailure()
{
    FailingHost voice;
    SetVoiceLibrary(&voice);
    QWidget main;
    TfrmSayUser say;
    CommunityWindows community(&say, &main);
    Services::SetCommunity(&community);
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
    QCOMPARE(sent(), QStringList{"|lee|67kim,Kim,own|"});
    box->close();
    SetVoiceLibrary(nullptr);
    Services::SetCommunity(nullptr);
}

QTEST_MAIN(TestMemberWindows)
#include "tst_memberwindows.moc"
