/*
 * Runs the program's main window and joins the connection, dispatcher, login session, commands and
 * toolbar around one shared ClientState. The constructor builds and wires them and ends with
 * FormCreate, which fills the state for the site and starts the login timer. The first show runs
 * FormShow, which takes in the panels given to SetScreenWindows, so that call belongs before it.
 * Closing goes through FormCloseQuery, which may refuse, and then FormClose. Other code reaches
 * the window as the MainScreen service and the session as the LoginService.
 */
#include "windows/TfrmMain.h"

#include "Catalogue.h"
#include "ProgramInput.h"
#include "Sites.h"
#include "UpdateFiles.h"
#include "dispatch/BottomLine.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/Notices.h"
#include "dispatch/VoiceChat.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/ChargeInfo.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/LobbyScreen.h"
#include "services/LoginService.h"
#include "services/Services.h"
#include "session/AnalysisQuota.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "session/MemberSettings.h"
#include "system/Editions.h"
#include "system/SiteUrls.h"
#include "system/Sounds.h"
#include "system/StartTrace.h"
#include "system/StartUp.h"
#include "system/UrlOpener.h"
#include "windows/FunctionKeys.h"
#include "windows/LogoPicture.h"
#include "windows/MainMenuCommands.h"
#include "windows/MainToolbar.h"
#include "windows/RoomWindows.h"
#include "windows/TfrmDebug.h"
#include "windows/TfrmMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmMain::TfrmMain(ClientState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmMain"));
    m_comm = new TComm(this);
    m_comm->setObjectName(QStringLiteral("ComMain"));
    m_comm->Port = QStringLiteral("12121");
    m_comm->UserID = QStringLiteral("guest");
    m_comm->Version = QStringLiteral("1.0");
    // 30 seconds, the component's default.
    m_comm->TimeOut = 30;

    m_dispatcher = new Dispatcher(state, this);
    m_dispatcher->SetMainWindow(this);
    m_dispatcher->Bind(m_comm);
    MainFrameWriter().setNoticeHandler([](const QString& text) {
        ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
    });
    MainFrameWriter().setMembersOnlyHandler([this] { ShowMembersOnlyNotice(); });

    m_session = new LoginSession(state, m_comm, this, this);
    // The program's own path is dropped, so arguments[0] is the login string; without arguments
    // there is nothing to complete and standard input is left alone.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // The updater starts us with the password on standard input, not on the command line.
    if (!arguments.isEmpty())
        arguments[0] = LoginStringWithPassword(arguments[0],
                                               [] { return QString::fromLatin1(ReadInputLine()); });
    m_session->setArguments(arguments);
    // The session's timer is an interface; only its Qt form has an object to name.
    if (auto* timer = dynamic_cast<QtSessionTimer*>(&m_session->tmLogIn()))
        timer->qtTimer()->setObjectName(QStringLiteral("tmLogIn"));
    Services::Set<LoginService>(m_session);
    Services::Set<MainScreen>(this);

    // The commands come first because the toolbar is built on a reference to them.
    m_commands = new MainMenuCommands(state, this);
    m_toolbar = new MainToolbar(*m_commands, this);
    // The listener is kept outside this window and may be called after the toolbar is gone, so it
    // holds a QPointer and checks it. The two menu items are always set opposite to each other:
    // connected turns the first off and the second on.
    VoiceChat::SetMenuListener([toolbar = QPointer<MainToolbar>(m_toolbar)](bool connected) {
        if (!toolbar)
            return;
        if (QAction* start = toolbar->Item(QStringLiteral("pmnuSVoice")))
            start->setEnabled(!connected);
        if (QAction* end = toolbar->Item(QStringLiteral("pmnuSVoice1")))
            end->setEnabled(connected);
    });
    connect(m_toolbar, &MainToolbar::doubleClicked, this, &TfrmMain::pnlToolBarDblClick);
    connect(m_toolbar->Button(ToolButton::Connect), &QToolButton::clicked, this,
            &TfrmMain::fbtnConnectClick);
    connect(m_toolbar->Button(ToolButton::DisConnect), &QToolButton::clicked, this,
            &TfrmMain::fbtnDisConnectClick);
    // The hidden main menu's keys F1 to F12 send the reserved phrases from
    // every window that does not use the key itself.
    FunctionKeys::SetMainWindow(this);

    m_pnlLogin = new QWidget(this);
    m_pnlLogin->setObjectName(QStringLiteral("pnlLogin"));
    auto* loginLayout = new QVBoxLayout(m_pnlLogin);
    m_imgLogin = new QLabel(m_pnlLogin);
    m_imgLogin->setObjectName(QStringLiteral("imgLogin"));
    m_edUserID = new QLineEdit(m_pnlLogin);
    m_edUserID->setObjectName(QStringLiteral("edUserID"));
    m_edPass = new QLineEdit(m_pnlLogin);
    m_edPass->setObjectName(QStringLiteral("edPass"));
    m_edPass->setEchoMode(QLineEdit::Password);
    m_cbPass = new QCheckBox(m_pnlLogin);
    m_cbPass->setObjectName(QStringLiteral("cbPass"));
    m_fbtnOK = new QPushButton(m_pnlLogin);
    m_fbtnOK->setObjectName(QStringLiteral("fbtnOK"));
    m_fbtnIn = new QPushButton(m_pnlLogin);
    m_fbtnIn->setObjectName(QStringLiteral("fbtnIn"));
    loginLayout->addWidget(m_imgLogin);
    loginLayout->addWidget(m_edUserID);
    loginLayout->addWidget(m_edPass);
    loginLayout->addWidget(m_cbPass);
    loginLayout->addWidget(m_fbtnOK);
    loginLayout->addWidget(m_fbtnIn);
    // The filter lets Enter in either field act as the OK button; see eventFilter.
    m_edUserID->installEventFilter(this);
    m_edPass->installEventFilter(this);
    connect(m_fbtnOK, &QPushButton::clicked, this, &TfrmMain::fbtnOKClick);
    connect(m_fbtnIn, &QPushButton::clicked, this, &TfrmMain::fbtnInClick);
    // Stays hidden until ShowLoginPanel asks for it; the captions come later, from
    // SetupSiteLayout.
    m_pnlLogin->hide();

    m_pnlLoginMsg = new QWidget(this);
    m_pnlLoginMsg->setObjectName(QStringLiteral("pnlLoginMsg"));
    auto* msgLayout = new QVBoxLayout(m_pnlLoginMsg);
    m_lblLoginMsg = new QLabel(m_pnlLoginMsg);
    m_lblLoginMsg->setObjectName(QStringLiteral("lblLoginMsg"));
    msgLayout->addWidget(m_lblLoginMsg);
    m_pnlLoginMsg->hide();

    // Notices and broadcasts are other members' text: shown plain.
    m_alMsg = new QLabel(this);
    m_alMsg->setObjectName(QStringLiteral("alMsg"));
    m_alMsg->setTextFormat(Qt::PlainText);
    // The bottom line's text and state live in this shared object; the label only mirrors them
    // through ShowBottomLine.
    BottomLine& line = MainBottomLine();
    connect(&line, &BottomLine::Changed, this, &TfrmMain::ShowBottomLine);
    connect(&line, &BottomLine::End, this, [] { Notices::alMsgEnd(); });

    // Left stopped here; FormCreate starts it for one site only.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(Notices::Timer1IntervalMs);
    connect(m_timer1, &QTimer::timeout, this, [this] { Notices::Timer1Timer(m_state); });

    // Must stay last: it uses the session, toolbar, labels and timer made above.
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Withdraws the login service only while it is still this window's session, so that a session
    // registered later stays in place.
    if (&Services::Get<LoginService>() == m_session)
        Services::Set<LoginService>(nullptr);
    Services::Set<MainScreen>(nullptr);
    // Unbinds the dispatcher while the connection still exists; both are children that go after
    // this body.
    m_dispatcher->Bind(nullptr);
    // The toolbar goes with the window's children; it only holds the commands.
    delete m_toolbar;
    // Goes after the toolbar, which still refers to the commands until it is deleted.
    delete m_commands;
}

