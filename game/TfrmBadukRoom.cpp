/*
 * Runs the window of one game room on top of a shared RoomGame. Incoming messages are offered to
 * takeFromGame, which keeps questions, chat and betting; the rest changes the game's record, and
 * the game's signals then bring the show functions here to update board, labels and observer list.
 * Joining goes step by step: the game asks for header, move list and room information, and the
 * window registers the room before sending a joining request. closeEvent undoes this in order: it
 * decides, stops timer and engine, tells the server, and finally marks the game as left.
 */
#include "TfrmBadukRoom.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "IniFile.h"
#include "ObserverListView.h"
#include "RoomChatState.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "dispatch/WindowRegistry.h"
#include "model/GameBetting.h"
#include "model/GameClock.h"
#include "model/RoomPlay.h"
#include "model/RoomRequests.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/LobbyButtons.h"
#include "services/LobbyHallInfo.h"
#include "services/LoginService.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "windows/RoomWindows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int DisconnectedText2 = 88;
constexpr int CannotExitText2 = 226;
constexpr int RoomCaptionText = 1012;
constexpr int RoomInfoPauseMs = 1000;

} // namespace

std::shared_ptr<RoomGame> TfrmBadukRoom::MakeGame(const ClientState& state, const RoomOpening& room,
                                                  const RoomEdition& edition)
{
    RoomGame::Setup setup;
    setup.hall = room.hall;
    setup.room = room.room;
    setup.kind = room.kind;
    setup.ownId = state.MyInfo.UserId;
    setup.ownNick = state.MyInfo.NickName;
    setup.ownKey = state.MyInfo.DisplayKey;
    setup.engineEdition = edition.engine;
    auto sender = std::make_unique<RoomFrameSender>();
    // The game needs its sender at construction, while the sender needs the room information that
    // exists only inside the finished game. The reference taken before the move lets SetRoom join
    // the two afterwards.
    RoomFrameSender& frames = *sender;
    auto game = std::make_shared<RoomGame>(setup, clockSource(), std::move(sender));
    frames.SetRoom(&game->Info());
    game->SetTitle(room.title);
    return game;
}

// The parameter game is empty once m_game has been initialised from it, so the later initialisers
// go through m_game. m_room, m_review and m_count are references into the game, which the window's
// shared pointer keeps alive.
TfrmBadukRoom::TfrmBadukRoom(ClientState& state, EngineHolder& engine,
                             std::shared_ptr<RoomGame> game, const RoomOpening& room,
                             const RoomEdition& edition)
    : m_state(state), m_engine(engine), m_edition(edition), m_game(std::move(game)),
      m_room(m_game->Record()), m_title(room.title), m_password(room.password),
      m_review(m_game->Review()), m_count(m_game->CountFlags())
{
    setObjectName(QStringLiteral("frmBadukRoom"));
    m_roomInfoPause = new QTimer(this);
    m_roomInfoPause->setObjectName(QStringLiteral("tmRoomInfoPause"));
    m_roomInfoPause->setSingleShot(true);
    m_roomInfoPause->setInterval(RoomInfoPauseMs);
    connect(m_roomInfoPause, &QTimer::timeout, this, &TfrmBadukRoom::sendRoomInfoRequest);
    // The widgets come before the steps that use them: attachExchangeView reads the board, label
    // and timer pointers, and connectGame lets reports in that write to the labels and the board.
    buildWidgets();
    LoadColorTheme();
    setUpPlay();
    buildRoomChat();
    setUpBetting();
    buildRoomMenus();
    connectReviewButtons();
    setUpEngine();
    buildRoomTools();
    connectRequestButtons();
    setUpCounting();
    attachExchangeView();
    connectGame();
    openWebPage(findChild<QTextBrowser*>(QStringLiteral("wbRoomMsg")),
                RoomRequests::RoomBannerPage(m_edition.site));
}

void TfrmBadukRoom::attachExchangeView()
{
    const auto label = [this](const char* name) { return m_labels.value(QLatin1String(name)); };
    // These pointers are read at this moment, so a widget or timer created later would reach the
    // view as null. A label name missing from m_labels also gives null.
    m_exchangeView.Attach({m_board, label("lbMsg"), label("lbMsg1"), label("lbOutChk"),
                           label("lbWhiteID"), label("lbBlackID"), label("lbWhiteGrade"),
                           label("lbBlackGrade"), m_buttons.value(QStringLiteral("ibtnScore")),
                           m_tmScore, m_tmGameStop, m_tmchkOut, &m_countingExchange});
}

