/*
 * Runs the small window that counts down a game offer or the member's own pending request, and
 * sends the reply. ShowOffer and ShowWaiting fill in the fields and call arm, which restarts the
 * countdown and the one-second ticker. A button or a tick then leads to answer or withdraw; both
 * send one message and go through finish to closeEvent. m_done lets only the first outcome send
 * anything. MatchBusy and MatchStage in the shared ClientState are set when the window opens and
 * cleared in closeEvent, so an old window must be closed before the flags are set for a new one.
 */
#include "TfrmMsgMatch.h"

#include "Catalogue.h"
#include "IniFile.h"
#include "Sites.h"
#include "Ticker.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/WindowRegistry.h"
#include "protocol/BuildersRoom.h"
#include "records/Ranks.h"
#include "services/HallChat.h"
#include "services/MatchWindows.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "system/Sounds.h"
#include "windows/Placement.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int CreateCaptionText = 514;
constexpr int OfferCaptionText = 1037;
constexpr int OkText = 146;
constexpr int DeclineText = 147;
constexpr int CancelText = 8;
constexpr int WaitingText = 1522;
constexpr int MissedOfferText = 1845;

// Answers of the offer and of the member's own request.
constexpr int AnswerAccepted = 1;
constexpr int AnswerDeclined = 0;
constexpr int AnswerTimedOut = 2;
constexpr int AnswerWithdrawn = -3;

// Asks whether the member accepts the game offer. It stays in the second line unless ShowOffer has
// a question line of its own or ShowWaiting puts the waiting text there.
const char* const DesignQuestionText = "대국 제의에 응하시겠습니까?";

// Looks at the first character only: "1", "2" and "15" count, while "3" and an empty string do
// not.
bool IsFreeClass(const QString& memberClass)
{
    return memberClass.startsWith(QLatin1Char('1')) || memberClass.startsWith(QLatin1Char('2'));
}

} // namespace

// Both sides get the same widgets; the waiting flag only decides which buttons are hidden and how
// wide the bar is. The window flags ask for a title bar without a close button, so the member is
// led to the buttons.
TfrmMsgMatch::TfrmMsgMatch(ClientState& state, bool waiting)
    : QDialog(DispatchHelpers::MainWindow(), Qt::Dialog | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_state(state), m_countdown(waiting), m_lbMsg0(new QLabel(this)), m_lbMsg(new QLabel(this)),
      m_pb(new QProgressBar(this)), m_ok(new QPushButton(this)), m_cancel(new QPushButton(this)),
      m_cancelStop(new QPushButton(this)), m_timer(Ticker::Create(this))
{
    setObjectName(QStringLiteral("frmMsgMatch"));
    // The window deletes itself after closing, so a pointer from ShowOffer, ShowWaiting or Current
    // must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySiteFonts(this);
    Placement::FixSize(this, QSize(396, 68));
    setWindowTitle(MessageText(CreateCaptionText));
    m_lbMsg0->setObjectName(QStringLiteral("lbMsg0"));
    m_lbMsg->setObjectName(QStringLiteral("lbMsg"));
    m_pb->setObjectName(QStringLiteral("pb"));
    m_ok->setObjectName(QStringLiteral("ibtnOK"));
    m_cancel->setObjectName(QStringLiteral("ibtnCancel"));
    m_cancelStop->setObjectName(QStringLiteral("ibtnCancelStop"));
    for (QLabel* l : {m_lbMsg0, m_lbMsg}) {
        // Names arrive from other members; plain text shows a '<' in them as it is instead of
        // reading it as markup.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
    }
    m_lbMsg0->setGeometry(0, 2, 396, 16);
    m_lbMsg->setGeometry(0, 18, 396, 16);
    m_lbMsg->setText(QString::fromUtf8(DesignQuestionText));
    m_pb->setRange(0, OfferCountdown::kBarMaximum);
    m_pb->setValue(0);
    m_pb->setTextVisible(false);
    m_ok->setText(MessageText(OkText));
    m_cancel->setText(MessageText(DeclineText));
    m_cancelStop->setText(MessageText(CancelText));
    m_ok->setGeometry(4, 34, 57, 22);
    m_cancel->setGeometry(335, 34, 57, 22);
    m_cancelStop->setGeometry(335, 2, 57, 22);
    // The waiting side has nothing to accept or decline, so the bar takes the room of both
    // buttons: 388 pixels instead of 260.
    if (waiting) {
        m_ok->hide();
        m_cancel->hide();
        m_pb->setGeometry(4, 40, 388, 16);
    } else {
        m_cancelStop->hide();
        m_pb->setGeometry(69, 40, 260, 16);
    }
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(AnswerAccepted); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(AnswerDeclined); });
    connect(m_cancelStop, &QPushButton::clicked, this, [this] { withdraw(m_room); });
    connect(m_timer, &Ticker::Tick, this, &TfrmMsgMatch::onTick);
    // Current finds the window through this registration, and CloseCurrent and the reuse in
    // ShowWaiting depend on it.
    Windows().Register(this, WindowKind::MatchOffer);
}