void TfrmMain::FormCreate()
{
    m_state.ProgramDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    m_state.ProgramFileName = QCoreApplication::applicationFilePath();
    // Comes before the fonts and the lookups of version, product code and caption, which depend on
    // the site's name.
    SiteName = DefaultSiteName();
    ApplySiteFonts(this);

    m_state.LoginMode = QStringLiteral("web");
    const int site = CurrentSite();
    m_state.EditionProgram = Editions::ProgramName(site);

    // The picture and sound sets are compiled in; the English sets serve
    // the three foreign-language editions.
    const bool english = IsForeignEdition(site);
    // Yields an empty name for a set that is not compiled in; with an empty ImageLib,
    // SetupSiteLayout leaves its labels as they are.
    auto present = [](const QString& prefix) { return QDir(prefix).exists() ? prefix : QString(); };
    AvatarLib = present(QStringLiteral(":/avatar"));
    SoundLib = present(Sounds::Library(Sounds::SetForSite(site)));
    ImageLib = present(english ? QStringLiteral(":/image/eng") : QStringLiteral(":/image/kor"));
    Sounds::SetLibrary(SoundLib);

    m_state.VersionKey = QStringLiteral("QUIBBADUK_VERSION_3.66");
    m_state.ImageDir = m_state.ProgramDir + QStringLiteral("image/");
    m_state.VersionNumber = Editions::VersionFor(SiteName);
    m_state.ProductCode = Editions::ProductCodeFor(SiteName);
    m_state.BoardLanguage = english ? 2 : 1;

    // One reading of the file serves both the client state and the session, and both have it
    // before the login timer starts.
    const DeploySettings deploy =
        DeploySettings::Read(m_state.ProgramDir + DeploySettings::FileName());
    m_state.UseDeploySettings(deploy);
    m_session->setDeploySettings(deploy);
    LoadWindowPlacement();
    StartUp::CreateOperatorFiles(m_state.ProgramDir, SiteName);
    if (SiteName == QLatin1String("adminu")) {
        m_state.StatisticsPhase = 0;
        m_timer1->start();
    }
    // Needs EditionProgram and VersionNumber from above, for the name of the address file and for
    // the window's caption.
    SetupSiteLayout();

    // Started only after the settings are handed over and the login panel has its captions.
    m_session->tmLogIn().start();

    m_state.CloseWithoutAsking = false;
    m_state.NoticePage.clear();
    m_state.NoticeMode.clear();
    m_state.ExitPage.clear();
    m_state.ExitMode.clear();
    m_state.NoticeWidth = m_state.NoticeHeight = m_state.ExitWidth = m_state.ExitHeight = 200;
    m_state.LeagueHall = 36;
    VoiceChat::Start(m_state);
}

