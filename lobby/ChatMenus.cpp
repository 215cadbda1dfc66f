/*
 * Builds the context menus of the lobby's chat and carries out their items. The menus are made
 * once in the constructor, and the edition and the member's type decide what is shown. Most items
 * carry a number, the tag, which reaches the handler on a click and selects the command, the ban
 * or the colour. The member menu acts on m_clicked, which ShowChatUserMenu fills before the menu
 * opens, while one set of ban items acts on the member selected in the lobby's list instead.
 */
#include "ChatMenus.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "MemberRequests.h"
#include "Sites.h"
#include "TfrmWaitRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "model/UserListModel.h"
#include "protocol/BuildersConnection.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "services/DialogService.h"
#include "services/MemberActions.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/SystemHelpers.h"
#include "windows/BadReport.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

namespace {

using namespace ChatMenuModel;

constexpr int BoxSeconds = 3;
// Text numbers for the tags 1 to 9 in order: tag n takes entry n - 1, so the array must keep nine
// entries.
constexpr int ChatMenuTexts[] = {181, 182, 183, 184, 185, 215, 186, 286, 546};
constexpr int VoiceTag = 16;
constexpr int VoiceOffTag = 17;
constexpr int ClickedBanTag = 19;
constexpr int BlackListTag = 6;
constexpr int TransferTag = 9;
// The style sheet of the colour menus uses the same width; without it the icons would be scaled
// down to the style's usual size.
constexpr QSize SwatchSize(90, 14);

// A parent item of chat-ban items; hidden until a rule shows it.
QMenu* BanParent(QMenu* menu, const QString& caption, const char* name)
{
    // Both the menu and its action get the name, because showing or hiding a submenu is done on
    // the action.
    QMenu* parent = menu->addMenu(caption);
    parent->setObjectName(QLatin1String(name));
    parent->menuAction()->setObjectName(QLatin1String(name));
    parent->menuAction()->setVisible(false);
    return parent;
}

} // namespace

ChatMenus::ChatMenus(ClientState& state, TfrmWaitRoom& lobby)
    : QObject(&lobby), m_state(state), m_lobby(lobby), m_edition(lobby.Edition())
{
    // Kept in a member so that the file dialog can be exchanged. The name is joined to the folder
    // as it stands, so the folder must end with a separator. An empty result means that the user
    // cancelled.
    m_chooseSave = [this](const QString& folder, const QString& fileName) {
        return QFileDialog::getSaveFileName(m_lobby.window(), QString(),
                                            folder + fileName + QStringLiteral(".txt"),
                                            QStringLiteral("Text File(*.txt)"));
    };
    BuildMemberMenu();
    BuildRightMenus();
    // Comes last, because it fills ban submenus that the two calls before it create.
    BuildBans();
    connect(lobby.hlbChat, &ChatListView::mouseDown, this,
            [this](Qt::MouseButton button, int, const QString&, const QPoint& at) {
                if (button == Qt::RightButton)
                    hlbChatRightMouseDown(at);
            });
}

void ChatMenus::BuildMemberMenu()
{
    pmmuChatMenu = new QMenu(&m_lobby);
    pmmuChatMenu->setObjectName(QStringLiteral("pmmuChatMenu"));
    pmmuChatMenuID = pmmuChatMenu->addAction(QString());
    pmmuChatMenuID->setObjectName(QStringLiteral("pmmuChatMenuID"));
    pmmuChatMenu->addSeparator();
    // The tag is kept twice: in the action's data, and in the lambda, which is what a click uses.
    const auto item = [this](const QString& name, const QString& caption, int tag) {
        QAction* a = pmmuChatMenu->addAction(caption);
        a->setObjectName(name);
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { ChatUserMenuClick(tag); });
        return a;
    };
    // The item for a tag ends up at position tag - 1, and ShowChatUserMenu relies on that to find
    // single items.
    for (int tag = 1; tag <= 9; ++tag)
        pmmuChatMenuItems << item(QStringLiteral("pmmuChatMenu%1").arg(tag),
                                  MessageText(ChatMenuTexts[tag - 1]), tag);
    pmmuChatMenuVoice = item(QStringLiteral("pmmuChatMenuVoice"), MessageText(187), VoiceTag);
    pmmuChatMenuVoice1 = item(QStringLiteral("pmmuChatMenuVoice1"), MessageText(188), VoiceOffTag);
    pmmuChatMenuVoice1->setEnabled(false);
    pmnuSChatDisC = BanParent(pmmuChatMenu, QStringLiteral("채팅금지"), "pmnuSChatDisC");
    pmnuSChatDisC->menuAction()->setData(ClickedBanTag);
    pmnuSChatDisC1 = BanParent(pmmuChatMenu, QStringLiteral("채팅금지(한마디)"), "pmnuSChatDisC1");
}

