/*
 * Works out the room tools' rules from plain values: whether a tool is refused, which flag or text
 * an order carries, who receives a memo. Apart from Reload, which changes the room's record,
 * FillTryOutMoves, which fills a setup, and AppendJudgmentLine, which writes to disk, the
 * functions only compute. For a judgment, JudgmentVerdict comes first, since its number chooses
 * the wording of both the memo and the file line.
 */
#include "model/RoomTools.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "model/RoomEdition.h"
#include "services/MenuDialogs.h"

#include <QFile>

namespace RoomTools {

QList<RoomStone> ReloadStones(const TMoveList& moves, int handicap)
{
    QList<RoomStone> stones;
    // Entries count from 1, so the loop includes last. The smallest limit wins: handicap 4 with 2
    // moves recorded gives 2 stones, and handicap 0 gives none.
    const int last = qMin(qMin(handicap, moves.Count), TMoveList::kCapacity);
    for (int entry = 1; entry <= last; ++entry) {
        RoomStone s;
        s.column = moves.X[entry];
        s.row = moves.Y[entry];
        s.colour = moves.Color[entry];
        s.number = entry;
        stones.append(s);
    }
    return stones;
}

void FillTryOutMoves(TryOutBoardSetup& setup, const TMoveList& moves)
{
    // The handicap can't exceed the recorded moves. The entries are appended, so moves already in
    // the setup would stay in front of them.
    setup.handicap = qMin(moves.HandicapCount, moves.Count);
    for (int entry = 1; entry <= qMin(moves.Count, TMoveList::kCapacity); ++entry)
        setup.moves.append(
            {moves.Color[entry], moves.X[entry], moves.Y[entry], moves.Seconds[entry]});
}

std::optional<QList<RoomStone>> Reload(RoomRecord& room)
{
    TCurRoomInfo& info = room.Info;
    if (info.RoomState != RoomStates::Playing)
        return std::nullopt;
    // The stones are copied before the count is cut, because ReloadStones reads no further than
    // Count. Captures go back to zero along with the moves that made them.
    const QList<RoomStone> stones = ReloadStones(room.Moves, info.Handicap);
    room.Moves.Count = int(stones.size());
    info.Black.Captures = info.White.Captures = 0;
    room.Reloaded = true;
    return stones;
}

namespace {

constexpr int LeagueTrialText2 = 95;
constexpr int RankingTrialText2 = 96;
constexpr int RestrictedClass = 3;

} // namespace

int TryOutRefusal(int site, bool tv, bool player, const TCurRoomInfo& info, int leagueHall)
{
    if (tv || site < 1 || site > 90 || !player)
        return 0;
    // Tested before the room class, so a game being played in the league's hall gets text 95 even
    // where the class alone would give 96.
    if (info.Channel == leagueHall && info.RoomState == RoomStates::Playing)
        return LeagueTrialText2;
    // Relies on the order of the state numbers from Playing to Counting; Waiting is tested apart
    // and counts as a running game too.
    const bool gameOn =
        (info.RoomState >= RoomStates::Playing && info.RoomState <= RoomStates::Counting) ||
        info.RoomState == RoomStates::Waiting;
    const bool refusedClass = RoomClasses::ClassOf(info.RoomType) == QLatin1Char('1') ||
                              RoomClasses::IsSponsored(info.RoomType);
    return gameOn && refusedClass ? RankingTrialText2 : 0;
}

BlackListOffer BlackListFor(const RoomEdition& edition, int memberType)
{
    if (!edition.blackList)
        return BlackListOffer::NotOffered;
    return memberType == RestrictedClass ? BlackListOffer::MembersOnly : BlackListOffer::Offered;
}

BlackListOffer BlackListFor(int site, int memberType)
{
    return BlackListFor(RoomEdition::OfSite(site), memberType);
}

HelpAction HelpFor(int site, int memberType, const QString& ownId, const TCurRoomInfo& info)
{
    // The member type comes before the edition, so a restricted member is turned away even on an
    // operator edition.
    if (memberType == RestrictedClass)
        return HelpAction::MembersOnly;
    if (IsOperatorEdition(site))
        return HelpAction::Judgment;
    if (ownId != info.White.Id && ownId != info.Black.Id)
        return HelpAction::OnlyPlayers;
    return HelpAction::OperatorCall;
}

std::optional<int> SilentRoomFlag(bool player, bool silentBefore, bool silentAfter)
{
    if (!player || silentBefore == silentAfter)
        return std::nullopt;
    return silentAfter ? 0 : 1;
}

bool CallHasHeading(const QString& roomType)
{
    return RoomClasses::ClassOf(roomType) == QLatin1Char('1') ||
           RoomClasses::IsBettingExit(roomType);
}

QString OperatorCallText(int site, const QString& heading, const QString& reason)
{
    // The line break is there even when the heading is empty, so the reason starts on a line of
    // its own.
    return OperatorCallLanguage(site) + heading + QStringLiteral("\r\n") + reason;
}

bool JudgmentRefused(int site, const QString& roomType)
{
    // All three conditions must hold: a class '7' room is still judged on site 92.
    return site == 92 && RoomClasses::IsBettingExit(roomType) &&
           RoomClasses::ClassOf(roomType) != QLatin1Char('7');
}

// Black is looked at first, so both boxes chosen count as a black win; neither chosen makes the
// game void.
int JudgmentVerdict(bool blackChosen, bool whiteChosen)
{
    if (blackChosen)
        return Verdict::BlackWins;
    return whiteChosen ? Verdict::WhiteWins : Verdict::Void;
}

QString JudgmentMemo(int verdict, const QString& whiteName, const QString& blackName,
                     const QDate& today)
{
    QString outcome;
    if (verdict == Verdict::Void) {
        outcome = MessageText(1104);
    } else {
        outcome = MessageText(1103, {verdict == Verdict::BlackWins ? blackName : whiteName});
    }
    // The outcome is a finished sentence by now and goes in as the last parameter. Month and day
    // have two digits: 5 March gives 03 and 05.
    return MessageText(1105, {whiteName, blackName, today.toString(QStringLiteral("MM")),
                              today.toString(QStringLiteral("dd")), outcome});
}

QStringList JudgmentMemoRecipients(const QString& whiteName, bool whiteAbsent,
                                   const QString& blackName, bool blackAbsent)
{
    QStringList to;
    if (whiteAbsent)
        to << whiteName;
    if (blackAbsent)
        to << blackName;
    return to;
}

QString JudgmentLine(int verdict, const QDateTime& now, const QString& whiteName,
                     const QString& blackName)
{
    // Date, gap and padded names form a single parameter; the verdict only chooses the text set
    // around it. Without an AM/PM mark in the format, hh runs from 00 to 23.
    const QString line = now.toString(QStringLiteral("yyyy-MM-dd-hh:mm")) +
                         QStringLiteral("     ") + PadRightSpaces(whiteName, 12) +
                         PadRightSpaces(blackName, 12);
    const int text = verdict == Verdict::BlackWins   ? 1095
                     : verdict == Verdict::WhiteWins ? 1096
                                                     : 1097;
    return MessageText(text, {line});
}

QString AppendJudgmentLine(const QString& path, const QString& line)
{
    QFile file(path);
    // Append keeps the earlier judgments and creates a missing file. Without the Text flag, the CR
    // LF below is written unchanged on every platform.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return file.errorString();
    const QByteArray bytes = Codec::Encode(line) + "\r\n";
    // Compares encoded bytes, whose number can differ from the characters in the line. A short
    // write counts as a failure, and an empty return means success.
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    return {};
}

} // namespace RoomTools
