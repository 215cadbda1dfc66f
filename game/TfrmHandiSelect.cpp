/*
 * Lets handicap stones be set out on a board and returns them as text. The state is kept twice:
 * m_placement decides which stones count, m_stones is what the board draws, and a change has to
 * reach both. After construction the opener calls PrepareBoard, which lays out the proposed text;
 * from then on the default and new buttons start the placement over, positions reported by the
 * board add stones, and OK writes the text back.
 */
#include "TfrmHandiSelect.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "dispatch/WindowRegistry.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace BoardNumbers;

namespace {

constexpr int CaptionText = 539;
constexpr int DefaultText = 256;
constexpr int ResetText = 257;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int NotAgreedText2 = 125;
constexpr int PrepareMode = 2048;

} // namespace

// Members are initialised in the order the header declares them, so m_panel has to stay ahead of
// m_board, which takes it as parent. No stone is laid out yet; that waits for PrepareBoard.
TfrmHandiSelect::TfrmHandiSelect(const ClientState& state, int stones, const QString& placement,
                                 bool placingAsBlack, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_state(state), m_placement(stones),
      m_placingAsBlack(placingAsBlack), m_placementText(placement), m_panel(new QWidget(this)),
      m_board(new TPlomarc(m_panel)), m_default(new QPushButton(this)),
      m_new(new QPushButton(this)), m_ok(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmHandiSelect"));
    ApplySiteFonts(this);
    m_board->setObjectName(QStringLiteral("bpnlMain"));
    m_default->setObjectName(QStringLiteral("fbtnDefault"));
    m_new->setObjectName(QStringLiteral("fbtnNew"));
    m_ok->setObjectName(QStringLiteral("fbtnOk"));
    m_cancel->setObjectName(QStringLiteral("fbtnCancel"));
    m_default->setText(MessageText(DefaultText));
    m_new->setText(MessageText(ResetText));
    m_ok->setText(MessageText(OkText));
    m_cancel->setText(MessageText(CancelText));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_default, m_new, m_ok, m_cancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    resize(435, 471);
    // The member sets black stones out anywhere: the board judges no move.
    m_board->ShowBoard(&m_stones);
    m_board->SetFreePlacement(true);
    connect(m_board, &TPlomarc::OnPosition, this, &TfrmHandiSelect::onPosition);
    connect(m_default, &QPushButton::clicked, this, &TfrmHandiSelect::onDefault);
    connect(m_new, &QPushButton::clicked, this, &TfrmHandiSelect::onReset);
    connect(m_ok, &QPushButton::clicked, this, &TfrmHandiSelect::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmHandiSelect::PrepareBoard()
{
    setWindowTitle(MessageText(CaptionText));
    m_board->SetUserColor(kColourBlack);
    m_board->SetGameMode(PrepareMode);
    // When the member is not placing, cancel is the one button left enabled, so the proposal can
    // be looked at but neither changed nor accepted.
    for (QPushButton* b : {m_default, m_new, m_ok})
        b->setEnabled(m_placingAsBlack);
    layOutStones();
}

void TfrmHandiSelect::layOutStones()
{
    m_stones.Clear();
    m_board->ResetDisplay();
    m_board->SetGameLanguage(m_state.BoardLanguage);
    m_board->SetUserColor(kColourBlack);
    m_board->SetGameMode(kModePlaceByClick);
    m_placement.LayOut(m_placementText);
    // With an empty text the points come from the placement itself. They are kept as text at once,
    // so a later Cancel does not bring back what onDefault cleared.
    if (m_placementText.isEmpty())
        m_placementText = m_placement.Text();
    int number = 0;
    // Stones are numbered from 1 in the order of the placement: three stones get 1, 2 and 3.
    for (const HandicapPlacement::Stone& s : m_placement.Stones())
        m_stones.PlaceStone(s.row, s.column, ++number, kColourBlack);
    // Laying out ends in this mode; onReset is the one handler that leaves the board in
    // kModePlaceByClick.
    m_board->SetGameMode(kModeShowNoPlay);
}

void TfrmHandiSelect::onPosition(int row, int column, int colour)
{
    // The placement judges the point first, and a refused one neither changes the drawn stones nor
    // makes a sound. Placed() is read after Place has taken the stone.
    if (!m_placement.Place(row, column, colour))
        return;
    m_stones.PlaceStone(row, column, m_placement.Placed(), kColourBlack);
    if (m_state.MyInfo.StoneSound)
        Sounds::Play(Windows().IsOpen(WindowKind::VoiceLecture) ? QStringLiteral("wavstonesmall")
                                                                : QStringLiteral("wavstone"));
}

void TfrmHandiSelect::onReset()
{
    // The drawn stones and the placement are emptied together, or the two would disagree.
    // m_placementText keeps its former points until OK.
    m_stones.Clear();
    m_board->ResetDisplay();
    m_board->SetUserColor(kColourBlack);
    m_board->SetGameMode(kModePlaceByClick);
    m_placement.Reset();
}

void TfrmHandiSelect::onDefault()
{
    // The empty text is what makes layOutStones fall back on the placement's own points.
    m_placementText.clear();
    layOutStones();
}

void TfrmHandiSelect::onOk()
{
    // An incomplete placement brings up a message and the dialog stays open with its stones, so
    // the member can go on placing.
    if (!m_placement.Complete()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NotAgreedText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    m_placementText = m_placement.Text();
    accept();
}

void TfrmHandiSelect::fitBoard()
{
    // The board is a centred square with at least 4 pixels around it: a panel of 435 by 430 gives
    // side 422 at x 6, y 4. A panel smaller than 8 pixels gives side 0, not a negative one.
    const int side = std::max(0, std::min(m_panel->width(), m_panel->height()) - 8);
    m_board->setGeometry((m_panel->width() - side) / 2, (m_panel->height() - side) / 2, side, side);
}

void TfrmHandiSelect::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitBoard();
}

void TfrmHandiSelect::showEvent(QShowEvent* event)
{
    // Qt can put off the layout of a hidden window until it is shown, so the board is fitted again
    // with the panel's final size.
    QDialog::showEvent(event);
    fitBoard();
}
