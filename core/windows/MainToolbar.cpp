/*
 * Builds the side toolbar, with its buttons and drop-down menus, and hands clicks to
 * MainMenuCommands. The constructor creates every button and item once for all editions, with the
 * buttons hidden; SetupSiteLayout then captions, sizes, places and shows what one edition uses.
 * Menus and items are kept by object name, and a second map ties buttons to the menus they drop. A
 * click either runs a command directly or opens the button's menu, except on the two connection
 * buttons. SetMemberButtonsEnabled greys the parts that need a login.
 */
#include "windows/MainToolbar.h"

#include "Catalogue.h"
#include "Sites.h"
#include "windows/MainMenuCommands.h"
#include "windows/ThemeIcons.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

const QColor PanelColour(0xEC, 0xE7, 0xBF);

// The icon theme's picture of each button, in the order of ToolButton.
const char* const kButtonIcons[ToolButtonCount] = {
    "go-home",         "games-config-board", "audio-x-generic",   "games-highscores",
    "view-statistics", "configure",          "document-open",     "im-user",
    "system-users",    "call-start",         "help-contents",     "application-exit",
    "network-connect", "network-disconnect", "view-list-details",
};

} // namespace

MainToolbar::MainToolbar(MainMenuCommands& commands, QWidget* parent)
    : QFrame(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("pnlToolBar"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PanelColour);
    setPalette(pal);

    // The loop index doubles as the ToolButton value, so m_buttons, kButtonIcons and the enum must
    // keep the same order and length.
    for (int i = 0; i < ToolButtonCount; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(ToolbarLayout::ButtonName(ToolButton(i)));
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        const QString name = ToolbarLayout::ButtonName(ToolButton(i));
        // The icon helper also receives the fifth character of the button's name, so each name
        // needs at least five.
        button->setIcon(ThemeIcons::Icon(QString::fromLatin1(kButtonIcons[i]), name.at(4)));
        button->setIconSize(QSize(22, 22));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: #C6C08E; color: black; font-size: 12px; "
                           "border: none; border-radius: 4px; padding-top: 2px; }"));
        button->hide();
        // i is captured by value, which gives each button its own number after the loop has moved
        // on.
        connect(button, &QToolButton::clicked, this, [this, i] { buttonClicked(ToolButton(i)); });
        m_buttons[i] = button;
    }

    m_imgLogo = new QLabel(this);
    m_imgLogo->setObjectName(QStringLiteral("imgLogo"));
    m_imgLogo->move(5, 0);
    m_imgLogo->installEventFilter(this);

    m_btnaiClose = new QPushButton(QStringLiteral("종료"), this);
    m_btnaiClose->setObjectName(QStringLiteral("btnaiClose"));
    m_btnaiClose->setGeometry(8, 552, 41, 33);
    // Stays hidden unless the edition's layout asks for it in SetupSiteLayout.
    m_btnaiClose->hide();
    connect(m_btnaiClose, &QPushButton::clicked, this, [this] { m_commands.btnaiCloseClick(); });

    using C = MainMenuCommands;
    QMenu* dosa = addMenu("pmnuTDoSa", ToolButton::DoSa);
    // A caption number of 0 creates the item without text; SetupSiteLayout fills it in by edition.
    // An item left without text must therefore be listed there.
    addItem(dosa, "pmnuDoSa", 0, &C::pmnuDoSaClick);
    addItem(dosa, "pmnuLetter", 0, &C::pmnuLetterClick);
    addItem(dosa, "pmnuJido", 346, &C::pmnuJidoClick);

    QMenu* music = addMenu("pmnuTMusic", ToolButton::Music);
    // Captions 347 to 349. The temporary name lasts until the end of the statement, and addItem
    // makes its own copy of it.
    for (int n = 1; n <= 3; ++n)
        addItem(music, QByteArray("pmnuMusic" + QByteArray::number(n)).constData(),
                MessageText(346 + n), [this, n] { m_commands.pmnuMusicClick(n); });

    QMenu* sang = addMenu("pmnuTSang", ToolButton::Sang);
    // In the order of the pages that pmnuTSangClick opens: entry 0 belongs to n 1.
    const QString league[5] = {QStringLiteral("연합리그 홈"), QStringLiteral("연합리그 지도"),
                               QStringLiteral("연합리그 1팀"), QStringLiteral("연합리그 2팀"),
                               QStringLiteral("연합리그 3팀")};
    for (int n = 1; n <= 5; ++n)
        addItem(sang, QByteArray("pmnuTSang" + QByteArray::number(n)).constData(), league[n - 1],
                [this, n] { m_commands.pmnuTSangClick(n); });

    QMenu* rank = addMenu("pmnuTRank", ToolButton::Rank);
    addItem(rank, "pmnuRank", 1895, &C::pmnuRankClick);
    addItem(rank, "pmnuPointRank", 1896, &C::pmnuPointRankClick);

    QMenu* set = addMenu("pmnuTSet", ToolButton::Set);
    addItem(set, "pmnuSet", 190, &C::pmnuSetClick);
    addItem(set, "pmnuUserinfo", 191, &C::pmnuUserinfoClick);
    addItem(set, "pmnuTotalUser", 192, &C::pmnuTotalUserClick);
    set->addSeparator();
    // Both ban lists share one command and differ in the kind passed; their captions come from
    // SetupSiteLayout.
    addItem(set, "pmnuChatDealList", QString(), [this] { m_commands.pmnuChatDealListClick(1); });
    addItem(set, "pmnuChatDealListWait", QString(),
            [this] { m_commands.pmnuChatDealListClick(2); });

    QMenu* gibo = addMenu("pmnuTGibo", ToolButton::Gibo);
    addItem(gibo, "pmnuGibo", 0, &C::pmnuGiboClick);
    addItem(gibo, "pmnuOpen", 201, &C::pmnuOpenClick);
    addItem(gibo, "pmnuAlone", 202, &C::pmnuAloneClick);

    QMenu* messen = addMenu("pmnuTMessen", ToolButton::Messen);
    addItem(messen, "pmnuChat", 210, &C::pmnuChatClick);
    addItem(messen, "pmnuFriend", 211, &C::pmnuFriendClick);
    addItem(messen, "pmnuBlackList", 215, &C::pmnuBlackListClick);
    addItem(messen, "pmnuSearch", 212, &C::pmnuSearchClick);
    addItem(messen, "pmnuMemo", 213, &C::pmnuMemoClick);
    addItem(messen, "pmnuMemolist", 214, &C::pmnuMemolistClick);
    addItem(messen, "pmnuWritePR", 350, &C::pmnuWritePRClick);
    messen->addSeparator();
    addItem(messen, "pmnuSVoice", 187, &C::pmnuSVoiceClick);
    // Starts disabled, and neither SetupSiteLayout nor SetMemberButtonsEnabled changes that.
    addItem(messen, "pmnuSVoice1", 188, &C::pmnuSVoice1Click)->setEnabled(false);

    QMenu* dong = addMenu("pmnuTDong", ToolButton::Dong);
    addItem(dong, "pmnuDongHome", 220, &C::pmnuDongHomeClick);
    addItem(dong, "pmnuDongChat", 221, &C::pmnuDongChatClick);

    // Opened by the call button itself, on the operator editions only.
    auto* call = new QMenu(this);
    call->setObjectName(QStringLiteral("pmnuTCall"));
    // Entered by name only and not in m_popups, so a click on the call button does not drop it
    // directly. The click goes to fbtnCallClick, which makes its checks and opens the menu through
    // popupCallMenu.
    m_menus.insert(call->objectName(), call);
    // Captions 325 to 328.
    for (int n = 1; n <= 4; ++n)
        addItem(call, QByteArray("pmnuCall" + QByteArray::number(n)).constData(),
                MessageText(324 + n), [this, n] { m_commands.pmnuCallClick(n); });
    // The callback holds this toolbar and the menu, so it must not be called once the toolbar is
    // gone.
    m_commands.popupCallMenu = [this, call] { PopupAt(ToolButton::Call, call); };
}

