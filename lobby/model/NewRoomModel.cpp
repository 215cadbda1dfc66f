/*
 * Decides what the new-room dialog offers and how it reacts to a choice. The constructor fixes the
 * class list from site, hall and seat; choose then passes a class through redirect once and
 * derives the panel, room count and title from the class that comes out. NewRoomTypeCode stands
 * apart and maps the final class and the button pressed to a room type code.
 */
#include "NewRoomModel.h"

#include "Catalogue.h"
#include "Fields.h"

namespace {

constexpr int ClassListText = 923;
constexpr int RoomCountText = 926;
constexpr int SimulTitleText = 1454;
constexpr int PremierOnlyText2 = 75;

bool ShortListSite(int site)
{
    return site == 4 || site == 5 || site == 11 || site == 15;
}

bool NoTeachingSite(int site)
{
    return site == 4 || site == 11 || site == 15 || site == 16;
}

// The end is included: Range(Streak) gives the five classes 0 to 4.
QList<int> Range(int last)
{
    QList<int> classes;
    for (int i = 0; i <= last; ++i)
        classes << i;
    return classes;
}

} // namespace

NewRoomModel::NewRoomModel(const NewRoomContext& context) : m_context(context)
{
    using namespace NewRoomClass;
    // The seated test comes first and leaves a single item, so there item 0 is class 6. In the
    // other lists item and class index are equal, which is why callers go through itemOf.
    if (context.seated && MultiViewWhileSeated(context.site))
        m_classes = {MultiView};
    else if (ShortListSite(context.site))
        m_classes = Range(Streak);
    else
        m_classes = Range(context.hall == 5 ? Lecture : MultiView);
}

bool NewRoomModel::MultiViewWhileSeated(int site)
{
    return (site >= 1 && site <= 3) || (site >= 6 && site <= 10);
}

QStringList NewRoomModel::classNames() const
{
    const QString list = MessageText(ClassListText);
    QStringList names;
    // Class 0 is named by field 2 of the text, so Lecture (7) is field 9.
    for (int c : m_classes)
        names << GetField(list, c + 2);
    return names;
}

QStringList NewRoomModel::RoomCounts()
{
    const QString list = MessageText(RoomCountText);
    QStringList counts;
    for (int field = 2; field <= 6; ++field)
        counts << GetField(list, field);
    return counts;
}

QStringList NewRoomModel::teachingPoints() const
{
    if (isTeacher())
        return {"1000", "3000", "5000", "10000", "30000", "50000"};
    if (m_context.memberType == 3)
        return {"100", "300", "500", "1000"};
    return {"100", "300", "500", "1000", "3000", "5000"};
}

int NewRoomModel::preselectedPoints() const
{
    return isTeacher() ? 0 : -1;
}

// A teacher starts on Teaching if the dialog offers it, anyone else on the first item.
int NewRoomModel::initialItem() const
{
    const int teaching = itemOf(NewRoomClass::Teaching);
    return isTeacher() && teaching >= 0 ? teaching : 0;
}

// At most one rule applies, the first that fits: a teacher who picks Streak goes to Teaching, not
// to Friendly. The refusal number is written by the free member's lecture rule alone; otherwise
// the caller's value stays.
int NewRoomModel::redirect(int classIndex, int& refusal) const
{
    using namespace NewRoomClass;
    int to = classIndex;
    if (classIndex == Lecture && m_context.memberType == 3) {
        refusal = PremierOnlyText2;
        to = Friendly;
    } else if (isTeacher() && classIndex != Teaching && classIndex != Lecture) {
        to = Teaching;
    } else if (classIndex == Teaching && NoTeachingSite(m_context.site) && !isTeacher()) {
        // A teacher stays on teaching there: it is the one class he may create.
        to = Friendly;
    } else if (classIndex == Streak && m_context.memberClass != QLatin1String("1")) {
        to = Friendly;
    }
    // A target that is not offered is dropped. A seated teacher whose list holds just MultiView
    // would be sent to Teaching, but itemOf gives -1 and the choice stays.
    return itemOf(to) >= 0 ? to : classIndex;
}

NewRoomState NewRoomModel::choose(int classIndex) const
{
    using namespace NewRoomClass;
    NewRoomState s;
    // The controls below follow the redirected class, not the one clicked.
    s.classIndex = redirect(classIndex, s.refusal);
    s.teachPanel = s.classIndex == Teaching;
    s.roomCountEnabled = s.classIndex == Simultaneous;
    if (s.roomCountEnabled)
        s.title = MessageText(SimulTitleText);
    return s;
}

QString NewRoomTypeCode(int classIndex, CreateButton button)
{
    using namespace NewRoomClass;
    // The older button differs in the first digit for Friendly and Teaching, 112111 against 212111
    // for Friendly, and has no code for Streak, Chat or Lecture.
    if (button == CreateButton::Older) {
        switch (classIndex) {
        case Rated:
            return QStringLiteral("111111");
        case Friendly:
            return QStringLiteral("112111");
        case Teaching:
            return QStringLiteral("113111");
        case Simultaneous:
            return QStringLiteral("214111");
        default:
            return {};
        }
    }
    switch (classIndex) {
    case Rated:
        return QStringLiteral("111111");
    case Friendly:
        return QStringLiteral("212111");
    case Teaching:
        return QStringLiteral("213111");
    case Simultaneous:
        return QStringLiteral("214111");
    case Streak:
        return QStringLiteral("116111");
    case Chat:
        return QStringLiteral("229111");
    case Lecture:
        return QStringLiteral("21r111");
    default:
        return {};
    }
}
