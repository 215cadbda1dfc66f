/*
 * Turns plain chat text into the HTML fragments of a chat line, supplies the pictures those
 * fragments name, and fills the chat-ban menus. An emoticon's index ties the parts together: it
 * numbers the code, the temporary mark, the "idx:N" name and the picture, so a document shows the
 * tags only once the pictures are added to it under those names. Pictures and ban handlers are
 * kept in static storage shared by all callers.
 */
#include "records/ChatText.h"

#include "Sites.h"
#include "records/EmoticonTable.h"
#include "session/TMyInfo.h"
#include "system/EmojiPictures.h"

#include <QAction>
#include <QFont>
#include <QHash>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

namespace {

// The position in this table is the emoticon's number, which also picks its emoji and its drawn
// face, so reordering changes them all. The leading blank belongs to the code: "a:)" stays text,
// and "a :)" loses its blank.
const char* const kEmoticonCodes[kEmoticonCount] = {
    " :)",    " :(",    " :`(",   " :D",    " ;)",    " :o",    " :I",    " :@",    " B)",
    " :P",    " :$",    " :S",    " (#)",   " (#!)",  " (#U)",  " (#O)",  " (V)",   " )=~",
    " [C]",   " [N]",   " [K]",   " ~(:>",  " (**)",  " (//)",  " (@)",   " (S)",   " (M)",
    " (*)",   " (um)",  " (ra)",  " (li)",  " (do)",  " (ca)",  " (pe)",  " (fi)",  " (bu)",
    " (ti)",  " (lio)", " (fo)",  " (rab)", " (wo)",  " (ri)",  " (sou)", " (br)",  " (pi)",
    " >(/)<", " (ch)",  " (B)",   " (so)",  " (soj)", " (wi)",  " (co)",  " (sp)",  " (cs)",
    " (for)", " (L)",   " (L!)",  " `(8)",  " (E)",   " (F)",   " (F!)",  " (K)",   " (T)",
    " (I)",   " (G)",   " (car)", " (Y)",   " (N)",   " (ph)",  " (mp)",  " (cam)", " (ga)",
    " (ba)",  " (bo)",  " (coi)", " (che)", " (bic)", " (is)",  " (A)",   " `(6)",  " (swo)",
    " (gun)", " (bkb)", " (bsb)", " (soc)", " (msl)", " (msr)", " (wsl)", " (wsr)",
};

// Private-use characters stand for the codes found until the text is escaped.
constexpr char16_t kMarkBase = 0xE000;

bool IsMark(QChar c)
{
    return c.unicode() >= kMarkBase && c.unicode() < kMarkBase + kEmoticonCount;
}

// Replaces every code, index by index, first occurrence first, by its mark.
QString MarkEmoticons(const QString& text, bool remove)
{
    // Characters already in the mark range are dropped first; otherwise EmoticonsToHtml would turn
    // a typed U+E003 into picture 3.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!IsMark(c))
            out += c;
    }
    for (int i = 0; i < kEmoticonCount; ++i) {
        const QString code = QLatin1String(kEmoticonCodes[i]);
        // The search steps back by one less than the code's length, as a joined code can start
        // that far before the cut. In " : :))" the code is removed at 2, the search resumes at 0
        // and finds " :)" again.
        if (remove) {
            // A removal can join the text around it into the code again.
            for (qsizetype at = out.indexOf(code); at >= 0;
                 at = out.indexOf(code, std::max<qsizetype>(0, at - code.size() + 1)))
                out.remove(at, code.size());
            continue;
        }
        // A mark is in no code, so the codes are replaced in one pass from the left.
        qsizetype at = out.indexOf(code);
        if (at < 0)
            continue;
        QString marked;
        marked.reserve(out.size());
        qsizetype from = 0;
        for (; at >= 0; at = out.indexOf(code, from)) {
            marked += QStringView(out).mid(from, at - from);
            marked += QChar(kMarkBase + i);
            from = at + code.size();
        }
        marked += QStringView(out).mid(from);
        out = std::move(marked);
    }
    return out;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

const QString kDq = QStringLiteral("\"");

// Only the target is escaped here; shown goes in as it is, so a caller must pass it escaped. The
// digit straight after ":;:" tells the link kinds apart: kind 1 with target bob gives the href
// ":;:1bob".
QString Link(char linkKind, const QString& target, const QString& shown)
{
    return QStringLiteral("<A href=\":;:") + QLatin1Char(linkKind) + Escaped(target) + kDq +
           QStringLiteral("><FONT color=\"#0000A0\">") + shown + QStringLiteral("</FONT></A>  ");
}

QString Coloured(const QString& colour, const QString& html)
{
    return QStringLiteral("<FONT color=\"") + colour + QStringLiteral("\">") + html +
           QStringLiteral("</FONT>");
}

// The text kinds, with T1 given as markup.
QString TextFragment(int kind, const QString& html1, const QString& text2)
{
    switch (kind) {
    case ChatSystemText:
        return Coloured(QStringLiteral("#804000"), html1);
    case ChatNoticeText:
        return Coloured(QStringLiteral("#800040"), html1);
    case ChatNoticeLine:
        return QStringLiteral("<br>") + Coloured(QStringLiteral("#800040"), html1) +
               QStringLiteral("<br>");
    case ChatColouredText:
        return Coloured(ChatColourToHtml(text2), html1);
    case ChatHighlight:
        return Coloured(QStringLiteral("#0000FF"), html1);
    default:
        return QString();
    }
}

QHash<int, ChatBanHandler>& BanHandlers()
{
    static QHash<int, ChatBanHandler> handlers;
    return handlers;
}

// Items of other window kinds can still be added to a menu, but BindChatBanClick leaves them
// unconnected, so a click does nothing.
bool HasBanHandler(int windowKind)
{
    return windowKind == 1 || windowKind == 5 || windowKind == 7;
}

void AddBanItem(int windowKind, QMenu* menu, const QString& caption, int tag)
{
    if (!menu)
        return;
    QAction* item = menu->addAction(caption);
    item->setData(tag);
    BindChatBanClick(windowKind, item);
}

// Face emoticons get a drawn face; the others a badge with their code's letters.
void DrawFace(QPainter& p, int index)
{
    // All coordinates assume a square of 19 units, which EmoticonPicture scales to the wanted
    // side. The face goes first, since later strokes must lie over its fill.
    p.setBrush(QColor(255, 214, 64));
    p.setPen(QPen(QColor(150, 100, 0), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 16, 16));
    p.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap));
    const bool wink = index == 4;
    p.drawPoint(QPointF(6.5, 7.5));
    if (wink)
        p.drawLine(QPointF(11, 7.5), QPointF(14, 7.5));
    else
        p.drawPoint(QPointF(12.5, 7.5));
    QPainterPath mouth;
    switch (index) {
    case 1:
    case 2:
        // y grows downwards, so a control point at 10.5 between ends at 14 bends the mouth into a
        // frown; the default case puts it below the ends for a smile.
        mouth.moveTo(6, 14);
        mouth.quadTo(9.5, 10.5, 13, 14);
        break;
    case 5:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(8, 11, 3, 3));
        break;
    case 6:
        mouth.moveTo(6.5, 12.5);
        mouth.lineTo(12.5, 12.5);
        break;
    case 11:
        mouth.moveTo(5.5, 13);
        mouth.cubicTo(7.5, 11, 9.5, 15, 13.5, 12);
        break;
    default:
        mouth.moveTo(5.5, 11);
        mouth.quadTo(9.5, index == 3 ? 17 : 15, 13.5, 11);
        break;
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    // These extras come last because some must cover what is drawn already: the glasses hide the
    // eye dots, the tongue overlaps the mouth.
    switch (index) {
    case 2: // a tear
        p.setPen(QPen(QColor(40, 120, 255), 1.2));
        p.drawLine(QPointF(6.5, 9), QPointF(6.5, 11));
        break;
    case 7: // angry brows
        p.drawLine(QPointF(4.5, 4.5), QPointF(8, 6));
        p.drawLine(QPointF(14.5, 4.5), QPointF(11, 6));
        break;
    case 8: // sunglasses
        p.setBrush(Qt::black);
        p.drawRect(QRectF(4.5, 6, 4, 2.5));
        p.drawRect(QRectF(10.5, 6, 4, 2.5));
        break;
    case 9: // tongue
        p.setBrush(QColor(230, 60, 80));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(9, 12.5, 3, 3.5));
        break;
    case 10: // blush
        p.setBrush(QColor(255, 120, 120));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(3, 9.5, 3, 2));
        p.drawEllipse(QRectF(13, 9.5, 3, 2));
        break;
    default:
        break;
    }
}

