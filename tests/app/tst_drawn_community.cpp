/*
 * Opens the community windows one after another and checks how each is drawn. rows() is the table:
 * a row names a window class, gives its opener and may add a place, faults that are meant and a
 * limit to some editions. drawn_data turns the table into test rows per edition, and drawn passes
 * one of them to VerifyDrawnRow, which sets the edition, runs the opener, checks the window and
 * closes it. One client serves all rows, so its permanent windows are made only once.
 */
#include "../TestClientState.h"
#include "DrawnWindows.h"
#include "TfrmAllMsg.h"
#include "TfrmAllMsg1.h"
#include "TfrmAllMsg2.h"
#include "TfrmAllMsg3.h"
#include "TfrmBlackList.h"
#include "TfrmFriend.h"
#include "TfrmGroupChat.h"
#include "TfrmMacroManager.h"
#include "TfrmSayUser.h"
#include "TfrmSearchPoint.h"
#include "TfrmSearchRank.h"
#include "TfrmSearchUser.h"
#include "TfrmSelectAbata.h"
#include "TfrmUserInfo.h"
#include "dispatch/MemberServices.h"
#include "services/MainMenuDialogs.h"
#include "services/MemberDialogs.h"
#include "services/MemoBox.h"
#include "services/MenuDialogs.h"
#include "services/NoticeWindows.h"
#include "services/PointDialogs.h"
#include "services/RoomOpening.h"
#include "services/RoomToolDialogs.h"
#include "services/Services.h"
#include "services/UserSearchDialog.h"
#include "services/VoiceDialogs.h"
#include "windows/RoomWindows.h"

using WindowCheck::Place;

// Every window of the community subsystem as a member meets it, in the
// English and the Korean edition; a new window gets a row here.
class TestDrawnCommunity : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    // Qt Test calls this before drawn(). Only class names and sites are read from the table here;
    // no opener runs.
    void drawn_data() { AddDrawnRows(rows()); }
    void drawn()
    {
        QFETCH(QString, site);
        QFETCH(int, row);
        // rows() builds a new table at each call, so the index from drawn_data fits only while the
        // table keeps its order. The temporary list lives until the call returns, which keeps the
        // reference to its row valid.
        VerifyDrawnRow(client, rows().at(row), site);
    }

