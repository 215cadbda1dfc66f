/*
 * Turns the raw header values of a record into display texts. ResultText picks the winner and the
 * kind of win out of the result property by character position, and WinText and Margin finish the
 * wording. The other functions each choose a catalogue message, a grade text or a label from
 * TCurGiboInfo, and nothing is kept between calls.
 */
#include "model/GiboTexts.h"

#include "Catalogue.h"
#include "Fields.h"
#include "model/RoomTools.h"
#include "model/TCurGiboInfo.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

namespace {

// Positions count from 1. A position past the end gives a null character, which matches no case in
// WinText and so falls to its default.
QChar CharAt(const QString& text, int position)
{
    return position <= text.size() ? text.at(position - 1) : QChar();
}

// The characters from the sixth on without the last: the margin of "RE[B+12.5]".
QString Margin(const QString& property)
{
    // "RE[B+12.5]" has 10 characters, so this takes 4 from index 5: "12.5". The max matters
    // because mid reads a length of -1 as everything to the end.
    return property.mid(5, std::max<qsizetype>(0, property.size() - 6));
}

QString WinText(bool black, QChar kind, const QString& property)
{
    switch (kind.unicode()) {
    case u'R':
        return MessageText(black ? 1062 : 1065);
    case u'T':
        return MessageText(black ? 1063 : 1066);
    case u'J':
        return MessageText(black ? 1071 : 1072);
    case u'A':
        return black ? QStringLiteral("흑 도망승") : QStringLiteral("백 도망승");
    case u'D':
        return black ? QStringLiteral("흑 일시중지 도망승") : QStringLiteral("백 일시중지 도망승");
    default:
        return MessageText(black ? 1064 : 1067, {Margin(property)});
    }
}

} // namespace

QString GiboTexts::ResultText(const QString& property)
{
    // "RE[]" has 4 characters and holds no result.
    if (property.size() <= 4)
        return QString();
    const QChar winner = CharAt(property, 4);
    const QChar kind = CharAt(property, 6);
    if (winner == QLatin1Char('?'))
        return MessageText(1124);
    if (winner == QLatin1Char('B') || winner == QLatin1Char('W'))
        return WinText(winner == QLatin1Char('B'), kind, property);
    if (winner == QLatin1Char('V'))
        return MessageText(kind == QLatin1Char('J') ? 1070 : 1061);
    return QString();
}

QString GiboTexts::KomiText(const TCurGiboInfo& info)
{
    if (info.Handicap > 0) {
        return MessageText(1032, {QString::number(info.Handicap)});
    }
    // Compared as text, so just the exact "0.0" counts as no komi.
    if (info.Komi != QLatin1String("0.0"))
        return MessageText(1031, {info.Komi});
    return MessageText(1030);
}

QString GiboTexts::AdjustText(const TCurGiboInfo& info)
{
    const QString& dm = info.KomiAdjust;
    if (dm.isEmpty() || dm == QLatin1String("0.0"))
        return QString();
    // The sign picks the message and is cut off: "-1.5" is shown with "1.5".
    if (dm.startsWith(QLatin1Char('-'))) {
        return MessageText(1836, {dm.mid(1)});
    }
    return MessageText(1837, {dm});
}

QString GiboTexts::GradeText(const TCurGiboInfo& info, const QString& grade)
{
    // Text order equals time order here as long as dates are fixed-width digits, year first. The
    // limit itself still counts as old.
    if (info.Date > QLatin1String("20020718070000")) {
        bool ok = false;
        const int code = grade.trimmed().toInt(&ok);
        if (ok)
            return GetGradeText(code);
    }
    return grade;
}

QString GiboTexts::WhiteLabel(const QString& ownKey, const TCurGiboInfo& info)
{
    return GetDisplayName(ownKey, info.WhiteId, info.WhiteName, info.WhiteKey);
}

QString GiboTexts::BlackLabel(const QString& ownKey, const TCurGiboInfo& info)
{
    return GetDisplayName(ownKey, info.BlackId, info.BlackName, info.BlackKey);
}

QString GiboTexts::JudgmentLine(int verdict, const QDateTime& now, const QString& whiteLabel,
                                const QString& blackLabel, int recordNumber, const QString& ownId)
{
    using namespace RoomTools::Verdict;
    // A verdict other than the two wins is written as a draw.
    const QString outcome = verdict == BlackWins   ? QStringLiteral("흑  승")
                            : verdict == WhiteWins ? QStringLiteral("백  승")
                                                   : QStringLiteral("무승부");
    return now.toString(QStringLiteral("yyyy-MM-dd-hh:mm")) + QStringLiteral("     ") +
           PadRightSpaces(whiteLabel, 12) + PadRightSpaces(blackLabel, 12) + outcome +
           QString::number(recordNumber) + QStringLiteral("   ") + ownId;
}