// Registers the menu twice: by object name in m_menus, and by button in m_popups, where
// buttonClicked looks it up.
QMenu* MainToolbar::addMenu(const char* name, ToolButton button)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    m_menus.insert(menu->objectName(), menu);
    m_popups.insert(int(button), menu);
    return menu;
}

QAction* MainToolbar::addItem(QMenu* menu, const char* name, int captionText,
                              void (MainMenuCommands::*run)())
{
    // Turns the member function into a plain callback and passes on to the overload below. A
    // number of 0 or less means no caption yet.
    return addItem(menu, name, captionText > 0 ? MessageText(captionText) : QString(),
                   [this, run] { (m_commands.*run)(); });
}

QAction* MainToolbar::addItem(QMenu* menu, const char* name, const QString& caption,
                              std::function<void()> run)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, [run = std::move(run)] { run(); });
    // The name is the key by which SetupSiteLayout and SetMemberButtonsEnabled find the item, so
    // it must be unique across all menus: a second item of the same name would take the first
    // one's place.
    m_items.insert(item->objectName(), item);
    return item;
}

// Fits the toolbar to an edition. All buttons are hidden and given their captions and sizes first,
// then those in the layout are moved and shown, so a repeated call leaves no button over from the
// previous edition.
void MainToolbar::SetupSiteLayout(int site)
{
    using namespace ToolbarLayout;
    const Layout layout = ForSite(site);
    setFixedWidth(layout.panelWidth);
    for (int i = 0; i < ToolButtonCount; ++i) {
        const ToolButton b = ToolButton(i);
        m_buttons[i]->hide();
        m_buttons[i]->setText(MessageText(ButtonCaptionText(b, site)));
        // Only the size matters here; the present y is kept because the loop below sets the top of
        // each button in use.
        m_buttons[i]->setGeometry(5, m_buttons[i]->y(), ButtonWidth(b, site),
                                  ButtonHeight(b, site));
    }
    for (const Place& place : layout.buttons) {
        QToolButton* button = Button(place.button);
        button->move(5, place.top);
        button->show();
    }
    // A negative logoTop leaves the logo where it is.
    if (layout.logoTop >= 0)
        m_imgLogo->move(m_imgLogo->x(), layout.logoTop);
    m_btnaiClose->setVisible(layout.engineClose);

    // Items whose caption or presence depends on the edition. The names must match those given in
    // the constructor, since each is looked up and used without a null test. Items not listed keep
    // their constructor caption and stay visible.
    const struct
    {
        const char* name;
        MenuItem item;
    } items[] = {{"pmnuDoSa", MenuItem::DoSa},
                 {"pmnuLetter", MenuItem::Letter},
                 {"pmnuGibo", MenuItem::Gibo},
                 {"pmnuTotalUser", MenuItem::TotalUser},
                 {"pmnuChatDealList", MenuItem::ChatDealList},
                 {"pmnuChatDealListWait", MenuItem::ChatDealListWait},
                 {"pmnuBlackList", MenuItem::BlackList},
                 {"pmnuPointRank", MenuItem::PointRank},
                 {"pmnuWritePR", MenuItem::WritePR},
                 {"pmnuSVoice", MenuItem::SVoice},
                 {"pmnuSVoice1", MenuItem::SVoice1}};
    for (const auto& entry : items) {
        QAction* action = Item(QString::fromLatin1(entry.name));
        action->setText(ItemCaption(entry.item, site));
        action->setVisible(ItemVisible(entry.item, site));
    }
}

