/*
 * Runs a board on which a user tries out stones or steps through a given move list, and can
 * number, save, print or estimate the position. ClearBoard starts an empty board, while Open
 * converts a setup and loads it through LoadMoves. Clicks on the board reach OnPosition, and step
 * buttons and the auto-play timer drive the same replay object, whose board the panel displays.
 * After a change in tried stones updateStepButtons must run, because those stones decide which
 * step buttons work. The layout is computed by hand in FormResize.
 */
#include "TfrmAlone.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "TPlomarc.h"
#include "TfrmAutoReadGibo.h"
#include "TfrmDirectMove.h"
#include "TfrmResultView.h"
#include "dispatch/WindowRegistry.h"
#include "engine/TAR.h"
#include "records/GameRecordText.h"
#include "services/DialogService.h"
#include "services/MenuDialogs.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/Sounds.h"
#include "windows/DialogForm.h"
#include "windows/FileChooserService.h"
#include "windows/MainMenuCommands.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace BoardNumbers;

namespace {

constexpr int CaptionText = 502;
constexpr int SaveText = 13;
constexpr int PrintText = 14;
constexpr int OrderText = 15;
constexpr int CloseText = 9;
constexpr int EstimateText = 42;
constexpr int PrintHeaderText = 1011;
// The names ending in Text2 are numbers for MessageText2, the others for the first table; the two
// must not be mixed.
constexpr int LastMoveText2 = 77;
constexpr int NoStoneText2 = 78;
constexpr int NoSaveText2 = 247;
constexpr int RestrictedMemberType = 3;

constexpr int kButtonHeight = 25;
constexpr int kWideButton = 75;
constexpr int kStepButtonMax = 60;
// This gives 64 pixels: the rows in FormResize cover 5 to 30 and 34 to 59, which leaves 5 below.
constexpr int kMenuHeight = 2 * kButtonHeight + 14;

// The step buttons with their texts, in the order they stand.
const struct
{
    // The name serves as object name and as the key for Button, so a change here must be matched
    // in the connections and in updateStepButtons.
    const char* name;
    int text;
} kSteps[] = {{"ibtnFirst", 16}, {"ibtnRedraw", 17}, {"ibtnPriv", 18}, {"ibtnGo", 19},
              {"ibtnNext", 20},  {"ibtnEnd", 21},    {"ibtnAuto", 22}, {"ibtnAutoStop", 23}};

} // namespace