private:
    template <typename T> static std::function<void()> exec()
    {
        // The main window is looked up when the opener runs, since it does not exist yet when the
        // table is first built. The dialog can live on the stack because exec() blocks until it is
        // closed.
        return [] {
            T dialog(ShownMainWindow());
            dialog.exec();
        };
    }

    // Fields that a row leaves out take the defaults of DrawnWindow: on screen, over the main
    // window, no meant fault, both editions. The state goes through std::ref because ShowNew keeps
    // its arguments by value, and the windows must work on m_state itself, not on a copy.
    QList<DrawnWindow> rows()
    {
        QWidget* main = client.main();
        return {
            {"TfrmChattingRoom",
             [this] {
                 // The fields of a row are set by position, so the two empty braces further down
                 // hold the places of over and meant. With KoreanOnly, AddDrawnRows makes a single
                 // test row of this window, "quibbaduk TfrmChattingRoom".
                 RoomOpening room;
                 room.hall = 1;
                 room.kind = 2;
                 room.room = 9;
                 room.roomType = QStringLiteral("009000");
                 room.title = QStringLiteral("Talk");
                 RoomWindows::OpenChatRoom(m_state, room);
             },
             Place::OnScreen,
             {},
             {},
             KoreanOnly},
            {"TfrmUserInfo", ShowNew<TfrmUserInfo>(QSize(), std::ref<ClientState>(m_state))},
            {"TfrmSayUser", ShowNew<TfrmSayUser>(QSize(), std::ref<ClientState>(m_state))},
            {"TfrmFriend", ShowNew<TfrmFriend>(QSize(), std::ref<ClientState>(m_state))},
            {"TfrmBlackList", ShowNew<TfrmBlackList>(QSize(), std::ref<ClientState>(m_state))},
            {"TfrmGroupChat",
             ShowNew<TfrmGroupChat>(QSize(), std::ref<ClientState>(m_state)),
             Place::OnScreen,
             {},
             // Both chat-state buttons share one place until the first list
             // tells the member's state; "OK Chat" lies on top.
             {{"fbtnDno", "covered by QPushButton 'fbtnDyes'"}}},
            {"TfrmAllMsg", ShowNew<TfrmAllMsg>()},
            {"TfrmAllMsg1", ShowNew<TfrmAllMsg1>()},
            {"TfrmAllMsg2", ShowNew<TfrmAllMsg2>()},
            {"TfrmAllMsg3", ShowNew<TfrmAllMsg3>()},
            {"TfrmMemoList",
             [] {
                 // The window is not made directly: a text of '|' fields goes to the handler, so
                 // the way from the text to the window is covered too.
                 MemberServices::HandleMemoList(
                     QStringLiteral("|1|20240131120000|lee||Lee||||lee||||hello|"));
             }},
            {"TfrmSetUser",
             [] {
                 SetUserChoices choices;
                 Services::Get<MainMenuDialogs>().RunSetUserDialog(choices);
             },
             Place::CentredOver},
            {"TfrmSelectAbata", exec<TfrmSelectAbata>()},
            {"TfrmRank", [] { Services::Get<MainMenuDialogs>().RunRankWindow(1); }},
            {"TfrmWritePR",
             [] {
                 // Needed only as an argument: it starts empty, and nothing reads it after the
                 // call.
                 QString text;
                 Services::Get<MainMenuDialogs>().RunWritePR(text);
             },
             Place::CentredOver},
            {"TdlgSearchVoice",
             [] {
                 QString id;
                 Services::Get<VoiceDialogs>().RunSearchVoice(id);
             },
             Place::CentredOver},
            {"TfrmAdminCall",
             [] {
                 QString reason;
                 Services::Get<MainMenuDialogs>().RunAdminCall(reason);
             }},
            {"TdlgSearchUser", [] { Services::Get<UserSearchDialog>().AskUserSearch(); },
             Place::CentredOver},
            {"TfrmSearchUser", [this, main] { TfrmSearchUser::Run(m_state, QString(), 1, main); },
             Place::CentredOver},
            {"TfrmPointMove",
             [] {
                 PointTransferRequest request;
                 request.senderId = QStringLiteral("kim");
                 request.recipientId = QStringLiteral("lee");
                 Services::Get<PointDialogs>().AskPointTransfer(request);
             },
             Place::CentredOver},
            {"TfrmInvite",
             [] {
                 InvitationQuestion question;
                 // MessageText is called when the opener runs, after VerifyDrawnRow has put the
                 // row's site into SiteName, and not while the table is built.
                 question.caption = MessageText(1410);
                 question.inviterName = QStringLiteral("kim");
                 question.lines = {QStringLiteral("kim invites you."), QStringLiteral(" "),
                                   QStringLiteral("Come and watch.")};
                 question.timeoutMs = 25000;
                 Services::Get<MemberDialogs>().AskInvitation(question);
             },
             Place::CentredOver},
            {"TfrmTotalUser",
             [] { Services::Get<NoticeWindows>().ShowTotalUsers(QStringLiteral("1203")); },
             Place::CentredOver},
            {"TfrmMsgVoice",
             [] {
                 VoiceBoxUpdate update;
                 update.caption = MessageText(1305);
                 update.id = QStringLiteral("kim");
                 update.lines =
                     QStringList{MessageText(1306), MessageText(1307), MessageText(1308)};
                 // Of the four flags only connect is on, so the row covers this one state. Another
                 // state needs a second row with the same class name, which AddDrawnRows would tag
                 // "quibeng TfrmMsgVoice 2".
                 update.yes = false;
                 update.no = false;
                 update.connect = true;
                 update.disconnect = false;
                 Services::Get<VoiceDialogs>().ShowVoiceBox(update);
             },
             Place::CentredOver},
            {"TfrmWriteMemo",
             [] {
                 QString recipient = QStringLiteral("kim"), text;
                 Services::Get<MemoBox>().RunMemoEditor(recipient, text);
             },
             Place::CentredOver},
            {"TfrmChgFriend",
             [] {
                 // The first argument differs between the two rows that make this call: false goes
                 // with TfrmChgFriend, true with TfrmChgBlackList.
                 Services::Get<MemberDialogs>().AskMemberEntry(false, MessageText(1151),
                                                               QStringLiteral("kim"));
             },
             Place::CentredOver},
            {"TfrmChgBlackList",
             [] {
                 Services::Get<MemberDialogs>().AskMemberEntry(true, MessageText(1154),
                                                               QStringLiteral("kim"));
             },
             Place::CentredOver},
            {"TfrmHelloMacro",
             [] {
                 GreetingEditorSetup setup;
                 setup.hall = 1;
                 setup.roomKind = 2;
                 setup.room = 9;
                 Services::Get<RoomToolDialogs>().RunGreetingEditor(setup);
             }},
            {"TfrmPointView",
             [main] {
                 Services::Get<PointDialogs>().RunPointLegend(1, main->frameGeometry().topRight());
             }},
            {"TfrmMatchVoice",
             [] {
                 Services::Get<VoiceDialogs>().RunMatchVoice(
                     {{QStringLiteral("kim"), QStringLiteral("3d"), QStringLiteral("1"),
                       QStringLiteral("22"), QStringLiteral("kim")}});
             }},
            {"TfrmThank",
             [] { Services::Get<PointDialogs>().AskThankPoints(QStringLiteral("Thank you.")); }},
            {"TfrmCallReceive",
             [] {
                 CallReceiveSetup setup;
                 setup.displayName = QStringLiteral("kim");
                 setup.reason = QStringLiteral("Help, please.");
                 Services::Get<NoticeWindows>().ShowCallReceive(setup);
             }},
            {"TfrmNotice",
             [] {
                 // The page address points to the local machine, so the row depends on no outside
                 // server.
                 Services::Get<NoticeWindows>().ShowNoticePage(
                     QStringLiteral("http://127.0.0.1:9/notice"), 400, 300, true);
             }},
            {"TfrmMacroManager", exec<TfrmMacroManager>()},
            {"TfrmSearchPoint", exec<TfrmSearchPoint>()},
            {"TfrmSearchRank", exec<TfrmSearchRank>()},
        };
    }

    // Declared after m_state, which it holds by reference, and so destroyed before it: its
    // destructor still closes and deletes windows that were made with that state.
    DrawnClient client{m_state};
};

QUIB_SMALL_SCREEN_MAIN(TestDrawnCommunity)
#include "tst_drawn_community.moc"