void ChatMenus::BuildRightMenus()
{
    pmmuChatMenuRight = new QMenu(&m_lobby);
    pmmuChatMenuRight->setObjectName(QStringLiteral("pmmuChatMenuRight"));
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    pmmuChatMenuRight1 = item(pmmuChatMenuRight, "pmmuChatMenuRight1", MessageCaption(2073));
    pmmuChatMenuRight2 = item(pmmuChatMenuRight, "pmmuChatMenuRight2", MessageCaption(2074));
    pmmuChatMenuRight112 = item(pmmuChatMenuRight, "pmmuChatMenuRight112", MessageCaption(2075));
    pmmuChatMenuRightColor = pmmuChatMenuRight->addMenu(QStringLiteral("채팅글자색"));
    pmmuChatMenuRightColor->setObjectName(QStringLiteral("pmmuChatMenuRightColor"));
    // Hidden until ShowColourItem decides by the site and the member's type.
    pmmuChatMenuRightColor->menuAction()->setVisible(false);
    connect(pmmuChatMenuRight1, &QAction::triggered, this, &ChatMenus::pmmuChatMenuRight1Click);
    connect(pmmuChatMenuRight2, &QAction::triggered, this, &ChatMenus::pmmuChatMenuRight2Click);
    connect(pmmuChatMenuRight112, &QAction::triggered, this, &ChatMenus::pmmuChatMenuRight112Click);

    pmmuAdminRight = new QMenu(&m_lobby);
    pmmuAdminRight->setObjectName(QStringLiteral("pmmuAdminRight"));
    pmmuAdminRight1 = item(pmmuAdminRight, "pmmuAdminRight1", QStringLiteral("대화내용 저장"));
    pmmuAdminRight2 = item(pmmuAdminRight, "pmmuAdminRight2", QStringLiteral("대화내용 Scroll On"));
    pmmuAdminRight3 =
        item(pmmuAdminRight, "pmmuAdminRight3", QStringLiteral("대화내용 Scroll Off"));
    pmnuSChatDisC_ = BanParent(pmmuAdminRight, QStringLiteral("채팅금지"), "pmnuSChatDisC_");
    pmnuSChatDisC2 =
        BanParent(pmmuAdminRight, QStringLiteral("전체 채팅금지(한마디)"), "pmnuSChatDisC2");
    pmmuAdminRight4 = pmmuAdminRight->addMenu(QStringLiteral("채팅글자색"));
    pmmuAdminRight4->setObjectName(QStringLiteral("pmmuAdminRight4"));
    connect(pmmuAdminRight1, &QAction::triggered, this, &ChatMenus::pmmuAdminRight1Click);
    connect(pmmuAdminRight2, &QAction::triggered, this,
            [this] { m_lobby.hlbChat->SetFollowNewLines(true); });
    connect(pmmuAdminRight3, &QAction::triggered, this,
            [this] { m_lobby.hlbChat->SetFollowNewLines(false); });

    BuildColourItems(pmmuChatMenuRightColor, MemberColourTags());
    BuildColourItems(pmmuAdminRight4, OperatorColourTags());
}

