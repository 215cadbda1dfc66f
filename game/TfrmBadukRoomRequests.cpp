/*
 * Connects the room's request buttons to m_requestExchange and shows the sponsor page. The window
 * itself decides nothing about requests: clicks, incoming messages and pause ticks are all passed
 * on. connectRequestButtons also creates the pause timer, and buildSponsorView has to run before
 * ShowSponsorPage, which finds the view by name.
 */
#include "ServicePage.h"
#include "Sites.h"
#include "TfrmBadukRoom.h"
#include "session/ClientState.h"
#include "windows/WebPageView.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace {

constexpr int kTickMs = 1000;

} // namespace

void TfrmBadukRoom::connectRequestButtons()
{
    // A new room starts without a renegotiation of simultaneous games.
    m_state.SimulRenegotiation = false;
    m_tmGameStop = new QTimer(this);
    // runAbsenceCheck finds the timer by this name to stop it. It is only created here, not
    // started.
    m_tmGameStop->setObjectName(QStringLiteral("tmGameStop"));
    m_tmGameStop->setInterval(kTickMs);
    connect(m_tmGameStop, &QTimer::timeout, &m_requestExchange, &RequestExchange::PauseTick);
    RequestExchange* requests = &m_requestExchange;
    // Pairs each button with a slot that takes no arguments, so a new request needs just one more
    // row. The pass button is connected in setUpPlay.
    const QList<QPair<const char*, void (RequestExchange::*)()>> asks = {
        {"ibtnBack", &RequestExchange::AskUndo},
        {"ibtnStop", &RequestExchange::AskPause},
        {"ibtnAgain", &RequestExchange::AskResume},
        {"ibtnTie", &RequestExchange::AskCancel},
        {"ibtnRet", &RequestExchange::Resign},
        {"ibtnCont", &RequestExchange::AskContinue},
        {"ibtnNewNego", &RequestExchange::Renegotiate},
        {"ibtnRelay", &RequestExchange::RecallGame},
        {"ibtnGiboView", &RequestExchange::ShowStoredRecord},
    };
    for (const auto& [name, slot] : asks)
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, requests, slot);
}

RoomRequests::RequestCounts TfrmBadukRoom::clientRequestCounts()
{
    // The order matters: pause requests first, then cancel requests. Both counts live in the
    // client state, not in the room.
    return {m_state.PauseRequestCount, m_state.CancelRequestCount};
}

bool TfrmBadukRoom::receiveRequest(const RoomMessages::Message& message)
{
    return m_requestExchange.Receive(message);
}

void TfrmBadukRoom::tmGameStopTimer()
{
    m_requestExchange.PauseTick();
}

QWidget* TfrmBadukRoom::buildSponsorView(QWidget* parent)
{
    auto* view = new WebPageView(parent);
    view->setObjectName(QStringLiteral("wbSponsor"));
    // Keeps the text browser from following a clicked link by itself, which would replace the
    // sponsor page.
    view->setOpenLinks(false);
    view->setFixedHeight(40);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

void TfrmBadukRoom::ShowSponsorPage()
{
    openWebPage(findChild<QTextBrowser*>(QStringLiteral("wbSponsor")),
                RoomRequests::SponsorPage(m_edition.site, m_room.Info.RoomType));
}

void TfrmBadukRoom::openWebPage(QTextBrowser* view, const QString& page)
{
    OpenServicePage(view, m_state.Deploy.ServiceWebHost, page);
}
