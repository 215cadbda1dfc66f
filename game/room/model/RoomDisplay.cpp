/*
 * Works out what the room window shows as plain values, without touching a widget. ComputeRoomView
 * fills the labels and seats of one RoomView, then passes it on to Betting, Status and, on
 * request, ButtonRows. That order matters: Status reads the bettingShown that Betting set, and
 * ButtonRows overwrites status texts and flags that Status set. Optional fields that no step sets
 * stay unset, which tells the receiver to leave that part as it is.
 */
#include "model/RoomDisplay.h"

#include "Catalogue.h"
#include "Fields.h"
#include "model/RoomBetting.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "system/SystemHelpers.h"

namespace {

using namespace RoomStates;

bool InRange(QChar c, char from, char to)
{
    return c >= QLatin1Char(from) && c <= QLatin1Char(to);
}

QString Text(int number, const MessageArgs& args = {})
{
    return MessageText(number, args);
}

QString RoomLabel(const TCurRoomInfo& info, int site)
{
    // Hides the outer Text inside this function, so that each label gets the room number as its
    // argument.
    const auto Text = [room = MessageArgs{QString::number(info.RoomNo)}](int number) {
        return MessageText(number, room);
    };
    const QChar c = RoomClasses::ClassOf(info.RoomType);
    switch (c.unicode()) {
    case '1':
        return Text(1620);
    case '2':
        return Text(1621);
    case '3':
        // After a review the sign of the points text picks the label: "-500" takes 2067, "500" or
        // an empty text takes 2068.
        if (info.RoomState == AfterReview)
            return Text(info.PointsText.startsWith(QLatin1Char('-')) ? 2067 : 2068);
        return Text(1622);
    case '4':
        return Text(1623);
    case '5':
        return Text(1624);
    case '6':
        return Text(1625) + Text(1903);
    case '7':
        return Text(site == 11 ? 1620 : 1626);
    case '8':
        return Text(1625) + Text(1902);
    case 'j':
        return Text(1627);
    default:
        // The letter "j" has its own case above, so this range stops at "i".
        return InRange(c, 'a', 'i') ? Text(2030) : Text(1628);
    }
}

SeatView Seat(const QString& ownKey, const TRoomPlayer& p, const TCurRoomInfo& info)
{
    SeatView s;
    s.present = p.Present != 0;
    // An absent player's name is always black; a present one may get no colour, which keeps the
    // label's own.
    s.nameColour = s.present ? NameColour(p.MemberClass) : std::optional<QColor>(Qt::black);
    s.name = GetDisplayName(ownKey, p.Id, p.Nick, p.DisplayKey);
    // Up to 10 characters count as short enough for the large font.
    s.large = s.name.size() < 11;
    s.grade = GetGradeText(p.Grade);
    if (info.RoomState != Review)
        s.captures = QString::number(p.Captures);
    // Zero and negative times both show as zeros.
    s.time = p.TimeLeft < 1 ? QStringLiteral("00:00:00") : SecondsToHMS(p.TimeLeft);
    // Marks are drawn for 1 to 5 periods only. With ByoCount 5 and PeriodsLeft 3 there are 5
    // marks, 2 of them used; the bounds keep the used count within 0 and 5 when the periods left
    // do not fit the count.
    if (info.ByoCount >= 1 && info.ByoCount <= 5) {
        s.marks = info.ByoCount;
        s.usedMarks = qBound(0, info.ByoCount - p.PeriodsLeft, s.marks);
    }
    return s;
}

void Status(RoomView& v, const RoomRecord& room, const RoomViewContext& context)
{
    const TCurRoomInfo& info = room.Info;
    const bool player = room.IsPlayer();
    switch (info.RoomState) {
    case Playing:
        v.stat = Text(1050);
        v.outChkShown = false;
        v.msg1Shown = true;
        // Only a player is told whose turn it is; for an observer msg1 stays empty.
        if (player)
            v.msg1 = Text(info.ToMove == info.OwnRole ? 1040 : 1041);
        break;
    case Paused:
        v.stat = Text(1051);
        break;
    case AfterReview:
    case Waiting:
        v.stat = Text(1052);
        break;
    case Counting:
        v.stat = Text(1053);
        if (player)
            v.msg = Text(1056);
        break;
    case Over:
        v.stat = Text(1054);
        v.msg = ResultText(info.Result);
        v.doNotDisturb = false;
        v.gameOverResets = true;
        break;
    case Review:
        v.stat = Text(1055);
        v.msg = ResultText(info.Result);
        if (!context.reviewHostId.isEmpty()) {
            v.msg1 = Text(1023, {context.reviewHostName});
        }
        break;
    default:
        break;
    }
    const QChar sixth = RoomClasses::SixthOf(info.RoomType);
    // The test depends on the numeric order of the state constants, so renumbering them changes
    // which states hide the betting. It can only add to the move limit set in ComputeRoomView,
    // never lift it.
    if (v.bettingShown && sixth == QLatin1Char('3') && info.RoomState >= Over &&
        info.RoomState <= Review)
        v.hideBlindBetting = true;
}

void Betting(RoomView& v, const TCurRoomInfo& info, const RoomViewContext& context)
{
    const RoomBetting::Button button = RoomBetting::ButtonFor(
        info.RoomType, info.MoveNo, context.ownMemberType, context.bettingEdition);
    // Without a betting button the view keeps its defaults: not shown, with an empty text.
    if (!button.betting)
        return;
    v.bettingShown = button.shown;
    v.bettingText = Text(button.text);
}

// Writes row and button visibility into the view under the widgets' names. A later call for the
// same name replaces an earlier one, so callers set a common group first and then its exceptions.
class Rows
{
public:
    explicit Rows(RoomView& v) : m_v(v)
    {
        // All five rows start as hidden, so a state names just the rows it shows and the row of
        // the previous state goes away. Buttons get no such start: one that is not named keeps its
        // look.
        for (const char* row : {"pnl1", "pnl2", "pnl21", "pnl3", "pnl4"})
            m_v.rows[QLatin1String(row)] = false;
    }
    void row(const char* name, bool shown = true) { m_v.rows[QLatin1String(name)] = shown; }
    void button(const char* name, bool shown) { m_v.buttons[QLatin1String(name)] = shown; }
    void quietAbsence()
    {
        // Stops the absence check and gives its place back to the msg1 line.
        m_v.absenceCheck = false;
        m_v.outChkShown = false;
        m_v.msg1Shown = true;
    }
    // ibtnExit with ibtnNewNego as Re-Nego.
    void exitSet(bool newNego)
    {
        button("ibtnExit", true);
        button("ibtnThank", false);
        m_v.newNegoCaption = MessageCaption(55);
        button("ibtnNewNego", newNego);
        button("ibtnReplay", false);
        button("ibtnReplay1", false);
    }
    // The buttons while no game runs: leaving and negotiating anew are offered, and replay shows
    // or hides both replay buttons together.
    void betweenGames(int newNegoText, bool replay, bool sponsoredRow)
    {
        button("ibtnExit", true);
        button("ibtnThank", false);
        m_v.newNegoCaption = MessageCaption(newNegoText);
        button("ibtnNewNego", true);
        button("ibtnReplay", replay);
        button("ibtnReplay1", replay);
        button("ibtnAgain", false);
        button("ibtnRelay", false);
        row(sponsoredRow ? "pnl21" : "pnl2");
        quietAbsence();
    }
    void observerDefaults(bool sponsored)
    {
        button("ibtnExit", true);
        for (const char* b : {"ibtnThank", "ibtnNewNego", "ibtnReplay", "ibtnReplay1", "ibtnAgain",
                              "ibtnRelay", "ibtnGiboView"})
            button(b, false);
        row(sponsored ? "pnl21" : "pnl2");
    }

private:
    RoomView& m_v;
};

// Tells which room types offer no take-back: class "1", "6" to "8", "a" to "l" and "o", or a sixth
// character of "2" or "3" whatever the class.
bool BackHidden(const QString& type)
{
    const QChar c = RoomClasses::ClassOf(type);
    const QChar sixth = RoomClasses::SixthOf(type);
    return c == QLatin1Char('1') || InRange(c, '6', '8') || InRange(c, 'a', 'l') ||
           c == QLatin1Char('o') || sixth == QLatin1Char('2') || sixth == QLatin1Char('3');
}

void ButtonRows(RoomView& v, const RoomRecord& room, const RoomViewContext& context)
{
    const TCurRoomInfo& info = room.Info;
    const QString& type = info.RoomType;
    const bool sponsored = RoomClasses::IsSponsored(type);
    // The check for an empty host id keeps an empty own id from matching it and passing as host.
    const bool host = !context.reviewHostId.isEmpty() && context.reviewHostId == context.ownId;
    Rows r(v);
    if (!room.IsPlayer()) {
        switch (info.RoomState) {
        case AfterReview:
            r.observerDefaults(sponsored);
            // Must follow the defaults, because it shows ibtnNewNego again after they hid it;
            // ibtnGiboView stays hidden.
            r.betweenGames(75, false, sponsored);
            break;
        case Over:
            r.observerDefaults(sponsored);
            // Observers get the replay buttons only once at least one seat is empty.
            if (!info.Black.Present || !info.White.Present) {
                r.button("ibtnReplay", true);
                r.button("ibtnReplay1", true);
            }
            break;
        case Review:
            r.row("pnl4");
            v.navigationEnabled = host;
            break;
        // Only the constructor's work applies here: all rows hidden, no button named.
        case New:
            break;
        default:
            r.observerDefaults(sponsored);
            break;
        }
    } else {
        r.button("ibtnGiboView", false);
        const bool white = info.OwnRole == RoomRoles::White;
        switch (info.RoomState) {
        case Playing:
            // Either count below 2 is enough, so a game with MoveNo 50 and MovesSinceStart 1 still
            // gets the exit and new negotiation buttons in place of the playing row.
            if (info.MoveNo < 2 || info.MovesSinceStart < 2) {
                r.exitSet(true);
                r.button("ibtnAgain", false);
                r.button("ibtnRelay", RoomClasses::FourthOf(type) != QLatin1Char('3'));
                r.row("pnl2");
                r.quietAbsence();
            } else {
                r.row("pnl1");
                r.button("ibtnBack", !BackHidden(type));
                r.button("ibtnEnd", RoomClasses::FourthOf(type) != QLatin1Char('4'));
                r.quietAbsence();
                if (sponsored) {
                    r.row("pnl2", false);
                    // Comes after the general rule for ibtnBack and overrides it, so a sponsored
                    // game never offers take-back.
                    r.button("ibtnBack", false);
                    v.doNotDisturb = true;
                }
            }
            break;
        case Paused:
            r.exitSet(false);
            r.button("ibtnAgain", room.Paused);
            r.button("ibtnRelay", false);
            r.row("pnl2");
            v.boardMode = 1;
            // Replaces the plain pause text that Status set; a refresh without buttons therefore
            // shows text 1051. room.Paused also decides between the outChk control and a running
            // absence check, never both switched on here.
            v.stat = Text(room.Paused ? 1101 : 1100);
            if (room.Paused) {
                v.outChkShown = true;
                v.msg1Shown = false;
            } else {
                v.absenceCheck = true;
            }
            break;
        case AfterReview:
            // A player gets pnl2 even in a sponsored room, unlike the observer above.
            r.betweenGames(75, false, false);
            r.button("ibtnGiboView", white);
            break;
        case Counting:
            r.row("pnl3");
            r.quietAbsence();
            break;
        case Over:
        case Waiting:
            r.betweenGames(55, true, false);
            r.button("ibtnGiboView", white);
            break;
        case Review:
            r.row("pnl4");
            v.navigationEnabled = host;
            break;
        default:
            break;
        }
    }
    // Runs last and for players and observers alike, so these classes lose ibtnNewNego whatever
    // the state chose. Classes "a" and "j" are outside the range and keep it.
    const QChar c = RoomClasses::ClassOf(type);
    if (c == QLatin1Char('6') || c == QLatin1Char('8') || InRange(c, 'b', 'i') ||
        c == QLatin1Char('k') || c == QLatin1Char('l') || c == QLatin1Char('o'))
        v.buttons[QStringLiteral("ibtnNewNego")] = false;
}

} // namespace