// The engine reads this room's record, so it goes with the room.
TfrmBadukRoom::~TfrmBadukRoom()
{
    // The taker captures this window, and the game is shared and may live longer. Clearing it
    // keeps a later message from calling into a destroyed window.
    m_game->SetWindowTaker({});
    freeRoomEngine();
}

qint32 TfrmBadukRoom::handle() const
{
    return Windows().HandleOf(this);
}

// What comes by the window's handle: the window's own codes; the replies
// asked with the handle (header, move list, avatars) go to the game by the
// router, and reach the window only from a core without the game service.
void TfrmBadukRoom::OnCopyData(int code, int, const QByteArray& body)
{
    // closeEvent marks the game as left before the window object is gone; messages arriving in
    // between end here.
    if (m_game->HasLeft())
        return;
    const QString text = Codec::Decode(body);
    switch (code) {
    case DataCode::Notice:
        ReceiveNotice(text);
        return;
    case DataCode::Restore:
        restoreWindow();
        return;
    case DataCode::Close:
        // An entry refusal after the room announced the member's entry
        // answers no request of this window.
        if (m_entered && text == QLatin1String("error"))
            return;
        // This passes through closeEvent, which may still refuse, so a close message does not
        // guarantee that the window goes.
        close();
        return;
    default:
        break;
    }
    // A message the router did not take (a test's core without the game
    // service) is read and handed to the game all the same.
    if (const std::optional<RoomMessages::Received> in = RoomMessages::Read(code, text))
        m_game->Deliver(*in);
}

// What the window takes before the game: the questions to the member and
// what only the window shows.
bool TfrmBadukRoom::takeFromGame(const RoomMessages::Message& m)
{
    // Counting and requests get the first look, and the chain below is tried only when both
    // decline. True means the window has used the message up; false leaves it to the game.
    if (receiveCounting(m) || receiveRequest(m))
        return true;
    using namespace RoomMessages;
    if (const auto* line = std::get_if<ChatLine>(&m))
        ReceiveChatLine(*line);
    else if (const auto* restriction = std::get_if<ChatRestriction>(&m))
        ReceiveChatRestriction(*restriction);
    else if (const auto* ban = std::get_if<ChatBan>(&m))
        ReceiveChatBan(*ban);
    else if (const auto* figures = std::get_if<RoomMessages::BettingFigures>(&m))
        m_betting->Receive(*figures);
    else if (const auto* jump = std::get_if<RoomMessages::JumpChance>(&m))
        HandleJumpChance(*jump);
    else if (std::holds_alternative<ReviewQuestion>(m))
        answerReviewQuestion();
    else
        return false;
    return true;
}

// A false result means the disconnection is already scheduled, so callers send nothing more and
// simply return.
bool TfrmBadukRoom::registerRoom()
{
    const TCurRoomInfo& info = m_room.Info;
    if (m_state.RoomInfo.RegisterRoomWindow(handle(), info.Channel, info.RoomNo, info.RoomState,
                                            info.OwnRole))
        return true;
    registrationFailed();
    return false;
}

void TfrmBadukRoom::registrationFailed()
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(DisconnectedText2),
                      MessageBox::ButtonsOk, 0, 0, 3);
    // Disconnecting closes every room window, this one too, so it waits until
    // the handler that called it has returned.
    QTimer::singleShot(0, [] { Services::Get<LoginService>().Disconnect(2); });
}

void TfrmBadukRoom::setCaptionFromEntry(const MemberEntry& entry)
{
    setWindowTitle(MessageText(RoomCaptionText, {QString::number(entry.room), entry.title}));
}

void TfrmBadukRoom::resetNumberToggle()
{
    m_numbersShown = false;
    // Clears just the move number bit; the other bits of the mode stay, so play or replay goes on
    // as before.
    m_board->SetGameMode(m_board->GameMode() & ~BoardNumbers::kModeMoveNumbers);
}

void TfrmBadukRoom::showClearedBoard(int gameMode, int userColour)
{
    resetBoardDisplay(false);
    resetNumberToggle();
    m_board->SetUserColor(userColour);
    // Set after resetNumberToggle, which writes the mode too: the mode passed in has the last
    // word.
    m_board->SetGameMode(gameMode);
}

