/*
 * Answers game requests from other members, tells the member how his own requests fared and leads
 * an accepted one into negotiation. An incoming offer passes a chain of automatic answers and
 * reaches the offer window only when none of them applies. A result ends in a notice or starts the
 * negotiation; negotiation data goes to the negotiation window, else to a room window, else it
 * opens the game room. ClientState ties the steps together: MatchStage is 1 for an offer, 2 for a
 * negotiation and 0 after it, and MatchBusy makes a further offer be answered busy.
 */
#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/MatchMessages.h"
#include "dispatch/WindowRegistry.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "services/AutoMatchPanel.h"
#include "services/DialogService.h"
#include "services/FriendLists.h"
#include "services/GameRoomRouting.h"
#include "services/LobbyHallInfo.h"
#include "services/MatchPlayer.h"
#include "services/MatchWindows.h"
#include "services/RoomOpener.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QScopeGuard>

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

constexpr int OfferCaptionText = 1037;
constexpr int RoomOfferText = 1423;
constexpr int OfferText = 1424;
constexpr int OfferQuestionText = 1425;
constexpr int FinalQuestionText = 1905;
constexpr int LeagueNameText = 2078;
constexpr int TournamentOfferText = 2113;
// The text for 'o'; those for 'p' and 'q' are reached by adding 1 and 2, so the three must stay
// consecutive in the catalogue.
constexpr int FirstHouseText = 2120;
constexpr int RematchOfferText = 1840;
constexpr int RematchQuestionText = 1841;
constexpr int RematchDeclinedText = 1842;
constexpr int MembersOnlyGameText2 = 262;
constexpr int NoLessonGameText2 = 57;

// Answers of a match result (field 28) and of an offer.
constexpr int Refused = 0;
constexpr int NotAnswered = 2;
constexpr int NotAvailable = -1;
constexpr int Busy = -2;
constexpr int Withdrawn = -3;
// Sent as an answer, but not tested for in results: HandleMatchResult treats whatever is not one
// of the five codes above as an acceptance.
constexpr int Accepted = 1;

// Classes '1' and '2' play free games, whose offers name no one.
bool IsFreeClass(const QString& memberClass)
{
    return memberClass.startsWith(QLatin1Char('1')) || memberClass.startsWith(QLatin1Char('2'));
}

// Only the first letter counts, and it must lie between 'b' and 'i': "c1" and "c7" share a league,
// "c1" and "d1" do not, nor do "j1" and "j2". An empty class belongs to no league.
bool SameLeague(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty() || a.at(0) != b.at(0))
        return false;
    const QChar letter = a.at(0);
    return letter >= QLatin1Char('b') && letter <= QLatin1Char('i');
}

bool IsHouseClass(const QString& memberClass)
{
    // The empty test has to come first, because at(0) needs a string with at least one character.
    return !memberClass.isEmpty() && QStringLiteral("opq").contains(memberClass.at(0));
}

bool IsPlayer(const GameRoomRecord& room, const QString& id)
{
    return room.whiteId == id || room.blackId == id;
}

// The member plays a running game in which the requester is not his opponent.
bool PlaysAgainstAnother(ClientState& state, const QString& requester)
{
    if (state.RoomInfo.Count <= 0)
        return false;
    // A running game against the requester himself does not count, so an offer from the current
    // opponent goes on to the later checks of HandleMatchOffer.
    for (const GameRoomRecord& room : Services::Get<GameRoomRouting>().GameRooms())
        if (room.state == 1 && IsPlayer(room, state.MyInfo.UserId) && !IsPlayer(room, requester))
            return true;
    return false;
}

// The member plays a running game in a room other than the given one.
bool PlaysElsewhere(ClientState& state, int hall, int roomNo)
{
    // Hall and number together identify a room: a game in room 5 of hall 2 is elsewhere when the
    // given room is room 5 of hall 3.
    for (const GameRoomRecord& room : Services::Get<GameRoomRouting>().GameRooms())
        if (room.state == 1 && IsPlayer(room, state.MyInfo.UserId) &&
            !(room.hall == hall && room.room == roomNo))
            return true;
    return false;
}

void AnswerOffer(const TMenuInfo& halls, int hall, const QString& requester, int answer, int room)
{
    SendMatchAnswer(halls.HallKindOf(hall), hall, requester, answer, room);
}

