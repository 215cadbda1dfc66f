/*
 * Titles the application, then builds the long-lived windows and joins them to the services and to
 * each other. The widgets are made on the heap and returned in a list for the caller to delete,
 * while the service objects are statics that each call makes anew, so that a second call binds
 * them to its own windows. The main window's dispatcher feeds the halls, the game rooms and the
 * member replies. A window must exist before the service or setter that takes its pointer, which
 * fixes the order of the steps.
 */
#include "PermanentWindows.h"

#include "CommunityWindows.h"
#include "GameRooms.h"
#include "LobbyHalls.h"
#include "MemberServices.h"
#include "ReviewWindows.h"
#include "TfrmAllMsg.h"
#include "TfrmAllMsg1.h"
#include "TfrmAllMsg2.h"
#include "TfrmAllMsg3.h"
#include "TfrmBlackList.h"
#include "TfrmFriend.h"
#include "TfrmGibo.h"
#include "TfrmGroupChat.h"
#include "TfrmSayUser.h"
#include "TfrmUserInfo.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/LoginSession.h"
#include "model/RoomEdition.h"
#include "services/Services.h"
#include "system/DirectVoiceLibrary.h"
#include "windows/PlainTextGuard.h"
#include "windows/TfrmDebug.h"
#include "windows/TfrmDebugAI.h"
#include "windows/TfrmMain.h"
#include "windows/TfrmMenu.h"

#include <QCoreApplication>
#include <QTimer>
#include <optional>

void InitializeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("QuibBaduk"));
    PlainTextGuard::Install();
}

QList<QWidget*> CreatePermanentWindows(ClientState& state, RoomRouter& router, EngineHolder& engine,
                                       bool loginFirst)
{
    QList<QWidget*> windows;
    // The main window starts the voice library as it is made, and ends it.
    auto* voice = new DirectVoiceLibrary;
    SetVoiceLibrary(voice);
    // Deleting the main window deletes the voice library as its child; this handler then clears
    // the registered pointer, which would otherwise dangle.
    QObject::connect(voice, &QObject::destroyed, [] { SetVoiceLibrary(nullptr); });
    auto* main = new TfrmMain(state);
    // Parented only now, because the library had to be registered before the main window was made.
    voice->setParent(main);
    windows << main;
    if (loginFirst && main->tmLogIn()->isActive() && main->Login().ConnectsAtOnce())
        main->Login().tmLogInTimer();
    windows << new TfrmDebugAI;
    auto* menu = new TfrmMenu(state);
    windows << menu;
    auto* waitRoom = new TfrmWaitRoom(state, LobbyEdition::Current());
    windows << waitRoom;
    Services::Install(waitRoom);
    // The lobby's halls take their frames from the main window's dispatcher.
    static std::optional<LobbyHalls> halls;
    // On a later call emplace destroys the earlier halls before it builds new ones, so the routes
    // and the installed pointer are set again after it.
    halls.emplace(state);
    halls->Subscribe(main->Dispatch().Routes());
    Services::Install(&*halls);
    // A later making (a test's) hands the service its own state.
    static std::optional<GameRoomService> gameRooms;
    gameRooms.emplace(state, router, engine);
    gameRooms->SetMainWindow(main);
    gameRooms->Subscribe(main->Dispatch().Routes());
    Services::Install(&*gameRooms);
    auto* userInfo = new TfrmUserInfo(state);
    windows << userInfo;
    auto* sayUser = new TfrmSayUser(state);
    sayUser->SetMainWindow(main);
    windows << sayUser;
    auto* blackList = new TfrmBlackList(state);
    windows << blackList;
    auto* groupChat = new TfrmGroupChat(state);
    windows << groupChat;
    auto* allMsg3 = new TfrmAllMsg3;
    windows << allMsg3;
    auto* allMsg = new TfrmAllMsg;
    windows << allMsg;
    auto* allMsg1 = new TfrmAllMsg1;
    windows << allMsg1;
    auto* allMsg2 = new TfrmAllMsg2;
    windows << allMsg2;
    auto* gibo = new TfrmGibo(state, RoomEdition::Current());
    windows << gibo;
    auto* friends = new TfrmFriend(state);
    windows << friends;
    auto* debug = new TfrmDebug;
    windows << debug;
    main->SetDebugWindow(debug);
    waitRoom->SetDebugWindow(debug);
    // Made anew with each set of windows; it keeps the state by reference.
    static std::optional<CommunityWindows> community;
    community.emplace(state, sayUser, main);
    // The constructor takes only two of the windows; these setters supply the others before the
    // service is installed.
    community->SetMemberLists(friends, blackList);
    community->SetBroadcastWindows({allMsg, allMsg1, allMsg2, allMsg3});
    community->SetUserInfoWindow(userInfo);
    community->SetGroupChat(groupChat);
    Services::Install(&*community);
    static std::optional<MemberServices> members;
    members.emplace(state);
    Services::Install(&*members);
    MemberServices::SubscribeReplies(state, main->Dispatch().Routes());
    static ReviewWindows review(state, gibo, router);
    // The static's initialiser runs on the first call only; on later calls this assignment is what
    // brings in the new windows.
    review = ReviewWindows(state, gibo, router);
    Services::Install(&review);
    // The frame log writes into the debug window from here on.
    main->Dispatch().Log().SetSink(debug);
    // Takes panels out of waitRoom and gibo, so both must be made by now.
    main->SetScreenWindows(menu, waitRoom->ContentPanel(), gibo->pnlGibo);
    gibo->SetLobbyPanel(waitRoom->ContentPanel());
    return windows;
}