void TfrmBadukRoom::resetBoardDisplay(bool keepCoordinates)
{
    // The board offers a toggle and no plain off switch, so it is called only when the coordinates
    // are showing.
    if (m_board->CoordinatesShown() && !keepCoordinates)
        m_board->ToggleCoordinates();
    m_board->SetCountingMode(BoardNumbers::kCountingDisplay);
    m_board->ShowCountdown(BoardNumbers::kCountdownHidden, 0);
    m_board->SetGameLanguage(m_state.BoardLanguage);
}

// The routing value of the requests whose replies the router hands to the
// game (header, move list, avatars): the window's handle, given to the game.
qint32 TfrmBadukRoom::replyRoute()
{
    // The handle is looked up again for each request and given to the game before sending, so the
    // route is in place when the reply arrives.
    m_game->SetRoute(handle());
    return m_game->Route();
}

// The join's steps are asked for as the game wants them; a step of the join
// registers the room first.
void TfrmBadukRoom::connectGame()
{
    // Wraps a frame builder into a slot. The room's kind, channel and number are read when the
    // signal comes, not when it is connected, so the request carries the record's current values.
    // If a joining step cannot register the room, nothing is sent.
    const auto ask = [this](auto send) {
        return [this, send](bool joining) {
            if (joining && !registerRoom())
                return;
            send(replyRoute(), kind(), m_room.Info.Channel, m_room.Info.RoomNo);
        };
    };
    RoomGame* game = m_game.get();
    game->SetWindowTaker(
        [this](const RoomMessages::Received& in) { return takeFromGame(in.message); });
    connect(game, &RoomGame::headerWanted, this, ask(&SendGameHeaderRequest));
    connect(game, &RoomGame::moveListWanted, this, ask(&SendMoveListRequest));
    connect(game, &RoomGame::roomInfoWanted, this, [this] {
        // The room information follows a second later; the client goes on meanwhile.
        if (registerRoom())
            m_roomInfoPause->start();
    });
    connect(game, &RoomGame::recordChanged, this, &TfrmBadukRoom::RefreshRoomDisplay);
    connect(game, &RoomGame::entryReceived, this, &TfrmBadukRoom::showEntry);
    connect(game, &RoomGame::leaveReceived, this, &TfrmBadukRoom::showLeave);
    connect(game, &RoomGame::headerReceived, this, &TfrmBadukRoom::showGameHeader);
    connect(game, &RoomGame::moveListReceived, this, [this](const QList<RoomStone>& listed) {
        m_board->MarkLastMove(BoardNumbers::kLastMoveArgument, BoardNumbers::kLastMoveArgument);
        engineAfterMoveList(listed);
    });
    connect(game, &RoomGame::roomInfoReceived, this, &TfrmBadukRoom::showRoomInfo);
    connect(game, &RoomGame::avatarReceived, this, &TfrmBadukRoom::ReceiveAvatar);
    connect(game, &RoomGame::gameStarted, this, &TfrmBadukRoom::ShowGameStart);
    // The board shows the new game as it showed the last one.
    connect(game, &RoomGame::newGameLoaded, this,
            [this] { showClearedBoard(m_board->GameMode(), m_board->UserColor()); });
}

void TfrmBadukRoom::showEntry(const RoomRecord::EntryOutcome& in)
{
    setCaptionFromEntry(in.entry);
    if (in.own) {
        // From now on OnCopyData ignores a close message with the text "error".
        m_entered = true;
        resetNumberToggle();
    }
    // Role 2 is an observer and touches just the list and its count. A player's entry asks for the
    // avatar and may resume or reload the game; for another player's entry the seats and buttons
    // are refreshed as well.
    if (in.entry.role == 2) {
        m_lvObserver->Model().FollowArrival(m_room.Observers, in.observerAdded);
        showObserverCount();
    } else if (in.player) {
        if (in.resume)
            m_board->SetGameMode(BoardNumbers::kModePlay);
        SendAvatarRequest(replyRoute(), in.entry.id);
        if (!in.own)
            RefreshRoomDisplay(true);
        // A reload sounds the alarm and clears the display, keeping the user's colour but forcing
        // play mode.
        if (in.reload) {
            Sounds::Play(QStringLiteral("wavalarm"));
            showClearedBoard(BoardNumbers::kModePlay, m_board->UserColor());
        }
    }
    if (in.announced)
        m_labels.value(QStringLiteral("lbInUser"))->setText(in.name + QStringLiteral(" ->"));
}