// Fills the ban submenus in one of two ways. With operator tools they are filled once and shown
// for good; otherwise they are rebuilt at each opening of their menu and appear only for a member
// of type 8.
void ChatMenus::BuildBans()
{
    m_lobby.pmnuObserver->addSeparator();
    pmnuSChatDisW = BanParent(m_lobby.pmnuObserver, QStringLiteral("채팅금지"), "pmnuSChatDisW");
    pmnuSChatDisW1 =
        BanParent(m_lobby.pmnuObserver, QStringLiteral("채팅금지(한마디)"), "pmnuSChatDisW1");
    // Built under a window kind that binds nothing: each set here has its own target.
    const auto fill = [this](QMenu* ban, QMenu* line, void (ChatMenus::*handler)(int)) {
        BuildChatBanMenus(m_state.MyInfo, 0, ban, line);
        for (QMenu* menu : {ban, line})
            if (menu)
                for (QAction* a : menu->actions())
                    connect(a, &QAction::triggered, this,
                            [this, a, handler] { (this->*handler)(a->data().toInt()); });
    };
    if (m_edition.operatorTools) {
        for (QMenu* menu :
             {pmnuSChatDisW, pmnuSChatDisW1, pmnuSChatDisC, pmnuSChatDisC1, pmnuSChatDisC2})
            menu->menuAction()->setVisible(true);
        fill(pmnuSChatDisW, pmnuSChatDisW1, &ChatMenus::ChatBanItemClick);
        fill(pmnuSChatDisC, pmnuSChatDisC1, &ChatMenus::ChatLineBanItemClick);
        fill(pmnuSChatDisC_, pmnuSChatDisC2, &ChatMenus::OneLineModeItemClick);
        return;
    }
    // The member's class is known only after the login, so class 8's two
    // items are made anew whenever a menu opens.
    const auto refresh = [this, fill](QMenu* ban, void (ChatMenus::*handler)(int)) {
        // Deletes the items of the last opening together with their connections. Without this the
        // submenu would grow by another set each time.
        ban->clear();
        const bool shown = m_state.MyInfo.MemberType == 8;
        ban->menuAction()->setVisible(shown);
        // Only the first kind of ban is offered here, hence the null in place of the one-line
        // submenu.
        if (shown)
            fill(ban, nullptr, handler);
    };
    connect(m_lobby.pmnuObserver, &QMenu::aboutToShow, this,
            [this, refresh] { refresh(pmnuSChatDisW, &ChatMenus::ChatBanItemClick); });
    connect(pmmuChatMenu, &QMenu::aboutToShow, this,
            [this, refresh] { refresh(pmnuSChatDisC, &ChatMenus::ChatLineBanItemClick); });
}

// Makes one checkable item per tag. The caption is only blanks, since the colour is shown by an
// icon that PaintColourItems draws.
void ChatMenus::BuildColourItems(QMenu* menu, const QList<int>& tags)
{
    for (int tag : tags) {
        QAction* a = menu->addAction(QString(15, QLatin1Char(' ')));
        a->setObjectName(QStringLiteral("%1Colour%2").arg(menu->objectName()).arg(tag));
        a->setData(tag);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, tag] { ChatColourClick(tag); });
    }
    menu->setStyleSheet(QStringLiteral("QMenu { icon-size: %1px; }").arg(SwatchSize.width()));
    // Painted again at each opening, because the member's own colour may have changed since the
    // last one.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { PaintColourItems(menu); });
    PaintColourItems(menu);
}

