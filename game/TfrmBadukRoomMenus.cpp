/*
 * Builds the game room's observer, help and colour menus and carries out what the user picks from
 * them. buildRoomMenus creates the menus and makes the connections; the handlers then run from Qt
 * signals. A pick in the observer menu goes by item name to m_moderation, and observerMenuAction
 * acts on the answer it gets back. Sort directions and the current colours sit in function statics
 * and so are shared between rooms, while pointers to the menus are kept in m_chat. The button
 * table has to be filled before buildRoomMenus runs, because it connects to the entries directly.
 */
#include "BoardConstants.h"
#include "Catalogue.h"
#include "Fields.h"
#include "MemberMenus.h"
#include "ObserverListView.h"
#include "RoomChatState.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "model/RoomMenus.h"
#include "records/AvatarCodes.h"
#include "records/ChatText.h"
#include "services/DialogService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/AvatarPictures.h"
#include "windows/BadReport.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr int HelpTopicText = 1821;
// The window kind under which the game room builds its chat-ban items.
constexpr int RoomBanMenuKind = 2;

// Shared by all game rooms; room information sets columns 1 to 3 to 2.
std::array<int, 6>& SortStates()
{
    // 0 marks a column that does not sort, 1 ascending and 2 descending. Starting at 2 makes the
    // first click ascending, since a click flips 2 to 1.
    static std::array<int, 6> states{2, 2, 2, 0, 0, 0};
    return states;
}

} // namespace

void TfrmBadukRoom::buildRoomMenus()
{
    RoomChatState& c = *m_chat;
    const RoomMenus::ObserverItems shown =
        RoomMenus::ObserverItemsOf(m_edition.site, m_state.MyInfo.MemberType);

    connect(m_lvObserver->header(), &QHeaderView::sectionClicked, this,
            &TfrmBadukRoom::observerColumnClick);
    // Without this policy Qt does not emit customContextMenuRequested, and the connection below
    // would never open the menu.
    m_lvObserver->setContextMenuPolicy(Qt::CustomContextMenu);
    c.pmnuObserver = new QMenu(this);
    c.pmnuObserver->setObjectName(QStringLiteral("pmnuObserver"));
    connect(m_lvObserver, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A scroll area reports the position in viewport coordinates, so it is mapped from the
        // viewport and not from the list itself.
        m_chat->pmnuObserver->popup(m_lvObserver->viewport()->mapToGlobal(at));
    });
    // Adds one item whose object name is also the key handed to observerMenuAction. The click
    // handler holds its own QString copy of the key and does not capture c, which is gone once
    // this method returns.
    auto item = [this, &c](const char* name, const QString& caption, bool shown) {
        QAction* a = c.pmnuObserver->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setVisible(shown);
        const QString key = QLatin1String(name);
        connect(a, &QAction::triggered, this, [this, key] { observerMenuAction(key); });
        return a;
    };
    item("N1", MessageCaption(106), true);
    item("N111", MessageCaption(100), true);
    item("N2", MessageCaption(103), true);
    item("N3", MessageCaption(107), true);
    item("N15", MessageCaption(215), shown.referee);
    item("N24", MessageCaption(546), shown.judgment);
    item("N6", MessageCaption(109), true);
    c.pmnuObserver->addSeparator();
    for (const auto& [name, text] :
         {std::pair{"N8", 252}, {"N16", 335}, {"N17", 336}, {"N12", 253}, {"N13", 254}})
        item(name, MessageCaption(text), shown.operators);
    c.pmnuObserver->addSeparator();
    c.banMenu = c.pmnuObserver->addMenu(QStringLiteral("채팅금지"));
    c.banMenu->setObjectName(QStringLiteral("pmnuSChatDisBW"));
    c.lineBanMenu = c.pmnuObserver->addMenu(QStringLiteral("채팅금지(한마디)"));
    c.lineBanMenu->setObjectName(QStringLiteral("pmnuSChatDisBW1"));
    BuildChatBanMenus(m_state.MyInfo, RoomBanMenuKind, c.banMenu, c.lineBanMenu);
    // The items exist only after BuildChatBanMenus has filled both menus, so they are connected
    // here and not through the item helper.
    for (QMenu* menu : {c.banMenu, c.lineBanMenu})
        for (QAction* a : menu->actions())
            connect(a, &QAction::triggered, this, [this, a] {
                // The row is looked up at the click, so the ban goes to the observer selected
                // then. With no row selected the id passed on is empty.
                const TObserver* row = m_lvObserver->Current();
                m_moderation.BanItem(a->data().toInt(), row ? row->Id : QString());
            });
    // A submenu's entry in its parent is its menuAction; hiding the QMenu itself would leave the
    // entry in place.
    c.banMenu->menuAction()->setVisible(shown.chatBan);
    c.lineBanMenu->menuAction()->setVisible(shown.lineBan);
    c.allObserversItem = item("N19", MessageCaption(110), shown.operators);

    c.pmnuHelp = new QMenu(this);
    c.pmnuHelp->setObjectName(QStringLiteral("pmnuHelp"));
    for (int kind = 1; kind <= 4; ++kind) {
        // The four topics have consecutive text numbers: kind 1 gives 1821 and kind 4 gives 1824.
        QAction* a = c.pmnuHelp->addAction(MessageText(HelpTopicText + kind - 1));
        a->setObjectName(QStringLiteral("pmnuHelp%1").arg(kind));
        connect(a, &QAction::triggered, this, [this, kind] {
            // An empty result means there is nothing to tell the user; otherwise the refusal box
            // is shown.
            if (const std::optional<RoomBox> refusal =
                    m_moderation.RequestHelp(kind, m_exchangeView.Member()))
                m_exchangeView.Show(*refusal);
        });
    }
    connect(m_buttons.value(QStringLiteral("lbtnHelp")), &QPushButton::clicked, this,
            &TfrmBadukRoom::openHelpMenu);

    c.pmnuTColor = new QMenu(this);
    c.pmnuTColor->setObjectName(QStringLiteral("pmnuTColor"));
    for (int theme = 1; theme <= 4; ++theme) {
        // Theme 1 takes caption 265 and theme 4 caption 268. The order of adding matters too, as
        // ApplyColorTheme finds the theme from an item's position.
        QAction* a = c.pmnuTColor->addAction(MessageCaption(264 + theme));
        a->setObjectName(QStringLiteral("pmnuColor%1").arg(theme));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, theme] {
            ApplyColorTheme(theme);
            SaveColorTheme(theme);
        });
    }
    QPushButton* colour = m_buttons.value(QStringLiteral("fbtnColor"));
    connect(colour, &QPushButton::clicked, this,
            [this, colour] { m_chat->pmnuTColor->popup(colour->mapToGlobal(QPoint(73, 0))); });
    connect(m_buttons.value(QStringLiteral("fbtnOrder")), &QPushButton::clicked, this,
            &TfrmBadukRoom::toggleMoveNumbers);
    connect(m_buttons.value(QStringLiteral("fbtnMemo")), &QPushButton::clicked, this, [this] {
        // The chat is sent as one entry per line; an empty chat still gives a list with one empty
        // entry.
        BadReport::Send(m_state, this, m_mmChat->toPlainText().split(QLatin1Char('\n')));
    });
    // Comes last because it ticks an item of the colour menu, which must exist by then.
    ApplyColorTheme(ColorTheme());
}

