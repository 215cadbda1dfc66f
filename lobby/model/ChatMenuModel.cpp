/*
 * Holds the decisions behind the hall chat's menus as functions without state. A chat-name reply
 * becomes a ClickedMember, whose shown name and grade make the menu title; item tags are decoded
 * into bans, one-line times or colours; and the site and member class settle which menu and items
 * appear.
 */
#include "model/ChatMenuModel.h"

#include "Fields.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"

namespace ChatMenuModel {

namespace {

constexpr int StreakGradeCode = 21;
constexpr int BanBase = 100000;
constexpr int LineBase = 200000;

bool QuietSite(int site)
{
    return site == 4 || site == 5 || site == 11 || site == 15 || site == 16;
}

} // namespace

ClickedMember ReadClickedMember(const QString& ownKey, const QString& body)
{
    ClickedMember m;
    m.id = GetField(body, 2);
    m.name = GetField(body, 3);
    m.gradeCode = GetFieldInt(body, 5);
    m.memberClass = GetFieldInt(body, 6);
    m.displayKey = GetField(body, 9);
    m.classLetter = GetField(body, 11);
    // Runs after field 5 is read, because a streak letter replaces that grade; MenuTitle then
    // shows the streak label.
    if (m.classLetter.startsWith(QLatin1Char('1')) || m.classLetter.startsWith(QLatin1Char('2')))
        m.gradeCode = StreakGradeCode;
    m.shownName = GetDisplayName(ownKey, m.id, m.name, m.displayKey);
    return m;
}

QString MenuTitle(const ClickedMember& member)
{
    return member.shownName + QStringLiteral(" (") + GetGradeText(member.gradeCode) +
           QLatin1Char(')');
}

std::optional<BanOrder> BanOrderFor(int tag, const QString& target, const QString& ownId)
{
    if (target.isEmpty() || target == ownId)
        return std::nullopt;
    // Tag 100030 gives a ban of 30 minutes, tag 200060 a one-line restriction of 60 seconds.
    if (tag < LineBase)
        return BanOrder{false, target, tag - BanBase};
    return BanOrder{true, target, tag - LineBase};
}

std::optional<int> ChannelOneLineSeconds(int tag)
{
    if (tag < LineBase)
        return std::nullopt;
    return tag - LineBase;
}

quint32 ColourOfTag(int tag)
{
    // Tag 1 is the first entry, so tag 10 gives 16711680, which ColourText writes as "FF0000".
    static const quint32 colours[] = {0,       128,     32768,    32896,    8388608, 8388736,
                                      8421376, 8421504, 12632256, 16711680, 16711935};
    return tag >= 1 && tag <= 11 ? colours[tag - 1] : 0;
}

QString ColourText(quint32 value)
{
    // Zero padding keeps six digits for small values: 128 becomes "000080".
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0')).toUpper();
}

QList<int> MemberColourTags()
{
    return {1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

QList<int> OperatorColourTags()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

bool IsStandardColour(const QString& text)
{
    // The texts are compared exactly, so "ff0000" in lower case does not match here, while
    // IsOwnColour accepts either case.
    for (int tag : OperatorColourTags())
        if (ColourText(ColourOfTag(tag)) == text)
            return true;
    return false;
}

bool IsOwnColour(quint32 value, const QString& chatColour)
{
    bool ok = false;
    const uint own = chatColour.toUInt(&ok, 16);
    // Empty or unreadable text converts to 0, which is also black; testing ok keeps it from
    // matching black.
    return ok && own == value;
}

RightMenu RightMenuOf(int site)
{
    if (site >= 90 && site <= 93)
        return RightMenu::Operator;
    if (site >= 1 && site <= 89 && !QuietSite(site))
        return RightMenu::Member;
    return RightMenu::None;
}

bool ShowsReportItem(int site)
{
    return site != 4 && site != 11;
}

bool ShowsColourItem(int site, int memberClass)
{
    return (memberClass == 7 || memberClass == 8) && !QuietSite(site);
}

bool ShowsVoiceAndTransfer(int site)
{
    return !QuietSite(site);
}

bool ShowsClickedMemberBan(int site, int memberClass)
{
    return IsOperatorEdition(site) || memberClass == 8;
}

} // namespace ChatMenuModel