// Applies what differs between sites: addresses, caption, pictures and button texts. It reads
// SiteName, ImageLib and the state's edition fields, so FormCreate sets those first.
void TfrmMain::SetupSiteLayout()
{
    const int site = CurrentSite();
    m_state.Urls = SiteUrls::Read(m_state.ProgramDir + SiteUrls::FileName(m_state.EditionProgram));
    setWindowTitle(Editions::CaptionFor(SiteName, m_state.VersionNumber));

    // Leaves the label unchanged when there is no name, no picture set or no readable file, so a
    // missing picture does no harm to what the label already shows.
    auto picture = [this](QLabel* label, const QString& name) {
        if (name.isEmpty() || ImageLib.isEmpty())
            return;
        const QPixmap pixmap(ImageLib + QLatin1Char('/') + name + QStringLiteral(".jpg"));
        if (!pixmap.isNull())
            label->setPixmap(pixmap);
    };
    picture(m_imgLogin, Editions::LoginPicture(site));
    m_toolbar->SetupSiteLayout(site);
    // Our own logo is drawn; the edition's picture set may replace it.
    const QSize logoSize(m_toolbar->width() - 10, m_toolbar->width() - 4);
    // The size follows the toolbar: a width of 100 gives a logo of 90 by 96.
    m_toolbar->imgLogo()->setPixmap(LogoPicture::Picture(Editions::LogoPicture(site), logoSize));
    m_toolbar->imgLogo()->resize(logoSize);
    picture(m_toolbar->imgLogo(), Editions::LogoPicture(site));

    m_cbPass->setText(MessageText(13));
    m_fbtnOK->setText(MessageText(11));
    m_fbtnIn->setText(MessageText(12));
    // Site 5 has no button for joining.
    m_fbtnIn->setVisible(site != 5);
    m_lblLoginMsg->setText(MessageText(1360));
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again, for instance after the window was hidden. The flag is set before
    // FormShow, so a show event raised during it does not start it a second time.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMain::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    StartTrace::Mark("first-window");
}

