#include "BoardConstants.h"
#include "Catalogue.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "TfrmSelectUser.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRoom.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/SharedGlobals.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "windows/DialogService.h"
#include "windows/Placement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int ReviewQuestionText2 = 239;
constexpr int RefusedText2 = 221;
constexpr int AcceptQuestionText2 = 222;
constexpr int AppointedText2 = 223;
constexpr int DirectorText = 1023;
constexpr int QuestionSeconds = 10;
constexpr int NoticeSeconds = 3;

namespace HostMode {
constexpr int Refused = 0;
constexpr int NewHost = 1;
constexpr int Offered = 2;
} // namespace HostMode

} // namespace

void TfrmBadukRoom::connectReviewButtons()
{
    const std::pair<const char*, void (TfrmBadukRoom::*)()> clicks[] = {
        {"ibtnReplay", &TfrmBadukRoom::ibtnReplayClick},
        {"ibtnReplay1", &TfrmBadukRoom::ibtnReplayClick},
        {"ibtnFirst", &TfrmBadukRoom::ibtnFirstClick},
        {"ibtnPriv", &TfrmBadukRoom::ibtnPrivClick},
        {"ibtnNext", &TfrmBadukRoom::ibtnNextClick},
        {"ibtnLast", &TfrmBadukRoom::ibtnLastClick},
        {"ibtnRedraw", &TfrmBadukRoom::ibtnRedrawClick},
        {"ibtnGo", &TfrmBadukRoom::ibtnGoClick},
        {"ibtnUser", &TfrmBadukRoom::ibtnUserClick},
        {"ibtnCloseReplay", &TfrmBadukRoom::ibtnCloseReplayClick},
    };
    for (const auto& [name, slot] : clicks)
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, this, slot);
    connect(m_board, &TPlomarc::OnPosition, this, &TfrmBadukRoom::reviewBoardClick);
    connectReview();
}

bool TfrmBadukRoom::askInRoom(int kind, int text2, int timeoutSec)
{
    const int buttons =
        kind == MessageBox::KindSelection ? MessageBox::ButtonsYesNo : MessageBox::ButtonsOk;
    return ShowRoomMessageDialog(kind, MessageText2(text2), buttons, messageRight(), messageTop(),
                                 timeoutSec);
}

