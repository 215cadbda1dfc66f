/*
 * Shows a position on a board, has an engine estimate each side's area and writes the likely
 * result below it. Open builds the window, stores the komi and bonus and calls AnalysePosition,
 * which loads the moves and starts the estimate; the answer comes back later as a signal to
 * ShowResult. Closing by button or by tmClose goes through closeEvent, which stops the timer and
 * drops the pending estimate. CurViewInfo links the two halves: AnalysePosition completes it and
 * ShowResult counts with it.
 */
#include "TfrmResultView.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EstimateScore.h"
#include "engine/TAR.h"
#include "session/ClientState.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using namespace BoardNumbers;

namespace {

Q_LOGGING_CATEGORY(lcEstimate, "quib.estimate")

constexpr int kMenuHeight = 47;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Text of spaces only also becomes "0.0"; other text is returned as it came, with its spaces.
QString ZeroWhenBlank(const QString& text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("0.0") : text;
}

// Writes the shortest form that still gives the same number: 6.5 becomes "6.5" and 7.0 becomes
// "7".
QString PointsText(double points)
{
    return points == 0.0 ? QStringLiteral("0")
                         : QString::number(points, 'g', QLocale::FloatingPointShortest);
}

// The record counts its moves from 1, so slot 0 is skipped and the slot at Count is included. A
// Count of 0 gives an empty list.
QList<TSgfMove> MovesOf(const TMoveList& record)
{
    QList<TSgfMove> moves;
    for (int i = 1; i <= record.Count; ++i)
        moves.append(TSgfMove{record.Color[i], record.X[i], record.Y[i], record.Seconds[i]});
    return moves;
}

} // namespace

