/*
 * Shows one operator call and turns the operator's button press into an answer. Fill has to run
 * before the buttons are used, because it parses the body into m_call and all four handlers read
 * that, while the widgets only show text. Wait answers and leaves the window open; the other three
 * act and close it. OK and Go share enterCallerRoom for the way into the caller's room.
 */
#include "TfrmCallReceive.h"

#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "protocol/Builders.h"
#include "records/MenuInfo.h"
#include "services/MenuDialogs.h"
#include "services/RoomOpening.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/RoomWindows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The lines become one text joined by line breaks; what does not fit in the fixed 44 pixels has to
// be scrolled to.
QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const QString& name, const QStringList& lines)
{
    auto* memo = new QPlainTextEdit(lines.join(QLatin1Char('\n')), parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFixedHeight(44);
    return memo;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmCallReceive::TfrmCallReceive(ClientState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_state(state)
{
    setObjectName(QStringLiteral("frmCallReceive"));
    // Each close() in the handlers also deletes the window once control is back in the event loop,
    // so it has to be created with new and no pointer to it may be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    ApplySiteFonts(this);
    setWindowTitle(QStringLiteral("운영자 호출"));
    Windows().Register(this, WindowKind::OperatorCall);

    edID = new QLineEdit(this);
    edID->setObjectName(QStringLiteral("edID"));
    edID->setReadOnly(true);
    lbCallChk = new QLabel(this);
    lbCallChk->setObjectName(QStringLiteral("lbCallChk"));
    lbType = new QLabel(this);
    lbType->setObjectName(QStringLiteral("lbType"));
    // The caller's reason and name are his own text.
    lbCallChk->setTextFormat(Qt::PlainText);
    lbType->setTextFormat(Qt::PlainText);
    mmReason = new QPlainTextEdit(this);
    mmReason->setObjectName(QStringLiteral("mmReason"));
    mmReason->setReadOnly(true);
    lbChk = new QLabel(this);
    lbChk->setObjectName(QStringLiteral("lbChk"));
    lbChk->setTextFormat(Qt::PlainText);
    // Hidden because Fill puts the whole unparsed body here, not a text meant for the operator.
    lbChk->hide();
    // One memo takes the wait lines of a call in "kr", the other those of a default OperatorCall.
    // Both are set once here, and Fill leaves them alone.
    OperatorCall korean;
    korean.language = QStringLiteral("kr");
    mmWaitkr = ReadOnlyMemo(this, QStringLiteral("mmWaitkr"), korean.WaitLines());
    mmWaiten = ReadOnlyMemo(this, QStringLiteral("mmWaiten"), OperatorCall().WaitLines());

    ibtnOK = Button(this, QStringLiteral("ibtnOK"), QStringLiteral("확인"));
    btnWait = Button(this, QStringLiteral("btnWait"), QStringLiteral("대기"));
    btnGo = Button(this, QStringLiteral("btnGo"), QStringLiteral("가기"));
    btnGo->hide();
    ibtnCancel = Button(this, QStringLiteral("ibtnCancel"), QStringLiteral("취 소"));

    auto* head = new QGridLayout;
    head->addWidget(edID, 0, 0);
    head->addWidget(lbCallChk, 0, 1);
    head->addWidget(lbType, 1, 0, 1, 2);
    auto* waits = new QHBoxLayout;
    waits->addWidget(mmWaitkr);
    waits->addWidget(mmWaiten);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ibtnOK);
    buttons->addWidget(btnWait);
    buttons->addWidget(btnGo);
    buttons->addWidget(ibtnCancel);
    auto* box = new QVBoxLayout(this);
    box->addLayout(head);
    box->addWidget(mmReason, 1);
    box->addWidget(lbChk);
    box->addLayout(waits);
    box->addLayout(buttons);
    resize(360, 260);

    connect(ibtnOK, &QPushButton::clicked, this, &TfrmCallReceive::ibtnOKClick);
    connect(btnWait, &QPushButton::clicked, this, &TfrmCallReceive::btnWaitClick);
    connect(btnGo, &QPushButton::clicked, this, &TfrmCallReceive::btnGoClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &TfrmCallReceive::ibtnCancelClick);
}

TfrmCallReceive::~TfrmCallReceive() = default;

void TfrmCallReceive::Fill(const CallReceiveSetup& setup)
{
    // The answers take the caller's id from this parsed call, not from the name shown in edID.
    m_call = OperatorCall::Parse(setup.body);
    edID->setText(setup.displayName);
    mmReason->setPlainText(setup.reason);
    lbCallChk->setText(setup.callCheck);
    // An empty type leaves the label's text as it was.
    if (!setup.callType.isEmpty())
        lbType->setText(setup.callType);
    lbChk->setText(setup.body);
    btnGo->setVisible(setup.goVisible);
}

void TfrmCallReceive::ibtnOKClick()
{
    // Kind 0 opens a talk with the caller and kind 1 enters his room; with another kind the button
    // just closes the window.
    if (m_call.kind == 0)
        // The greeting goes to the caller's id: the shown name may be his
        // nickname, which no message reaches.
        Dispatcher::HandleUserMessage(m_state, m_call.callerId, QString(), m_call.Greeting(),
                                      m_call.CallerRecord(), true);
    else if (m_call.kind == 1)
        enterCallerRoom();
    close();
}

void TfrmCallReceive::btnWaitClick()
{
    // There is no close() here, so the operator can still talk, go or decline after asking the
    // caller to wait.
    SendOperatorCallAnswer(m_call.WaitAnswer(), m_call.callerId);
}

void TfrmCallReceive::btnGoClick()
{
    // A hall of 0 or less names no room to go to; the press is then ignored and the window stays
    // open.
    if (m_call.hall <= 0)
        return;
    enterCallerRoom();
    close();
}

void TfrmCallReceive::ibtnCancelClick()
{
    // The text sent back is the operator's own CallReply from MyInfo, while the wait answer is
    // built from the call.
    SendOperatorCallAnswer(m_state.MyInfo.CallReply, m_call.callerId);
    close();
}

void TfrmCallReceive::enterCallerRoom()
{
    RoomOpening room;
    room.hall = m_call.hall;
    // The room's kind is looked up from the hall number. m_call.kind tells which sort of call this
    // is and must not be used in its place.
    room.kind = m_state.MenuInfo.HallKindOf(m_call.hall);
    room.asPlayer = 0;
    room.password = m_call.password;
    room.room = m_call.room;
    RoomWindows::OpenGameRoom(m_state, room);
}
