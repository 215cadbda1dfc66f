/*
 * Converts memos between the server's list body, the member's ini file and the Memo records the
 * list shows. Received and LoadKept produce the records; SaveKept writes the ticked ones back,
 * numbered anew from 1, with Encoded and Decoded handling line breaks on the way to and from the
 * file. The stored mark that LoadKept sets lets SaveKept prefer old memos to new ones when the
 * site's limit is short.
 */
#include "model/MemoBook.h"

#include "IniFile.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "session/MemberSettings.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString Section = QStringLiteral("MEMO");
constexpr int RecordFields = 12;

QString Key(const char* name, int n)
{
    return QLatin1String(name) + QString::number(n);
}

} // namespace

namespace MemoBook {

QString DateText(const QString& digits)
{
    // Each part with the separator that leads it in the shown text.
    static const struct
    {
        int from;
        int length;
        const char* before;
    } parts[] = {{0, 4, ""}, {4, 2, "."}, {6, 2, "."}, {8, 2, " "}, {10, 2, ":"}, {12, 2, ":"}};
    QString text;
    for (const auto& part : parts) {
        // Twelve digits end after the minutes: the part from 12 has nothing left, so its ":" is
        // not added either.
        if (digits.size() <= part.from)
            break;
        text += QLatin1String(part.before) + digits.mid(part.from, part.length);
    }
    return text;
}

bool KeptByDefault(const QString& senderId, const QString& senderNick)
{
    return senderId != QStringLiteral("포인트관리자") &&
           senderId != QStringLiteral("이벤트관리자") &&
           senderNick != QLatin1String("PointAdmin") && senderNick != QLatin1String("EventAdmin");
}

QList<Memo> Received(const QString& ownKey, int count, const QString& body, int most)
{
    count = std::min(count, most);
    // Split once: a long list read field by field would scan the body again for each.
    const QStringList fields = body.split(QLatin1Char('|'));
    const auto field = [&fields](int n) { return fields.value(n); };
    QList<Memo> memos;
    for (int k = 0; k < count; ++k) {
        // The body starts with '|', so fields[0] is empty and fields[1] is the count; the records
        // start at 2, 14, 26 and so on.
        const int first = 2 + RecordFields * k;
        if (first >= fields.size())
            break;
        Memo memo;
        memo.date = DateText(field(first));
        const QString id = field(first + 1);
        const QString nick = field(first + 3);
        memo.name = GetDisplayName(ownKey, id, nick, field(first + 7));
        memo.text = field(first + 11);
        memo.keep = KeptByDefault(id, nick);
        memos.append(memo);
    }
    return memos;
}

QString Encoded(const QString& text)
{
    QString stored = text;
    // An ini value ends with its line, so a raw break would cut the memo off.
    stored.replace(QLatin1Char('\r'), QLatin1Char('$'))
        .replace(QLatin1Char('\n'), QLatin1Char('%'));
    return stored;
}

QString Decoded(const QString& stored)
{
    QString text = stored;
    text.replace(QLatin1Char('$'), QLatin1Char('\r')).replace(QLatin1Char('%'), QLatin1Char('\n'));
    return text;
}

QList<Memo> LoadKept(const QString& programDir, const QString& userId)
{
    QList<Memo> memos;
    const QString path = MemberSettings::MemberFilePath(programDir, userId);
    if (path.isEmpty())
        return memos;
    IniFile ini(path);
    // Loading must leave the member's file as it is.
    ini.setSaveOnDestroy(false);
    const int count = std::min(ini.readInt(Section, QStringLiteral("NO"), 0), MaxListed);
    for (int n = 1; n <= count; ++n) {
        Memo memo;
        memo.date = ini.readString(Section, Key("DATE", n));
        memo.name = ini.readString(Section, Key("ID", n));
        memo.text = Decoded(ini.readString(Section, Key("DATA", n)));
        memo.stored = true;
        memos.append(memo);
    }
    return memos;
}

bool SaveKept(const QString& programDir, const QString& userId, const QList<Memo>& memos, int site)
{
    const QString path = MemberSettings::MemberFilePath(programDir, userId);
    if (path.isEmpty())
        return false;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    const int most = KeptAtMost(site);
    const auto stored = std::count_if(memos.cbegin(), memos.cend(),
                                      [](const Memo& m) { return m.keep && m.stored; });
    // Places left for new memos: with a limit of 100 and 95 stored ones ticked, 5. The min keeps
    // it from going below 0 when more are stored than the site allows.
    qsizetype newOnes = most - std::min<qsizetype>(stored, most);
    int n = 0;
    for (const Memo& memo : memos) {
        // The order of the tests matters: newOnes goes down only for a ticked new memo, so
        // unticked and stored ones use up no place.
        if (!memo.keep || n == most || (!memo.stored && newOnes-- <= 0))
            continue;
        ++n;
        ini.writeString(Section, Key("DATE", n), memo.date);
        ini.writeString(Section, Key("ID", n), memo.name);
        ini.writeString(Section, Key("DATA", n), Encoded(memo.text));
    }
    // Entries numbered above n from an earlier save are not erased here, but LoadKept reads only
    // up to NO.
    ini.writeInt(Section, QStringLiteral("NO"), n);
    return ini.save();
}

bool TooManyToKeep(int site, int ticked)
{
    return ticked > KeptAtMost(site);
}

int KeptAtMost(int site)
{
    return site >= 1 && site <= 90 ? KeptLimit : MaxListed;
}

} // namespace MemoBook
