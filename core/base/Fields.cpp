/*
 * Cuts fields out of separated texts, converts them to numbers, and formats numbers, times and
 * padded columns for display. The field readers end in GetSeparatedField, and the integer readers
 * pass its result to convertDecimal, so a missing field and a malformed one both read as 0. The
 * last functions work on the cursor of a text edit and draw random numbers. Nothing here keeps
 * state between calls.
 */
#include "Fields.h"

#include "Codec.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <limits>

QString GetSeparatedField(const QString& text, int n, bool toEnd, QChar separator)
{
    // Skip n separators from the front (stopping when none is left), then read
    // up to the next one. Scans instead of copying, with the same results.
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype p = text.indexOf(separator, start);
        if (p < 0)
            break;
        start = p + 1;
    }
    // The rest of the text loses its last character, taken to be the closing separator: field 2 of
    // "|a|b|c|" to the end is "b|c".
    if (toEnd) {
        const qsizetype len = text.size() - start;
        return len <= 0 ? QString() : text.mid(start, len - 1);
    }
    const qsizetype end = text.indexOf(separator, start);
    if (end < 0)
        return {};
    return text.mid(start, end - start);
}

QString GetField(const QString& text, int n, bool toEnd)
{
    return GetSeparatedField(text, n, toEnd, QLatin1Char('|'));
}

QString GetCaptionField(const QString& text, int n)
{
    if (!text.contains(QLatin1Char('|')))
        return n == 1 ? text : QString();
    return GetField(text, n);
}

QString GetHeaderField(const QString& text, int n, bool toEnd)
{
    return GetSeparatedField(text, n, toEnd, QLatin1Char('/'));
}

QString GetCommaField(const QString& text, int n, bool toEnd)
{
    // Comma lists carry no outer separators, so they are added here: "a,b" becomes ",a,b," and
    // field 1 is "a".
    return GetSeparatedField(QLatin1Char(',') + text + QLatin1Char(','), n, toEnd,
                             QLatin1Char(','));
}

template <typename T> static T convertDecimal(QStringView text, bool* ok)
{
    // Leading blanks are skipped; anything else that is not part of a signed
    // decimal number (a trailing blank included) makes the text no number.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    const qsizetype firstDigit = i;
    // Accumulate negatively so that the most negative value fits.
    constexpr T lowest = std::numeric_limits<T>::min();
    T value = 0;
    // An empty text, blanks alone or a lone sign leave nothing to read and are no number.
    bool good = i < text.size();
    for (; good && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') {
            good = false;
            break;
        }
        const T digit = T(c - u'0');
        // Tests for overflow before it can happen. For 32 bits and a value of -214748364, the
        // digit 8 gives the limit -214748364 and passes, reaching -2147483648; the digit 9 gives
        // -214748363 and is refused.
        if (value < (lowest + digit) / 10) {
            good = false;
            break;
        }
        value = value * 10 - digit;
    }
    good = good && i > firstDigit;
    if (good && !negative) {
        // The lowest value has no positive counterpart: "-2147483648" is a 32-bit number,
        // "2147483648" is not.
        if (value == lowest)
            good = false;
        else
            value = -value;
    }
    if (ok)
        *ok = good;
    // A failure also returns 0, so a caller that must tell it from a real zero has to pass ok.
    return good ? value : 0;
}

qint32 TextToInt(QStringView text, bool* ok)
{
    return convertDecimal<qint32>(text, ok);
}

qint64 TextToInt64(QStringView text, bool* ok)
{
    return convertDecimal<qint64>(text, ok);
}

QString JoinFields(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

qint32 GetFieldInt(const QString& text, int n)
{
    return TextToInt(GetField(text, n));
}

qint64 GetFieldInt64(const QString& text, int n)
{
    return TextToInt64(GetField(text, n));
}

qint32 GetCommaFieldInt(const QString& text, int n)
{
    return TextToInt(GetCommaField(text, n));
}

// Columns are measured in bytes of the edition's code page, where a Korean,
// Japanese or Chinese character takes two.
static int blanksFor(const QString& text, int width)
{
    const int length = Codec::ByteLength(text);
    // With width 6, a text of 4 bytes gets 3 blanks, one of 6 bytes still gets 1, and one of 7
    // gets none.
    return length > width ? 0 : width - length + 1;
}

QString PadLeftSpaces(const QString& text, int width)
{
    return QString(blanksFor(text, width), QLatin1Char(' ')) + text;
}

QString PadRightSpaces(const QString& text, int width)
{
    return text + QString(blanksFor(text, width), QLatin1Char(' '));
}

static QString twoDigits(int v)
{
    return v < 10 ? QLatin1Char('0') + QString::number(v) : QString::number(v);
}

QString SecondsToHMS(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("00:00:00");
    // Hours are not wrapped at a day: 3725 gives "01:02:05" and 90000 gives "25:00:00".
    return twoDigits(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds % 3600 / 60) +
           QLatin1Char(':') + twoDigits(seconds % 60);
}

QString SecondsToMS(int seconds)
{
    if (seconds <= 0)
        return QStringLiteral("0:00");
    // Whole hours are left out: 3725 gives "2 : 05".
    return QString::number(seconds % 3600 / 60) + QStringLiteral(" : ") + twoDigits(seconds % 60);
}

static QString generalFloat(double value)
{
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as "0.3".
    return QString::number(value, 'g', 15);
}

QString FormatFloatDigits(int digits, double value)
{
    const QString s = generalFloat(value);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return s + QStringLiteral(".0");
    // Digits are cut, not rounded, and none are added: with two digits 2.678 gives "2.67" and 2.5
    // stays "2.5".
    return s.left(dot + 1 + qMax(0, digits));
}

QString FloatToIntText(double value)
{
    const QString s = generalFloat(value);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    // Cutting at the point rounds toward zero: -2.7 gives "-2".
    return dot < 0 ? s : s.left(dot);
}

QString FormatThousands(qint64 value)
{
    QLocale locale = QLocale::system();
    // Groups the digits even where the system locale is set to leave the separators out.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value).trimmed();
}

int GetRichEditLine(const QTextEdit* edit)
{
    const QTextCursor c = edit->textCursor();
    // Lines are paragraphs counted from 0, so wrapping doesn't change the number. With a
    // selection, the line where it starts counts.
    return edit->document()->findBlock(c.selectionStart()).blockNumber();
}

int GetRichEditColumn(const QTextEdit* edit)
{
    const QTextCursor c = edit->textCursor();
    const QTextBlock block = edit->document()->findBlock(c.selectionStart());
    return c.selectionStart() - block.position();
}

void SetRichEditColumn(QTextEdit* edit, int column)
{
    QTextCursor c = edit->textCursor();
    const QTextBlock block = edit->document()->findBlock(c.selectionStart());
    // A block's length includes its paragraph separator, which is no column of the text.
    const int length = block.length() - 1;
    column = qBound(0, column, qMax(0, length));
    // Moving the position without KeepAnchor also drops any selection.
    c.setPosition(block.position() + column);
    edit->setTextCursor(c);
}

int RandomFrom1(int n)
{
    // The global generator is seeded once per process.
    if (n <= 1)
        return 1;
    // bounded(n) gives 0 to n - 1, so the result runs from 1 to n.
    return int(QRandomGenerator::global()->bounded(n)) + 1;
}