void TfrmBadukRoom::showLeave(const RoomRecord::LeaveOutcome& out)
{
    // Checked before ignored: when the room has to close, no label or list is updated any more.
    if (out.closeNow) {
        close();
        return;
    }
    if (out.ignored)
        return;
    if (out.player) {
        RefreshRoomDisplay(true);
    } else {
        m_lvObserver->Model().FollowDeparture(m_room.Observers, out.observerIndex);
        showObserverCount();
    }
    m_labels.value(QStringLiteral("lbInUser"))->setText(QStringLiteral("<- ") + out.name);
}

void TfrmBadukRoom::showGameHeader(const RoomRecord::HeaderOutcome& out)
{
    // A winning streak room has a banner of its own, and its type is known only with the header.
    // The page address differs from the one opened by the constructor, so openWebPage loads it.
    if (RoomClasses::IsWinningStreak(m_room.Info.RoomType))
        openWebPage(findChild<QTextBrowser*>(QStringLiteral("wbRoomMsg")),
                    RoomRequests::RoomBannerPage(m_edition.site, m_room.Info.RoomType));
    showBattleClocks();
    // An empty stake leaves the earlier one standing. The text is kept in m_pointStake in every
    // edition, but shown only in those that play for points.
    if (!out.firstStake.isEmpty()) {
        m_pointStake = out.firstStake;
        if (m_edition.pointStake)
            m_labels.value(QStringLiteral("lbPoint"))
                ->setText(FormatThousands(TextToInt64(m_pointStake)));
    }
    // The lobby sends the leave only while the member's own row is listed.
    if (out.leaveWaitingList)
        Services::Get<WaitingList>().LeaveWaitingList();
    // The board display is reset to play mode and the user's colour first; the engine starts last,
    // with the handicap stones from the header.
    showClearedBoard(BoardNumbers::kModePlay, out.userColour);
    startRoomEngine(out.handicapStones);
}

