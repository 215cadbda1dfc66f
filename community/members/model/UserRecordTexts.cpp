/*
 * Turns the fields of a member's record reply into the ready texts of the user information window.
 * Field 27, the streak text, is cut by position: characters 1 to 4 and 5 to 8 are the totals, 9 a
 * class or rank code, 10 to 12 the best run, and the latest run follows the first comma. The
 * league code in field 11 decides how those parts are worded and whether the kingdom texts are
 * filled.
 */
#include "UserRecordTexts.h"

#include "Catalogue.h"
#include "FieldList.h"
#include "Fields.h"
#include "MyInfoPanel.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "system/SystemHelpers.h"

namespace {

constexpr int RecordLineText = 1457;
constexpr int LastLoginText = 1561;
constexpr int StreakTotalText = 1497;
constexpr int WinningRunText = 1498;
constexpr int LosingRunText = 1499;
constexpr int FirstGroupText = 2051;
constexpr int SecondClassText = 1901;
constexpr int FirstRankTitleText = 2101;
constexpr int KingdomWinsText = 2110;
const QString Gap = QStringLiteral("   ");

// Characters from..from+count-1 (from 1) of a text, as far as it has them.
QString Chars(const QString& text, int from, int count)
{
    // mid counts positions from 0. A start beyond the end gives an empty text, so short fields
    // need no check of their own.
    return text.mid(from - 1, count);
}

int CharsInt(const QString& text, int from, int count)
{
    return TextToInt(Chars(text, from, count));
}

// The first character of a text, or a blank for the empty text.
QChar First(const QString& text)
{
    return text.isEmpty() ? QChar(u' ') : text.front();
}

QString RecordLine(qint64 wins, qint64 draws, qint64 losses)
{
    return MessageText(RecordLineText,
                       {QString::number(wins), QString::number(draws), QString::number(losses)});
}

// The latest run of a streak text: what follows its first ','; a leading '-'
// marks a run of losses. The lead goes before the number.
QString LatestRun(const QString& streak, const QString& lead)
{
    // For "001200340007,-3" the run is "-3", shown as a losing run of 3; without a comma it is
    // empty and the winning text gets the lead alone.
    const qsizetype comma = streak.indexOf(QLatin1Char(','));
    const QString run = comma < 0 ? QString() : streak.mid(comma + 1);
    if (!run.startsWith(QLatin1Char('-'))) {
        return MessageText(WinningRunText, {lead + run});
    }
    return MessageText(LosingRunText, {lead + run.mid(1)});
}

bool HidesKingdomLeague(int site)
{
    return site == 4 || site == 5 || site == 11 || site == 12 || site == 15 || site == 16;
}

} // namespace

QString KingdomLabel(QChar league)
{
    switch (league.unicode()) {
    case u'o':
        return QStringLiteral("고구려 계급(");
    case u'p':
        return QStringLiteral("백제 계급(");
    case u'q':
        return QStringLiteral("신라 계급(");
    default:
        return {};
    }
}

UserRecordTexts ReadUserRecord(const QString& ownKey, const QString& body, int site,
                               const QDate& today, const TGroupInfo& groups)
{
    const FieldList f(body);
    UserRecordTexts t;
    t.shownName = GetDisplayName(ownKey, f.Field(2), f.Field(3), f.Field(9));
    t.name = f.Field(4);
    t.grade = GetGradeText(f.Int(5));
    t.country = GetCountryName(f.Field(8));
    t.belonging = f.Field(12) + groups.GroupName(f.Int(10));

    const QString login = f.Field(29);
    // The 14 digits are cut as text, not as numbers, so that a month "05" keeps its zero.
    t.lastLogin =
        MessageText(LastLoginText, {Chars(login, 1, 4), Chars(login, 5, 2), Chars(login, 7, 2),
                                    Chars(login, 9, 2), Chars(login, 11, 2), Chars(login, 13, 2)});

    t.equal = RecordLine(f.Int64(14), f.Int64(15), f.Int64(16));
    t.higher = RecordLine(f.Int64(17), f.Int64(18), f.Int64(19));
    t.lower = RecordLine(f.Int64(20), f.Int64(21), f.Int64(22));
    // Added up here from the three groups above, whereas the total below comes from the reply's
    // own fields 23 to 25.
    t.sum =
        RecordLine(f.Int64(14) + f.Int64(17) + f.Int64(20), f.Int64(15) + f.Int64(18) + f.Int64(21),
                   f.Int64(16) + f.Int64(19) + f.Int64(22));
    t.total = RecordLine(f.Int64(23), f.Int64(24), f.Int64(25));
    t.rp = f.Field(26) + QStringLiteral(" RP");
    t.stoppedGames = f.Field(30) + QStringLiteral("국");

    const QString streak = f.Field(27);
    const QChar league = First(f.Field(11));
    t.streakTotal = MessageText(StreakTotalText, {QString::number(CharsInt(streak, 1, 4)),
                                                  QString::number(CharsInt(streak, 5, 4))});

    QString best = Gap + QString::number(CharsInt(streak, 10, 3));
    // A group code takes precedence over the class mark: 'b' picks text 2051, 'd' 2053 and 'i'
    // 2058; the "1" in position 9 counts only for other leagues.
    if (league >= u'b' && league <= u'i')
        best = Gap + MessageText(FirstGroupText + (league.unicode() - u'b')) + best;
    else if (Chars(streak, 9, 1) == QLatin1String("1"))
        best = Gap + MessageText(SecondClassText) + best;
    t.bestStreak = MessageText(WinningRunText, {best});

    t.latestRun = LatestRun(streak, Gap);

    if (league == u'o' || league == u'p' || league == u'q') {
        // The kingdom texts are filled in even where the site hides the box.
        t.kingdomShown = !HidesKingdomLeague(site);
        const QString wins = MessageText(
            KingdomWinsText, {QString::number(CharsInt(streak, 1, 4)), Chars(streak, 5, 4)});
        const QString rank = Chars(streak, 9, 1);
        // The size test comes first because front() must not be called on an empty text. '1' gives
        // title 2101 and '6' 2106; other codes leave the parentheses empty.
        const bool titled = rank.size() == 1 && rank.front() >= u'1' && rank.front() <= u'6';
        t.kingdomRank = KingdomLabel(league) +
                        (titled ? MessageText(FirstRankTitleText + (rank.front().unicode() - u'1'))
                                : QString()) +
                        QStringLiteral(")");
        t.kingdomBox = wins + QStringLiteral(", ") + LatestRun(streak, QStringLiteral(" "));
    }

    if (IsOperatorEdition(site)) {
        t.expiryShown = true;
        const QString expiry = f.Field(31);
        if (!expiry.isEmpty())
            t.expiry = MyInfoPanel::ExpiryText(expiry, today);
    }
    return t;
}