// pnlBaduk must exist before bpnlMain, which takes it as parent. Members are initialised in the
// order the class declares them, not the order written here.
TfrmAlone::TfrmAlone(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : QDialog(parent, Qt::Window), m_state(state), m_edition(edition), pnlBaduk(new QWidget(this)),
      bpnlMain(new TPlomarc(pnlBaduk)), pnlMenu(new QWidget(this)), tmAuto(new QTimer(this))
{
    DialogForm::Prepare(this, QStringLiteral("frmAlone"), MessageText(CaptionText));
    DialogForm::RaiseOnShow(this);
    pnlBaduk->setObjectName(QStringLiteral("pnlBaduk"));
    bpnlMain->setObjectName(QStringLiteral("bpnlMain"));
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    tmAuto->setObjectName(QStringLiteral("tmAuto"));
    for (const auto& step : kSteps)
        m_steps << addButton(QLatin1String(step.name), MessageCaption(step.text),
                             MessageHint(step.text));
    // The tag holds whether move numbers are on; 0 matches a board that starts without them.
    addButton(QStringLiteral("ibtnOrder"), MessageText(OrderText))->setProperty("tag", 0);
    addButton(QStringLiteral("ibtnSave"), MessageText(SaveText));
    addButton(QStringLiteral("ibtnPrint"), MessageText(PrintText));
    addButton(QStringLiteral("fBtnResultView"), MessageCaption(EstimateText));
    addButton(QStringLiteral("ibtnCloseReplay"), MessageText(CloseText));
    // The two buttons are hidden but still created, so looking them up by name keeps working on
    // every edition.
    if (!m_edition.tryOutFiles) {
        Button(QStringLiteral("ibtnSave"))->hide();
        Button(QStringLiteral("ibtnPrint"))->hide();
    }

    // The panel is given the address of the replay's own board, so the replay has to outlive its
    // use by the panel.
    bpnlMain->ShowBoard(&m_replay.Board());
    bpnlMain->ResetDisplay();
    bpnlMain->SetGameLanguage(m_state.BoardLanguage);
    connect(bpnlMain, &TPlomarc::OnPosition, this, &TfrmAlone::OnPosition);
    // A timer tick runs the same slot as a click on Next, so auto-play obeys the same end check.
    connect(tmAuto, &QTimer::timeout, this, &TfrmAlone::ibtnNextClick);

    const auto on = [this](const char* name, void (TfrmAlone::*slot)()) {
        connect(Button(QLatin1String(name)), &QPushButton::clicked, this, slot);
    };
    on("ibtnFirst", &TfrmAlone::ibtnFirstClick);
    on("ibtnRedraw", &TfrmAlone::ibtnRedrawClick);
    on("ibtnPriv", &TfrmAlone::ibtnPrivClick);
    on("ibtnGo", &TfrmAlone::ibtnGoClick);
    on("ibtnNext", &TfrmAlone::ibtnNextClick);
    on("ibtnEnd", &TfrmAlone::ibtnEndClick);
    on("ibtnAuto", &TfrmAlone::ibtnAutoClick);
    on("ibtnOrder", &TfrmAlone::ibtnOrderClick);
    on("ibtnSave", &TfrmAlone::ibtnSaveClick);
    on("ibtnPrint", &TfrmAlone::ibtnPrintClick);
    on("fBtnResultView", &TfrmAlone::fBtnResultViewClick);
    connect(Button(QStringLiteral("ibtnAutoStop")), &QPushButton::clicked, tmAuto, &QTimer::stop);
    connect(Button(QStringLiteral("ibtnCloseReplay")), &QPushButton::clicked, this,
            &QDialog::accept);
}

QPushButton* TfrmAlone::addButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, pnlMenu);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Enter in the window never presses a step or the close button.
    button->setAutoDefault(false);
    m_buttons.insert(name, button);
    return button;
}

void TfrmAlone::ClearBoard()
{
    setWindowTitle(MessageText(CaptionText));
    bpnlMain->SetUserColor(kColourBlack);
    bpnlMain->SetGameMode(kModeReplay);
    m_replay.Clear();
    KomiText = QStringLiteral("0.0");
    DumText = QStringLiteral("0.0");
    updateStepButtons();
}

void TfrmAlone::LoadMoves(const TMoveList& moves, const QString& caption)
{
    setWindowTitle(caption);
    bpnlMain->SetGameMode(kModeReplay);
    m_replay.Load(moves);
    updateStepButtons();
}

void TfrmAlone::Open(const TryOutBoardSetup& setup)
{
    TMoveList moves;
    moves.HandicapCount = setup.handicap;
    int entry = 0;
    // Entries are numbered from 1 and the fields change places: a first move {1, 4, 16, 0} is
    // stored as Store(1, 4, 16, 1, 0). The loop ends at the first move the list refuses, so no
    // later move is stored after a gap.
    for (const std::array<int, 4>& m : setup.moves) {
        if (!moves.Store(++entry, m[1], m[2], m[0], m[3]))
            break;
    }
    setGeometry(setup.left, setup.top, setup.width, setup.height);
    LoadMoves(moves, setup.caption);
    // These follow LoadMoves, which sets only the title, mode and moves; the estimate reads both
    // texts later.
    KomiText = setup.komi;
    DumText = setup.komiGiven;
    SetRecordButtonsEnabled(!setup.noRecord);
}

void TfrmAlone::SetRecordButtonsEnabled(bool on)
{
    Button(QStringLiteral("ibtnSave"))->setEnabled(on);
    Button(QStringLiteral("ibtnPrint"))->setEnabled(on);
}

