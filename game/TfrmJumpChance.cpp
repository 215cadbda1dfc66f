/*
 * Runs a guessing game of odd or even as a view of m_state.PJumpInfo, which it shares with the
 * rest of the client. ShowJumpInfo sets up a fresh board, and ShowJumpResult redraws it after each
 * answer, plays the sound and starts the display timer. The timer's mode decides what follows:
 * back to waiting for the next guess, or closing. The buttons are locked from a choice until the
 * timer releases them, so one guess is sent at a time.
 */
#include "TfrmJumpChance.h"

#include "AnimationControl.h"
#include "Sites.h"
#include "model/BettingFigures.h"
#include "protocol/BuildersPlay.h"
#include "protocol/Protocol.h"
#include "session/ClientState.h"
#include "system/Sounds.h"
#include "windows/AvatarPictures.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace JumpChance;

namespace {

// One factory serves all windows. It starts out empty, which makes startDisplayTimer use a
// QtSessionTimer.
TimerFactory& Factory()
{
    static TimerFactory factory;
    return factory;
}

QLabel* PlainLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // QLabel would otherwise detect markup by itself; as plain text, an id such as <b>x</b>
    // appears exactly as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* ResultPanel(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* panel = PlainLabel(name, text, parent);
    panel->setAlignment(Qt::AlignCenter);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    // An explicit hide keeps the panel hidden when its parent is shown, until a result calls for
    // it.
    panel->hide();
    return panel;
}

} // namespace