void ChatMenus::PaintColourItems(QMenu* menu)
{
    for (QAction* a : menu->actions()) {
        const quint32 value = ColourOfTag(a->data().toInt());
        // The lowest byte is red and the third is blue, the reverse of the usual RGB order:
        // 0xFF8000 gives red 0, green 128 and blue 255.
        const QColor colour(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
        const bool own = IsOwnColour(value, m_state.MyInfo.WaitChatColor);
        QPixmap swatch(SwatchSize);
        swatch.fill(colour);
        if (own) {
            QPainter p(&swatch);
            // The star that marks the member's own colour is white on a dark swatch and black on a
            // light one, so it can be read on either.
            p.setPen(colour.lightness() < 128 ? Qt::white : Qt::black);
            p.drawText(QRect(QPoint(2, 2), SwatchSize), Qt::AlignLeft | Qt::AlignTop,
                       QStringLiteral("*     "));
        }
        // The icon and the check mark are set for every item, so the mark also leaves the colour
        // that was chosen before.
        a->setIcon(QIcon(swatch));
        a->setChecked(own);
    }
}

// Has to be called again when the member's type changes, as nothing in the menu itself looks it up
// on opening.
void ChatMenus::ShowColourItem()
{
    pmmuChatMenuRightColor->menuAction()->setVisible(
        ShowsColourItem(m_edition.site, m_state.MyInfo.MemberType));
}

// Reads the clicked member out of the line's body and opens the menu for him. The result stays in
// m_clicked, because popup returns at once and the click comes later.
void ChatMenus::ShowChatUserMenu(const QString& body)
{
    m_clicked = ReadClickedMember(m_state.MyInfo.DisplayKey, body);
    pmmuChatMenuID->setText(MenuTitle(m_clicked));
    pmmuChatMenuID->setVisible(true);
    // Everything is shown first and the exceptions are hidden after it, so the outcome does not
    // depend on the previous opening.
    for (QAction* a : pmmuChatMenuItems)
        a->setVisible(true);
    const bool voice = m_edition.chatMemberVoice;
    pmmuChatMenuVoice->setVisible(voice);
    pmmuChatMenuVoice1->setVisible(voice);
    pmmuChatMenuItems.at(TransferTag - 1)->setVisible(voice);
    pmmuChatMenuItems.at(BlackListTag - 1)->setVisible(false);
    // Opens ten pixels to the right of the stored point, which must be set before this call.
    pmmuChatMenu->popup(m_lobby.chatMenuPoint + QPoint(10, 0));
}

void ChatMenus::ChatUserMenuClick(int tag)
{
    const ClickedMember& m = m_clicked;
    // No id means that no member could be read from the line, and no command has a target then.
    if (m.id.isEmpty())
        return;
    switch (tag) {
    case 1:
        m_lobby.RequestGame(m.id, GetCountryName(m.displayKey), m.memberClass);
        break;
    case 2:
        MemberRequests::ShowUserInfo(m.id);
        break;
    case 3:
        MemberRequests::OpenOneToOneChat(m_state, m.shownName);
        break;
    case 4:
        MemberRequests::WriteMemo(m_state, m.shownName);
        break;
    case 5:
        m_lobby.AddFriend(m.shownName);
        break;
    case BlackListTag:
        m_lobby.AddToBlackList(m.shownName);
        break;
    case 7:
        // A member of class 1 is invited with an empty grade text; for the others it is made from
        // the grade code.
        m_lobby.InviteUser(m.shownName, m.memberClass == 1 ? QString() : GetGradeText(m.gradeCode),
                           QString());
        break;
    case 8: {
        // Only the id and the class are known from the chat line, so the other fields of the row
        // keep their defaults.
        MemberRow row;
        row.id = m.id;
        row.memberClass = m.memberClass;
        MemberRequests::ShowRecords(row);
        break;
    }
    case TransferTag:
        Services::Get<MemberActions>().TransferPoints(m.id, GetCountryName(m.displayKey),
                                                      m.memberClass);
        break;
    case VoiceTag:
        m_lobby.ConnectVoice(m.id, m.shownName);
        break;
    case VoiceOffTag:
        m_lobby.DisconnectVoice();
        break;
    default:
        break;
    }
}

void ChatMenus::hlbChatRightMouseDown(const QPoint& globalPos)
{
    // The point is stored even when the edition has no right-click menu.
    m_lobby.chatMenuPoint = globalPos;
    switch (m_edition.chatRightMenu) {
    case RightMenu::Member:
        pmmuChatMenuRight112->setVisible(m_edition.reportItem);
        pmmuChatMenuRight->popup(globalPos);
        break;
    case RightMenu::Operator:
        pmmuAdminRight->popup(globalPos);
        break;
    case RightMenu::None:
        return;
    }
    // popup does not wait for a choice, so the input line gets the focus while the menu is still
    // open. Without a menu the focus stays where it was.
    m_lobby.edChat->setFocus();
}

namespace {

// Shared by both sets of ban items, which differ only in their target. BanOrderFor turns the tag
// into an order or into nothing, and in the latter case nothing is sent. The oneLine flag picks
// between the one-line restriction and the full ban.
void SendBanOrder(int tag, const QString& target, const QString& ownId)
{
    const std::optional<BanOrder> order = BanOrderFor(tag, target, ownId);
    if (!order)
        return;
    if (order->oneLine)
        SendOneLineRestriction(order->target, order->amount);
    else
        SendChatBan(order->target, order->amount);
}

} // namespace

// The target is the member selected in the lobby's list at the time of the click.
void ChatMenus::ChatBanItemClick(int tag)
{
    SendBanOrder(tag, m_lobby.SelectedMember().id, m_state.MyInfo.UserId);
}

// The target is the member whose name was last clicked in the chat, whatever is selected in the
// list.
void ChatMenus::ChatLineBanItemClick(int tag)
{
    SendBanOrder(tag, m_clicked.id, m_state.MyInfo.UserId);
}

// Works on the whole channel of the current hall, not on one member. The hall number is shifted by
// ChannelOffset to get the channel number, and a tag without a length of time sends nothing.
void ChatMenus::OneLineModeItemClick(int tag)
{
    if (const std::optional<int> seconds = ChannelOneLineSeconds(tag))
        SendChannelOneLineMode(m_lobby.CurrentHall() + Protocol::ChatChannel::ChannelOffset,
                               *seconds);
}

void ChatMenus::pmmuChatMenuRight1Click()
{
    m_lobby.hlbChat->FontLarger();
}

void ChatMenus::pmmuChatMenuRight2Click()
{
    m_lobby.hlbChat->FontSmaller();
}

// Returns a copy of the chat without its markup, for the report and for the saved file.
QStringList ChatMenus::PlainChat() const
{
    QStringList lines;
    const ChatLines& chat = m_lobby.hlbChat->Lines();
    for (int i = 0; i < chat.Count(); ++i)
        lines << chat.PlainLine(i);
    return lines;
}

void ChatMenus::pmmuChatMenuRight112Click()
{
    BadReport::Send(m_state, m_lobby.window(), PlainChat());
}

void ChatMenus::pmmuAdminRight1Click()
{
    // The suggested name ends in the local time as 14 digits, year first, so saved chats sort by
    // time and two made in different seconds do not clash.
    QString path = m_chooseSave(DataFolder::Path(m_state.ProgramDir),
                                QStringLiteral("WaitChat-") +
                                    QDateTime::currentDateTime().toString("yyyyMMddhhmmss"));
    if (path.isEmpty())
        return;
    // "notes" becomes "notes.txt", while "notes.log" is kept. Whatever follows the last dot counts
    // as a suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    QString text;
    // The line ends are written out here and the file is opened without text mode, so Qt does not
    // translate them a second time.
    for (const QString& line : PlainChat())
        text += line + QStringLiteral("\r\n");
    QFile file(path);
    const QByteArray bytes = Codec::Encode(text);
    // The conditions run in order and stop at the first failure: open, write all bytes, then
    // flush, which brings out errors that buffering would hide. The box names the path and the
    // reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        ShowMessageDialog(MessageBox::KindConfirm, path + QStringLiteral(": ") + file.errorString(),
                          MessageBox::ButtonsOk, 0, 0, BoxSeconds);
}

// Stores the colour as text in the member's data and saves it at once. The check marks catch up
// when the menu next opens.
void ChatMenus::ChatColourClick(int tag)
{
    m_state.MyInfo.WaitChatColor = ColourText(ColourOfTag(tag));
    MemberSettings::SaveChatColour(m_state.ProgramDir, m_state.MyInfo.WaitChatColor);
}
