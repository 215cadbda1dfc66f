#include "Codec.h"
#include "FuzzHelpers.h"
#include "records/ChatText.h"
#include "records/WordFilter.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

namespace {

// Markup that the chat builder writes itself; anything else with '<' came
// through unescaped.
QString WithoutOwnTags(QString html)
{
    static const QRegularExpression own(
        QStringLiteral("<IMG src=\"idx:\\d+\" align=\"top\">|<A href=\":;:\\d[^\"<>]*\">|</A>|"
                       "<FONT color=\"#[0-9A-Fa-f]{6}\">|</FONT>|<B>|</B>|<br>"));
    return html.remove(own);
}

} // namespace

// Input: one byte for the fragment kind, then text 1, a zero byte, text 2.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int kind = static_cast<int8_t>(data[0]);
    const QByteArray rest(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    const int split = rest.indexOf('\0');
    const QString t1 = Codec::Decode(split < 0 ? rest : rest.left(split), 1);
    const QString t2 = split < 0 ? QString() : QString::fromUtf8(rest.mid(split + 1));

    const QString fragment = FormatChatHtml(kind, t1, t2);
    FuzzCheck(!WithoutOwnTags(fragment).contains(QLatin1Char('<')));
    const QString emoticons = EmoticonsToHtml(t1);
    FuzzCheck(!WithoutOwnTags(emoticons).contains(QLatin1Char('<')));
    const QString markup = FormatChatHtmlMarkup(kind, emoticons, t2);
    FuzzCheck(!WithoutOwnTags(markup).contains(QLatin1Char('<')));
    FuzzCheck(ChatColourToHtml(t2).size() == 7);

    const QString stripped = StripEmoticons(t1);
    FuzzCheck(stripped.size() <= t1.size());
    const QString bad = FindBadWord(t1);
    FuzzCheck(bad.isEmpty() || t1.contains(bad));
    const QString shown = GetDisplayName(t2, t1, t2, t1);
    FuzzCheck(shown == t1 || shown == t2);
    GetEmoticonCode(kind);
    return 0;
}
