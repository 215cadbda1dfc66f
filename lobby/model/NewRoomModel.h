#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Class indices of the new-room dialog.
namespace NewRoomClass {
constexpr int Rated = 0;
constexpr int Friendly = 1;
constexpr int Teaching = 2;
constexpr int Simultaneous = 3;
constexpr int Streak = 4;
constexpr int Chat = 5;
constexpr int MultiView = 6;
constexpr int Lecture = 7;
} // namespace NewRoomClass

// The lobby's two create buttons: "Make Room" and the picture button beside
// it, which writes the older codes.
enum class CreateButton
{
    MakeRoom,
    Older
};

// Who opens the dialog, and where.
struct NewRoomContext
{
    int site = 0;
    int hall = 0;
    int memberType = 0;  // 3 free member, 5 teacher
    QString memberClass; // the login's class text
    // The member sits as a player: the dialog offers only the multi-observation room.
    bool seated = false;
};

// What the dialog's class-dependent controls show after a choice.
struct NewRoomState
{
    int classIndex = NewRoomClass::Rated;
    bool teachPanel = false;
    bool roomCountEnabled = false;
    QString title;
    // The text2 number of the refusal the choice showed, 0 when none.
    int refusal = 0;
};

// The dialog's content without its widgets: the classes it offers, its lists
// and the class rules. A rule that moves the choice elsewhere is applied once
// per click; the class it moves to is then shown as chosen without running
// the rules again, so no two rules can bounce the choice between them.
class NewRoomModel
{
public:
    explicit NewRoomModel(const NewRoomContext& context);
    // The editions whose seated member is offered only the multi-observation room.
    static bool MultiViewWhileSeated(int site);

    const NewRoomContext& context() const { return m_context; }
    // The class index of each radio item, in order.
    const QList<int>& classes() const { return m_classes; }
    QStringList classNames() const;
    // The radio item of a class index, -1 when the dialog does not offer it.
    int itemOf(int classIndex) const { return int(m_classes.indexOf(classIndex)); }

    static QStringList RoomCounts();
    static constexpr int PreselectedRoomCount = 2;
    QStringList teachingPoints() const;
    // Index of the preselected points, -1 for none.
    int preselectedPoints() const;
    bool isTeacher() const { return m_context.memberType == 5; }

    // The state of the dialog when it opens.
    NewRoomState initial() const { return choose(m_classes.value(initialItem())); }
    // The class rules for a choice of classIndex (a click, or the set-up's choice).
    NewRoomState choose(int classIndex) const;

private:
    int initialItem() const;
    // Where a rule moves a choice; classIndex itself when no rule does.
    int redirect(int classIndex, int& refusal) const;

    NewRoomContext m_context;
    QList<int> m_classes;
};

// The room type code that the button writes for the class, empty when the
// class creates no room (multi-observation, and the older button's classes
// beyond simultaneous).
QString NewRoomTypeCode(int classIndex, CreateButton button);
