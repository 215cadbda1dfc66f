/*
 * Routes a clicked link on the menu page to the record library, to a hall, or to an HTTP download
 * shown in the same view. A click reaches Navigate, which lets wbMenuBeforeNavigate2 act on the
 * parsed address first and downloads only what that leaves over. The screens are reached through
 * Services, so those must be registered before a link is followed.
 */
#include "windows/TfrmMenu.h"

#include "Sites.h"
#include "records/MenuInfo.h"
#include "services/HallScreens.h"
#include "services/RecordScreens.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "windows/WebPageView.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>
#include <QVBoxLayout>

// The ending is tested first, so "menu-3gibo" means the record library. Otherwise all text behind
// the first "menu-" must be a number: "menu-12" gives hall 12, while "menu-12/" gives Cancel.
MenuLink MenuLink::Parse(const QString& address)
{
    if (address.right(4) == QLatin1String("gibo"))
        return {Action::RecordLibrary, 0};
    const QLatin1String mark("menu-");
    const qsizetype at = address.indexOf(mark);
    if (at < 0)
        return {Action::Navigate, 0};
    bool ok = false;
    const int hall = address.mid(at + mark.size()).toInt(&ok, 10);
    return ok ? MenuLink{Action::EnterHall, hall} : MenuLink{Action::Cancel, 0};
}

TfrmMenu::TfrmMenu(ClientState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(QStringLiteral("frmMenu"));
    resize(815, 576);
    pnlmenu = new QWidget(this);
    pnlmenu->setObjectName(QStringLiteral("pnlmenu"));
    wbMenu = new WebPageView(pnlmenu);
    wbMenu->setObjectName(QStringLiteral("wbMenu"));
    // The browser would otherwise follow a clicked link itself, past the link rule in Navigate.
    wbMenu->setOpenLinks(false);
    wbMenu->setGeometry(46, 32, 603, 313);
    auto* panelLayout = new QVBoxLayout(pnlmenu);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(wbMenu);
    // The panel fills whichever window holds it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlmenu);
    connect(wbMenu, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { Navigate(url.toString()); });
    ApplySiteFonts(this);
}

bool TfrmMenu::wbMenuBeforeNavigate2(const QString& address)
{
    const MenuLink link = MenuLink::Parse(address);
    switch (link.action) {
    case MenuLink::Action::RecordLibrary:
        Services::Get<RecordScreens>().ShowRecordLibrary();
        return false;
    case MenuLink::Action::EnterHall: {
        const int kind = m_state.MenuInfo.HallKindOf(link.hall);
        Services::Get<HallScreens>().SwitchScreen(0);
        Services::Get<HallScreens>().EnterHall(link.hall, kind, 1);
        return false;
    }
    case MenuLink::Action::Cancel:
        return false;
    case MenuLink::Action::Navigate:
        return true;
    }
    return true;
}

void TfrmMenu::Navigate(const QString& address)
{
    // Runs before the scheme check, so hall and record links work whatever their scheme.
    if (!wbMenuBeforeNavigate2(address))
        return;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // After a failed download the page shown before stays.
        if (reply->error() == QNetworkReply::NoError)
            wbMenu->SetPage(QString::fromUtf8(reply->readAll()));
    });
}
