/*
 * Builds the main window, fills the program-wide settings for the current site and starts the
 * login timer. The constructor creates the connection component and the widgets, then FormCreate
 * sets the globals and has SetupSiteLayout put texts and pictures on those widgets. The timer
 * fires once and only emits loginTimerFired, leaving the login itself to whoever is connected to
 * that signal. On closing, FormClose shuts the connection and may open an exit page in the
 * browser.
 */
#include "TfrmMain.h"

#include "Catalogue.h"
#include "Editions.h"
#include "PointTiers.h"
#include "SharedGlobals.h"
#include "SiteUrls.h"
#include "Sites.h"
#include "StartUp.h"
#include "TComm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // Set before FormCreate runs, so that code called from there can already reach the window
    // through the global.
    frmMain = this;
    m_comm = new TComm(this);
    m_comm->setObjectName(QStringLiteral("ComMain"));
    m_comm->Port = QStringLiteral("12121");
    m_comm->UserID = QStringLiteral("guest");
    m_comm->Version = QStringLiteral("1.0");
    // 30 seconds, the component's default.
    m_comm->TimeOut = 30;

    // The timer, labels, buttons and panels get this window or one of its panels as parent, so Qt
    // deletes them with it and the destructor has nothing to free.
    m_tmLogIn = new QTimer(this);
    m_tmLogIn->setObjectName(QStringLiteral("tmLogIn"));
    m_tmLogIn->setSingleShot(true);
    m_tmLogIn->setInterval(100);
    connect(m_tmLogIn, &QTimer::timeout, this, &TfrmMain::tmLogInTimer);

    m_imgLogo = new QLabel(this);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->move(5, 0);

    m_pnlLogin = new QWidget(this);
    m_pnlLogin->setObjectName(QStringLiteral("pnlLogin"));
    auto* loginLayout = new QVBoxLayout(m_pnlLogin);
    m_imgLogin = new QLabel(m_pnlLogin);
    m_imgLogin->setObjectName(QStringLiteral("imgLogin"));
    m_fbtnOK = new QPushButton(m_pnlLogin);
    m_fbtnOK->setObjectName(QStringLiteral("fbtnOK"));
    m_fbtnIn = new QPushButton(m_pnlLogin);
    m_fbtnIn->setObjectName(QStringLiteral("fbtnIn"));
    loginLayout->addWidget(m_imgLogin);
    loginLayout->addWidget(m_fbtnOK);
    loginLayout->addWidget(m_fbtnIn);
    m_pnlLogin->hide();

    m_pnlLoginMsg = new QWidget(this);
    m_pnlLoginMsg->setObjectName(QStringLiteral("pnlLoginMsg"));
    auto* msgLayout = new QVBoxLayout(m_pnlLoginMsg);
    m_lblLoginMsg = new QLabel(m_pnlLoginMsg);
    m_lblLoginMsg->setObjectName(QStringLiteral("lblLoginMsg"));
    msgLayout->addWidget(m_lblLoginMsg);
    m_pnlLoginMsg->hide();

    // Has to come last: it starts the timer and sets texts on the labels and buttons made above,
    // which would still be unset pointers earlier.
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // A window created later has taken the pointer over, and then it must stay.
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::FormCreate()
{
    ProgramDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    ProgramFileName = QCoreApplication::applicationFilePath();
    SiteName = DefaultSiteName();
    GetSiteCharset();
    ApplySiteFonts(this);

    LoginMode = QStringLiteral("web");
    const int site = CurrentSite();
    // Needed before SetupSiteLayout, which forms the name of the address file from it; the same
    // holds for ImageLib and VersionNumber below.
    EditionProgram = Editions::ProgramName(site);

    // The picture and sound sets are compiled in; the English sets serve
    // the three foreign-language editions.
    const bool english = IsForeignEdition(site);
    // Gives an empty text when the resource folder does not exist; for ImageLib that makes
    // SetupSiteLayout skip the pictures.
    auto present = [](const QString& prefix) { return QDir(prefix).exists() ? prefix : QString(); };
    AvatarLib = present(QStringLiteral(":/avatar"));
    SoundLib = present(english ? QStringLiteral(":/wave/eng") : QStringLiteral(":/wave/kor"));
    ImageLib = present(english ? QStringLiteral(":/image/eng") : QStringLiteral(":/image/kor"));

    VersionKey = QStringLiteral("QUIBBADUK_VERSION_3.66");
    ImageDir = ProgramDir + QStringLiteral("image/");
    VersionNumber = Editions::VersionFor(SiteName);
    ProductCode = Editions::ProductCodeFor(SiteName);
    BoardLanguage = english ? 2 : 1;

    StartUp::CreateOperatorFiles(SiteName);
    SetupSiteLayout();

    // The timeout is delivered by the event loop, so the assignments below are done before it,
    // although the timer is already running.
    m_tmLogIn->start();

    CloseWithoutAsking = false;
    NoticePage.clear();
    NoticeMode.clear();
    // While this stays empty, FormClose opens no page.
    ExitPage.clear();
    ExitMode.clear();
    NoticeWidth = NoticeHeight = ExitWidth = ExitHeight = 200;
    LeagueHall = 36;
    FillPointTiers();
}

void TfrmMain::SetupSiteLayout()
{
    const int site = CurrentSite();
    Urls = SiteUrls::Read(ProgramDir + SiteUrls::FileName(EditionProgram));
    setWindowTitle(Editions::CaptionFor(SiteName, VersionNumber));

    auto picture = [this](QLabel* label, const QString& name) {
        if (name.isEmpty() || ImageLib.isEmpty())
            return;
        const QPixmap pixmap(ImageLib + QLatin1Char('/') + name + QStringLiteral(".jpg"));
        // A picture that is missing or cannot be read leaves the label as it was.
        if (!pixmap.isNull())
            label->setPixmap(pixmap);
    };
    picture(m_imgLogin, Editions::LoginPicture(site));
    picture(m_imgLogo, Editions::LogoPicture(site));

    m_fbtnOK->setText(MessageText(11));
    m_fbtnIn->setText(MessageText(12));
    // Site 5 has no second login button.
    m_fbtnIn->setVisible(site != 5);
    m_lblLoginMsg->setText(MessageText(1360));
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, but FormShow is to run only for
    // the first.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    FormResize();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize()
{
    setMinimumSize(800, 600);
    // Centres both panels at their preferred size, hidden or not, so they are in place when shown.
    // In a window of 800 by 600, a panel of 200 by 100 goes to 300, 250.
    for (QWidget* panel : {m_pnlLogin, m_pnlLoginMsg}) {
        const QSize size = panel->sizeHint();
        panel->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2,
                           size.width(), size.height());
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // A refusal must return before FormClose, or the window would stay open with its connection
    // closed.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmMain::FormCloseQuery()
{
    return true;
}

void TfrmMain::FormClose()
{
    m_comm->Close();
    if (!ExitPage.isEmpty()) {
        const QUrl url(ExitPage);
        // Only web pages are passed to the desktop; an address with another scheme, or none, is
        // dropped. QUrl keeps the scheme in lower case, so "HTTP" matches as well.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    }
}

void TfrmMain::tmLogInTimer()
{
    emit loginTimerFired();
}
