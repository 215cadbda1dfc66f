/*
 * Runs the joint review of a game from the window's side. Button clicks and board clicks go to
 * m_reviewSteps, and RoomGame answers with signals that change the board, the labels and the set
 * of enabled buttons. What a user may do comes from m_review and depends on who the host is, so
 * the buttons are refreshed when the host changes. Questions and notices go through askInRoom,
 * which places them beside the room.
 */
#include "BoardConstants.h"
#include "Catalogue.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "TfrmSelectUser.h"
#include "dispatch/WindowRegistry.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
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

} // namespace

void TfrmBadukRoom::connectReviewButtons()
{
    const auto click = [this](const char* name, auto step) {
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, this, step);
    };
    // Wraps a review step so that the chat line gets the focus back after it. The member pointer
    // is copied into the returned handler, which outlives this method.
    const auto sent = [this](void (ReviewSteps::*step)()) {
        return [this, step] {
            (m_reviewSteps.*step)();
            reviewSent();
        };
    };
    for (const char* name : {"ibtnReplay", "ibtnReplay1"})
        click(name, [this] {
            if (askInRoom(MessageBox::KindSelection, ReviewQuestionText2, 0))
                m_reviewSteps.Request();
        });
    click("ibtnFirst", sent(&ReviewSteps::First));
    click("ibtnPriv", sent(&ReviewSteps::Previous));
    click("ibtnNext", sent(&ReviewSteps::Next));
    click("ibtnLast", sent(&ReviewSteps::Last));
    click("ibtnRedraw", sent(&ReviewSteps::Redraw));
    // The move number is read from the spin box at the click, not when the button is connected.
    click("ibtnGo",
          [this] { m_reviewSteps.GoTo(findChild<QSpinBox*>(QStringLiteral("sePnt"))->value()); });
    click("ibtnUser", &TfrmBadukRoom::offerDirection);
    click("ibtnCloseReplay", &TfrmBadukRoom::closeReview);
    // boardClicked is connected to the same signal, so a click on the board reaches both; here the
    // colour is passed on as well.
    connect(m_board, &TPlomarc::OnPosition, this, [this](int row, int column, int colour) {
        m_reviewSteps.PlaceStone(row, column, colour);
    });
    connectReview();
}

// Shows Yes and No for a selection and only OK for other kinds. The result matters to callers that
// ask a question; notices ignore it.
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
        // The state is asked for only when registerRoom agrees.
        if (registerRoom())
            m_reviewSteps.AskState();
    });
    connect(game, &RoomGame::reviewRefused, this,
            [this] { askInRoom(MessageBox::KindInformation, RefusedText2, NoticeSeconds); });
    connect(game, &RoomGame::reviewHandOver, this, &TfrmBadukRoom::showReviewHandOver);
    connect(game, &RoomGame::reviewStepped, this, &TfrmBadukRoom::showReviewStep);
    connect(game, &RoomGame::reviewJoined, this, &TfrmBadukRoom::UpdateReviewButtons);
    connect(game, &RoomGame::reviewEnded, this,
            [this] { m_board->SetGameMode(BoardNumbers::kModeNoPlay); });
}

// The answer goes out whichever way the dialog ends, so the asking side gets a reply after 10
// seconds at about the latest if nobody reacts.
void TfrmBadukRoom::answerReviewQuestion()
{
    m_reviewSteps.Answer(
        askInRoom(MessageBox::KindSelection, AcceptQuestionText2, QuestionSeconds));
}

// Handles the three stages of passing on the direction: an offer to this user, a refusal, and a
// new host. hostId is needed only to answer an offer; unknown modes are ignored.
void TfrmBadukRoom::showReviewHandOver(int mode, const QString& hostId)
{
    switch (mode) {
    case ReviewSteps::Refused:
        askInRoom(MessageBox::KindInformation, RefusedText2, NoticeSeconds);
        break;
    case ReviewSteps::NewHost:
        // Only the user who has become host is told of the appointment; the label and buttons
        // below change for everyone.
        if (m_review.IsHost(m_state.MyInfo.UserId))
            askInRoom(MessageBox::KindInformation, AppointedText2, NoticeSeconds);
        m_labels.value(QStringLiteral("lbMsg1"))
            ->setText(MessageText(DirectorText, {m_review.HostName}));
        UpdateReviewButtons();
        break;
    case ReviewSteps::Offered:
        m_reviewSteps.AnswerHandOver(
            askInRoom(MessageBox::KindSelection, AcceptQuestionText2, QuestionSeconds), hostId);
        break;
    default:
        break;
    }
}

// The game has placed the step; the board shows it in the replay mode, with
// the move numbers and coordinates of before a redraw.
void TfrmBadukRoom::showReviewStep(const ReviewBoard& step)
{
    if (step.clear) {
        // With keepDecoration the numbers survive a redraw: if they were shown, the mode becomes
        // replay combined with move numbers. Without it m_numbersShown is cleared and the plain
        // replay mode is set.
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
    if (step.stoneSound && m_state.MyInfo.StoneSound)
        Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
}

// The buttons form two groups, each following one flag worked out for the current user.
void TfrmBadukRoom::UpdateReviewButtons()
{
    const ReviewButtons allowed = m_review.Buttons(m_state.MyInfo.UserId);
    for (const char* name : {"ibtnPriv", "ibtnRedraw", "ibtnUser"})
        m_buttons.value(QLatin1String(name))->setEnabled(allowed.back);
    for (const char* name : {"ibtnFirst", "ibtnNext", "ibtnLast", "ibtnGo"})
        m_buttons.value(QLatin1String(name))->setEnabled(allowed.forward);
}

// Returns the focus to the chat line, but only while fbtnHide is visible.
void TfrmBadukRoom::reviewSent()
{
    if (m_buttons.value(QStringLiteral("fbtnHide"))->isVisible())
        m_edChat->setFocus();
}

// Lets the user pick the next host from the candidates for this room. The focus returns to the
// chat even when the dialog is cancelled, but an offer is sent only after a choice.
void TfrmBadukRoom::offerDirection()
{
    TfrmSelectUser picker(this);
    const ReviewHostCandidates candidates =
        ReviewHostCandidatesOf(m_room, m_state.MyInfo.UserId, m_state.SimulRenegotiation);
    for (const ReviewHostCandidate& c : candidates.rows)
        picker.AddUser(c.name, c.gradeText, c.id);
    // An empty id means nobody is suggested, and the picker keeps its own starting selection.
    if (!candidates.preselected.isEmpty())
        picker.SetSelection(candidates.preselected);
    Placement::CentreOn(&picker, frameGeometry());
    const bool chosen = picker.Run() == QDialog::Accepted;
    reviewSent();
    if (chosen)
        m_reviewSteps.OfferDirection(picker.Selection());
}

void TfrmBadukRoom::closeReview()
{
    // Swaps the record's player labels back for the room's own, for example lbWhiteGradeGIBO for
    // lbWhiteGrade.
    for (const char* side : {"White", "Black"}) {
        m_labels.value(QStringLiteral("lb%1Grade").arg(QLatin1String(side)))->show();
        m_labels.value(QStringLiteral("lb%1ID").arg(QLatin1String(side)))->show();
        m_labels.value(QStringLiteral("lb%1GradeGIBO").arg(QLatin1String(side)))->hide();
        m_labels.value(QStringLiteral("lb%1IDGIBO").arg(QLatin1String(side)))->hide();
    }
    // The result of Close decides whether the room stays open: on true only the focus moves, on
    // false the window closes.
    if (m_reviewSteps.Close())
        reviewSent();
    else
        close();
}
