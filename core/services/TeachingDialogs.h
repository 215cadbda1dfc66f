#pragma once

#include "MemberDialogs.h"
#include "MenuDialogs.h"

#include <functional>
#include <optional>

class QWidget;

// The teaching dialogs that the rooms open: the member invitation, the
// teaching rating and the rank recognition. The default answers as cancelled.
class TeachingDialogs
{
public:
    virtual ~TeachingDialogs() = default;
    // The member-invitation dialog, centred on the opener and modal;
    // created(handle) runs before it is shown, so the member list can be
    // asked for that window. Nothing on Cancel, nor while none is available.
    virtual std::optional<InvitationChoice>
    RunInviteTeach(const InviteTeachSetup& setup, const std::function<void(qint32)>& created)
    {
        Q_UNUSED(setup);
        Q_UNUSED(created);
        return std::nullopt;
    }
    // The teaching-satisfaction dialog, modal and centred on the room, with
    // its rating group at item 2: the chosen item (0 the best), or nothing
    // when it was cancelled or is not available.
    virtual std::optional<int> AskTeachingRating(QWidget* room)
    {
        Q_UNUSED(room);
        return std::nullopt;
    }
    // The rank-recognition dialog centred on the room with its grade list at
    // listIndex: the chosen index, or nothing.
    virtual std::optional<int> ChooseRecognisedGrade(QWidget* room, int listIndex)
    {
        Q_UNUSED(room);
        Q_UNUSED(listIndex);
        return std::nullopt;
    }
};