void DrawBadge(QPainter& p, int index)
{
    // Steps of 47 degrees keep neighbouring badges apart in hue, and the remainder stays within 0
    // to 359: index 12 gives 564 - 360 = 204.
    QColor fill = QColor::fromHsv((index * 47) % 360, 120, 235);
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(160), 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 18, 18), 4, 4);
    QString letters = QLatin1String(kEmoticonCodes[index]).trimmed();
    letters.remove(QRegularExpression(QStringLiteral("[()\\[\\]]")));
    QFont font;
    font.setPixelSize(letters.size() > 2 ? 7 : 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, 19, 19), Qt::AlignCenter, letters.left(3));
}

} // namespace

QString ChatColourToHtml(const QString& windowsColour)
{
    const QString digits = windowsColour.trimmed();
    // The length test refuses an empty value, which the loop would let through, and holds the
    // number to the 32 bits that 8 hex digits fill.
    bool ok = digits.size() >= 1 && digits.size() <= 8;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        // toUInt would also accept a sign or an "0x" prefix in base 16, so each character is
        // tested here.
        ok = ok &&
             ((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F'));
    }
    if (!ok)
        return QLatin1String(kDefaultChatColour);
    // The low byte is red: "FF8000" gives red 00, green 80 and blue ff, so "#0080ff". A fourth
    // byte, if present, is ignored.
    const quint32 value = digits.toUInt(nullptr, 16);
    const int red = value & 0xff, green = (value >> 8) & 0xff, blue = (value >> 16) & 0xff;
    return QStringLiteral("#%1%2%3")
        .arg(red, 2, 16, QLatin1Char('0'))
        .arg(green, 2, 16, QLatin1Char('0'))
        .arg(blue, 2, 16, QLatin1Char('0'));
}

QString FormatChatHtml(int kind, const QString& text1, const QString& text2)
{
    // Link escapes its target itself, so it gets the raw text1; passing t1 would turn "&" into
    // "&amp;amp;".
    const QString t1 = Escaped(text1), t2 = Escaped(text2);
    switch (kind) {
    case ChatOwnSender:
        return Link('1', text1,
                    QLatin1Char('[') + t1 + QStringLiteral("  ") + t2 + QLatin1Char(']'));
    case ChatOtherSender:
        return Link('2', text1,
                    QLatin1Char('[') + t1 + QStringLiteral("  ") + t2 + QLatin1Char(']'));
    case ChatLink:
        return Link('3', text1, t2);
    case ChatLinkWithValue:
        return Link('3', text1, t2 + QLatin1Char('(') + t1 + QLatin1Char(')'));
    case ChatBoldLink:
        return Link('3', text1, QStringLiteral("<B>") + t2 + QStringLiteral("</B>"));
    case ChatLectureLink:
        return Link('4', text1, t2);
    default:
        // text2 stays raw here, as it is read as a colour value and checked rather than shown.
        return TextFragment(kind, t1, text2);
    }
}

QString FormatChatHtmlMarkup(int kind, const QString& html1, const QString& text2)
{
    return TextFragment(kind, html1, text2);
}

QString GetEmoticonCode(int index)
{
    if (index < 0 || index >= kEmoticonCount)
        return QString();
    return QLatin1String(kEmoticonCodes[index]);
}

QString EmoticonsToHtml(const QString& text)
{
    // Marking comes before escaping, because codes such as " ~(:>" hold characters that escaping
    // rewrites, and the tags come after it so that they stay markup. "hi :)" becomes "hi" plus
    // U+E000, then "hi" plus the tag for idx:0.
    const QString marked = Escaped(MarkEmoticons(text, false));
    QString out;
    out.reserve(marked.size());
    for (const QChar c : marked) {
        if (IsMark(c))
            out +=
                QStringLiteral("<IMG src=\"idx:%1\" align=\"top\">").arg(c.unicode() - kMarkBase);
        else
            out += c;
    }
    return out;
}

QString StripEmoticons(const QString& text)
{
    return MarkEmoticons(text, true);
}

QString EmoticonImageName(int index)
{
    return QStringLiteral("idx:%1").arg(index);
}

QImage EmoticonImage(int index)
{
    return EmoticonPicture(index, kEmoticonSide);
}

QImage EmoticonPicture(int index, int side)
{
    if (index < 0 || index >= kEmoticonCount || side <= 0)
        return QImage();
    static QHash<qint64, QImage> kept;
    // The range test above keeps index below kEmoticonCount, so no two pairs share a key: side 19
    // and index 5 give 19 * 89 + 5 = 1696.
    const qint64 key = qint64(side) * kEmoticonCount + index;
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    QImage image = EmojiPictures::Picture(EmoticonTable::Emoji(index), side);
    if (image.isNull()) {
        // Without the emoji font the program draws its own picture.
        image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / double(kEmoticonSide), side / double(kEmoticonSide));
        if (index < 12)
            DrawFace(p, index);
        else
            DrawBadge(p, index);
    }
    // A fallback picture is kept as well, so an emoji that could not be drawn is not tried again
    // at that size.
    kept.insert(key, image);
    return image;
}

