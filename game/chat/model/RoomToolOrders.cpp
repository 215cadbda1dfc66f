/*
 * Turns the answers of the tools' dialogs into calls on the sender, with the room's facts read
 * from the game at each call and the rules and wording taken from RoomTools. Judge and Reload do
 * more than send: one also appends to a file, the other has the game reload before it asks for the
 * moves. Game and sender are held by reference and must outlive this object.
 */
#include "RoomToolOrders.h"

#include "model/RoomGame.h"
#include "model/RoomToolSender.h"
#include "model/RoomTools.h"

#include <QStringList>

bool RoomToolOrders::CallHasHeading() const
{
    return RoomTools::CallHasHeading(m_game.Info().RoomType);
}

void RoomToolOrders::CallOperator(const QString& heading, const QString& reason, int choice,
                                  const QString& roomPassword)
{
    // Dialog and order number the kinds differently: choice 0 becomes call kind 1, any other
    // choice kind 0.
    m_sender.SendOperatorCall(roomPassword, RoomTools::OperatorCallText(m_site, heading, reason),
                              choice == 0 ? 1 : 0);
}

void RoomToolOrders::Thank(std::optional<int> points)
{
    const TRoomPlayer& white = m_game.Info().White;
    // An empty answer and points below 1 both end here, so the sender never gets zero or a
    // negative number.
    if (points && *points >= 1)
        m_sender.SendThankPoints(white.Id, white.Nick, white.DisplayKey, *points);
}

bool RoomToolOrders::JudgmentRefused() const
{
    return RoomTools::JudgmentRefused(m_site, m_game.Info().RoomType);
}

// The verdict goes out first, then the memos, and the file comes last, so a failed write changes
// the returned text but not what was sent. Absence is read from the room's record, the names from
// the dialog's answer.
QString RoomToolOrders::Judge(const Judgment& judgment, const QDateTime& now, const QString& path)
{
    const TCurRoomInfo& info = m_game.Info();
    const int verdict = RoomTools::JudgmentVerdict(judgment.blackChosen, judgment.whiteChosen);
    m_sender.SendJudgment(verdict);
    const QString& white = judgment.whiteName;
    const QString& black = judgment.blackName;
    if (judgment.sendMemos) {
        const QString memo = RoomTools::JudgmentMemo(verdict, white, black, now.date());
        for (const QString& to : RoomTools::JudgmentMemoRecipients(white, !info.White.Present,
                                                                   black, !info.Black.Present))
            m_sender.SendMemo(to, memo);
    }
    return RoomTools::AppendJudgmentLine(path, RoomTools::JudgmentLine(verdict, now, white, black));
}

void RoomToolOrders::AskInviteList(qint32 dialog)
{
    m_sender.SendInviteListRequest(dialog);
}

void RoomToolOrders::Invite(const QString& roomPassword, const QString& inviteeId,
                            const QString& message)
{
    m_sender.SendInvitation(roomPassword, inviteeId, message);
}

void RoomToolOrders::SendGreetingMacros(const QString& ownId, const std::array<QString, 13>& macros)
{
    // Entry 0 of the array is left out: 13 entries give 12 texts, and the first text in the list
    // is macro 1.
    m_sender.SendGreetingMacros(ownId, QStringList(macros.begin() + 1, macros.end()));
}

bool RoomToolOrders::Reload()
{
    if (!m_game.Reload())
        return false;
    m_sender.SendMoveListRequest();
    return true;
}

void RoomToolOrders::ClaimAbsenceWin()
{
    m_sender.SendAbsenceWinClaim();
}