void TfrmBadukRoom::sendRoomInfoRequest()
{
    SendRoomStateRequest(handle(), kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    // The engine answers the listed position only once the room information is asked for.
    playEngineMoveIfDue();
}

void TfrmBadukRoom::showRoomInfo(const RoomRecord::RoomInfoOutcome& out)
{
    const TCurRoomInfo& info = m_room.Info;
    // The sort order is reset before the rows are set, so the fresh list appears in the record's
    // order.
    ResetObserverSort();
    m_lvObserver->Model().SetRows(m_room.Observers);
    switch (info.RoomState) {
    case RoomStates::Playing:
        m_board->MarkLastMove(BoardNumbers::kLastMoveArgument, BoardNumbers::kLastMoveArgument);
        break;
    case RoomStates::Counting:
        // Marking dead stones is for the players; an observer's board keeps its mode.
        // TPlomarc::click looks at both the game mode and the counting mode before it reports a
        // mark, so both are set here.
        if (m_room.IsPlayer()) {
            m_board->SetGameMode(BoardNumbers::kModeCounting);
            resetNumberToggle();
            m_board->SetCountingMode(BoardNumbers::kCountingMarking);
        }
        break;
    case RoomStates::Over:
        // In this mode TPlomarc::click reports no moves.
        m_board->SetGameMode(BoardNumbers::kModeNoPlay);
        break;
    default:
        break;
    }
    // The flag belongs to the client, not to this window; closeEvent clears it again.
    if (RoomClasses::IsNoRecord(info.RoomType))
        m_state.NoRecordFlag = true;
    applyChatToggle();
    showSeatPictures();
    RefreshRoomDisplay(true);
    // An empty id is a free seat, for which no avatar is requested.
    for (const QString& id : {info.Black.Id, info.White.Id})
        if (!id.isEmpty())
            SendAvatarRequest(replyRoute(), id);

    if (info.ChatWaitSeconds != 0)
        applyChatWait(info.ChatWaitSeconds);
    if (out.greet)
        sendGreetingMacro(QStringLiteral("01"), 1);
    // Closing stands last, since it may send the leave and mark the game as left, after which the
    // steps above would act for a room already given up.
    if (out.closeNow)
        close();
}

void TfrmBadukRoom::restoreWindow()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TfrmBadukRoom::LeaveRoom()
{
    // The leave is sent before the room is taken off the client's list. Engine editions set the
    // room count to zero, the others remove this one room, as more may be open.
    SendLeaveRoom(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    if (m_edition.engine)
        m_state.RoomInfo.Count = 0;
    else
        m_state.RoomInfo.RemoveRoomWindow(m_room.Info.Channel, m_room.Info.RoomNo);
}

void TfrmBadukRoom::closeEvent(QCloseEvent* event)
{
    using Close = RoomRecord::Close;
    // The record decides from the forced close, the login, the do-not-disturb state and the
    // edition. Everything below the refusal changes state, so a refused close leaves the room as
    // it was.
    const Close decision =
        m_room.DecideClose(m_forcedClose, m_state.LoggedIn, m_state.DoNotDisturb, m_edition.engine);
    if (decision == Close::Refuse) {
        ShowRoomMessageDialog(MessageBox::KindInformation, MessageText2(CannotExitText2),
                              MessageBox::ButtonsOk, messageRight(), messageTop(), 3);
        event->ignore();
        return;
    }
    // Without this the pending timer could still request the room's state and prompt an engine
    // move after the leave.
    m_roomInfoPause->stop();
    // The destructor frees the engine again, so freeRoomEngine has to bear a second call.
    freeRoomEngine();
    // A silent close sends no leave frame and just forgets the room locally. An engine leave also
    // sends the hall a waiting status, made of "Yes-" and the member's memo.
    if (decision == Close::Silently) {
        m_state.RoomInfo.RemoveRoomWindow(m_room.Info.Channel, m_room.Info.RoomNo);
    } else {
        LeaveRoom();
        if (decision == Close::EngineLeave)
            SendWaitingStatus(Services::Get<LobbyHallInfo>().CurrentHallKind(),
                              Services::Get<LobbyHallInfo>().CurrentHall(),
                              QStringLiteral("Yes-") + m_state.MyInfo.WaitMemo);
    }
    // A game the member can no longer play must not keep his memos away.
    if (m_room.IsPlayer())
        m_state.DoNotDisturb = false;
    RoomWindows::ReleaseRoomButton(handle());
    if (m_edition.engine)
        Services::Get<LobbyButtons>().CountPlayedGame();
    // Requested after the leave, and only while logged in.
    if (m_state.LoggedIn)
        SendUserInfoRequest(0, m_state.MyInfo.UserId, 2);
    if (!m_edition.tv)
        savePlacement();
    Services::Get<HallScreens>().ResendLobbyStatus(1);
    m_state.NoRecordFlag = false;
    // Until the window is gone, a message that still reaches it touches nothing.
    m_game->Leave();
    event->accept();
}

void TfrmBadukRoom::savePlacement()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // The file is written by the explicit save() at the end, not once more when ini is destroyed.
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("ROOMWINDOW");
    const bool maxi = isMaximized();
    // The corner is that of the frame and the size below that of the area inside it, the pair that
    // QWidget's move and resize work with.
    ini.writeInt(section, QStringLiteral("LEFT"), frameGeometry().left());
    ini.writeInt(section, QStringLiteral("TOP"), frameGeometry().top());
    ini.writeInt(section, QStringLiteral("MAXI"), maxi ? 1 : 0);
    // A maximised window stores 1024 by 740 instead of its screen-filling size, so there is an
    // ordinary size to go back to. A normal window of 900 by 700 stores just that, with MAXI 0.
    ini.writeInt(section, QStringLiteral("WIDTH"), maxi ? 1024 : width());
    ini.writeInt(section, QStringLiteral("HEIGHT"), maxi ? 740 : height());
    ini.save();
}

void TfrmBadukRoom::LoadColorTheme()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    ini.setSaveOnDestroy(false);
    // Theme 1 applies when the member's file has no entry, the same value m_colorTheme starts
    // with.
    m_colorTheme = ini.readInt(QStringLiteral("ROOMCOLOR"), QStringLiteral("COLORNO"), 1);
}

void TfrmBadukRoom::SaveColorTheme(int theme)
{
    // Updated along with the file, so ColorTheme() gives the new theme without another read.
    m_colorTheme = theme;
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    ini.setSaveOnDestroy(false);
    ini.writeInt(QStringLiteral("ROOMCOLOR"), QStringLiteral("COLORNO"), theme);
    ini.save();
}