TfrmJumpChance::TfrmJumpChance(ClientState& state, bool canPlay, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_canPlay(canPlay)
{
    setObjectName(QStringLiteral("frmJumpChance"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySiteFonts(this);
    setWindowTitle(QStringLiteral("베팅"));
    buildControls();
    Windows().Register(this, this, WindowKind::JumpChance);
}

TfrmJumpChance* TfrmJumpChance::Current()
{
    // The cast turns both an empty find and a window of another type into nullptr.
    return dynamic_cast<TfrmJumpChance*>(Windows().Find(WindowKind::JumpChance));
}

void TfrmJumpChance::SetTimerFactory(TimerFactory factory)
{
    Factory() = std::move(factory);
}

void TfrmJumpChance::buildControls()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);

    stBID = PlainLabel(QStringLiteral("stBID"), QString(), group);
    stBID->setAlignment(Qt::AlignCenter);
    layout->addWidget(stBID);
    imgBAbata = PlainLabel(QStringLiteral("imgBAbata"), QString(), group);
    imgBAbata->setFixedSize(120, 120);
    // The animation is a child of the avatar label and fills it, so hiding sfB uncovers the still
    // picture beneath.
    sfB = new AnimationControl(imgBAbata);
    sfB->setObjectName(QStringLiteral("sfB"));
    sfB->setGeometry(imgBAbata->rect());
    sfB->hide();
    layout->addWidget(imgBAbata, 0, Qt::AlignHCenter);

    auto* pointRow = new QHBoxLayout;
    pointRow->addWidget(PlainLabel(QStringLiteral("lbPoint"), QStringLiteral("★점수"), group));
    vrmtxPoint = PlainLabel(QStringLiteral("vrmtxPoint"), QString(), group);
    vrmtxPoint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vrmtxPoint->setStyleSheet(
        QStringLiteral("background: black; color: #ff3030; font-family: monospace"));
    // Room for DisplayDigits eights plus 8 pixels is reserved, so the row keeps its width while
    // the points change.
    vrmtxPoint->setMinimumWidth(
        vrmtxPoint->fontMetrics().horizontalAdvance(QString(DisplayDigits, QLatin1Char('8'))) + 8);
    pointRow->addWidget(vrmtxPoint, 1);
    layout->addLayout(pointRow);

    auto* slotGrid = new QGridLayout;
    // Two rows of five: i = 7 goes to row 1, column 2, and its slot is named stChance8.
    for (int i = 0; i < Slots; ++i) {
        auto* cell = new QWidget(group);
        auto* stack = new QGridLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        m_slots[i] = PlainLabel(QStringLiteral("stChance%1").arg(i + 1), QString(), cell);
        // Created after its slot, the cover is stacked above it. Hiding the cover reveals the
        // guess.
        m_covers[i] =
            PlainLabel(QStringLiteral("imgChance%1").arg(i + 1), QStringLiteral("?"), cell);
        m_covers[i]->setAlignment(Qt::AlignCenter);
        m_covers[i]->setStyleSheet(QStringLiteral("background: #406080; color: white"));
        // The cover lies exactly over its slot.
        stack->addWidget(m_slots[i], 0, 0);
        stack->addWidget(m_covers[i], 0, 0);
        cell->setMinimumSize(56, 28);
        m_cells[i] = cell;
        slotGrid->addWidget(cell, i / 5, i % 5);
    }
    layout->addLayout(slotGrid);
    rximgCurrent = PlainLabel(QStringLiteral("rximgCurrent"), QStringLiteral("▼"), group);
    // As wide as its arrow, so that it stands over its cell and not beside it.
    rximgCurrent->adjustSize();

    auto* buttons = new QHBoxLayout;
    ibtnOdd = new QPushButton(QStringLiteral("홀수"), group);
    ibtnOdd->setObjectName(QStringLiteral("ibtnOdd"));
    ibtnClose = new QPushButton(QStringLiteral("중지"), group);
    ibtnClose->setObjectName(QStringLiteral("ibtnClose"));
    ibtnEven = new QPushButton(QStringLiteral("짝수"), group);
    ibtnEven->setObjectName(QStringLiteral("ibtnEven"));
    for (QPushButton* b : {ibtnOdd, ibtnClose, ibtnEven})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // The choice numbers are 1 for odd and 2 for even; ibtnCloseClick sends 0 for stop.
    connect(ibtnOdd, &QPushButton::clicked, this, [this] { choose(1); });
    connect(ibtnEven, &QPushButton::clicked, this, [this] { choose(2); });
    connect(ibtnClose, &QPushButton::clicked, this, [this] { ibtnCloseClick(); });

    pnlSucess = ResultPanel(QStringLiteral("pnlSucess"), QStringLiteral("성   공"), group);
    pnlFail = ResultPanel(QStringLiteral("pnlFail"), QStringLiteral("실   패"), group);
    pnlPerfect = ResultPanel(QStringLiteral("pnlPerfect"), QStringLiteral("PERFECT"), group);

    // Someone who cannot play gets only the stop button, which then merely closes the window.
    setButtons(m_canPlay, m_canPlay, true);
}

void TfrmJumpChance::setButtons(bool odd, bool even, bool stop)
{
    ibtnOdd->setEnabled(odd);
    ibtnEven->setEnabled(even);
    ibtnClose->setEnabled(stop);
}

void TfrmJumpChance::showHeader()
{
    stBID->setText(m_state.PJumpInfo.WinnerId);
    const QString points = PointsDisplayText(m_state.PJumpInfo.Points);
    // The minimum width only grows: a text longer than the reserved digits widens the display, and
    // a shorter one later does not shrink it.
    vrmtxPoint->setText(points);
    vrmtxPoint->setMinimumWidth(
        qMax(vrmtxPoint->minimumWidth(), vrmtxPoint->fontMetrics().horizontalAdvance(points) + 8));
}

// Slots count from 1 and 0 hides the marker, so the value must lie between 0 and Slots. It is
// remembered for resizeEvent to place the marker again.
void TfrmJumpChance::setMarker(int slot)
{
    m_markerSlot = slot;
    rximgCurrent->setVisible(slot > 0);
    if (slot > 0) {
        const QWidget* cell = m_cells[slot - 1];
        // Marker and cells share the group as parent, so their coordinates match. A cell at x 10,
        // 56 wide, puts a marker 12 wide at 10 + 28 - 6 = 32.
        rximgCurrent->move(cell->x() + cell->width() / 2 - rximgCurrent->width() / 2,
                           cell->y() - rximgCurrent->height());
        rximgCurrent->raise();
    }
}

void TfrmJumpChance::playAnimation()
{
    // The file is picked by m_variant, so callers set that first. If it cannot be played, the
    // still avatar shows instead.
    if (!sfB->PlayLooped(BettingFigures::AnimationFile(m_state.ProgramDir,
                                                       m_state.PJumpInfo.WinnerAvatar, m_variant)))
        sfB->hide();
}

void TfrmJumpChance::ShowJumpInfo()
{
    showHeader();
    for (int i = 0; i < Slots; ++i) {
        m_slots[i]->hide();
        m_covers[i]->show();
    }
    imgBAbata->setPixmap(
        AvatarPictures::Picture(m_state.PJumpInfo.WinnerAvatar, imgBAbata->size()));
    setMarker(1);
    m_variant = WaitingVariant();
    playAnimation();
    // A window opened in the middle of a game catches up at once by showing the guesses already
    // made.
    if (m_state.PJumpInfo.GuessesMade > 0)
        ShowJumpResult(m_state.PJumpInfo.RoomNumber);
}

void TfrmJumpChance::ShowJumpResult(int roomNumber)
{
    // A result for another room leaves the window untouched.
    if (roomNumber != m_state.PJumpInfo.RoomNumber)
        return;
    showHeader();
    const int n = ShownGuesses(m_state.PJumpInfo);
    // The slots are filled from the first one each time, not just the newest, so the display
    // always matches PJumpInfo.
    for (int slot = 1; slot <= n; ++slot) {
        m_slots[slot - 1]->setText(SlotText(m_state.PJumpInfo, slot));
        m_slots[slot - 1]->show();
        m_covers[slot - 1]->hide();
    }
    // The namespace is spelled out because the class's own MarkerSlot() would hide the function of
    // that name.
    setMarker(JumpChance::MarkerSlot(m_state.PJumpInfo));
    const Outcome outcome = OutcomeOf(m_state.PJumpInfo);
    Sounds::Play(outcome.sound);
    switch (outcome.kind) {
    case Outcome::Ended:
        break;
    case Outcome::Failure:
        setMarker(0);
        // The panel belongs to no layout. It takes the geometry of the points display, a sibling
        // in the same group, and so covers it exactly.
        pnlFail->setGeometry(vrmtxPoint->geometry());
        pnlFail->show();
        pnlFail->raise();
        break;
    case Outcome::Perfect:
        pnlPerfect->setGeometry(64, 264, 230, 60);
        pnlPerfect->show();
        pnlPerfect->raise();
        setButtons(false, false, false);
        break;
    case Outcome::Success:
        pnlSucess->setGeometry(vrmtxPoint->geometry());
        pnlSucess->show();
        pnlSucess->raise();
        break;
    }
    // The variant has to change before playAnimation reads it.
    m_variant = outcome.variant;
    startDisplayTimer(outcome.timerMs, outcome.mode);
    playAnimation();
}

void TfrmJumpChance::startDisplayTimer(int ms, int mode)
{
    m_mode = mode;
    const TimerFactory& factory = Factory();
    // Assigning a new timer destroys the former one, so at most one display timer is pending and
    // m_mode belongs to it. The factory is looked up at each start.
    m_tmDisp = factory ? factory(ms, true) : std::make_unique<QtSessionTimer>(ms, true);
    m_tmDisp->onTimeout = [this] { tmDispTimer(); };
    m_tmDisp->start();
}

void TfrmJumpChance::tmDispTimer()
{
    // The timer is stopped but not released: this runs inside its own callback, which a release
    // would destroy.
    if (m_tmDisp)
        m_tmDisp->stop();
    switch (m_mode) {
    case 1:
        pnlSucess->hide();
        pnlFail->hide();
        m_variant = WaitingVariant();
        playAnimation();
        // Only choose() sets m_choiceMade. Before the first guess, and for a mere viewer, the
        // buttons therefore keep the state they were given at construction.
        if (m_choiceMade)
            setButtons(true, true, true);
        return;
    case 2:
    case 3:
        pnlSucess->hide();
        pnlFail->hide();
        pnlPerfect->hide();
        sfB->hide();
        // The animation is wound down before the window closes. Because of WA_DeleteOnClose,
        // close() also leads to the deletion of the window.
        sfB->SetLoop(false);
        sfB->SetPlaying(false);
        sfB->Stop();
        close();
        return;
    case 4:
        close();
        return;
    default:
        return;
    }
}

void TfrmJumpChance::choose(int choice)
{
    // The buttons are locked before sending, so a second click cannot send another guess while the
    // answer is awaited.
    m_choiceMade = true;
    setButtons(false, false, false);
    SendJumpChoice(m_state.PJumpInfo.RoomKind, m_state.PJumpInfo.Hall, m_state.PJumpInfo.RoomNumber,
                   choice);
}

void TfrmJumpChance::ibtnCloseClick()
{
    // Only the player's stop is sent. PJumpInfo is cleared afterwards because the message is built
    // from it; with room number 0, a late result for the old room no longer matches until
    // PJumpInfo is filled again.
    if (m_canPlay) {
        setButtons(false, false, false);
        SendJumpChoice(m_state.PJumpInfo.RoomKind, m_state.PJumpInfo.Hall,
                       m_state.PJumpInfo.RoomNumber, 0);
        m_state.PJumpInfo.WinnerId.clear();
        m_state.PJumpInfo.WinnerAvatar = 0;
        m_state.PJumpInfo.RoomNumber = 0;
    }
    close();
}

void TfrmJumpChance::OnCopyData(int code, int, const QByteArray&)
{
    // Of the codes passed on to it, the window acts on Close alone.
    if (code == DataCode::Close)
        close();
}

// The queued call reads m_markerSlot when it runs, so it uses the latest slot, and Qt drops it if
// the window has been destroyed by then.
void TfrmJumpChance::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cells move with the layout, which runs after this; the marker
    // follows its cell once they have moved.
    QMetaObject::invokeMethod(
        this, [this] { setMarker(m_markerSlot); }, Qt::QueuedConnection);
}

void TfrmJumpChance::closeEvent(QCloseEvent* event)
{
    // A display timer must not fire into a closing window.
    if (m_tmDisp)
        m_tmDisp->stop();
    QWidget::closeEvent(event);
}
