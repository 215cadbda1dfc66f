/*
 * Runs the betting panel and the tool buttons of the observation window. One panel serves all
 * slots, so figures and button state are applied just for the selected slot: a room state decides
 * the button's text and visibility, and a betting change fills in the bars, labels and blind
 * notice. The button click copies the figures into the shared client state for the betting window.
 * Most tool clicks check the selected slot first, then open a window from the game's data or
 * change how the board is shown.
 */
#include "Catalogue.h"
#include "TPlomarc.h"
#include "TfrmBetting.h"
#include "TfrmResultView.h"
#include "TfrmSetBaduk.h"
#include "TfrmViewBadukRoom.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "engine/TAR.h"
#include "model/BettingFigures.h"
#include "model/GameBetting.h"
#include "model/RoomEdition.h"
#include "model/RoomTools.h"
#include "records/Betting.h"
#include "services/MenuDialogs.h"
#include "services/Services.h"
#include "services/TryOutBoardOpener.h"
#include "session/AnalysisQuota.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/BadReport.h"
#include "windows/DialogForm.h"
#include "windows/MainMenuCommands.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr int BetText = 1850;
constexpr int BettingPanelWidth = 170;
constexpr int ButtonHeight = 25;

} // namespace

// An unknown name gives a null pointer. The callers use the result untested, so the buttons must
// be in m_tools under these names before buildTools and buildObserverMenu run.
QPushButton* TfrmViewBadukRoom::Tool(const QString& name) const
{
    return m_tools.value(name);
}

// Creates the panel and its notice hidden; they appear later through the two room signals
// connected at the end. Black's bar and label come first, then White's.
QWidget* TfrmViewBadukRoom::buildBettingPanel(QWidget* parent)
{
    pnlBetting = new QWidget(parent);
    pnlBetting->setObjectName(QStringLiteral("pnlBetting"));
    pnlBetting->setFixedWidth(BettingPanelWidth);
    auto* grid = new QGridLayout(pnlBetting);
    grid->setContentsMargins(0, 0, 0, 0);
    fbtnBetting = new QPushButton(MessageText(BetText), pnlBetting);
    fbtnBetting->setObjectName(QStringLiteral("fbtnBetting"));
    fbtnBetting->setFixedHeight(ButtonHeight);
    grid->addWidget(fbtnBetting, 0, 0);
    int row = 1;
    for (const bool white : {false, true}) {
        auto* bar = new QProgressBar(pnlBetting);
        bar->setObjectName(white ? QStringLiteral("fpbW") : QStringLiteral("fpbB"));
        bar->setRange(0, BettingFigures::BarMaximum);
        bar->setTextVisible(false);
        bar->setFixedHeight(10);
        auto* view = new QLabel(pnlBetting);
        view->setObjectName(white ? QStringLiteral("stWView") : QStringLiteral("stBView"));
        view->setTextFormat(Qt::PlainText);
        grid->addWidget(bar, row++, 0);
        grid->addWidget(view, row++, 0);
        (white ? fpbW : fpbB) = bar;
        (white ? stWView : stBView) = view;
    }
    // The loop has used rows 1 to 4, so row is 5 here and takes the spare height. The notice below
    // starts at row 1 and spans 5 rows, covering the bars, the labels and that empty row but not
    // the button.
    grid->setRowStretch(row, 1);
    // The blind notice covers the figures below the button.
    pnlBettingBL = new QLabel(QStringLiteral("블라인드\n베팅대국입니다"), pnlBetting);
    pnlBettingBL->setObjectName(QStringLiteral("pnlBettingBL"));
    pnlBettingBL->setAlignment(Qt::AlignCenter);
    pnlBettingBL->setAutoFillBackground(true);
    grid->addWidget(pnlBettingBL, 1, 0, row, 1);
    pnlBettingBL->hide();
    pnlBetting->hide();
    connect(fbtnBetting, &QPushButton::clicked, this, &TfrmViewBadukRoom::fbtnBettingClick);
    connect(&m_room, &ObservationRoom::bettingChanged, this,
            &TfrmViewBadukRoom::showBettingFigures);
    connect(&m_room, &ObservationRoom::roomStateRead, this, [this](int n) {
        const ObservationSlot& slot = m_room.Slot(n);
        // A slot in another state, without a game or with a blank room type leaves the panel as it
        // is.
        if (slot.State() != 1 || !slot.Game() || slot.Game()->Info().RoomType.trimmed().isEmpty())
            return;
        // The moves of the room state, without the handicap stones.
        const RoomBetting::Button button =
            RoomBetting::ButtonFor(slot.Game()->Info().RoomType, slot.Game()->Info().MoveNo,
                                   m_state.MyInfo.MemberType, m_edition.betting);
        // The buttons and panel are the selected slot's.
        if (n != m_room.Selected())
            return;
        // A room without betting hides the whole panel; otherwise button.shown decides, and the
        // caption is set even while the panel is hidden.
        if (!button.betting) {
            pnlBetting->hide();
            return;
        }
        fbtnBetting->setText(MessageText(button.text));
        pnlBetting->setVisible(button.shown);
    });
    return pnlBetting;
}