// The automatic refusal of an offer while the member plays elsewhere.
void RefuseWhilePlaying(ClientState& state, int hall, const QString& requester)
{
    // The refusal travels in a full conditions block, so the fields that carry no real proposal
    // are filled with ones and ten spaces. The colour and times here are not an offer to play.
    MatchConditions c;
    c.hall = hall;
    c.opponentId = requester;
    c.colour = 1;
    c.handicap = 1;
    c.mainTime = 1;
    c.byoYomiSeconds = 1;
    c.byoYomiPeriods = 1;
    c.gameClass = QString(10, QLatin1Char(' '));
    SendMatchConditionsAnswer(state.MenuInfo.HallKindOf(hall), c, Refused);
    // The requester also gets a user message made of '9' and the member's id, nickname and display
    // key, for example "9abc,Nick,key".
    SendUserMessage(requester, QLatin1Char('9') + state.MyInfo.UserId + QLatin1Char(',') +
                                   state.MyInfo.NickName + QLatin1Char(',') +
                                   state.MyInfo.DisplayKey);
}

// Turns an offer into the texts of the offer window. The classes of both players decide the
// wording: two free-class players see no name, and two of the same league see the league text in
// place of the grade.
MatchOfferWindow OfferWindow(ClientState& state, const MatchOfferMessage& offer)
{
    const int room = offer.room;
    const QString& requesterClass = offer.requesterClass;
    const QString ownClass = state.MyInfo.MemberClass;
    const bool bothFree = IsFreeClass(requesterClass) && IsFreeClass(ownClass);
    const bool league = SameLeague(requesterClass, ownClass);
    const bool tournament = offer.tournament;

    MatchOfferWindow w;
    w.caption = MessageText(OfferCaptionText);
    w.hall = offer.hall;
    w.hallKind = state.MenuInfo.HallKindOf(w.hall);
    w.requesterId = offer.requesterId;
    w.room = room;
    w.displayName = GetDisplayName(state.MyInfo.DisplayKey, w.requesterId, offer.requesterName,
                                   offer.requesterKey);
    w.gradeCode = offer.gradeCode;
    w.memberClass = requesterClass;
    w.mode = 1;
    const QString grade = GetGradeText(w.gradeCode);
    // A room number of zero or less means that the offer names no room, and the line is worded
    // without one.
    if (room <= 0) {
        MessageArgs args{bothFree ? QString() : w.displayName,
                         league ? MessageText(LeagueNameText) : grade};
        w.offerLine = MessageText(OfferText, args);
        // The tournament text takes the same two arguments and a third for the house. A requester
        // of class 'p' gives 2120 + 1 = 2121; if either player is outside the houses the third
        // argument is empty, so the count stays at three.
        if (tournament) {
            // A house is named only between two house members.
            args << (IsHouseClass(ownClass) && IsHouseClass(requesterClass)
                         ? MessageText(FirstHouseText + (requesterClass.at(0).unicode() - 'o'))
                         : QString());
            w.offerLine = MessageText(TournamentOfferText, args);
        }
    } else {
        w.offerLine =
            MessageText(RoomOfferText, {QString::number(room), bothFree ? QString() : w.displayName,
                                        league ? MessageText(LeagueNameText) : grade});
    }
    // Without a requester class the question stays empty, unless the offer is for a tournament,
    // whose question replaces whatever was chosen here.
    if (!requesterClass.isEmpty())
        w.questionLine = MessageText(bothFree ? FinalQuestionText : OfferQuestionText);
    if (tournament)
        w.questionLine = MessageText(FinalQuestionText);
    return w;
}

// A player's block as the negotiation shows it.
MatchPlayer Shown(const QString& ownKey, MatchPlayer p)
{
    // The block is taken by value, so the name is filled into a copy and the received message
    // stays as it was.
    p.DisplayName = GetDisplayName(ownKey, p.Id, p.SecondName, p.DisplayKey);
    return p;
}

// Tells the member why his request led to no game. The caller passes just the four refusing codes,
// so the last text, 1422, stands for Busy.
void ShowRefusal(ClientState& state, const MatchResultMessage& match)
{
    const MatchPlayer& asked = match.requested;
    const MessageArgs args{
        IsFreeClass(asked.EntryFlag)
            ? QString()
            : GetDisplayName(state.MyInfo.DisplayKey, asked.Id, asked.SecondName, asked.DisplayKey),
        GetGradeText(asked.Grade)};
    const int result = match.result;
    Services::Get<MatchWindows>().CloseMatchMessage();
    const int text = result == Refused        ? 1419
                     : result == NotAnswered  ? 1420
                     : result == NotAvailable ? 1421
                                              : 1422;
    Notice(MessageText(text, args), 3);
    // While automatic matching runs, a refusal leads straight to the next request; otherwise the
    // search would stop at the first player who says no.
    if (state.AutoMatchRunning)
        Services::Get<AutoMatchPanel>().RequestNextAutoGame();
}