static const QList<QImage>& EmoticonImages()
{
    static const QList<QImage> images = [] {
        QList<QImage> all;
        for (int i = 0; i < kEmoticonCount; ++i)
            all.append(EmoticonImage(i));
        return all;
    }();
    return images;
}

void AddEmoticonResources(QTextDocument* document)
{
    for (int i = 0; i < kEmoticonCount; ++i)
        document->addResource(QTextDocument::ImageResource, QUrl(EmoticonImageName(i)),
                              EmoticonImages().at(i));
}

void AddEmoticonResources(QTextDocument* document, const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("src=\"idx:(\\d{1,2})\""));
    QList<int> added;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const int index = it.next().captured(1).toInt();
        // Two digits reach 99, past the last picture at 88, and at() requires a valid index.
        // Repeated emoticons are added once.
        if (index >= kEmoticonCount || added.contains(index))
            continue;
        added.append(index);
        document->addResource(QTextDocument::ImageResource, QUrl(EmoticonImageName(index)),
                              EmoticonImages().at(index));
    }
}

QString GetDisplayName(const QString& ownKey, const QString& id, const QString& name,
                       const QString& key)
{
    if (name.isEmpty())
        return id;
    const bool own = QStringView(key).trimmed().compare(ownKey, Qt::CaseInsensitive) == 0;
    return own ? id : name;
}

