/*
 * Serves both sides of a voice chat with one box: Apply sets the texts and the visible buttons,
 * and the click handlers send the partner a step message or give one to the local dispatcher. The
 * partner's ID, name and key are held in three hidden labels, so Apply must have run before a
 * button is used. VoiceState.connected decides whether connecting or disconnecting does anything
 * and which way Yes goes. Closing frees the box.
 */
#include "TfrmMsgVoice.h"

#include "Catalogue.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "protocol/Builders.h"
#include "services/VoiceDialogs.h"
#include "session/ClientState.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The message is "6", the step character and the member's own triple, so step '1' sends "61"
// followed by that triple.
void SendStep(const TMyInfo& me, const QString& id, char step)
{
    SendUserMessage(id, QStringLiteral("6") + QLatin1Char(step) + VoiceChat::Own(me).Text());
}

} // namespace

TfrmMsgVoice::TfrmMsgVoice(ClientState& state, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_state(state)
{
    setObjectName(QStringLiteral("frmMsgVoice"));
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySiteFonts(this);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        // Names and texts of other members are never markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lbMsg1 = label("lbMsg1");
    lbMsg2 = label("lbMsg2");
    lbMsg3 = label("lbMsg3");
    lbUserId = label("lbUserId");
    lbUserIdEng = label("lbUserIdEng");
    lbUserLang = label("lbUserLang");
    // These labels are storage, not display: the handlers read the partner back from them.
    for (QLabel* hidden : {lbUserId, lbUserIdEng, lbUserLang})
        hidden->hide();
    auto button = [this](const char* name, int text) {
        auto* b = new QPushButton(MessageText(text), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ibtnConn = button("ibtnConn", 141);
    ibtnDConn = button("ibtnDConn", 142);
    ibtnOK = button("ibtnOK", 5);
    ibtnCancel = button("ibtnCancel", 6);
    ibtnClose = button("ibtnClose", 9);
    tmDisp = new QTimer(this);
    tmDisp->setObjectName(QStringLiteral("tmDisp"));
    tmDisp->setSingleShot(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(lbMsg1, 0, 0, 1, 3);
    layout->addWidget(lbMsg2, 1, 0, 1, 3);
    layout->addWidget(lbMsg3, 2, 0, 1, 3);
    // Yes and No sit where connect and disconnect are.
    layout->addWidget(ibtnConn, 3, 0);
    layout->addWidget(ibtnOK, 3, 0);
    layout->addWidget(ibtnDConn, 3, 1);
    layout->addWidget(ibtnCancel, 3, 1);
    layout->addWidget(ibtnClose, 3, 2);

    connect(ibtnConn, &QPushButton::clicked, this, &TfrmMsgVoice::ibtnConnClick);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmMsgVoice::ibtnOKClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &TfrmMsgVoice::ibtnCancelClick);
    connect(ibtnDConn, &QPushButton::clicked, this, &TfrmMsgVoice::ibtnDConnClick);
    connect(ibtnClose, &QPushButton::clicked, this, &TfrmMsgVoice::ibtnCloseClick);
    connect(tmDisp, &QTimer::timeout, this, &QWidget::close);
}

// An optional part that is absent leaves its lines or button as they were, so an update can change
// one button alone. The caption and the partner's three values are overwritten by each update.
void TfrmMsgVoice::Apply(const VoiceBoxUpdate& u)
{
    setWindowTitle(u.caption);
    lbUserId->setText(u.id);
    lbUserIdEng->setText(u.name);
    lbUserLang->setText(u.key);
    // value() gives an empty string past the end, so a list of two lines clears the third label.
    if (u.lines) {
        lbMsg1->setText(u.lines->value(0));
        lbMsg2->setText(u.lines->value(1));
        lbMsg3->setText(u.lines->value(2));
    }
    auto set = [](QPushButton* b, const std::optional<bool>& shown) {
        if (shown)
            b->setVisible(*shown);
    };
    set(ibtnOK, u.yes);
    set(ibtnCancel, u.no);
    set(ibtnConn, u.connect);
    set(ibtnDConn, u.disconnect);
    set(ibtnClose, u.close);
    // A new time restarts a running countdown; with 0 one already running goes on.
    if (u.closeAfterMs > 0)
        tmDisp->start(u.closeAfterMs);
}

QString TfrmMsgVoice::PartnerTriple() const
{
    return VoiceTriple{lbUserId->text(), lbUserIdEng->text(), lbUserLang->text()}.Text();
}

// Fills the labels from three consecutive texts: first = 1339 uses 1339, 1340 and 1341, all with
// the same arguments.
void TfrmMsgVoice::SetLines(int first, const QStringList& args)
{
    lbMsg1->setText(MessageText(first, args));
    lbMsg2->setText(MessageText(first + 1, args));
    lbMsg3->setText(MessageText(first + 2, args));
}

void TfrmMsgVoice::ibtnConnClick()
{
    if (m_state.VoiceState.connected)
        return;
    SetLines(1339, {VoiceChat::DisplayName(m_state.MyInfo.DisplayKey,
                                           VoiceTriple::Parse(PartnerTriple()))});
    SendStep(m_state.MyInfo, lbUserId->text(), '1');
    ibtnConn->hide();
    // Once the offer is out, No can no longer send step '3' from here; it stays visible but
    // greyed.
    ibtnCancel->setEnabled(false);
}

void TfrmMsgVoice::ibtnOKClick()
{
    // With a chat already running, Yes starts nothing and sends nothing: it changes the lines and
    // leaves disconnect as the way on.
    if (m_state.VoiceState.connected) {
        SetLines(1330);
        ibtnOK->hide();
        ibtnCancel->hide();
        ibtnConn->hide();
        ibtnDConn->show();
        return;
    }
    SetLines(1333);
    // Hidden before the dispatch, so that buttons shown by an update during it are not hidden
    // again.
    for (QPushButton* b : {ibtnOK, ibtnCancel, ibtnConn, ibtnDConn})
        b->hide();
    // Hosting reports into this dialog and starts its closing timer.
    Dispatcher::HandleUserMessage(m_state, lbUserId->text(), QString(),
                                  QStringLiteral("6a") + PartnerTriple(), QString(), true);
}

void TfrmMsgVoice::ibtnCancelClick()
{
    SendStep(m_state.MyInfo, lbUserId->text(), '3');
    close();
}

void TfrmMsgVoice::ibtnDConnClick()
{
    if (!m_state.VoiceState.connected)
        return;
    // Copied first, so both later messages reach this partner even if handling "6b" rewrites the
    // label.
    const QString partner = lbUserId->text();
    SetLines(1342);
    // The local side is ended first by handling "6b" as if it had arrived; the partner is then
    // sent '2' and 'b'.
    Dispatcher::HandleUserMessage(m_state, QString(), QString(), QStringLiteral("6b"), QString(),
                                  true);
    SendStep(m_state.MyInfo, partner, '2');
    SendStep(m_state.MyInfo, partner, 'b');
    close();
}

void TfrmMsgVoice::ibtnCloseClick()
{
    // Step '6' goes out from this button alone; the timer and the window's frame close the box
    // without a message.
    SendStep(m_state.MyInfo, lbUserId->text(), '6');
    close();
}
