/*
 * Builds the user information window's view of a profile reply: the texts from the body's fields,
 * and the switches for tabs and boxes from the site, the league code and whether the profile is
 * the member's own. ConfigureTabs sets the switches first; later steps in ReadUserProfile then
 * override some of them, so their order decides the result.
 */
#include "UserProfileView.h"

#include "FieldList.h"
#include "Fields.h"
#include "MyInfoPanel.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/ServiceRecords.h"
#include "system/SystemHelpers.h"

namespace {

constexpr int StreakLeagueGrade = 21;
constexpr int PointlessSite = 11;

bool HasNoPasswordChange(int site)
{
    return site == 2 || (site >= 6 && site <= 12) || site == 15 || site == 16;
}

// The tabs and personal boxes of the edition: the own-info tab only for the
// member himself, the streak tab for the groups of the streak league.
void ConfigureTabs(UserProfileView& v, int site, bool own, const QString& league)
{
    // The blank stands in for an empty league, as front() must not be called on an empty string,
    // and it matches none of the codes tested.
    const QChar first = league.isEmpty() ? QChar(u' ') : league.front();
    v.ownInfoTab = own;
    v.streakTab = first >= u'b' && first <= u'i';
    v.pointsShown = true;
    // Overrides own: on these sites even the member himself gets no own-info tab.
    if (HasNoPasswordChange(site))
        v.ownInfoTab = false;
    if (site == 91) {
        v.ownInfoTab = true;
        v.streakTab = true;
        v.personalShown = true;
        v.typeCodeShown = true;
        v.contactsEditable = true;
        v.disconnectShown = true;
    } else if (site == 92 || site == 93) {
        v.recordTab = true;
        v.streakTab = league == QLatin1String("1");
        v.ownInfoTab = false;
        v.changeShown = false;
        v.typeCodeShown = true;
        v.disconnectShown = true;
    }
}

} // namespace

UserProfileView ReadUserProfile(const QString& ownKey, const QString& body, int site,
                                const QString& ownId, const TGroupInfo& groups)
{
    const FieldList f(body);
    UserProfileView v;
    v.id = f.Field(1);
    const bool own = v.id == ownId;
    const QString league = f.Field(10);
    ConfigureTabs(v, site, own, league);

    v.shownName = GetDisplayName(ownKey, f.Field(1), f.Field(2), f.Field(8));
    v.country = GetCountryName(f.Field(7));
    v.belonging = f.Field(11) + groups.GroupName(f.Int(9));
    v.name = f.Field(3);
    v.password = f.Field(13);
    v.grade = GetGradeText(f.Int(4));
    const qint64 points = f.Int64(12);
    v.points = FormatThousands(points);
    v.pointsLabel = v.points + QStringLiteral(" ");
    const QString idNumber = f.Field(15);
    // Splits a 13-character number into its first six and last seven characters; a shorter one
    // leaves the second part short or empty.
    v.idNumber1 = idNumber.left(6);
    v.idNumber2 = idNumber.mid(6, 7);
    v.telephone = f.Field(17);
    v.telephone2 = f.Field(18);
    v.postCode = f.Field(16);
    v.address = f.Field(19);
    v.mail = f.Field(14);
    v.typeCode = f.Field(5) + QStringLiteral("-") + f.Field(6);
    v.avatarCode = f.Int(21);

    v.pointMarkShown = points >= 0;
    v.pointImage = v.pointMarkShown ? MyInfoPanel::PointImage(points, site) : -1;

    if (IsOperatorEdition(site))
        v.pointsShown = true;
    if ((site == 92 || site == 93) && league == QLatin1String("1")) {
        v.grade.clear();
        v.name.clear();
    }

    const QChar first = league.isEmpty() ? QChar(u' ') : league.front();
    if (first == u'1' || first == u'2') {
        // The record tab goes, and the streak boxes come, for another member's profile on sites 1
        // to 90 and for any profile on 92 and 93. This replaces the recordTab that ConfigureTabs
        // set.
        const bool streakOnly = (site >= 1 && site <= 90 && !own) || site == 92 || site == 93;
        v.recordTab = !streakOnly;
        v.streakTab = true;
        v.streakBoxesShown = site == 91 || streakOnly;
        // Has to follow the clearing above: on 92 and 93 a member of league "1" ends with this
        // grade and an empty name.
        if (streakOnly)
            v.grade = GetGradeText(StreakLeagueGrade);
    } else {
        v.recordTab = true;
    }

    // Comes last so that it replaces the formatted points; the mark and its image keep the values
    // of the real points.
    if (site == PointlessSite) {
        v.points = QStringLiteral("0");
        v.pointsLabel = QStringLiteral("0");
        v.pointsShown = false;
    }
    return v;
}