// ButtonFor is asked with zeros here because just its betting answer, which tells whether the room
// type has betting, is used. With no betting, an empty key or another room type the panel is left
// untouched, not hidden.
void TfrmViewBadukRoom::updateBettingPanel(int n)
{
    const ObservationSlot& slot = m_room.Slot(n);
    const GameBetting* betting = slot.Betting();
    if (!betting || betting->Figures().BetKey.isEmpty() ||
        !RoomBetting::ButtonFor(slot.Game()->Info().RoomType, 0, 0, true).betting)
        return;
    showBettingFigures(n);
}

// The notice is raised after it is shown because it shares grid cells with the bars and labels. An
// open betting window is refreshed from the same figures, so the two agree.
void TfrmViewBadukRoom::showBettingFigures(int n)
{
    const GameBetting* betting = m_room.Slot(n).Betting();
    if (n != m_room.Selected() || !betting)
        return;
    const RoomBetting::PanelView v = betting->Panel();
    fpbB->setValue(v.blackBar);
    fpbW->setValue(v.whiteBar);
    stBView->setText(v.blackView);
    stWView->setText(v.whiteView);
    pnlBettingBL->setVisible(v.blindShown);
    if (v.blindShown)
        pnlBettingBL->raise();
    // The editions without betting never show its panel.
    pnlBetting->setVisible(m_edition.betting);
    if (TfrmBetting* open = TfrmBetting::Current())
        open->Refresh(betting->ForWindow(m_handle));
}

// This can hide the notice but does not show it. A slot without betting counts as not blind.
void TfrmViewBadukRoom::hideBlindNotice(int n)
{
    const GameBetting* betting = m_room.Slot(n).Betting();
    if (pnlBettingBL->isVisible() && (!betting || !betting->Panel().blindShown))
        pnlBettingBL->hide();
}

// Member type 3 is turned away before the slot is looked at. BettInfo is filled before
// OpenBetting, whose key is taken from it.
void TfrmViewBadukRoom::fbtnBettingClick()
{
    if (m_state.MyInfo.MemberType == 3) {
        ShowMembersOnlyNotice();
        return;
    }
    const int n = m_room.Selected();
    const GameBetting* betting = n ? m_room.Slot(n).Betting() : nullptr;
    if (!betting)
        return;
    m_state.BettInfo = betting->ForWindow(m_handle);
    Dispatcher::OpenBetting(m_state, m_room.Slot(n).Room(), m_state.BettInfo.BetKey);
}

// Connects by button name, so each name must match a key in m_tools.
void TfrmViewBadukRoom::buildTools()
{
    const std::pair<const char*, void (TfrmViewBadukRoom::*)()> clicks[] = {
        {"fBtnResultView", &TfrmViewBadukRoom::fBtnResultViewClick},
        {"fbtnDraw", &TfrmViewBadukRoom::fbtnDrawClick},
        {"fbtnOrder", &TfrmViewBadukRoom::fbtnOrderClick},
        {"fbtnPanXY", &TfrmViewBadukRoom::fbtnPanXYClick},
        {"fbtnNew", &TfrmViewBadukRoom::fbtnNewClick},
        {"fbtnSet", &TfrmViewBadukRoom::fbtnSetClick},
        {"fbtnMemo", &TfrmViewBadukRoom::fbtnMemoClick},
    };
    for (const auto& [name, slot] : clicks)
        connect(Tool(QLatin1String(name)), &QPushButton::clicked, this, slot);
}