// Prepares both players and the room for the negotiation window and runs it, unless the member is
// already taken. The automatic search ends first, so it makes no further requests meanwhile.
void StartNegotiation(ClientState& state, const MatchResultMessage& match)
{
    EndAutoMatch(state);
    MatchWindows& game = Services::Get<MatchWindows>();
    game.CloseMatchMessage();
    NegotiationSetup s;
    s.hall = match.hall;
    s.hallKind = state.MenuInfo.HallKindOf(s.hall);
    s.requester = Shown(state.MyInfo.DisplayKey, match.requester);
    s.requested = Shown(state.MyInfo.DisplayKey, match.requested);
    s.room = match.room;
    // Room -1 stands for a game that has no room yet: the password is then blank and the room type
    // ten spaces. With an existing room both come from the message.
    const bool newGame = s.room == -1;
    s.password = newGame ? QString() : match.password;
    s.roomTypeCode = newGame ? QString(10, QLatin1Char(' ')) : match.roomTypeCode;
    s.gameClass = match.gameClass;
    s.tournament = match.tournament;
    // The side that asked starts at stage 1, the side that was asked at stage 2. This is the
    // window's stage and not MatchStage.
    s.stage = s.requester.Id == state.MyInfo.UserId ? 1 : 2;
    state.SpecialNegotiation = !newGame;
    // A second acceptance while negotiating, or one that would seat the
    // member while his own game runs, is answered busy.
    if (state.MatchStage == 2 || PlaysElsewhere(state, s.hall, s.room)) {
        SendMatchAnswer(s.hallKind, s.hall, s.requested.Id, Busy, s.room);
        return;
    }
    // Set before RunNegotiation, so that an acceptance handled while it runs meets stage 2 in the
    // check above and an offer finds MatchBusy set.
    state.MatchStage = 2;
    state.RoomInfo.Negotiating = 1;
    state.MatchBusy = true;
    // The guard clears stage and busy flag on every way out of the function; left set, they would
    // have later offers answered busy.
    const auto done = qScopeGuard([&state] {
        state.MatchStage = 0;
        state.MatchBusy = false;
    });
    game.RunNegotiation(s);
}

} // namespace

// The list is fetched anew at each call, and the id must match an entry exactly, including upper
// and lower case.
bool Dispatcher::IsBlacklisted(const QString& id)
{
    const QStringList ids = Services::Get<FriendLists>().BlackListIds();
    for (const QString& entry : ids)
        if (entry == id)
            return true;
    return false;
}

// The checks run in order and the first that applies sends the answer, so their order decides
// which code the requester sees: a member who is both busy and not accepting games answers Busy,
// not NotAvailable.
void Dispatcher::HandleMatchOffer(ClientState& state, const MatchOfferMessage& offer)
{
    const int hall = offer.hall;
    const int room = offer.room;
    const QString& requester = offer.requesterId;
    if (PlaysAgainstAnother(state, requester)) {
        RefuseWhilePlaying(state, hall, requester);
        return;
    }
    if (Windows().IsOpen(WindowKind::VoiceLecture)) {
        AnswerOffer(state.MenuInfo, hall, requester, Refused, room);
        return;
    }
    if (state.AutoMatchRunning || state.MatchBusy) {
        AnswerOffer(state.MenuInfo, hall, requester, Busy, room);
        return;
    }
    if (!state.MyInfo.AcceptGames) {
        AnswerOffer(state.MenuInfo, hall, requester, NotAvailable, room);
        return;
    }
    // The engine editions accept at once without a window, so the stage and busy flag that
    // normally go with the window are set here.
    if (IsEngineEdition(CurrentSite())) {
        state.MatchStage = 1;
        state.MatchBusy = true;
        AnswerOffer(state.MenuInfo, hall, requester, Accepted, room);
        return;
    }
    MatchWindows& game = Services::Get<MatchWindows>();
    game.CloseMatchMessage();
    if (const qint32 betting = Windows().HandleOf(WindowKind::Betting))
        Deliver(betting, DataCode::Close, QByteArrayLiteral("Close"));
    const MatchOfferWindow window = OfferWindow(state, offer);
    // Both are set before the window is shown, so a second offer arriving meanwhile is answered
    // Busy and does not replace the first.
    state.MatchBusy = true;
    state.MatchStage = 1;
    if (CurrentSite() == 5)
        StartAlertProgram(state.ProgramDir, QStringLiteral("Beep"));
    game.ShowMatchOffer(window);
}

