#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "../core/Keyboard.h"
#include "../core/WhenShown.h"
#include "Catalogue.h"
#include "CommunityWindows.h"
#include "MemberServices.h"
#include "Sites.h"
#include "TfrmMemoList.h"
#include "TfrmSayUser.h"
#include "TfrmWriteMemo.h"
#include "session/ClientState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

struct Member;
Member* active = nullptr;

// A member of the hall server with the real one-to-one window and memo list.
struct Member : HallMember
{
    explicit Member(ClientState& shared) : HallMember(shared)
    {
        MemberServices::SubscribeReplies(state, dispatcher.Routes());
    }
    FakeGame game{state};
    // The members take turns in the test's state.
    TfrmSayUser say{state};
    CommunityWindows windows{state, &say, nullptr};
    ~Member() { delete windows.MemoList(); }
    // Each member's say window is the one the kind question finds while he
    // is in place.
    void SaveValues()
    {
        HallMember::SaveValues();
        Windows().SetKind(&say, WindowKind::Any);
    }
    template <typename Game> void PutInPlace(Game& g)
    {
        HallMember::PutInPlace(g);
        Windows().SetKind(&say, WindowKind::SayWindow);
    }
    QStringList Effects() const { return active == this ? ::Effects() : effects; }
};

void Activate(Member& m)
{
    SwitchMember(active, m);
    Services::Install(&m.windows);
}

} // namespace

// Two members talk one to one and send each other a memo, each through his
// own windows and the hall server.
class TestSayUserBetweenMembers : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void lineAndAnswer();
    void memoIsAnnouncedAndListed();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<HallServer> m_hall;
    std::unique_ptr<Member> kim, lee;
};

void TestSayUserBetweenMembers::init()
{
    m_state.ResetFlags();
    SiteName = "quibbaduk";
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    active = nullptr;
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->listen());
    m_hall = std::make_unique<HallServer>(m_server.get());
    m_hall->setLogSink([](const QString&) {});
    kim = JoinHall<Member>(this, m_state, *m_server, *m_hall, "kim", Activate);
    lee = JoinHall<Member>(this, m_state, *m_server, *m_hall, "lee", Activate);
    QVERIFY(kim && lee);
}

void TestSayUserBetweenMembers::cleanup()
{
    kim.reset();
    lee.reset();
    active = nullptr;
    Services::Reset();
    SetDialogService(nullptr);
    m_hall.reset();
    m_server.reset();
}

// kim's line opens lee's window with kim as partner; lee's answer goes back.
void TestSayUserBetweenMembers::lineAndAnswer()
{
    Activate(*kim);
    kim->say.show();
    Keyboard::Type(kim->say.edSayUserID(), "lee");
    Keyboard::Type(kim->say.edSayUserMsg(), "hello|there");
    Keyboard::Press(Qt::Key_Return);
    QTRY_VERIFY(lee->say.isVisible());
    QTRY_COMPARE(lee->say.RmmData()->toPlainText(), QString("[kim] hello there"));
    QCOMPARE(lee->say.edSayUserID()->currentText(), QString("kim"));

    Activate(*lee);
    Keyboard::Type(lee->say.edSayUserMsg(), "hi kim");
    Keyboard::Press(Qt::Key_Return);
    QTRY_COMPARE(kim->say.RmmData()->toPlainText(), QString("[kim] hello there\n[lee] hi kim"));
    QCOMPARE(lee->say.RmmData()->toPlainText(), QString("[kim] hello there\n[lee] hi kim"));
}

// kim's memo is kept by the server and announced to lee, whose Yes lists it.
void TestSayUserBetweenMembers::memoIsAnnouncedAndListed()
{
    Activate(*lee);
    lee->dialogs.answers = {true};
    Activate(*kim);
    WhenShown<TfrmWriteMemo>([this](TfrmWriteMemo& dialog) {
        // Frames for lee may have put him in place while the dialog waited.
        Activate(*kim);
        dialog.mmBody()->setPlainText("good game\nagain tomorrow?");
        Keyboard::Press(dialog.edUserID(), Qt::Key_Return);
    });
    Dispatcher::WriteMemo(m_state, "lee");
    QTRY_VERIFY(lee->windows.MemoList() && lee->windows.MemoList()->isVisible());
    QVERIFY(lee->Effects().contains("box 4/2/0,0/0s:" + MessageText(1112, {"kim"})));
    const QTreeWidgetItem* row = lee->windows.MemoList()->lvMemo()->topLevelItem(0);
    QCOMPARE(row->text(2), QString("kim"));
    QCOMPARE(row->text(3), QString("good game\r\nagain tomorrow?"));
    QTRY_VERIFY(kim->Effects().contains("box 3/1/0,0/3s:" + MessageText2(33)));
}

QTEST_MAIN(TestSayUserBetweenMembers)
#include "tst_sayuserbetweenmembers.moc"
