/*
 * Builds the betting panel of a room, keeps its figures current and handles the jump chance of a
 * game. The widgets get object names when the panel is built, and showBettingFigures later finds
 * them by those names, so the panel must exist before the first figuresChanged signal. That signal
 * drives both the panel and an open betting window, each from the same GameBetting object. A jump
 * chance either arrives as a room message and opens its window, or is offered here when a winner
 * is known.
 */
#include "Catalogue.h"
#include "JumpChanceQuestion.h"
#include "TfrmBadukRoom.h"
#include "TfrmBetting.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "model/BettingFigures.h"
#include "model/GameBetting.h"
#include "model/JumpChance.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int ButtonHeight = 25;
constexpr int BlindLeft = 2;
constexpr int BlindNarrower = 4;
constexpr int JumpAskingText2 = 341;
constexpr int JumpAskedSeconds = 3;

// The betting panel lays its blind notice over the figures below its button.
class BettingPanel : public QWidget
{
public:
    explicit BettingPanel(QWidget* parent) : QWidget(parent) {}
    QLabel* blind = nullptr;
    QList<QLabel*> blindLines;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The label is assigned only after the panel is constructed, so a resize can arrive while
        // there is none.
        if (!blind)
            return;
        blind->setGeometry(0, ButtonHeight, width(), qMax(0, height() - ButtonHeight));
        // The inner qMax avoids a division by zero when no lines are set. With a panel 85 high the
        // notice gets 60, and its two lines take 30 each, at 0 and 30.
        const int lineHeight = qMax(1, blind->height() / qMax(1, int(blindLines.size())));
        for (int i = 0; i < blindLines.size(); ++i)
            blindLines[i]->setGeometry(BlindLeft, i * lineHeight, qMax(0, width() - BlindNarrower),
                                       lineHeight);
    }
};

} // namespace

// Row 0 holds the button across all three columns; rows 1 and 2 hold name, bar and figures for
// black and then white. The "B" and "W" in the object names are what showBettingFigures relies on,
// so the names must change in both places together.
QWidget* TfrmBadukRoom::buildBettingPanel(QWidget* parent)
{
    auto* panel = new BettingPanel(parent);
    panel->setObjectName(QStringLiteral("pnlBetting"));
    QPushButton* button = addButton(panel, QStringLiteral("fbtnBetting"));
    button->setFixedHeight(ButtonHeight);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    grid->addWidget(button, 0, 0, 1, 3);
    connect(button, &QPushButton::clicked, this, &TfrmBadukRoom::fbtnBettingClick);
    int row = 1;
    for (const char* side : {"B", "W"}) {
        const QString s = QLatin1String(side);
        grid->addWidget(addLabel(panel, QStringLiteral("st%1BetName").arg(s)), row, 0);
        auto* bar = new QProgressBar(panel);
        bar->setObjectName(QStringLiteral("fpb%1").arg(s));
        bar->setRange(0, BettingFigures::BarMaximum);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(10);
        grid->addWidget(bar, row, 1);
        grid->addWidget(addLabel(panel, QStringLiteral("st%1View").arg(s)), row, 2);
        ++row;
    }
    // The notice is not put into the grid, because it has to overlap the rows there; resizeEvent
    // places it instead.
    panel->blind = addLabel(panel, QStringLiteral("pnlBettingBL"));
    panel->blind->setAutoFillBackground(true);
    for (const QString& line : {QStringLiteral("블라인드"), QStringLiteral("베팅대국입니다")}) {
        auto* label = new QLabel(line, panel->blind);
        label->setAlignment(Qt::AlignCenter);
        panel->blindLines << label;
    }
    panel->blind->hide();
    return panel;
}

// m_game must be set before this runs, since GameBetting is given a reference to it. The room is
// the parent of the new object and the context of the connection, so both end with the room.
void TfrmBadukRoom::setUpBetting()
{
    m_betting = new GameBetting(*m_game, m_edition, this);
    connect(m_betting, &GameBetting::figuresChanged, this, [this] {
        showBettingFigures();
        // The betting window may be closed when figures change, in which case there is nothing
        // more to refresh.
        if (TfrmBetting* open = TfrmBetting::Current())
            open->Refresh(m_betting->ForWindow(handle()));
    });
}

void TfrmBadukRoom::showBettingFigures()
{
    const RoomBetting::PanelView v = m_betting->Panel();
    findChild<QProgressBar*>(QStringLiteral("fpbB"))->setValue(v.blackBar);
    findChild<QProgressBar*>(QStringLiteral("fpbW"))->setValue(v.whiteBar);
    m_labels.value(QStringLiteral("stBBetName"))->setText(v.blackName);
    m_labels.value(QStringLiteral("stWBetName"))->setText(v.whiteName);
    m_labels.value(QStringLiteral("stBView"))->setText(v.blackView);
    m_labels.value(QStringLiteral("stWView"))->setText(v.whiteView);
    QLabel* blind = m_labels.value(QStringLiteral("pnlBettingBL"));
    blind->setVisible(v.blindShown);
    // The notice shares its area with the bars and labels, so it must be on top of its siblings to
    // cover them.
    if (v.blindShown)
        blind->raise();
}

void TfrmBadukRoom::fbtnBettingClick()
{
    // The figures go into the client state first, because the next call reads the bet key from
    // there and hands the same state on.
    m_state.BettInfo = m_betting->ForWindow(handle());
    Dispatcher::OpenBetting(m_state, m_room.Info.RoomNo, m_state.BettInfo.BetKey);
}

void TfrmBadukRoom::HandleJumpChance(const RoomMessages::JumpChance& jump)
{
    const TCurRoomInfo& info = m_room.Info;
    // The fields are filled by position, with white before black in both the ids and the avatar
    // codes. Swapping a pair would still compile.
    const JumpChance::RoomSide side{info.RoomType, info.Result,           info.White.Id,
                                    info.Black.Id, info.White.AvatarCode, info.Black.AvatarCode};
    // When the frame is not accepted no window opens, and the hall and room kind stored earlier
    // stay as they were.
    if (!JumpChance::StoreJumpFrame(jump, side, m_state.MyInfo.UserId, m_state.PJumpInfo))
        return;
    // The choices of the window go to the room the message came from.
    m_state.PJumpInfo.Hall = info.Channel;
    m_state.PJumpInfo.RoomKind = kind();
    Dispatcher::OpenJumpChance(m_state, jump.value);
}

// Returns whether the game gives a chance at all, not what was answered: false only when the rule
// refuses it, true after the question whatever its outcome. A winner of 1 means black; any other
// value that passes the rule is taken as white.
bool TfrmBadukRoom::OfferJumpChance(int winner)
{
    const TCurRoomInfo& info = m_room.Info;
    if (!JumpChance::GameGivesChance(info.RoomType, info.MoveNo, winner))
        return false;
    const TRoomPlayer& p = winner == 1 ? info.Black : info.White;
    const JumpChance::Offer offer = AskJumpChance(m_state, {p.Id, p.AvatarCode, p.MemberClass},
                                                  info.Channel, kind(), info.RoomNo);
    // Only this outcome is announced here, once as a lasting chat line and once over the board
    // with a limit of 3 seconds.
    if (offer == JumpChance::Offer::OthersInformed) {
        const QString text = MessageText2(JumpAskingText2);
        addChatLine(text);
        askOverBoard(text, MessageBox::KindInformation, MessageBox::ButtonsOk, JumpAskedSeconds);
    }
    return true;
}
