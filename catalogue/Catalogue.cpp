/*
 * Builds the program's texts from the compiled-in tables. A lookup finds the number's entry by
 * binary search, picks the span of pieces for the current site's language and joins them, with
 * arguments and deployment settings put in between the fixed parts. The main, second and error
 * tables share this path and differ in what happens to the caller's text when a number has no
 * entry. Captions, hints and lists are cut out of the finished text by its '|' fields.
 */
#include "Catalogue.h"

#include "CatalogueData.h"
#include "Fields.h"
#include "Sites.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace CatalogueSettings {
// Both settings are empty until the application sets them. They are read each time a text is
// built, so a new value shows in the next text fetched.
QString RadioChannel;
QString HomePageAddress;
} // namespace CatalogueSettings

namespace {

using CatalogueData::Entry;

// Column of a language in the generated tables.
int LanguageColumn()
{
    switch (MessageLanguage(GetSiteNumber(SiteName))) {
    case SiteLanguage::Korean:
        return 0;
    case SiteLanguage::English:
        return 1;
    case SiteLanguage::Japanese:
        return 2;
    case SiteLanguage::Chinese:
        return 3;
    }
    // Reached only by a language outside the four cases, which then gets the Korean column.
    return 0;
}

// The binary search relies on the table being sorted by number. lower_bound gives the first entry
// not below the number, so the entry must still be compared; null means there is none.
const Entry* FindEntry(const Entry* entries, int count, int number)
{
    const Entry* end = entries + count;
    const Entry* it =
        std::lower_bound(entries, end, number, [](const Entry& e, int n) { return e.number < n; });
    return it != end && it->number == number ? it : nullptr;
}

// The two settings have kinds 9 and 10 and must be tested before the rest is taken as an argument
// slot. Kind 1 reads args[0] and kind 8 args[7]; value() gives an empty string when the list is
// shorter.
QString PieceValue(quint8 kind, const MessageArgs& args)
{
    if (kind == CatalogueData::RadioChannelSetting)
        return CatalogueSettings::RadioChannel;
    if (kind == CatalogueData::HomePageAddressSetting)
        return CatalogueSettings::HomePageAddress;
    return args.value(kind - 1);
}

// A fixed piece, decoded once per thread: the count labels of the lobby's
// lists are built again at every change of a list.
const QString& FixedText(int index)
{
    // Keyed by the index in Pieces. One cache per thread needs no lock, and the returned reference
    // is meant for use at once, since a later insertion may move the stored strings.
    thread_local QHash<int, QString> decoded;
    auto it = decoded.find(index);
    if (it == decoded.end()) {
        const CatalogueData::Piece& piece = CatalogueData::Pieces[index];
        it = decoded.insert(index, QString::fromUtf8(piece.text, piece.length));
    }
    return *it;
}

QString BuildText(const Entry& entry, const MessageArgs& args = {})
{
    const CatalogueData::Span span = entry.texts[LanguageColumn()];
    QString text;
    for (int i = span.first; i < span.first + span.count; ++i) {
        const CatalogueData::Piece& piece = CatalogueData::Pieces[i];
        if (piece.kind == CatalogueData::FixedText)
            text += FixedText(i);
        else
            text += PieceValue(piece.kind, args);
    }
    return text;
}

int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The integer conversion of error code texts: leading blanks, then a decimal
// number with an optional sign or a hexadecimal one after "$", "x" or "0x";
// nothing may follow. Hexadecimal values wrap into 32 bits.
bool ParseCodeText(const QString& text, qint32& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView rest = QStringView(text).mid(i);
    qsizetype prefix = 0;
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        prefix = 1;
    else if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        prefix = 2;
    if (prefix) {
        const QStringView digits = rest.mid(prefix);
        if (digits.isEmpty())
            return false;
        // Eight significant digits fit: before the last digit of "$FFFFFFFF" v is 0x0FFFFFFF,
        // which still passes, and the result is -1. A ninth digit is refused before the
        // multiplication could overflow.
        quint32 v = 0;
        for (QChar c : digits) {
            const int d = HexDigit(c);
            // Leading zeros do not count against the 32 bits.
            if (d < 0 || v > 0x0FFFFFFFu)
                return false;
            v = v * 16 + quint32(d);
        }
        value = qint32(v);
        return true;
    }
    qsizetype pos = 0;
    bool negative = false;
    if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
        negative = rest.startsWith(u'-');
        pos = 1;
    }
    if (pos == rest.size())
        return false;
    qint64 v = 0;
    for (; pos < rest.size(); ++pos) {
        const QChar c = rest[pos];
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
        // Lets 2147483648 through for now, because with a minus sign it is the smallest 32-bit
        // value. The check after the sign is applied refuses it as a positive number.
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<qint32>::max())
        return false;
    value = qint32(v);
    return true;
}

} // namespace

void GetMessageText(int number, QString& text, const MessageArgs& args)
{
    // Cleared before the range check, so a number out of range or without an entry yields an empty
    // text, never the caller's old one.
    text.clear();
    if (number < 1 || number > 2499)
        return;
    if (const Entry* entry =
            FindEntry(CatalogueData::MainEntries, CatalogueData::MainEntryCount, number))
        text = BuildText(*entry, args);
}

QString MessageText(int number, const MessageArgs& args)
{
    QString t;
    GetMessageText(number, t, args);
    return t;
}

QString MessageCaption(int number)
{
    return GetCaptionField(MessageText(number), 1);
}

QString MessageHint(int number)
{
    return GetCaptionField(MessageText(number), 2);
}

QStringList CountedItems(const QString& text)
{
    // Field numbers start at 1 and the first holds the count, so item 0 is field 2. A count of
    // zero or less gives an empty list.
    const int count = GetFieldInt(text, 1);
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << GetField(text, i + 2);
    return items;
}

QStringList MessageList(int number)
{
    return CountedItems(MessageText(number));
}

void GetMessageText2(int number, QString& text, const MessageArgs& args)
{
    if (const Entry* entry =
            FindEntry(CatalogueData::SecondEntries, CatalogueData::SecondEntryCount, number))
        text = BuildText(*entry, args);
}

QString MessageText2(int number, const MessageArgs& args)
{
    QString t;
    GetMessageText2(number, t, args);
    return t;
}

void GetEmoticonHint(int index, QString& text)
{
    if (index == 0)
        text = QStringLiteral("웃음");
}

void GetServerErrorText(const QString& code, QString& text)
{
    // A code text that is no number keeps the server's own text, like an unknown code.
    qint32 number = 0;
    if (!ParseCodeText(code, number))
        return;
    if (const Entry* entry =
            FindEntry(CatalogueData::ErrorsEntries, CatalogueData::ErrorsEntryCount, number))
        text = BuildText(*entry);
}
