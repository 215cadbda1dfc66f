#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the friend and blacklist entry dialogs give back on OK.
struct MemberEntryChoice
{
    QString id;
    bool alarm = false;
    QString memo;
};

// What the invitation dialog in its send mode gives back on OK.
struct InvitationChoice
{
    QString inviteeId;
    QString message;
};

// The invitation dialog in its receive mode.
struct InvitationQuestion
{
    QString caption;
    QString inviterName;
    QStringList lines;
    int timeoutMs = 0;
};
enum class InvitationAnswer
{
    Accepted,
    Refused,
    TimedOut
};

// The dialogs the member menus of the lobby, the rooms and the messengers
// open on a member: the friend and blacklist entries and the invitation.
// The default answers as cancelled.
class MemberDialogs
{
public:
    virtual ~MemberDialogs() = default;
    // The friend entry dialog (blackList false) or the blacklist entry dialog,
    // with that caption and id and the alarm box unchecked, centred on the
    // main window and modal; nothing on Cancel.
    virtual std::optional<MemberEntryChoice> AskMemberEntry(bool blackList, const QString& caption,
                                                            const QString& id)
    {
        Q_UNUSED(blackList);
        Q_UNUSED(caption);
        Q_UNUSED(id);
        return std::nullopt;
    }
    // The invitation dialog in its send mode, centred on the lobby window and
    // modal; nothing on Cancel.
    virtual std::optional<InvitationChoice> AskInvitationToSend(int hallKind, const QString& id)
    {
        Q_UNUSED(hallKind);
        Q_UNUSED(id);
        return std::nullopt;
    }
    // The modal invitation question, one at a time; it counts as an open
    // box, and where none may open it is refused.
    virtual InvitationAnswer AskInvitation(const InvitationQuestion& question)
    {
        Q_UNUSED(question);
        return InvitationAnswer::Refused;
    }
};