void TfrmAlone::OnPosition(int row, int column, int colour)
{
    // Stones tried on a game's moves stand apart from them; on an empty list
    // they are the game itself, except on the editions that keep them apart.
    const bool variation = m_replay.Moves().Count > 0 || m_edition.tryOutVariation;
    // A refused stone makes no sound and leaves the buttons as they are.
    if (!m_replay.AddTried(row, column, colour, variation))
        return;
    if (m_state.MyInfo.StoneSound)
        Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
    updateStepButtons();
}

void TfrmAlone::updateStepButtons()
{
    // While tried stones stand, the buttons that walk the move list are off. Back and Redraw stay
    // on, and both call this method afterwards, so the others return once no tried stone is left.
    const bool free = m_replay.TriedCount() == 0;
    for (const char* name : {"ibtnGo", "ibtnFirst", "ibtnNext", "ibtnEnd"})
        Button(QLatin1String(name))->setEnabled(free);
}

void TfrmAlone::ibtnFirstClick()
{
    m_replay.First();
    updateStepButtons();
}

void TfrmAlone::ibtnRedrawClick()
{
    m_replay.Redraw();
    updateStepButtons();
}

void TfrmAlone::ibtnPrivClick()
{
    m_replay.Previous();
    updateStepButtons();
}

void TfrmAlone::ibtnGoClick()
{
    // A cancelled dialog gives no number and the position stays.
    if (const std::optional<int> number = TfrmDirectMove::Ask(this))
        m_replay.GoTo(*number);
}

void TfrmAlone::ibtnNextClick()
{
    // The timer calls this slot directly, even when the button is disabled. The check keeps
    // auto-play from stepping while tried stones stand; the timer runs on and stepping resumes
    // when the button is enabled again.
    if (!Button(QStringLiteral("ibtnNext"))->isEnabled())
        return;
    if (m_replay.AtEnd()) {
        // The timer is stopped before the notice, so that no further tick can bring the notice up
        // again.
        tmAuto->stop();
        notice(MessageText2(LastMoveText2));
        return;
    }
    m_replay.Next();
}

void TfrmAlone::ibtnEndClick()
{
    m_replay.End();
}

void TfrmAlone::ibtnAutoClick()
{
    // Cancelling leaves a running auto-play unchanged. A new interval restarts the timer, and the
    // first step comes after one full interval.
    if (const std::optional<int> interval = TfrmAutoReadGibo::AskIntervalMs(this)) {
        tmAuto->setInterval(*interval);
        tmAuto->start();
    }
}

void TfrmAlone::ibtnOrderClick()
{
    QPushButton* order = Button(QStringLiteral("ibtnOrder"));
    const bool on = order->property("tag").toInt() == 0;
    const int mode = bpnlMain->GameMode();
    // Only the move-number bit is set or cleared; the other mode bits are kept.
    bpnlMain->SetGameMode(on ? mode | kModeMoveNumbers : mode & ~kModeMoveNumbers);
    order->setProperty("tag", on ? 1 : 0);
}

void TfrmAlone::ibtnSaveClick()
{
    if (m_state.NoRecordFlag) {
        notice(MessageText2(NoSaveText2));
        return;
    }
    // The text is made before the file dialog opens, so the file holds the moves as they stood at
    // the click.
    const QString text = WriteTryOutRecord(m_replay.RecordMoves());
    const QString folder = RecordFolder(DataFolder::Path(m_state.ProgramDir));
    // mkpath also creates missing parent folders, and succeeds when the folder is already there.
    QDir().mkpath(folder);
    // The suggested name is 14 digits of local time down to the second, in 24-hour form, so names
    // sort in the order of saving.
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    const QString path = CurrentFileChooserService().ChooseSaveFile(
        this, folder, name, QStringLiteral("BadukFile(*.sgf)"), QStringLiteral("sgf"));
    // An empty path means no file was chosen, which ends the save without a notice.
    if (path.isEmpty())
        return;
    if (!SaveGameRecordFile(path, text))
        notice(QStringLiteral("The game record could not be saved: ") + path);
}