// Puts the first three columns back to descending, so the next click on one of them turns it to
// ascending. The rows themselves are not reordered, and the change reaches all rooms through the
// shared states.
void TfrmBadukRoom::ResetObserverSort()
{
    for (int column = 0; column < 3; ++column)
        SortStates()[column] = 2;
}

// The picture is requested at the label's present size, so a later resize of the label needs
// another call.
void TfrmBadukRoom::showAvatarPicture(bool white, int code)
{
    QLabel* image =
        m_labels.value(white ? QStringLiteral("imgWAvatar") : QStringLiteral("imgBAvatar"));
    image->setPixmap(AvatarPictures::Picture(code, image->size()));
    image->setAccessibleName(AvatarCodes::PictureName(code));
}

// Flips the direction of the clicked column and sorts when it is column 0 (names) or 1 (grades).
// Column 2 flips its state but leaves the rows alone, and columns 3 to 5 stay at 0.
void TfrmBadukRoom::observerColumnClick(int column)
{
    if (column < 0 || column > 5)
        return;
    int& state = SortStates()[column];
    if (state != 0)
        state = state == 1 ? 2 : 1;
    if (column <= 1 && state != 0) {
        const bool ascending = state == 1;
        m_lvObserver->Model().SortRows([&](const TObserver& a, const TObserver& b) {
            const int order = column == 0 ? CompareObserverNames(a.Name, b.Name)
                                          : CompareObserverGrades(a.RankText, b.RankText);
            // Both directions compare strictly, so equal rows answer false either way, as a sort
            // predicate must.
            return ascending ? order < 0 : order > 0;
        });
    }
    focusChatInput();
}