// Only keeps the pointers. The panels become children in FormShow, which runs once, at the first
// show.
void TfrmMain::SetScreenWindows(TfrmMenu* menu, QWidget* lobbyPanel, QWidget* recordPanel)
{
    m_menu = menu;
    m_lobbyPanel = lobbyPanel;
    m_recordPanel = recordPanel;
}

// Gives null for a number without a panel, and for every number until SetScreenWindows is called;
// the callers all check. Number 3 has no panel here, which is why they loop over 1, 2 and 4.
QWidget* TfrmMain::ScreenPanel(int screen) const
{
    switch (screen) {
    case 1:
        return m_menu ? m_menu->pnlmenu : nullptr;
    case 2:
        return m_lobbyPanel;
    case 4:
        return m_recordPanel;
    default:
        return nullptr;
    }
}

void TfrmMain::FormShow()
{
    for (int screen : {1, 2, 4}) {
        if (QWidget* panel = ScreenPanel(screen)) {
            // Makes the panel a child of this window, which from then on owns it and, in
            // FormResize, lays it out.
            panel->setParent(this);
            panel->hide();
        }
    }
    Services::Get<HallScreens>().SwitchScreen(0);
    Services::Get<LobbyScreen>().AfterMainShow();
    FormResize();
}

// Hides all three panels before showing one, so a number without a panel, such as 0, leaves none
// visible.
void TfrmMain::ShowScreenPanel(int screen)
{
    for (int s : {1, 2, 4})
        if (QWidget* panel = ScreenPanel(s))
            panel->hide();
    if (QWidget* panel = ScreenPanel(screen)) {
        panel->show();
        panel->raise();
    }
    FormResize();
}

// Shows the menu panel without hiding the others, unlike ShowScreenPanel. Does nothing until a
// menu has been set.
void TfrmMain::ShowWebMenuPage(const QString& address)
{
    if (!m_menu)
        return;
    m_menu->pnlmenu->setVisible(true);
    FormResize();
    m_menu->Navigate(address);
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize()
{
    setMinimumSize(800, 600);
    m_toolbar->setGeometry(width() - m_toolbar->width(), 0, m_toolbar->width(), height());
    const int lineHeight = m_alMsg->sizeHint().height();
    m_alMsg->setGeometry(0, height() - lineHeight, width() - m_toolbar->width(), lineHeight);
    // The screens fill the client area beside the toolbar, above the bottom line.
    for (int screen : {1, 2, 4})
        if (QWidget* panel = ScreenPanel(screen); panel && panel->parentWidget() == this)
            panel->setGeometry(0, 0, width() - m_toolbar->width(), height() - lineHeight);
    // Centred on the whole window, toolbar included: a panel of 200 by 100 in that window goes to
    // 400, 300.
    for (QWidget* panel : {m_pnlLogin, m_pnlLoginMsg}) {
        const QSize size = panel->sizeHint();
        panel->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2,
                           size.width(), size.height());
    }
}

