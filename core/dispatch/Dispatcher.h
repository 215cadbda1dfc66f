#pragma once

#include "dispatch/FrameRoutes.h"
#include "net/TRRUrl.h"
#include "system/FrameLog.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

struct ClientState;
struct MatchOfferMessage;
struct MatchResultMessage;
struct RematchOfferMessage;
struct RoomOpening;
class TComm;
class QWidget;

// The main window's side of the connection: it binds the transport's events,
// dispatches every received frame to the receive routine of its major, turns
// error replies into messages, and delivers replies to the windows that
// asked for them. The main window owns one and binds it to its transport.
class Dispatcher : public QObject
{
    Q_OBJECT
public:
    explicit Dispatcher(ClientState& state, QObject* parent = nullptr);
    ~Dispatcher() override;

    // Binds the transport's events and gives the builders' frame writer the
    // transport; the bound dispatcher's log also takes the texts of message
    // boxes that a flood kept from showing.
    void Bind(TComm* comm);
    // The main window, for boxes placed at its corner.
    void SetMainWindow(QWidget* window);
    FrameLog& Log() { return m_log; }
    // The client's state, which the receive routines read and write.
    ClientState& State() { return m_state; }
    // The subscribers of received frames, by (major, minor). A frame goes to
    // its subscriber after its major's common steps; the majors' own
    // handling below takes only what no subscriber took. Majors 1, 6, 7 and
    // the room majors have none: the dispatcher subscribes its own replies of
    // them as it is made.
    FrameRoutes& Routes() { return m_routes; }

    void DispatchFrame(PRRUrl url);
    void SendFrame(const QByteArray& frame);

    void HandleConnectionFrame(const TRRUrl& url);
    void HandleServiceFrame(const TRRUrl& url);
    // The hall list (major 2) and the channels (major 3): an error reply is
    // shown, anything else goes to its subscriber only.
    void HandleSubscribedFrame(const TRRUrl& url);
    void HandleRoomFrame(const TRRUrl& url);
    void HandleGiboFrame(const TRRUrl& url);
    void HandleUserInfoFrame(const TRRUrl& url);

    // "(" + code + ")" + the catalogue's text for the code, or the server's.
    static QString ErrorMessage(const QString& body);

    // Delivery by the routing value of a reply.
    static void ForwardAvatarCode(qint32 window, const QByteArray& body);
    // Mode 1 the rank list (code 6), 2 the point ranking (code 10).
    static void ForwardRankingPage(qint32 window, const QByteArray& body, int mode);
    static void ForwardBettingInfo(qint32 window, const QByteArray& body);
    static void ForwardBettingReply(qint32 window, const QByteArray& body);
    static void ForwardRoomList(qint32 window, const QByteArray& body);
    static void ForwardInviteList(qint32 window, const QByteArray& body);
    static void ForwardChatBanList(qint32 window, const QByteArray& body);
    // A game header or move list to the room window that asked, or in
    // teaching mode to the teaching window's board of that room.
    void ForwardGameHeader(qint32 window, const QByteArray& body);
    void ForwardMoveList(qint32 window, const QByteArray& body);
    static void ForwardUserRecordPopup(qint32 window, const QByteArray& body);

    // Delivery by room key: the observation window when it shows the room,
    // else the room's window in the open-room table.
    void RouteRoomFrame(const QByteArray& body, int minor);
    // The room's window in the open-room table only.
    void ForwardToRoomTable(const QByteArray& body, int minor);
    // In teaching mode every room event goes to the teaching window.
    static void RouteTeachingFrame(const QByteArray& body, int minor);
    static void ForwardVoiceLectureFrame(qint32 window, int minor, const QByteArray& body);
    // Stage 1 a proposal, 2 an answer.
    static void ForwardNegotiation(ClientState& state, const QByteArray& body, int stage);
    static void HandleRematchAnswer(const ClientState& state, const QByteArray& body);
    static void SendRoomError(qint32 window, int code, const QString& errorCode);

    // The private codes: a close request, and the restore request of the
    // lobby's room buttons.
    static void SendCloseRequest(qint32 window);
    static void SendRestoreRequest(qint32 window);
    // The plain user message to the negotiation window after a failed
    // negotiation message.
    static void ResetNegotiationWindow();

    // The betting dialog for the game in BettInfo; the bet goes out on OK.
    static void OpenBetting(ClientState& state, int room, const QString& betKey);
    // Opens the jump-chance window, or gives the open one a new result.
    static void OpenJumpChance(ClientState& state, int key);
    // An operator call (1,16) on the operator editions.
    static void HandleOperatorCall(const ClientState& state, const QString& body);
    // Game requests: the offer (X,16), its result (X,14) and the rematch
    // offer (X,30).
    static void HandleMatchOffer(ClientState& state, const MatchOfferMessage& offer);
    static void HandleMatchResult(ClientState& state, const MatchResultMessage& match);
    static void HandleRematchOffer(ClientState& state, const RematchOfferMessage& offer);
    // Whether the blacklist holds this member id, compared exactly.
    static bool IsBlacklisted(const QString& id);
    // A restricted member asked a professional for a teaching game.
    static void ShowMembersOnlyGameNotice();

    // A user message by its kind character. local is true for the client's
    // own calls (body empty, or the operator greeting's made-up body); the
    // kinds that speak in the member's name are taken only from them.
    static void HandleUserMessage(ClientState& state, const QString& partnerId,
                                  const QString& extra, const QString& text, const QString& body,
                                  bool local);
    // Operators talk to the member even during a match game: their ids
    // begin with these six bytes of the code page.
    static bool IsOperatorId(const QString& id);
    // Opens the memo editor and sends the memo.
    static void WriteMemo(const ClientState& state, const QString& recipient);

    // Set once the operator-busy notice was shown; never cleared.
    bool OperatorBusyShown() const { return m_operatorBusyShown; }

private:
    // The connection's own minors: the accepted hello logs in, (0,2) fills
    // the upload server's record.
    void subscribeConnection();
    void handleUserLine(const QString& body);
    void handleServiceError(const TRRUrl& url, const QString& body);
    void handleRoomError(const TRRUrl& url, const QString& body);
    // What a room event tells whoever takes it: the member's own entry ends
    // a pending game offer, a chat restriction sets the member's silent flag.
    void noteRoomEvent(const TRRUrl& url);
    // The room minors of the room majors 4, 5, 8 and 9, subscribed as the
    // dispatcher is made: to the windows, the game requests and the teaching
    // window. The game takes the events of its rooms before them.
    void subscribeRoomFrames();
    void openCreatedRoom(RoomOpening room);
    void closeAfterRefusedLogin();
    // The core's own replies of majors 1, 6 and 7, subscribed as the dispatcher is made.
    void subscribeServiceFrames();
    void subscribeUserInfoFrames();
    void subscribeRecordFrames();

    QPointer<TComm> m_comm;
    QPointer<QWidget> m_mainWindow;
    ClientState& m_state;
    FrameRoutes m_routes;
    FrameLog m_log;
    bool m_operatorBusyShown = false;
};