std::optional<QColor> NameColour(int memberClass)
{
    switch (memberClass) {
    case 1:
    case 4:
    case 5:
        return QColor(254, 198, 184);
    case 2:
    case 7:
    case 8:
        return QColor(245, 254, 86);
    case 3:
        return QColor(229, 230, 225);
    default:
        return std::nullopt;
    }
}

RoomView ComputeRoomView(const RoomRecord& room, const RoomViewContext& context, bool withButtons)
{
    const TCurRoomInfo& info = room.Info;
    RoomView v;
    v.roomLabel = RoomLabel(info, context.site);
    v.caption = Text(1012, {QString::number(info.RoomNo), info.Title});

    // A handicap takes precedence: with 2 stones the label names the handicap and the komi text is
    // not looked at.
    if (info.Handicap > 0) {
        v.komi = Text(1032, {QString::number(info.Handicap)});
    } else if (info.Komi != QLatin1String("0.0")) {
        // Compared as text, so "0" or an empty komi would not count as none.
        v.komi = Text(1031, {info.Komi});
    } else {
        v.komi = Text(1030);
    }
    if (!info.KomiGiven.isEmpty() && info.KomiGiven != QLatin1String("0.0")) {
        // The sign moves into the choice of the message: "-6.5" gives 1836 with "6.5", while "6.5"
        // gives 1837 unchanged.
        const bool toWhite = info.KomiGiven.startsWith(QLatin1Char('-'));
        v.dum = Text(toWhite ? 1836 : 1837, {toWhite ? info.KomiGiven.mid(1) : info.KomiGiven});
    }
    // Handicap stones count as moves: MoveNo 68 with 3 stones shows 71 and hides the blind
    // betting, while a total of 70 does not.
    const int shownMove = info.MoveNo + info.Handicap;
    v.moveNo = QString::number(shownMove);
    v.hideBlindBetting = shownMove > 70;

    v.black = Seat(room.OwnKey, info.Black, info);
    v.white = Seat(room.OwnKey, info.White, info);
    v.countdown = QString::number(info.ByoSeconds);
    v.observers = Text(1013, {QString::number(info.ObserverCount)});
    v.observersTV = QLatin1Char('(') + QString::number(info.ObserverCount) + QLatin1Char(')');

    Betting(v, info, context);
    Status(v, room, context);

    // Lets the receiver tell a view whose row and button maps were left out from one that was
    // worked out in full.
    v.withButtons = withButtons;
    if (withButtons)
        ButtonRows(v, room, context);

    if (RoomClasses::ClassOf(info.RoomType) == QLatin1Char('5')) {
        v.recordLabels = true;
        v.recordWhiteName = GetDisplayName(room.OwnKey, info.RecordWhiteId, info.RecordWhiteNick,
                                           info.RecordWhiteKey);
        v.recordBlackName = GetDisplayName(room.OwnKey, info.RecordBlackId, info.RecordBlackNick,
                                           info.RecordBlackKey);
        v.recordWhiteGrade = GetGradeText(info.RecordWhiteGrade);
        v.recordBlackGrade = GetGradeText(info.RecordBlackGrade);
    }
    return v;
}