TfrmMsgMatch* TfrmMsgMatch::Current()
{
    // The cast gives nullptr both when nothing is registered and when the window found has another
    // type.
    return qobject_cast<TfrmMsgMatch*>(Windows().Find(WindowKind::MatchOffer));
}

void TfrmMsgMatch::CloseCurrent()
{
    if (TfrmMsgMatch* w = Current()) {
        // The ticker is stopped and m_done set before close, so a late tick or click can no longer
        // send an answer for this window.
        w->m_timer->Stop();
        w->m_done = true;
        w->close();
    }
}

TfrmMsgMatch* TfrmMsgMatch::ShowOffer(ClientState& state, const MatchOfferWindow& offer)
{
    CloseCurrent();
    auto* w = new TfrmMsgMatch(state, false);
    // Closing the old window freed the flags that the new one holds.
    state.MatchBusy = true;
    state.MatchStage = 1;
    w->m_mode = offer.mode;
    w->m_hall = offer.hall;
    w->m_hallKind = offer.hallKind;
    w->m_otherId = offer.requesterId;
    w->m_room = offer.room;
    w->m_otherName = offer.displayName;
    w->m_otherGrade = offer.gradeCode;
    w->m_otherClass = offer.memberClass;
    w->setWindowTitle(offer.caption.isEmpty() ? MessageText(OfferCaptionText) : offer.caption);
    w->m_lbMsg0->setText(offer.offerLine);
    // Without a question line the text set by the constructor stays.
    if (offer.questionLine)
        w->m_lbMsg->setText(*offer.questionLine);
    w->arm();
    return w;
}

TfrmMsgMatch* TfrmMsgMatch::ShowWaiting(ClientState& state, int hall, int hallKind,
                                        const QString& otherId, int room)
{
    // Only a window that is already waiting is reused. An offer window has the other buttons and
    // the other countdown, so it is closed and a new one made.
    TfrmMsgMatch* w = Current();
    if (!w || !w->Waiting()) {
        CloseCurrent();
        w = new TfrmMsgMatch(state, true);
    }
    w->m_hall = hall;
    w->m_hallKind = hallKind;
    w->m_otherId = otherId;
    w->m_room = room;
    w->setWindowTitle(MessageText(OfferCaptionText));
    w->m_lbMsg0->clear();
    w->m_lbMsg->setText(MessageText(WaitingText));
    // Must come after CloseCurrent, because the closeEvent of the old window clears both flags.
    state.MatchBusy = true;
    state.MatchStage = 1;
    w->arm();
    return w;
}

void TfrmMsgMatch::arm()
{
    // A new countdown for the same side, so a reused waiting window starts again from its first
    // tick and not from where the last request stood.
    m_countdown = OfferCountdown(m_countdown.Waiting());
    m_pb->setValue(0);
    Placement::CentreOnMainWindow(this);
    m_timer->Start(1000);
    show();
}