// Does nothing while an analysis window is open. The quota is checked for slots in state 1 and
// skipped for the others. The capture counts cross over: if White has captured 5 stones, those are
// black stones, so BlackTaken is 5.
void TfrmViewBadukRoom::fBtnResultViewClick()
{
    const int n = m_room.Selected();
    if (Windows().IsOpen(WindowKind::Analysis) || n == 0 || m_room.Slot(n).Room() == 0 ||
        !m_room.Slot(n).Game())
        return;
    const ObservationSlot& slot = m_room.Slot(n);
    const TCurRoomInfo& info = slot.Game()->Info();
    if (slot.State() == 1 && !AnalysisQuota(m_state.ProgramDir, m_state.MyInfo)
                                  .Check(slot.Room(), info.White.Id, info.Black.Id))
        return;
    TCurViewInfo view;
    view.KomiText = info.Komi;
    view.BonusText = info.KomiGiven;
    view.OwnSeat = 0;
    view.WhiteId = info.White.Id;
    view.BlackId = info.Black.Id;
    view.BlackTaken = info.White.Captures;
    view.WhiteTaken = info.Black.Captures;
    // Open can return null, so the title is set just when there is a window.
    if (TfrmResultView* window = TfrmResultView::Open(
            m_state, m_edition, slot.Game()->Record().Moves, view, false, this))
        window->setWindowTitle(windowTitle());
}

// The try-out board opens 20 pixels in from this window's frame and smaller than its client area:
// a window 1024 by 768 gives a board of 724 by 738. Title, komi and moves are taken from the
// selected game.
void TfrmViewBadukRoom::fbtnDrawClick()
{
    const int n = m_room.Selected();
    if (n == 0 || m_room.Slot(n).Room() == 0 || !m_room.Slot(n).Game())
        return;
    const RoomGame& game = *m_room.Slot(n).Game();
    TryOutBoardSetup setup;
    const QRect frame = frameGeometry();
    setup.left = frame.left() + 20;
    setup.top = frame.top() + 20;
    setup.width = width() - 300;
    setup.height = height() - 30;
    setup.caption = windowTitle();
    setup.komi = game.Info().Komi;
    setup.komiGiven = game.Info().KomiGiven;
    setup.noRecord = m_state.NoRecordFlag;
    RoomTools::FillTryOutMoves(setup, game.Record().Moves);
    Services::Get<TryOutBoardOpener>().ShowTryOutBoard(setup);
}

// The setting belongs to the slot, so each slot keeps its own, and the redraw makes it visible.
void TfrmViewBadukRoom::fbtnOrderClick()
{
    const int n = m_room.Selected();
    if (n == 0)
        return;
    m_room.Slot(n).ToggleNumbers();
    refreshSlot(n);
}

// Unlike the move numbers, this setting belongs to the board widget and not to the slot.
void TfrmViewBadukRoom::fbtnPanXYClick()
{
    if (m_room.Selected() != 0)
        bpMain->ToggleCoordinates();
}

void TfrmViewBadukRoom::fbtnNewClick()
{
    const int n = m_room.Selected();
    if (n != 0)
        m_room.Slot(n).Reload();
}

// The settings are loaded after the dialog has been prepared. Cancelling returns before anything
// is saved; on acceptance the dialog saves first and SaveGameOptions follows with MyInfo.
void TfrmViewBadukRoom::fbtnSetClick()
{
    TfrmSetBaduk dialog(m_state, m_edition, this);
    dialog.ClearPrintFlag();
    dialog.SetRecordButtonsEnabled(false);
    dialog.LoadSettings();
    if (!DialogForm::RunCentredOn(&dialog, this))
        return;
    dialog.SaveSettings();
    MemberSettings::SaveGameOptions(m_state.ProgramDir, m_state.MyInfo);
}

// The whole chat goes along as one entry a line. An empty chat still gives a list with one empty
// entry.
void TfrmViewBadukRoom::fbtnMemoClick()
{
    BadReport::Send(m_state, this, mmChat->toPlainText().split(QLatin1Char('\n')));
}