SeatPictures PicturesOf(const TRoomPlayer& player, int site)
{
    SeatPictures p;
    const int c = player.MemberClass;
    // Classes 0, 1, 4 and 5 keep -1 and so get no point picture on any site.
    if (!(c == 0 || c == 1 || c == 4 || c == 5)) {
        if (site == 11) {
            p.pointImage = 17;
        } else {
            const int tier = GetPointTier(player.PlayerPoints);
            // Tiers count from 1 and pictures from 0: tier 1 takes picture 0, and tier 0 gives -1,
            // no picture.
            p.pointImage = tier > 0 ? tier - 1 : -1;
        }
    }
    // An empty text gives a null character, which falls outside the range below and leaves the
    // faction picture at -1.
    const QChar letter = player.ClassLetter.isEmpty() ? QChar() : player.ClassLetter.at(0);
    // Six letters share three pictures: "l" and "o" take 18, "m" and "p" 19, "n" and "q" 20.
    if (site != 11 && InRange(letter, 'l', 'q')) {
        if (letter == QLatin1Char('l') || letter == QLatin1Char('o'))
            p.factionImage = 18;
        else if (letter == QLatin1Char('m') || letter == QLatin1Char('p'))
            p.factionImage = 19;
        else
            p.factionImage = 20;
    }
    return p;
}

bool ChatToggleShown(const RoomRecord& room, int site)
{
    if (site == 4 || site == 11 || site == 15 || site == 16)
        return false;
    // Players never get the toggle, even in a room of the type asked for below.
    if (room.IsPlayer())
        return false;
    const QString& type = room.Info.RoomType;
    return RoomClasses::IsNoRecord(type);
}