// Sets the label afresh from the shared line each time. While the text is not to be shown the
// label is emptied, but the line keeps its text.
void TfrmMain::ShowBottomLine()
{
    const BottomLine& line = MainBottomLine();
    m_alMsg->setAlignment(line.Centred() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_alMsg->setText(line.TextShown() ? line.Text() : QString());
}

// Null when the session runs on a timer that is not a Qt one.
QTimer* TfrmMain::tmLogIn() const
{
    auto* timer = dynamic_cast<QtSessionTimer*>(&m_session->tmLogIn());
    return timer ? timer->qtTimer() : nullptr;
}

void TfrmMain::LoadWindowPlacement()
{
    const MemberSettings::WindowPlacement p =
        MemberSettings::LoadWindowPlacement(m_state.ProgramDir);
    // LEFT and TOP place the frame, so the title bar stays on the screen.
    resize(p.Width, p.Height);
    move(p.Left, p.Top);
    // A value other than 0 or 1 leaves the window state as it is.
    if (p.Maxi == 0)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    else if (p.Maxi == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Saves the frame's corner and the size without the frame, the same measures that
// LoadWindowPlacement gives to move and resize.
void TfrmMain::SaveWindowPlacement()
{
    MemberSettings::SaveWindowPlacement(m_state.ProgramDir, pos().x(), pos().y(), width(), height(),
                                        isMaximized());
}

// A refusal ignores the event and the window stays open; the clean-up in FormClose runs only once
// the closing is certain.
void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmMain::FormCloseQuery()
{
    if (m_state.LoggedIn && !m_state.ChatRoomActive) {
        // Seats are numbered from 1, so a count of 3 looks at Seat[1] to Seat[3]. The clamp keeps
        // a negative or too large count from reading outside the table.
        const int used = qBound(0, int(m_state.RoomInfo.Count), TRoomInfo::Capacity);
        for (int i = 1; i <= used; ++i) {
            // One such seat refuses the closing with a message. This comes before the test of
            // CloseWithoutAsking, so that switch does not get round it; it skips only the question
            // below.
            if (m_state.RoomInfo.Seat[i] == 1) {
                ShowMessageDialog(MessageBox::KindInformation, MessageText2(3),
                                  MessageBox::ButtonsOk, 0, 0, 3);
                return false;
            }
        }
    }
    if (m_state.CloseWithoutAsking)
        return true;
    return ShowMessageDialog(MessageBox::KindSelection, MessageText2(4), MessageBox::ButtonsYesNo,
                             0, 0, 0);
}

void TfrmMain::FormClose()
{
    VoiceChat::Close(m_state);
    m_comm->Close();
    // The program ends with this window; any other window left open would
    // keep it running without a connection.
    RoomWindows::CloseAllRoomWindows(m_state, 1);
    QList<QPointer<QWidget>> others;
    // Collected first and closed afterwards, through QPointers, because closing one window may
    // delete another in the list.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            others << window;
    for (const QPointer<QWidget>& window : others)
        if (window)
            window->close();
    Services::Get<HallScreens>().SwitchScreen(0);
    // Read while the window still has its place and size, before the close event is accepted.
    SaveWindowPlacement();
    VoiceChat::Exit();
    // An empty address, as FormCreate sets it, opens nothing.
    if (!m_state.ExitPage.isEmpty())
        OpenWebAddress(m_state.ExitPage);
}

// Return and the keypad's Enter both count. Returning true uses up the key, so the field does not
// see it as well.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_edUserID || watched == m_edPass) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            fbtnOKClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With a modifier held the key is reported as not used: plain F3 runs MenuItem2Click(3), Shift+F3
// does nothing here.
bool TfrmMain::FunctionKey(int n, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier)
        return false;
    m_commands->MenuItem2Click(n);
    return true;
}

// Hands the fields over as typed; checking them is left to the session.
void TfrmMain::fbtnOKClick()
{
    m_session->LoginPanelOk(m_edUserID->text(), m_edPass->text(), m_cbPass->isChecked());
}

void TfrmMain::fbtnInClick()
{
    m_session->JoinClicked();
}

void TfrmMain::fbtnConnectClick()
{
    m_session->ConnectClicked();
}

void TfrmMain::fbtnDisConnectClick()
{
    m_session->Disconnect(1);
}

// The leading :: reaches the free function of the same name; without it the method would call
// itself without end.
void TfrmMain::ShowMembersOnlyNotice()
{
    ::ShowMembersOnlyNotice();
}

// The panel is laid out again when it appears, since its size hint depends on the texts and
// picture it now holds; the cursor then waits in the id field.
void TfrmMain::ShowLoginPanel(bool visible)
{
    m_pnlLogin->setVisible(visible);
    if (visible) {
        FormResize();
        m_edUserID->setFocus();
    }
}

void TfrmMain::ShowConnectingPanel(bool visible)
{
    m_pnlLoginMsg->setVisible(visible);
    if (visible)
        FormResize();
}

void TfrmMain::SetLoginFields(const QString& userId, const QString& password)
{
    m_edUserID->setText(userId);
    m_edPass->setText(password);
}

void TfrmMain::SetSaveBox(bool ticked)
{
    m_cbPass->setChecked(ticked);
}

// On these platforms nobody could dismiss the modal box and the program would hang in it, so the
// text is dropped.
void TfrmMain::ShowPlainMessage(const QString& text)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    QMessageBox::information(this, QString(), text);
}

// Goes through closeEvent like a click on the title bar, so FormCloseQuery may still ask or
// refuse.
void TfrmMain::CloseMainWindow()
{
    // Queued, so the handler that asked for it finishes before the window goes.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

// The commands are switched along with the buttons because they can be reached without the
// toolbar, as FunctionKey does.
void TfrmMain::EnableToolbar(bool on)
{
    m_toolbar->SetMemberButtonsEnabled(on);
    m_commands->SetEnabled(on);
}

QPushButton* TfrmMain::btnaiClose() const
{
    return m_toolbar->btnaiClose();
}

// Does nothing without a debug window; with one, the member's rights are tested at each double
// click, so a change of login or switch takes effect at once.
void TfrmMain::pnlToolBarDblClick()
{
    if (m_debug)
        m_debug->ShowByRule(m_state.MyInfo);
}

void TfrmMain::OpenBetting(int room, const QString& betKey)
{
    Dispatcher::OpenBetting(m_state, room, betKey);
}

void TfrmMain::OpenJumpChance(int key)
{
    Dispatcher::OpenJumpChance(m_state, key);
}

// The first two numbers are not used: the quota is checked by room and the two player ids, for the
// member logged in at the time of the call.
bool TfrmMain::CheckAnalysisQuota(int, int, int room, const QString& whiteId,
                                  const QString& blackId)
{
    return AnalysisQuota(m_state.ProgramDir, m_state.MyInfo).Check(room, whiteId, blackId);
}

// Adds the program folder and the current member to the caller's numbers; the :: again selects the
// free function.
void TfrmMain::ClearAnalysisQuota(int hall, int kind, int room)
{
    ::ClearAnalysisQuota(m_state.ProgramDir, m_state.MyInfo, hall, kind, room);
}

bool TfrmMain::CheckContentCharge(const QString& itemCode, const QString& data)
{
    return ::CheckContentCharge(itemCode, data);
}

// The reply is passed on by reference, so what the free function writes reaches the caller
// directly.
void TfrmMain::ChargeServerRequest(int code, const QString& id, const QString& data2,
                                   const QString& data3, const QString& data4, const QString& data5,
                                   const QString& data6, const QString& data7, const QString& data8,
                                   const QString& data9, QString& reply)
{
    ::ChargeServerRequest(code, id, data2, data3, data4, data5, data6, data7, data8, data9, reply);
}

// The same call that FormClose makes with mode 1, here with the caller's mode.
void TfrmMain::CloseAllRoomWindows(int mode)
{
    RoomWindows::CloseAllRoomWindows(m_state, mode);
}