// Lets m_moderation decide what the named item means for this member and row, then does the part
// that needs the window. The kinds that return at once need nothing more here.
void TfrmBadukRoom::observerMenuAction(const QString& name)
{
    const TObserver* row = m_lvObserver->Current();
    const RoomMenus::Action action =
        m_moderation.ObserverItem(name, m_exchangeView.Member(), row ? row->Id : QString());
    if (action.kind != RoomMenus::Action::ToggleAllObservers)
        focusChatInput();
    switch (action.kind) {
    case RoomMenus::Action::Nothing:
    case RoomMenus::Action::RoomOrder:
    case RoomMenus::Action::ForceDisconnect:
    case RoomMenus::Action::ChatBan:
        return;
    case RoomMenus::Action::ToggleAllObservers:
        toggleAllObserversChat();
        return;
    case RoomMenus::Action::Refuse:
        m_exchangeView.Show(action.box);
        return;
    case RoomMenus::Action::Tool:
        // The member is named by his id: the shown name of a foreign member is his nickname.
        MemberMenus::ObserverItem(m_state, name, {row->Id, row->DisplayKey, row->MemberClass},
                                  m_edition);
        return;
    }
}

// The options are written after the call, so what is saved is MyInfo as the call leaves it.
void TfrmBadukRoom::toggleAllObserversChat()
{
    m_moderation.AllObserversChat(m_state.MyInfo.SilentRoom);
    MemberSettings::SaveGameOptions(m_state.ProgramDir, m_state.MyInfo);
}

// Opens the menu only on the Open answer; members-only and players-only cases end with their
// notice instead.
void TfrmBadukRoom::openHelpMenu()
{
    switch (RoomMenus::HelpMenu(m_exchangeView.Member(), m_room.IsPlayer())) {
    case RoomMenus::Help::MembersOnly:
        ShowMembersOnlyNotice();
        return;
    case RoomMenus::Help::OnlyPlayers:
        m_exchangeView.Show(RoomMenus::OnlyPlayersBox());
        return;
    case RoomMenus::Help::Open:
        break;
    }
    QPushButton* button = m_buttons.value(QStringLiteral("lbtnHelp"));
    m_chat->pmnuHelp->popup(button->mapToGlobal(QPoint(45, 5)));
}

// Turns the move numbers on or off and keeps m_numbersShown, the button's Tag and the board mode
// in step. showReviewStep reads the same flag when it redraws the board.
void TfrmBadukRoom::toggleMoveNumbers()
{
    QPushButton* order = m_buttons.value(QStringLiteral("fbtnOrder"));
    m_numbersShown = !m_numbersShown;
    order->setProperty("Tag", m_numbersShown ? 1 : 0);
    m_board->SetGameMode(m_numbersShown ? (m_board->GameMode() ^ BoardNumbers::kModeMoveNumbers)
                                        : (m_board->GameMode() - BoardNumbers::kModeMoveNumbers));
}

// Makes the theme current and repaints the room. A number without colours changes neither the
// ticks nor m_colorTheme, but the room is still painted, with the colours last in force.
void TfrmBadukRoom::ApplyColorTheme(int theme)
{
    // Shared by all rooms and set to theme 1 on the first call, so there are colours to paint with
    // even if the first theme asked for is unknown.
    static RoomTheme current = *RoomThemeColours(1);
    if (const std::optional<RoomTheme> colours = RoomThemeColours(theme)) {
        current = *colours;
        const QList<QAction*> items = m_chat->pmnuTColor->actions();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i + 1 == theme);
        m_colorTheme = theme;
    }
    auto paint = [this](const char* name, const QColor& colour) {
        // Panels are found by object name, and a name this room does not have is passed over.
        if (auto* w = findChild<QWidget*>(QLatin1String(name))) {
            QPalette palette = w->palette();
            palette.setColor(w->backgroundRole(), colour);
            palette.setColor(QPalette::Button, colour);
            w->setPalette(palette);
            // A child widget does not fill its own background by default, so the new palette
            // colour would not show on a plain panel.
            w->setAutoFillBackground(true);
        }
    };
    for (const char* name : {"pnlWhiteInfo", "pnlBlackInfo", "lbRoomNo", "pnlObserverCount"})
        paint(name, current.names);
    for (const char* name : {"pnlRoomMsg", "pnlHello"})
        paint(name, current.buttons);
    for (QPushButton* b : std::as_const(m_buttons))
        paint(qPrintable(b->objectName()), current.buttons);
    for (const char* name : {"pnlLeft", "pnlInfo", "pnlMsg", "pnlRoomMenu", "pnlRoomSubMenu",
                             "pnl1", "pnl2", "pnl21", "pnl3", "pnl4"})
        paint(name, current.background);
    // Macro buttons take the background colour, unlike the buttons of m_buttons, which take the
    // button colour.
    for (QPushButton* b : std::as_const(m_chat->macroButtons))
        paint(qPrintable(b->objectName()), current.background);
}