// Greys the buttons and items only; the commands check a switch of their own,
// MainMenuCommands::SetEnabled, which this does not touch.
void MainToolbar::SetMemberButtonsEnabled(bool on)
{
    for (ToolButton b : {ToolButton::Rank, ToolButton::Messen, ToolButton::Call, ToolButton::Set}) {
        Button(b)->setEnabled(on);
        Button(b)->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // For these two menus a single item is switched instead of the button, so opening a record
    // file, the try-out board and the club's home page remain within reach without a login.
    Item(QStringLiteral("pmnuGibo"))->setEnabled(on);
    Item(QStringLiteral("pmnuDongChat"))->setEnabled(on);
}

void MainToolbar::PopupAt(ToolButton button, QMenu* menu)
{
    // The menu opens 5 pixels in from the button's left edge and 44 below its top. popup() takes
    // screen coordinates, hence the mapping.
    menu->popup(Button(button)->mapToGlobal(QPoint(5, 44)));
}

void MainToolbar::buttonClicked(ToolButton button)
{
    // Buttons that act by themselves are dealt with here and return; the rest fall through to the
    // menu lookup.
    switch (button) {
    case ToolButton::Home:
        m_commands.fbtnHomeClick();
        return;
    case ToolButton::Call:
        m_commands.fbtnCallClick();
        return;
    case ToolButton::Help:
        m_commands.fbtnHelpClick();
        return;
    case ToolButton::Close:
        m_commands.fbtnCloseClick();
        return;
    case ToolButton::Menu:
        m_commands.fbtnMenuClick();
        return;
    case ToolButton::Connect:
    case ToolButton::DisConnect:
        // The login panel's buttons; the main window connects them.
        return;
    default:
        break;
    }
    // A button without a menu gives a null pointer, and the click then does nothing.
    QMenu* menu = m_popups.value(int(button));
    // The Gibo menu is opened whatever the state of its button; the others need theirs enabled.
    if (menu && (Button(button)->isEnabled() || button == ToolButton::Gibo))
        PopupAt(button, menu);
}

void MainToolbar::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    // Passed on as a signal, so the toolbar itself does not decide what a double click does.
    emit doubleClicked();
}

bool MainToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_imgLogo && event->type() == QEvent::MouseButtonDblClick)
        emit doubleClicked();
    return QFrame::eventFilter(watched, event);
}