void Dispatcher::HandleMatchResult(ClientState& state, const MatchResultMessage& match)
{
    const int result = match.result;
    // Refusals and withdrawals are reported just to the side that asked, while an acceptance
    // starts the negotiation on both sides.
    const bool ownRequest = match.requester.Id == state.MyInfo.UserId;
    switch (result) {
    case Refused:
    case NotAnswered:
    case NotAvailable:
    case Busy:
        if (ownRequest)
            ShowRefusal(state, match);
        return;
    case Withdrawn:
        if (ownRequest)
            Services::Get<MatchWindows>().CloseMatchMessage();
        // Asked for whoever made the request, since a withdrawn one leaves the automatic search
        // without a partner.
        if (state.AutoMatchRunning)
            Services::Get<AutoMatchPanel>().RequestNextAutoGame();
        return;
    default:
        StartNegotiation(state, match);
        return;
    }
}

// Shows the offer without the automatic answers of HandleMatchOffer. Mode 2 marks the window as a
// rematch, where an ordinary offer has mode 1.
void Dispatcher::HandleRematchOffer(ClientState& state, const RematchOfferMessage& offer)
{
    MatchWindows& game = Services::Get<MatchWindows>();
    game.CloseMatchMessage();
    game.CloseResultBanner();
    MatchOfferWindow w;
    w.caption = MessageText(OfferCaptionText);
    w.hall = offer.hall;
    w.hallKind = state.MenuInfo.HallKindOf(w.hall);
    w.requesterId = offer.requesterId;
    w.room = offer.room;
    w.displayName = GetDisplayName(state.MyInfo.DisplayKey, w.requesterId, offer.requesterName,
                                   offer.requesterKey);
    w.gradeCode = offer.gradeCode;
    w.mode = 2;
    w.offerLine = MessageText(RematchOfferText, {w.displayName, GetGradeText(w.gradeCode)});
    w.questionLine = MessageText(RematchQuestionText);
    state.MatchStage = 1;
    state.MatchBusy = true;
    game.ShowMatchOffer(w);
}

// Three outcomes by site: site 2 gets the membership dialog, site 5 the short notice, and a site
// outside 1 to 16, such as 92, nothing.
void Dispatcher::ShowMembersOnlyGameNotice()
{
    const int site = CurrentSite();
    if (site == 1 || site == 2 || site == 7 || site == 8 || site == 13 || site == 14)
        ShowMessageDialog(KindConfirm, MessageText2(MembersOnlyGameText2), ButtonsMemberNo, 0, 0,
                          15);
    else if (site >= 1 && site <= 16)
        Notice(MessageText2(NoLessonGameText2), 3);
}

// The negotiation window comes first and is the one receiver that gets the stage; a room window
// found by the body's key gets the body alone.
void Dispatcher::ForwardNegotiation(ClientState& state, const QByteArray& body, int stage)
{
    if (const qint32 window = Windows().HandleOf(WindowKind::Negotiation)) {
        Deliver(window, DataCode::Negotiation, body, stage);
        return;
    }
    if (const qint32 room = RoomWindowByKey(state, body, true)) {
        Deliver(room, DataCode::RoomNegotiation, body);
        return;
    }
    // No window negotiates yet: the game is opened as a player.
    EndAutoMatch(state);
    // Hall and room come from the body, but the kind is that of the hall now shown in the lobby.
    const QString text = Text(body);
    RoomOpening opening;
    opening.hall = GetFieldInt(text, 1);
    opening.kind = Services::Get<LobbyHallInfo>().CurrentHallKind();
    opening.asPlayer = 1;
    opening.room = GetFieldInt(text, 2);
    RoomOpeners(state)->OpenGameRoom(opening);
}

// Field 3 of the answer decides: zero is a declined rematch and ends in a notice, other values go
// on to the room window.
void Dispatcher::HandleRematchAnswer(const ClientState& state, const QByteArray& body)
{
    if (GetFieldInt(Text(body), 3) != 0)
        Deliver(RoomWindowByKey(state, body, false), DataCode::RoomNegotiation, body);
    else
        Notice(MessageText(RematchDeclinedText), 3);
}

void Dispatcher::ResetNegotiationWindow()
{
    Windows().PostUserMessage(Windows().HandleOf(WindowKind::Negotiation));
}