TfrmResultView* TfrmResultView::Open(ClientState& state, const RoomEdition& edition,
                                     const TMoveList& moves, const TCurViewInfo& info, bool modal,
                                     QWidget* parent, const ResultViewOptions& options)
{
    // Callers must expect nullptr: a second estimate is refused, not queued, while one is open.
    if (Windows().IsOpen(WindowKind::Analysis))
        return nullptr;
    auto* window = new TfrmResultView(state, edition, parent, options);
    // Must be set before AnalysePosition, which replaces blank komi and bonus texts and overwrites
    // the two capture counts in it.
    window->CurViewInfo = info;
    window->AnalysePosition(moves);
    // Qt applies a change of modality only to a window that is not yet visible, so this comes
    // before show.
    if (modal)
        window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

TfrmResultView::TfrmResultView(ClientState& state, const RoomEdition& edition, QWidget* parent,
                               const ResultViewOptions& options)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      pnlBaduk(new QWidget(this)), bpnlMain(new TPlomarc(pnlBaduk)), pnlMenu(new QWidget(this)),
      lbResultView(new QLabel(pnlMenu)), lbResultViewMsg(new QLabel(pnlMenu)),
      ibtnCloseReplay(new QPushButton(pnlMenu)), ibtnOrder(new QPushButton(pnlMenu)),
      m_state(state), m_edition(edition), m_options(options)
{
    setObjectName(QStringLiteral("frmResultView"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySiteFonts(this);
    pnlBaduk->setObjectName(QStringLiteral("pnlBaduk"));
    bpnlMain->setObjectName(QStringLiteral("bpnlMain"));
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    lbResultView->setObjectName(QStringLiteral("lbResultView"));
    lbResultViewMsg->setObjectName(QStringLiteral("lbResultViewMsg"));
    ibtnCloseReplay->setObjectName(QStringLiteral("ibtnCloseReplay"));
    ibtnOrder->setObjectName(QStringLiteral("ibtnOrder"));
    for (QLabel* line : {lbResultView, lbResultViewMsg})
        line->setTextFormat(Qt::PlainText);
    ibtnOrder->setText(MessageText(15));
    ibtnCloseReplay->setText(MessageText(9));
    ibtnOrder->hide();
    // Handed over by address, so the marks that ShowResult puts on m_game's board are made on the
    // very board displayed.
    bpnlMain->ShowBoard(&m_game.Board());
    bpnlMain->SetGameLanguage(m_state.BoardLanguage);
    connect(ibtnCloseReplay, &QPushButton::clicked, this, &QWidget::close);

    // An empty factory means the normal timer; both get the same delay and single-shot flag.
    tmClose = m_options.Timers ? m_options.Timers(kCloseAfterMs, true)
                               : std::make_unique<QtSessionTimer>(kCloseAfterMs, true);
    tmClose->onTimeout = [this] {
        tmClose->stop();
        close();
    };
    tmClose->start();
    Windows().Register(this, WindowKind::Analysis);
}

// Covers a window destroyed without being closed, for example together with its parent. After a
// normal close nothing is left to delete.
TfrmResultView::~TfrmResultView()
{
    EndEstimate();
}

void TfrmResultView::AnalysePosition(const TMoveList& moves)
{
    if (m_edition.compactResultView)
        resize(500, 600);
    else
        resize(540, 640);
    CurViewInfo.KomiText = ZeroWhenBlank(CurViewInfo.KomiText);
    CurViewInfo.BonusText = ZeroWhenBlank(CurViewInfo.BonusText);
    m_game.LoadRecord(moves);
    // The prisoners of a side are the other side's stones taken.
    CurViewInfo.BlackTaken = m_game.Info().White.Captures;
    CurViewInfo.WhiteTaken = m_game.Info().Black.Captures;
    bpnlMain->SetGameMode(kModeReplay);

    // The earlier estimate goes first, so its answer cannot arrive and be drawn over the new
    // position.
    EndEstimate();
    // The moves are read back from the loaded game, so the engine judges the same record that the
    // board shows.
    m_estimate = TAR::AnalyseMoves(m_state, MovesOf(m_game.Record().Moves), this, m_options.Engine);
    connect(m_estimate, &TAR::AnalysisReady, this, &TfrmResultView::ShowResult);
}

void TfrmResultView::ShowResult(const QString& body)
{
    // The window lives on for a moment after closing, until its deferred deletion, and an answer
    // in that time must not be drawn.
    if (m_closed)
        return;
    const std::optional<EstimateResult> result = ParseEstimateResult(body);
    // An answer that cannot be read leaves the board in replay mode with its labels unchanged.
    // Only the first 64 characters go to the log.
    if (!result) {
        qCWarning(lcEstimate) << "estimate answer not understood:" << body.left(64);
        return;
    }
    bpnlMain->SetGameMode(kModeCountingMarks);
    int index = 0;
    // The digits run column by column: on a board of 19, index 0 is column 0, row 0, index 18 is
    // column 0, row 18, and index 19 is column 1, row 0. MarkPoint takes the row first, so the two
    // must not be swapped.
    for (int column = 0; column < kBoardSize; ++column) {
        for (int row = 0; row < kBoardSize; ++row) {
            const QChar digit = result->Digits[index++];
            const int kind = digit == QLatin1Char('1')   ? kMarkWhiteArea
                             : digit == QLatin1Char('2') ? kMarkBlackArea
                                                         : kMarkNone;
            m_game.Board().MarkPoint(row, column, kind);
        }
    }

    const TCurViewInfo& info = CurViewInfo;
    const EstimateTotals totals =
        EstimateTotalsOf(*result, info.BlackTaken, info.WhiteTaken, info.KomiText, info.BonusText);
    // The sign of the bonus names its owner: "2.5" fills the black argument with 2.5 and leaves
    // white's empty, while "-2.5" leaves black's empty and gives white 2.5, with the minus cut
    // off.
    const bool bonusToWhite = info.BonusText.trimmed().startsWith(QLatin1Char('-'));
    // The order is fixed by the placeholders of the message. Each side's area is followed by the
    // stones it took, so black's score stands beside WhiteTaken.
    const MessageArgs args{QString::number(result->BlackScore),
                           QString::number(info.WhiteTaken),
                           QString::number(result->WhiteScore),
                           QString::number(info.BlackTaken),
                           PointsText(std::abs(totals.Black - totals.White)),
                           info.KomiText,
                           bonusToWhite ? QString() : info.BonusText,
                           bonusToWhite ? info.BonusText.trimmed().mid(1) : QString()};
    // 1640 is used when black's total is higher, 1641 when white's is and 1642 when they are
    // equal.
    const int line = totals.Black > totals.White ? 1640 : totals.White > totals.Black ? 1641 : 1642;
    lbResultView->setText(MessageText(line, args));
    lbResultViewMsg->setText(MessageText(1643));
}

// May be called at any time: the QPointer turns null once its estimate is deleted, and deleting
// null does nothing.
void TfrmResultView::EndEstimate()
{
    // Deleting the estimate ends its engine process, so nothing answers later.
    delete m_estimate.data();
}

void TfrmResultView::closeEvent(QCloseEvent* event)
{
    // Set first, so ShowResult ignores anything that still arrives while the rest is taken down.
    m_closed = true;
    tmClose->stop();
    EndEstimate();
    event->accept();
}

void TfrmResultView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmResultView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormResize();
}

// The menu strip keeps its 47 pixels at the bottom and the board panel gets the rest. The panels
// are placed first because the two calls after them read the new panel sizes.
void TfrmResultView::FormResize()
{
    pnlMenu->setGeometry(0, height() - kMenuHeight, width(), kMenuHeight);
    pnlBaduk->setGeometry(0, 0, width(), std::max(0, height() - kMenuHeight));
    pnlBadukResize();
    pnlMenuResize();
}

void TfrmResultView::pnlBadukResize()
{
    // The board keeps its 17 to 18 shape, centred in the panel.
    const int w = std::max(0, pnlBaduk->width() - 8);
    const int h = std::max(0, pnlBaduk->height() - 8);
    // Tries the full width first and falls back to the full height. A window of 540 by 640 leaves
    // w 532 and h 585; the height 532 * 18 / 17 rounds to 563 and fits, so the board sits at 4,
    // 15. With h 445 it would not fit, and the width becomes 420.
    int boardWidth = w;
    int boardHeight = int(std::lround(w * 18.0 / 17.0));
    if (h < boardHeight) {
        boardHeight = h;
        boardWidth = int(std::lround(h * 17.0 / 18.0));
    }
    bpnlMain->setGeometry(4 + (w - boardWidth) / 2, 4 + (h - boardHeight) / 2, boardWidth,
                          boardHeight);
}

void TfrmResultView::pnlMenuResize()
{
    const int top = (pnlMenu->height() - kButtonHeight) / 2;
    ibtnCloseReplay->setGeometry(pnlMenu->width() - 5 - kButtonWidth, top, kButtonWidth,
                                 kButtonHeight);
    ibtnOrder->setGeometry(ibtnCloseReplay->x() - 2 - kButtonWidth, top, kButtonWidth,
                           kButtonHeight);
    // Text stops short of the place of ibtnOrder, even while that button is hidden. In a panel 540
    // wide the buttons start at 460 and 383, so the lines are 373 wide.
    const int lineWidth = std::max(0, ibtnOrder->x() - 10);
    lbResultView->setGeometry(5, 4, lineWidth, 18);
    lbResultViewMsg->setGeometry(5, 24, lineWidth, 18);
}