void TfrmBadukRoom::connectReview()
{
    RoomGame* game = m_game.get();
    connect(game, &RoomGame::reviewStateWanted, this, [this] {
        if (registerRoom())
            SendReviewStateRequest(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    });
    connect(game, &RoomGame::reviewHostSet, this, &TfrmBadukRoom::setReviewHostFromRecord);
    connect(game, &RoomGame::reviewRefused, this,
            [this] { askInRoom(MessageBox::KindInformation, RefusedText2, NoticeSeconds); });
    connect(game, &RoomGame::reviewHandOver, this, &TfrmBadukRoom::showReviewHandOver);
    connect(game, &RoomGame::reviewStepped, this, &TfrmBadukRoom::showReviewStep);
    connect(game, &RoomGame::reviewJoined, this, &TfrmBadukRoom::UpdateReviewButtons);
    connect(game, &RoomGame::reviewEnded, this,
            [this] { m_board->SetGameMode(BoardNumbers::kModeNoPlay); });
}

void TfrmBadukRoom::answerReviewQuestion()
{
    SendReviewAnswer(
        kind(), m_room.Info.Channel, m_room.Info.RoomNo,
        askInRoom(MessageBox::KindSelection, AcceptQuestionText2, QuestionSeconds) ? 1 : 0);
}

void TfrmBadukRoom::setReviewHostFromRecord()
{
    SetReviewHost(m_review.HostId, m_review.HostName);
}

void TfrmBadukRoom::showReviewHandOver(int mode, const QString& hostId)
{
    switch (mode) {
    case HostMode::Refused:
        askInRoom(MessageBox::KindInformation, RefusedText2, NoticeSeconds);
        break;
    case HostMode::NewHost:
        if (m_review.IsHost(MyInfo.UserId))
            askInRoom(MessageBox::KindInformation, AppointedText2, NoticeSeconds);
        MsgParam1 = m_review.HostName;
        m_labels.value(QStringLiteral("lbMsg1"))->setText(MessageText(DirectorText));
        UpdateReviewButtons();
        break;
    case HostMode::Offered: {
        const bool yes = askInRoom(MessageBox::KindSelection, AcceptQuestionText2, QuestionSeconds);
        SendReviewHostChange(kind(), m_room.Info.Channel, m_room.Info.RoomNo,
                             yes ? HostMode::NewHost : HostMode::Refused, hostId);
        break;
    }
    default:
        break;
    }
}

// The game has placed the step; the board shows it in the replay mode, with
// the move numbers and coordinates of before a redraw.
void TfrmBadukRoom::showReviewStep(const ReviewBoard& step)
{
    if (step.clear) {
        resetBoardDisplay(step.keepDecoration);
        if (!step.keepDecoration)
            m_numbersShown = false;
        m_board->SetUserColor(BoardNumbers::kColourBlack);
        int mode = BoardNumbers::kModeReplay;
        if (step.keepDecoration && m_numbersShown)
            mode ^= BoardNumbers::kModeMoveNumbers;
        m_board->SetGameMode(mode);
    }
    if (step.updateButtons)
        UpdateReviewButtons();
    if (step.stoneSound && MyInfo.StoneSound)
        Sounds::PlayStone();
}

void TfrmBadukRoom::UpdateReviewButtons()
{
    const ReviewButtons allowed = m_review.Buttons(MyInfo.UserId);
    for (const char* name : {"ibtnPriv", "ibtnRedraw", "ibtnUser"})
        m_buttons.value(QLatin1String(name))->setEnabled(allowed.back);
    for (const char* name : {"ibtnFirst", "ibtnNext", "ibtnLast", "ibtnGo"})
        m_buttons.value(QLatin1String(name))->setEnabled(allowed.forward);
}

void TfrmBadukRoom::reviewBoardClick(int row, int column, int colour)
{
    const QString stone =
        m_review.StoneToSend(m_room.Info.RoomState, MyInfo.UserId, row, column, colour);
    if (!stone.isEmpty())
        SendReviewStone(kind(), m_room.Info.Channel, m_room.Info.RoomNo, stone);
}

void TfrmBadukRoom::reviewSent()
{
    if (m_buttons.value(QStringLiteral("fbtnHide"))->isVisible())
        m_edChat->setFocus();
}

void TfrmBadukRoom::ibtnReplayClick()
{
    if (!askInRoom(MessageBox::KindSelection, ReviewQuestionText2, 0))
        return;
    SendReviewRequest(kind(), m_room.Info.Channel, m_room.Info.RoomNo, MyInfo.UserId);
}

void TfrmBadukRoom::ibtnFirstClick()
{
    SendReviewGoTo(kind(), m_room.Info.Channel, m_room.Info.RoomNo, 1);
    reviewSent();
}

void TfrmBadukRoom::ibtnPrivClick()
{
    SendReviewPrevious(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    reviewSent();
}

void TfrmBadukRoom::ibtnNextClick()
{
    SendReviewNext(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    reviewSent();
}

void TfrmBadukRoom::ibtnLastClick()
{
    SendReviewGoTo(kind(), m_room.Info.Channel, m_room.Info.RoomNo,
                   ReviewRecord::LastMove(m_room.Moves));
    reviewSent();
}

void TfrmBadukRoom::ibtnRedrawClick()
{
    SendReviewRedraw(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    reviewSent();
}

void TfrmBadukRoom::ibtnGoClick()
{
    const int typed = findChild<QSpinBox*>(QStringLiteral("sePnt"))->value();
    SendReviewGoTo(kind(), m_room.Info.Channel, m_room.Info.RoomNo,
                   ReviewRecord::TypedMove(typed, m_room.Moves));
}

void TfrmBadukRoom::ibtnUserClick()
{
    TfrmSelectUser picker(this);
    const TCurRoomInfo& info = m_room.Info;
    const ReviewHostCandidates candidates =
        ReviewHostCandidatesOf(m_room, MyInfo.UserId, SimulRenegotiation);
    for (const ReviewHostCandidate& c : candidates.rows)
        picker.AddUser(c.name, c.gradeText, c.id);
    if (!candidates.preselected.isEmpty())
        picker.SetSelection(candidates.preselected);
    Placement::CentreOn(&picker, frameGeometry());
    const bool chosen = picker.Run() == QDialog::Accepted;
    reviewSent();
    if (chosen)
        SendReviewHostChange(kind(), info.Channel, info.RoomNo, HostMode::Offered,
                             picker.Selection());
}

void TfrmBadukRoom::ibtnCloseReplayClick()
{
    m_review.Close();
    for (const char* side : {"White", "Black"}) {
        m_labels.value(QStringLiteral("lb%1Grade").arg(QLatin1String(side)))->show();
        m_labels.value(QStringLiteral("lb%1ID").arg(QLatin1String(side)))->show();
        m_labels.value(QStringLiteral("lb%1GradeGIBO").arg(QLatin1String(side)))->hide();
        m_labels.value(QStringLiteral("lb%1IDGIBO").arg(QLatin1String(side)))->hide();
    }
    if (!m_review.IsHost(MyInfo.UserId)) {
        close();
        return;
    }
    SendReviewEnd(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    reviewSent();
}