void SetChatBanHandler(int windowKind, ChatBanHandler handler)
{
    BanHandlers().insert(windowKind, std::move(handler));
}

void BuildChatBanMenus(const TMyInfo& me, int windowKind, QMenu* banMenu, QMenu* lineMenu)
{
    // An operator edition gets the full lists whatever the member's type. Items are appended, so a
    // repeated call doubles them. Ban tags count minutes: 72 hours are 4320, hence 104320.
    if (IsOperatorEdition(CurrentSite())) {
        static const QList<QPair<const char*, int>> bans = {
            {"1 분", 100001},    {"2 분", 100002},    {"3 분", 100003},    {"4 분", 100004},
            {"5 분", 100005},    {"10 분", 100010},   {"20 분", 100020},   {"30 분", 100030},
            {"1 시간", 100060},  {"2 시간", 100120},  {"3 시간", 100180},  {"12 시간", 100720},
            {"24 시간", 101440}, {"48 시간", 102880}, {"72 시간", 104320},
        };
        static const QList<QPair<const char*, int>> lines = {
            {"10 초", 200010}, {"20 초", 200020}, {"30 초", 200030},
            {"60 초", 200060}, {"해 제", 200000},
        };
        for (const auto& [caption, tag] : bans)
            AddBanItem(windowKind, banMenu, QString::fromUtf8(caption), tag);
        for (const auto& [caption, tag] : lines)
            AddBanItem(windowKind, lineMenu, QString::fromUtf8(caption), tag);
        return;
    }
    // Elsewhere only member type 8 gets items, two bans and no line limits; for other types both
    // menus stay as they were.
    if (me.MemberType == 8) {
        AddBanItem(windowKind, banMenu, QString::fromUtf8("1 분"), 100001);
        AddBanItem(windowKind, banMenu, QString::fromUtf8("5 분"), 100005);
    }
}

void BindChatBanClick(int windowKind, QAction* item)
{
    if (!item || !HasBanHandler(windowKind))
        return;
    // The item is also the connection's context, so the connection ends when the item is destroyed
    // and the captured pointer is not used after that.
    QObject::connect(item, &QAction::triggered, item, [windowKind, item] {
        // Looking the handler up at the click lets a window install or replace it after its menus
        // were built.
        const ChatBanHandler handler = BanHandlers().value(windowKind);
        if (handler)
            handler(item->data().toInt());
    });
}
