/*
 * Turns room data into stone lists, operator texts, judgment results and a game record, and
 * appends one judgment line to a file. The memo and line builders take the Verdict values that
 * JudgmentVerdict returns. Both fill the shared MsgParam variables before they call MessageText,
 * so the order of those assignments matters. File names built from player names pass through
 * PlainBaseName as a whole.
 */
#include "model/RoomTools.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"

#include <QFile>

namespace RoomTools {

QList<RoomStone> ReloadStones(const TMoveList& moves, int handicap)
{
    QList<RoomStone> stones;
    // Entries count from 1, so the entry numbered last is itself read. A handicap of 4 with only 2
    // recorded moves gives 2 stones, and a handicap of 0 or less gives an empty list.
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

bool CallHasHeading(const QString& roomType)
{
    return RoomClasses::ClassOf(roomType) == QLatin1Char('1') ||
           RoomClasses::IsBettingExit(roomType);
}

QString OperatorCallText(int site, const QString& heading, const QString& reason)
{
    return OperatorCallLanguage(site) + heading + QStringLiteral("\r\n") + reason;
}

bool JudgmentRefused(int site, const QString& roomType)
{
    return site == 92 && RoomClasses::IsBettingExit(roomType) &&
           RoomClasses::ClassOf(roomType) != QLatin1Char('7');
}

// Black is tested first, so two set flags still give BlackWins; no flag gives Void.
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
        // The outcome text has to be fetched before MsgParam1 is reused for White's name below.
        MsgParam1 = verdict == Verdict::BlackWins ? blackName : whiteName;
        outcome = MessageText(1103);
    }
    MsgParam1 = whiteName;
    MsgParam2 = blackName;
    MsgParam3 = today.toString(QStringLiteral("MM"));
    MsgParam4 = today.toString(QStringLiteral("dd"));
    MsgParam5 = outcome;
    return MessageText(1105);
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
    MsgParam1 = now.toString(QStringLiteral("yyyy-MM-dd-hh:mm")) + QStringLiteral("     ") +
                PadRightSpaces(whiteName, 12) + PadRightSpaces(blackName, 12);
    const int text = verdict == Verdict::BlackWins   ? 1095
                     : verdict == Verdict::WhiteWins ? 1096
                                                     : 1097;
    return MessageText(text);
}

QString AppendJudgmentLine(const QString& path, const QString& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return file.errorString();
    // The file isn't opened in text mode, so CR LF is written as it stands. The count checked is
    // that of the encoded bytes, not of the characters in the line.
    const QByteArray bytes = Codec::Encode(line) + "\r\n";
    if (file.write(bytes) != bytes.size())
        return file.errorString();
    return {};
}

// Replaces first and strips dots afterwards: "../a:b" becomes ".._a_b" and then "_a_b". A text of
// dots alone comes back empty.
QString PlainBaseName(const QString& text)
{
    QString name;
    for (const QChar c : text) {
        const bool unsafe = c < QLatin1Char(' ') || QStringLiteral("/\\:*?\"<>|").contains(c);
        name += unsafe ? QLatin1Char('_') : c;
    }
    // Leading dots would make a hidden file or climb out of the folder.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.trimmed();
}

QString ProposedRecordName(const QString& whiteName, const QString& blackName, const QDateTime& now)
{
    return PlainBaseName(whiteName + QLatin1Char('_') + blackName + QLatin1Char('_') +
                         now.toString(QStringLiteral("yyyyMMddhhmmss")));
}

TGameRecord RoomGameRecord(const RoomRecord& room)
{
    const TCurRoomInfo& info = room.Info;
    TGameRecord r;
    auto player = [](const TRoomPlayer& p) {
        return TSgfPlayer{p.Id, QString::number(p.Grade), p.Nick, p.DisplayKey};
    };
    r.Black = player(info.Black);
    r.White = player(info.White);
    // Any other text leaves the record's result at its default.
    if (info.Result.startsWith(QLatin1String("RE[")))
        r.Result = info.Result;
    r.MainTime = info.MainTime;
    r.ByoPeriods = info.ByoCount;
    r.ByoSeconds = info.ByoSeconds;
    r.Komi = info.Komi;
    r.Dm = info.KomiGiven;
    r.Handicap = info.Handicap;
    r.HandicapText = info.HandicapStones;
    const TMoveList& m = room.Moves;
    const int last = qMin(m.Count, TMoveList::kCapacity);
    // Skips the handicap entries and numbers the rest from 1: with HandicapCount 2 and Count 5,
    // entries 3 to 5 become moves 1 to 3.
    for (int entry = m.HandicapCount + 1, n = 1; entry <= last; ++entry, ++n)
        r.SetMove(n, TSgfMove{m.Color[entry], m.X[entry], m.Y[entry], m.Seconds[entry]});
    return r;
}

} // namespace RoomTools