// Qt sends no show event to a window that is already visible, so a waiting window reused while on
// screen does not sound the alarm again.
void TfrmMsgMatch::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Sounds::Play(QStringLiteral("wavalarm"));
    raise();
    activateWindow();
}

void TfrmMsgMatch::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the window without an answer and leave the other
    // member waiting; only the buttons and the timer end it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmMsgMatch::onTick()
{
    if (m_done)
        return;
    const OfferCountdown::Step step = m_countdown.Tick();
    // A negative position means this tick leaves the bar alone.
    if (step.barPosition >= 0)
        m_pb->setValue(step.barPosition);
    switch (step.action) {
    case OfferCountdown::Action::None:
        return;
    case OfferCountdown::Action::Answer:
        // A rematch that runs out is answered as a plain decline (0). Any other offer is answered
        // as timed out (2) and leaves a line in the hall chat.
        if (m_mode == 2) {
            answer(AnswerDeclined);
        } else {
            answer(AnswerTimedOut);
            // Still valid after answer has closed the window: delete-on-close defers the deletion
            // to the event loop, so the name, class and grade can be read here.
            addMissedOfferLine();
        }
        return;
    case OfferCountdown::Action::Withdraw:
        withdraw(AnswerWithdrawn);
        return;
    }
}

// Sends the reply for the offered side and ends the window. The mode picks the message: 2 is a
// rematch, everything else a game offer.
void TfrmMsgMatch::answer(int value)
{
    if (m_done)
        return;
    if (m_mode == 2)
        SendRematchAnswer(m_hallKind, m_hall, m_otherId, value, m_room);
    else
        SendMatchAnswer(m_hallKind, m_hall, m_otherId, value, m_room);
    // Only an accepted game ends a running automatic match; after a decline or a timeout it goes
    // on.
    if (value == AnswerAccepted && m_state.AutoMatchRunning)
        DispatchHelpers::EndAutoMatch(m_state);
    finish();
}

void TfrmMsgMatch::withdraw(int room)
{
    if (m_done)
        return;
    SendMatchAnswer(m_hallKind, m_hall, m_otherId, AnswerWithdrawn, room);
    finish();
}

void TfrmMsgMatch::addMissedOfferLine()
{
    // For classes that start with 1 or 2 the name argument is left empty and only the grade is
    // filled in.
    const MessageArgs args{IsFreeClass(m_otherClass) ? QString() : m_otherName,
                           GetGradeText(m_otherGrade)};
    const QString line = QLatin1Char('(') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")) +
                         QStringLiteral(") ") + MessageText(MissedOfferText, args);
    // The whole line is escaped, so a '<' in a name goes to the chat as &lt; and cannot start a
    // tag.
    Services::Get<HallChat>().AddChatLine(line.toHtmlEscaped());
}

void TfrmMsgMatch::finish()
{
    // Set before close, since close runs closeEvent at once and nothing may answer a second time
    // from there on.
    m_done = true;
    m_timer->Stop();
    close();
}

// Every way of closing ends here, so this is the one place that frees the match flags. Stopping
// the ticker and setting m_done are repeated for a close that did not come through finish or
// CloseCurrent.
void TfrmMsgMatch::closeEvent(QCloseEvent* event)
{
    m_done = true;
    m_timer->Stop();
    m_state.MatchBusy = false;
    m_state.MatchStage = 0;
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // Saving on destruction is switched off so that the file is written once, by the save call
    // below.
    ini.setSaveOnDestroy(false);
    ini.writeInt(QStringLiteral("USERWINDOW"), QStringLiteral("LEFT"), x());
    ini.writeInt(QStringLiteral("USERWINDOW"), QStringLiteral("TOP"), y());
    ini.save();
    event->accept();
}