void TfrmAlone::ibtnPrintClick()
{
    if (m_replay.TriedCount() == 0) {
        notice(MessageText2(NoStoneText2));
        return;
    }
    // Only the first of the five header texts is filled, with today's date put into the message.
    bpnlMain->SetPrintHeader(
        MessageText(PrintHeaderText, {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}),
        QString(), QString(), QString(), QString());
    bpnlMain->PrintBoard();
}

void TfrmAlone::fBtnResultViewClick()
{
    if (m_state.MyInfo.MemberType == RestrictedMemberType) {
        ShowMembersOnlyNotice();
        return;
    }
    TCurViewInfo info;
    info.KomiText = KomiText;
    info.BonusText = DumText;
    // Open may return null, hence the test. Otherwise the estimate takes over this window's title,
    // so the two can be matched.
    if (TfrmResultView* estimate =
            TfrmResultView::Open(m_state, m_edition, m_replay.AnalysisList(), info, true, this))
        estimate->setWindowTitle(windowTitle());
}

void TfrmAlone::notice(const QString& text)
{
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
}

void TfrmAlone::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmAlone::showEvent(QShowEvent* event)
{
    // The layout is done on showing as well as on resizing, so it is right the first time the
    // window appears.
    QDialog::showEvent(event);
    FormResize();
}

void TfrmAlone::FormResize()
{
    pnlMenu->setGeometry(0, height() - kMenuHeight, width(), kMenuHeight);
    // A window lower than the menu would give a negative height, so it is held at 0.
    pnlBaduk->setGeometry(0, 0, width(), std::max(0, height() - kMenuHeight));
    // The board stays square, as large as the panel less 8 pixels allows, centred.
    const int side = std::max(0, std::min(pnlBaduk->width(), pnlBaduk->height()) - 8);
    // For a 600 by 500 panel the side is 492 and the board stands at (54, 4).
    bpnlMain->setGeometry((pnlBaduk->width() - side) / 2, (pnlBaduk->height() - side) / 2, side,
                          side);

    // Both rows keep to the right edge; the step buttons fill the upper row from the left.
    const int upper = 5;
    const int lower = upper + kButtonHeight + 4;
    int right = pnlMenu->width() - 5;
    // Each call moves right to 2 pixels left of the button just placed, so buttons run from right
    // to left. At width 600 Close stands at 520 and Order at 443.
    const auto placeLeftOf = [&right](QPushButton* button, int top) {
        button->setGeometry(right - kWideButton, top, kWideButton, kButtonHeight);
        right = button->x() - 2;
    };
    for (const char* name : {"ibtnCloseReplay", "ibtnOrder"})
        placeLeftOf(Button(QLatin1String(name)), lower);
    QPushButton* estimate = Button(QStringLiteral("fBtnResultView"));
    // The upper row starts again from the right edge; what remains in right afterwards bounds the
    // step buttons.
    right = pnlMenu->width() - 5;
    if (!m_edition.tryOutFiles) {
        placeLeftOf(estimate, upper);
    } else {
        placeLeftOf(Button(QStringLiteral("ibtnPrint")), upper);
        placeLeftOf(Button(QStringLiteral("ibtnSave")), upper);
        // With Save and Print in the upper row the estimate button moves down beside Order, at 366
        // for width 600. It needs Order to be placed already.
        estimate->setGeometry(Button(QStringLiteral("ibtnOrder"))->x() - 2 - kWideButton, lower,
                              kWideButton, kButtonHeight);
    }
    // The eight step buttons share the space left, less margins and gaps. At width 600 with the
    // file buttons, right is 441 and (441 - 5 - 14) / 8 gives 52. Without them right is 518, the
    // result 62 is cut to 60. The lower bound of 1 keeps the width positive in a very narrow
    // window.
    const int stepWidth = std::clamp(
        (right - 5 - 2 * int(m_steps.size() - 1)) / int(m_steps.size()), 1, kStepButtonMax);
    int x = 5;
    for (QPushButton* step : m_steps) {
        step->setGeometry(x, upper, stepWidth, kButtonHeight);
        x += stepWidth + 2;
    }
}
