/*
 * Carries out what RoomMenus decides: a choice becomes a value, the value becomes calls on the
 * sender, and what remains for the window is returned. The room's record is held by reference, so
 * targets and room number are those of the moment of the call, and both record and sender must
 * outlive this object. The help requests live here, so what they remember lasts as long as the
 * object.
 */
#include "RoomModeration.h"

#include "model/ModerationSender.h"
#include "model/RoomRecord.h"
#include "model/RoomTools.h"

RoomMenus::Action RoomModeration::ObserverItem(const QString& item, const RoomMember& member,
                                               const QString& rowId)
{
    const RoomMenus::Action action = RoomMenus::ObserverAction(item, m_info, member, rowId);
    switch (action.kind) {
    case RoomMenus::Action::RoomOrder:
        m_sender.SendRoomChat(QStringLiteral("90") + action.target);
        break;
    case RoomMenus::Action::ForceDisconnect:
        m_sender.SendForceDisconnect(action.target);
        break;
    case RoomMenus::Action::ChatBan:
        m_sender.SendRoomChatBan(action.target);
        break;
    // These kinds send nothing. They are listed without a default so that a compiler can warn when
    // a new kind is left out.
    case RoomMenus::Action::Nothing:
    case RoomMenus::Action::ToggleAllObservers:
    case RoomMenus::Action::Refuse:
    case RoomMenus::Action::Tool:
        break;
    }
    return action;
}

void RoomModeration::BanItem(int tag, const QString& rowId)
{
    const RoomMenus::BanItem item = RoomMenus::BanItemOf(tag);
    // The line rule names no observer and goes out even with an empty rowId; a ban without one is
    // dropped silently.
    if (item.lineRule)
        m_sender.SendChatRestriction(1, item.value);
    else if (!rowId.isEmpty())
        m_sender.SendChatBan(rowId, item.value);
}

void RoomModeration::AllObserversChat(bool silentRoom)
{
    m_sender.SendChatRestriction(silentRoom ? 1 : 0, 0);
}

void RoomModeration::SilentRoomChanged(bool player, bool silentBefore, bool silentAfter)
{
    // The flag may itself be 0, so the test is on whether there is a value, not on the value.
    if (const std::optional<int> flag =
            RoomTools::SilentRoomFlag(player, silentBefore, silentAfter))
        m_sender.SendChatRestriction(*flag, 0);
}

std::optional<RoomBox> RoomModeration::RequestHelp(int kind, const RoomMember& member)
{
    const RoomMenus::HelpRequest request =
        RoomMenus::RequestHelp(m_help, kind, member, m_info.RoomNo);
    if (request.refused)
        return request.box;
    if (request.channel != 0)
        m_sender.SendChannelChat(request.channel, request.lobbyText);
    m_sender.SendRoomChat(request.roomLine);
    return std::nullopt;
}
