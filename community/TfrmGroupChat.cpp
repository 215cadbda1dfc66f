/*
 * Builds the club window, turns its clicks and keys into protocol messages, and turns incoming
 * club messages into list rows and chat lines. ShowMemberList puts a message body into m_members,
 * Render rebuilds the rows from it, and the member actions read the selected row back through
 * SelectedMember or SelectedName. Chat leaves through SendLine and comes in through AddChatLine; a
 * sent line is not echoed locally. Which of the two state buttons is hidden doubles as the record
 * of the member's own chat state. The constructor has to run BuildList before BuildActions, which
 * lays out the panel that BuildList creates.
 */
#include "TfrmGroupChat.h"

#include "Catalogue.h"
#include "Fields.h"
#include "IniFile.h"
#include "LobbyIcons.h"
#include "MemberLocation.h"
#include "Sites.h"
#include "TfrmMacroManager.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "model/FriendList.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/MemberActions.h"
#include "services/MemberDialogs.h"
#include "services/MemoBox.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SiteUrls.h"
#include "system/UrlOpener.h"
#include "windows/CaptionFit.h"
#include "windows/MainMenuCommands.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int Width = 565;
constexpr int Height = 574;
constexpr int ColumnCaptionsText = 935;
// Widths of the nine list columns; 0 marks a column that BuildList hides. The visible ones add up
// to 36 + 90 + 238 + 180 = 544, which fits the 553 pixels left of the window's 565 after two
// margins of 6.
constexpr int ColumnWidths[] = {36, 90, 0, 238, 180, 0, 0, 0, 0};
constexpr int NoClubText = 1161;
constexpr int MemoToAllText = 1164;
// Constants ending in Text2 are looked up with MessageText2, by way of Refuse; the other text
// numbers go to MessageText or MessageList. Keep a new number with its own lookup.
constexpr int NoInfoMemberText2 = 76;
constexpr int NoSayPartnerText2 = 71;
constexpr int NoMemoRecipientText2 = 72;
constexpr int NoInviteeText2 = 73;
constexpr int NoOpenRoomText2 = 49;
constexpr int NotInHallText2 = 66;
constexpr int SpecialHallKind = 7;
constexpr int AllListHeight = 313;
// Height kept free in the list layout: the list panel gets 574 - 60 = 514 pixels, and the margins,
// the spacing and the top button row share the other 60.
constexpr int ListLayoutSpare = 60;
constexpr int ChatListHeight = 30;
const QString Section = QStringLiteral("GROUPSAYWINDOW");

void Refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0, 3);
}

// Callers that get true show the members-only notice in place of the chat line or action.
bool Restricted(const TMyInfo& me)
{
    return me.MemberType == 3;
}

// Types 2 and 7 share a colour. A type not listed gives an invalid QColor, which Render takes as a
// sign to leave the row's default colours alone.
QColor TypeColour(const QString& type)
{
    if (type == QLatin1String("1"))
        return QColor(128, 64, 0);
    if (type == QLatin1String("2") || type == QLatin1String("7"))
        return QColor(0, 96, 0);
    if (type == QLatin1String("3"))
        return QColor(Qt::black);
    return {};
}

} // namespace

TfrmGroupChat::TfrmGroupChat(ClientState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmGroupChat"));
    Windows().Register(this, WindowKind::ClubChat);
    ApplySiteFonts(this);
    setWindowTitle(MessageText(508));
    setFixedSize(Width, Height);
    BuildList();
    BuildActions();
    BuildChat();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(MessageText(1897), this));
    ibtnShowAll = AddButton(this, QStringLiteral("ibtnShowAll"), 130);
    ibtnShowList = AddButton(this, QStringLiteral("ibtnShowList"), 131);
    ibtnShowChat = AddButton(this, QStringLiteral("ibtnShowChat"), 132);
    fbtnDongHome = AddButton(this, QStringLiteral("fbtnDongHome"), 311);
    fbtnClose = AddButton(this, QStringLiteral("fbtnClose"), 308);
    for (QPushButton* b : {ibtnShowAll, ibtnShowList, ibtnShowChat})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(fbtnDongHome);
    top->addWidget(fbtnClose);
    // Every panel's height adds up to the fixed window's, so no panel overlaps
    // the one beside it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_pnlList);
    layout->addWidget(m_pnlChat, 1);
    // The chat panel has the only stretch factor, so it takes the spare height while it shows.
    // Once it is hidden this spacer takes that height and keeps the list panel at the top.
    layout->addStretch();
    // The memo and error panels stay out of the layout and float over it, so they are sized here
    // and placed by hand when they are shown.
    BuildPanels();

    connect(ibtnShowAll, &QPushButton::clicked, this, [this] { SetLayout(Layout::All); });
    connect(ibtnShowList, &QPushButton::clicked, this, [this] { SetLayout(Layout::List); });
    connect(ibtnShowChat, &QPushButton::clicked, this, [this] { SetLayout(Layout::Chat); });
    connect(fbtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(fbtnDongHome, &QPushButton::clicked, this, [this] {
        // Only a web page is opened, whatever the URL file holds.
        if (!m_state.Urls.Dong.isEmpty())
            OpenWebAddress(m_state.Urls.Dong);
    });
    SetLayout(Layout::All);
}

// The parent owns the button, and text is a catalogue number. The object name matches the member's
// name, so the button can also be found through findChild.
QPushButton* TfrmGroupChat::AddButton(QWidget* parent, const QString& name, int text)
{
    auto* button = new QPushButton(MessageCaption(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void TfrmGroupChat::BuildList()
{
    m_pnlList = new QWidget(this);
    m_pnlList->setObjectName(QStringLiteral("pnlList"));
    m_lvGroupList = new QTreeWidget(m_pnlList);
    m_lvGroupList->setObjectName(QStringLiteral("lvGroupList"));
    m_lvGroupList->setRootIsDecorated(false);
    m_lvGroupList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvGroupList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvGroupList->setContextMenuPolicy(Qt::CustomContextMenu);
    const int columns = int(std::size(ColumnWidths));
    QStringList labels = MessageList(ColumnCaptionsText);
    // Cut or padded to the column count: a longer label list would make the tree widget add
    // columns that have no width here.
    labels.resize(columns);
    m_lvGroupList->setColumnCount(columns);
    m_lvGroupList->setHeaderLabels(labels);
    m_lvGroupList->header()->setSectionsClickable(true);
    m_lvGroupList->header()->setMinimumSectionSize(1);
    // Without this the last visible column would be stretched to the edge in place of keeping its
    // set width.
    m_lvGroupList->header()->setStretchLastSection(false);
    for (int c = 0; c < columns; ++c) {
        m_lvGroupList->setColumnWidth(c, ColumnWidths[c]);
        m_lvGroupList->setColumnHidden(c, ColumnWidths[c] == 0);
    }
    // Sorting is done in m_members and the rows are then rebuilt, because SelectedMember takes a
    // row's position as its index in Rows(). Switching on the widget's own sorting would break
    // that match.
    connect(m_lvGroupList->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        m_members.SortByColumn(column);
        Render();
    });
    m_menu = new QMenu(this);
    const auto item = [this](int text, void (TfrmGroupChat::*slot)()) {
        m_menu->addAction(MessageText(text), this, slot);
    };
    item(182, &TfrmGroupChat::Information);
    item(286, &TfrmGroupChat::Records);
    item(183, &TfrmGroupChat::Say);
    item(184, &TfrmGroupChat::WriteMemo);
    item(186, &TfrmGroupChat::Invite);
    item(230, &TfrmGroupChat::Go);
    // The signal gives the point in viewport coordinates, which itemAt expects too, so the mapping
    // to the screen goes through the viewport. A click below the last row opens no menu.
    connect(m_lvGroupList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_lvGroupList->itemAt(at))
            m_menu->popup(m_lvGroupList->viewport()->mapToGlobal(at));
    });
}

void TfrmGroupChat::BuildActions()
{
    m_pnlActions = new QWidget(m_pnlList);
    m_pnlActions->setObjectName(QStringLiteral("pnlActions"));
    fbtnUserInfo = AddButton(m_pnlActions, QStringLiteral("fbtnUserInfo"), 310);
    fbtnSay = AddButton(m_pnlActions, QStringLiteral("fbtnSay"), 304);
    fbtnMemo = AddButton(m_pnlActions, QStringLiteral("fbtnMemo"), 305);
    fbtnInvite = AddButton(m_pnlActions, QStringLiteral("fbtnInvite"), 303);
    fbtnGo = AddButton(m_pnlActions, QStringLiteral("fbtnGo"), 306);
    fbtnAllMemo = AddButton(m_pnlActions, QStringLiteral("fbtnAllMemo"), 309);
    fbtnMemoChg = AddButton(m_pnlActions, QStringLiteral("fbtnMemoChg"), 301);
    fbtnDno = AddButton(m_pnlActions, QStringLiteral("fbtnDno"), 313);
    fbtnDyes = AddButton(m_pnlActions, QStringLiteral("fbtnDyes"), 312);
    btnRefresh = AddButton(m_pnlActions, QStringLiteral("btnRefresh"), 307);
    btnRefresh->hide();
    auto* bar = new QGridLayout(m_pnlActions);
    bar->setContentsMargins(0, 0, 0, 0);
    // The seven buttons take columns 0 to 6, which leaves column at 7 for the state buttons.
    int column = 0;
    for (QPushButton* b :
         {fbtnUserInfo, fbtnSay, fbtnMemo, fbtnInvite, fbtnGo, fbtnAllMemo, fbtnMemoChg})
        bar->addWidget(b, 0, column++);
    // Both state buttons share one place; "OK Chat" lies on top until the
    // first list tells the member's state.
    bar->addWidget(fbtnDno, 0, column);
    bar->addWidget(fbtnDyes, 0, column);

    connect(fbtnUserInfo, &QPushButton::clicked, this, &TfrmGroupChat::Information);
    connect(fbtnSay, &QPushButton::clicked, this, &TfrmGroupChat::Say);
    connect(fbtnMemo, &QPushButton::clicked, this, &TfrmGroupChat::WriteMemo);
    connect(fbtnInvite, &QPushButton::clicked, this, &TfrmGroupChat::Invite);
    connect(fbtnGo, &QPushButton::clicked, this, &TfrmGroupChat::Go);
    connect(fbtnAllMemo, &QPushButton::clicked, this, &TfrmGroupChat::MemoToAll);
    connect(fbtnMemoChg, &QPushButton::clicked, this, &TfrmGroupChat::OpenStatusMemo);
    // The click only sends the new state. The buttons swap in ShowOwnChatState, when a list
    // message brings the member's own row.
    connect(fbtnDno, &QPushButton::clicked, this,
            [this] { SendClubChatState(m_state.MyInfo.UserId, 1); });
    connect(fbtnDyes, &QPushButton::clicked, this,
            [this] { SendClubChatState(m_state.MyInfo.UserId, 0); });
    connect(btnRefresh, &QPushButton::clicked, this,
            [this] { SendClubMemberListRequest(m_state.MyInfo.ClubNo); });

    auto* layout = new QVBoxLayout(m_pnlList);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_lbList = new QLabel(MessageText(1162), m_pnlList);
    layout->addWidget(m_lbList);
    layout->addWidget(m_lvGroupList, 1);
    layout->addWidget(m_pnlActions);
    // In the chat layout the list shows its header row alone.
    m_lvGroupList->setMinimumHeight(1);
}

void TfrmGroupChat::BuildChat()
{
    m_pnlChat = new QWidget(this);
    m_pnlChat->setObjectName(QStringLiteral("pnlChat"));
    m_RmmData = new QTextEdit(m_pnlChat);
    m_RmmData->setObjectName(QStringLiteral("RmmData"));
    m_RmmData->setReadOnly(true);
    m_RmmData->setAcceptRichText(false);
    m_edSayUserMsg = new QLineEdit(m_pnlChat);
    m_edSayUserMsg->setObjectName(QStringLiteral("edSayUserMsg"));
    m_edSayUserMsg->setMaxLength(InputLimit);
    // The filter catches Enter here and sends the line; see eventFilter.
    m_edSayUserMsg->installEventFilter(this);
    m_edSayUserMsg1 = new QComboBox(m_pnlChat);
    m_edSayUserMsg1->setObjectName(QStringLiteral("edSayUserMsg1"));
    // The activated signal comes only from a choice by the user, so the changes SendTypedLine
    // makes to this box never overwrite the input line. Choosing an old line only copies it for
    // editing; Enter still has to send it.
    connect(m_edSayUserMsg1, &QComboBox::activated, this, [this](int index) {
        m_edSayUserMsg->setText(m_edSayUserMsg1->itemText(index));
        m_edSayUserMsg->setFocus();
    });
    auto* phrases = new QHBoxLayout;
    // Captions, object names and phrases count from 1, the array from 0: btnCh[0] is F1 and sends
    // phrase 1. Phrases 11 and 12 have no button here and are reached through Phrase().
    for (int i = 0; i < 10; ++i) {
        btnCh[i] = new QPushButton(QStringLiteral("F%1").arg(i + 1), m_pnlChat);
        btnCh[i]->setObjectName(QStringLiteral("btnCh%1").arg(i + 1));
        btnCh[i]->setAutoDefault(false);
        phrases->addWidget(btnCh[i]);
        connect(btnCh[i], &QPushButton::clicked, this, [this, i] { SendPhrase(i + 1); });
    }
    btnChSet = AddButton(m_pnlChat, QStringLiteral("btnChSet"), 134);
    ibtnClear = AddButton(m_pnlChat, QStringLiteral("ibtnClear"), 133);
    phrases->addWidget(btnChSet);
    phrases->addWidget(ibtnClear);
    // Twelve buttons share the chat's width: each takes what its caption needs.
    for (int i = 0; i < phrases->count(); ++i) {
        // Every item in this row must be a push button. A spacer or a label added to phrases would
        // give a null pointer here.
        auto* b = qobject_cast<QPushButton*>(phrases->itemAt(i)->widget());
        CaptionFit::ShrinkToCaption(b);
        b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
    }
    connect(btnChSet, &QPushButton::clicked, this, &TfrmGroupChat::EditPhrases);
    connect(ibtnClear, &QPushButton::clicked, m_RmmData, &QTextEdit::clear);

    // The typed lines drop down beside the input line, so the history keeps the room.
    auto* input = new QHBoxLayout;
    input->addWidget(m_edSayUserMsg, 1);
    input->addWidget(m_edSayUserMsg1);
    // Little more than the drop-down arrow fits, as the chosen text appears in the input line.
    m_edSayUserMsg1->setFixedWidth(m_edSayUserMsg1->sizeHint().height() + 8);
    auto* layout = new QVBoxLayout(m_pnlChat);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(MessageText(1163), m_pnlChat));
    layout->addWidget(m_RmmData, 1);
    layout->addLayout(input);
    layout->addLayout(phrases);
}

void TfrmGroupChat::BuildPanels()
{
    m_pnlMemo = new QWidget(this);
    m_pnlMemo->setObjectName(QStringLiteral("pnlMemo"));
    m_pnlMemo->setAutoFillBackground(true);
    m_edMemo = new QLineEdit(m_pnlMemo);
    m_edMemo->setObjectName(QStringLiteral("edMemo"));
    m_edMemo->installEventFilter(this);
    ibtnOK = AddButton(m_pnlMemo, QStringLiteral("ibtnOK"), 11);
    ibtnCancel = AddButton(m_pnlMemo, QStringLiteral("ibtnCancel"), 8);
    auto* memo = new QGridLayout(m_pnlMemo);
    memo->addWidget(new QLabel(MessageText(1160), m_pnlMemo), 0, 0, 1, 2);
    memo->addWidget(m_edMemo, 1, 0, 1, 2);
    memo->addWidget(ibtnOK, 2, 0);
    memo->addWidget(ibtnCancel, 2, 1);
    m_pnlMemo->resize(320, m_pnlMemo->sizeHint().height());
    m_pnlMemo->hide();
    connect(ibtnOK, &QPushButton::clicked, this, [this] { CloseStatusMemo(true); });
    connect(ibtnCancel, &QPushButton::clicked, this, [this] { CloseStatusMemo(false); });

    m_pnlError = new QWidget(this);
    m_pnlError->setObjectName(QStringLiteral("pnlError"));
    m_pnlError->setAutoFillBackground(true);
    fbtnErrClose = AddButton(m_pnlError, QStringLiteral("fbtnErrClose"), 9);
    auto* error = new QVBoxLayout(m_pnlError);
    auto* text = new QLabel(MessageText(NoClubText), m_pnlError);
    text->setWordWrap(true);
    error->addWidget(text);
    error->addWidget(fbtnErrClose);
    // 565 - 200 = 365 pixels wide, so at the x of 100 that showEvent uses, 100 pixels stay free on
    // either side.
    m_pnlError->resize(Width - 200, m_pnlError->sizeHint().height());
    m_pnlError->hide();
    connect(fbtnErrClose, &QPushButton::clicked, this, &QWidget::close);
}

// Only the list panel gets a fixed height: 313, 514 or 30. The chat, if shown, takes what remains:
// with all panels on, 574 less margins of 12 and the list's 313 leaves 249 for the top row, the
// gaps and the chat.
void TfrmGroupChat::SetLayout(Layout layout)
{
    // The list layout leaves no room below the list for the chat, which would
    // otherwise lie over the member-action bar.
    m_pnlActions->setVisible(layout != Layout::Chat);
    m_lbList->setVisible(layout != Layout::Chat);
    m_pnlChat->setVisible(layout != Layout::List);
    switch (layout) {
    case Layout::All:
        m_pnlList->setFixedHeight(AllListHeight);
        break;
    case Layout::List:
        m_pnlList->setFixedHeight(Height - ListLayoutSpare);
        break;
    case Layout::Chat:
        m_pnlList->setFixedHeight(ChatListHeight);
        break;
    }
}

void TfrmGroupChat::ShowMemberList(const QString& body)
{
    // Apply gets two lookups, from hall number to title and from id, nick and key to display name,
    // so that the member model needs no access to ClientState.
    m_members.Apply(
        body, [this](int hall) { return m_state.MenuInfo.HallTitle(hall); },
        [this](const QString& id, const QString& nick, const QString& key) {
            return GetDisplayName(m_state.MyInfo.DisplayKey, id, nick, key);
        });
    Render();
    ShowOwnChatState();
}

// Adds one item per member in the order of Rows(). SelectedMember depends on this, so a member
// must not be skipped or moved here; filtering belongs in m_members.
void TfrmGroupChat::Render()
{
    const QString selected = SelectedName();
    m_lvGroupList->clear();
    for (const ClubMember& m : m_members.Rows()) {
        auto* item = new QTreeWidgetItem(m_lvGroupList);
        item->setIcon(0, LobbyIcons::SmallIcon(m.Image()));
        const QColor colour = TypeColour(m.type);
        // Column 0 holds only the icon, so sub-item 0 goes to column 1 and sub-item 7 to column 8,
        // the last of the nine.
        for (int sub = 0; sub < 8; ++sub) {
            item->setText(sub + 1, m.SubItem(sub));
            if (colour.isValid()) {
                item->setForeground(sub + 1, colour);
                // The text colours are fixed and dark, so the ground is fixed as well; under a
                // dark palette they would be hard to read.
                item->setBackground(sub + 1, QColor(Qt::white));
            }
        }
        if (!selected.isEmpty() && m.displayName == selected)
            m_lvGroupList->setCurrentItem(item);
    }
}

// Once the own row is known, exactly one state button is left: state 1 leaves fbtnDyes, which
// sends 0, and any other state leaves fbtnDno, which sends 1. If the list has no own row, both
// buttons stay as they were.
void TfrmGroupChat::ShowOwnChatState()
{
    const ClubMember* own = m_members.Find(m_state.MyInfo.UserId);
    if (!own)
        return;
    fbtnDyes->setVisible(own->chatState == 1);
    fbtnDno->setVisible(own->chatState != 1);
}

// Uses isHidden, not isVisible: the chat layout hides the whole action bar, and isVisible would
// then be false for a button that was never hidden itself. Before the first own row arrives
// neither button is hidden, so the result is true.
bool TfrmGroupChat::ChatUnavailable() const
{
    return !fbtnDno->isHidden();
}

void TfrmGroupChat::AddChatLine(const QString& body)
{
    // A body that does not parse is dropped without a notice.
    const std::optional<ClubChatLine> line = ReadClubChatLine(body);
    if (!line)
        return;
    // While no club list has been received, each incoming line asks for one. The line does not
    // wait for it, as it carries the sender's id, nick and key itself.
    if (!m_state.ClubListReceived)
        SendClubMemberListRequest(m_state.MyInfo.ClubNo);
    const QString name = GetDisplayName(m_state.MyInfo.DisplayKey, line->id, line->nick, line->key);
    // Own lines are told apart by id, not by name, and shown in dark blue; the rest are black. A
    // line reads "[name] text".
    AddHistoryLine(QLatin1Char('[') + name + QStringLiteral("] ") + line->text,
                   line->id == m_state.MyInfo.UserId ? QColor(0, 0, 128) : QColor(Qt::black));
}

void TfrmGroupChat::AddHistoryLine(const QString& line, const QColor& colour)
{
    // Inserted as plain text: nothing another member writes becomes markup.
    QTextCursor cursor(m_RmmData->document());
    cursor.movePosition(QTextCursor::End);
    // The first line goes into the empty block that a new or cleared document already has; a new
    // block there would leave a blank line on top.
    if (!m_RmmData->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.insertText(line, format);
    // ensureCursorVisible follows the widget's own cursor, so that cursor has to move to the end
    // first. This also drops a selection the reader made in the history.
    m_RmmData->setTextCursor(cursor);
    m_RmmData->ensureCursorVisible();
}

// The request to take part goes out ahead of the line. Nothing here changes the state buttons, so
// each further line repeats the request until a list shows the member's own state as 1.
void TfrmGroupChat::SendLine(const QString& text)
{
    if (ChatUnavailable())
        SendClubChatState(m_state.MyInfo.UserId, 1);
    SendClubChat(m_state.MyInfo.ClubNo, text);
}

void TfrmGroupChat::SendTypedLine()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        m_edSayUserMsg->clear();
        return;
    }
    const QString input = m_edSayUserMsg->text();
    // Only a truly empty line is ignored; one made of spaces is sent.
    if (input.isEmpty())
        return;
    SendLine(input);
    // A line typed again moves to the top and is not listed twice: after "a" and "b", typing "a"
    // gives "a", "b". Case counts, so "Hi" and "hi" are separate entries.
    const int found = m_edSayUserMsg1->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        m_edSayUserMsg1->removeItem(found);
    // Makes room before inserting: with 30 lines kept, entry 29, the oldest, goes and the new line
    // brings the count back to 30.
    if (m_edSayUserMsg1->count() >= TypedLinesKept)
        m_edSayUserMsg1->removeItem(TypedLinesKept - 1);
    m_edSayUserMsg1->insertItem(0, input);
    // Leaves no entry current, since inserting into an empty box selects the first one by itself.
    m_edSayUserMsg1->setCurrentIndex(-1);
    m_edSayUserMsg->clear();
}

// An empty phrase is ignored before the member type is tested, so it brings up no notice either.
// Text already typed in the input line stays, and the focus returns to it.
void TfrmGroupChat::SendPhrase(int n)
{
    const QString phrase = Phrase(n);
    if (phrase.isEmpty())
        return;
    if (Restricted(m_state.MyInfo))
        ShowMembersOnlyNotice();
    else
        SendLine(phrase);
    m_edSayUserMsg->setFocus();
}

// The set is read from index 1, so n is used without a shift; 0, 13 or anything else outside 1 to
// 12 gives an empty string.
QString TfrmGroupChat::Phrase(int n) const
{
    return n >= 1 && n <= 12 ? m_phrases[n] : QString();
}

void TfrmGroupChat::RefreshHints()
{
    for (int i = 0; i < 10; ++i)
        btnCh[i]->setToolTip(m_phrases[i + 1]);
}

void TfrmGroupChat::EditPhrases()
{
    TfrmMacroManager editor(this);
    editor.SetPhrases(m_phrases);
    Placement::CentreOnMainWindow(&editor);
    if (editor.exec() != QDialog::Accepted)
        return;
    // Reached only after the editor is accepted. The phrases must be saved as well as kept,
    // because showEvent loads them from storage again and would undo a change held only in memory.
    m_phrases = editor.Phrases();
    MacroLines::SaveReservedPhrases(m_state.ProgramDir, m_state.MyInfo.UserId, m_phrases);
    RefreshHints();
}

// The pointer leads into the rows of m_members, so use it at once and do not keep it past the next
// list message or sort.
const ClubMember* TfrmGroupChat::SelectedMember() const
{
    const QTreeWidgetItem* item = m_lvGroupList->currentItem();
    // The current item can be unselected, for instance after a Ctrl+click on it, and then counts
    // as no selection.
    if (!item || !item->isSelected())
        return nullptr;
    const int index = m_lvGroupList->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return index >= 0 && index < m_members.Rows().size() ? &m_members.Rows()[index] : nullptr;
}

QString TfrmGroupChat::SelectedName() const
{
    const ClubMember* m = SelectedMember();
    return m ? m->displayName : QString();
}

void TfrmGroupChat::Information()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    const QString name = SelectedName();
    if (name.isEmpty()) {
        Refuse(NoInfoMemberText2);
        return;
    }
    // Two requests go out for the one name, user information and profile; the answers are not
    // awaited here.
    SendUserInfoRequest(0, name, 1);
    SendUserProfileRequest(0, name);
}

// Unlike the other actions on a member's name, this one stays silent when no row is selected.
void TfrmGroupChat::Records()
{
    const QString name = SelectedName();
    if (!name.isEmpty())
        Services::Get<MemberActions>().ShowUserRecords(name);
}

void TfrmGroupChat::Say()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    const QString name = SelectedName();
    if (name.isEmpty()) {
        Refuse(NoSayPartnerText2);
        return;
    }
    Dispatcher::HandleUserMessage(m_state, name, QString(), QStringLiteral("1 "), QString(), true);
}

void TfrmGroupChat::WriteMemo()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    const QString name = SelectedName();
    if (name.isEmpty()) {
        Refuse(NoMemoRecipientText2);
        return;
    }
    Dispatcher::WriteMemo(m_state, name);
}

void TfrmGroupChat::Invite()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    const QString name = SelectedName();
    if (name.isEmpty()) {
        Refuse(NoInviteeText2);
        return;
    }
    // Checked before the entries at index 1 are read: without an open room there is no hall, room
    // number or password to invite into.
    if (m_state.RoomInfo.Count <= 0) {
        Refuse(NoOpenRoomText2);
        return;
    }
    // The room at index 1 is the one offered, however large Count is. Its hall decides the hall
    // kind passed to the dialog.
    const int hall = m_state.RoomInfo.Channel[1];
    const auto choice =
        Services::Get<MemberDialogs>().AskInvitationToSend(m_state.MenuInfo.HallKindOf(hall), name);
    // Nothing is sent if the dialog returns no choice. The invitation goes to the id from the
    // dialog, not to the name taken from the list.
    if (choice)
        DispatchHelpers::Invite(m_state, hall, m_state.RoomInfo.RoomNo[1],
                                m_state.RoomInfo.Password[1], choice->inviteeId, choice->message,
                                QString());
}

void TfrmGroupChat::Go()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    // Takes the whole member and not just the name, as the location code is needed. Without a
    // selection nothing happens.
    const ClubMember* m = SelectedMember();
    if (!m)
        return;
    const FriendPlace place = FriendList::PlaceOf(m->locationCode);
    // Any result but OtherKind ends the matter here. For OtherKind the hall kind decides: kind 7
    // switches to screen 0, and other kinds get a refusal.
    if (MemberLocation::GoTo(m_state, place.hall, place.room) != MemberLocation::Move::OtherKind)
        return;
    if (m_state.MenuInfo.HallKindOf(place.hall) == SpecialHallKind)
        Services::Get<HallScreens>().SwitchScreen(0);
    else
        Refuse(NotInHallText2);
}

void TfrmGroupChat::MemoToAll()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    // The recipient box only names the club; the memo goes to the club.
    QString recipient = MessageText(MemoToAllText, {m_members.ClubName()});
    QString text;
    // The club number is the only address sent; if the editor returns false, nothing goes out.
    if (Services::Get<MemoBox>().RunMemoEditor(recipient, text))
        SendClubMemoToAll(m_state.MyInfo.ClubNo, text);
}

void TfrmGroupChat::OpenStatusMemo()
{
    if (Restricted(m_state.MyInfo)) {
        ShowMembersOnlyNotice();
        return;
    }
    const QRect list = m_pnlList->geometry();
    // Both panels are children of this window, so the list's geometry can be used directly. A list
    // at x = 6 and 553 wide has its centre at 282, which puts the left edge of a 320 wide panel at
    // 282 - 160 = 122.
    m_pnlMemo->move(list.center() - QPoint(m_pnlMemo->width() / 2, m_pnlMemo->height() / 2));
    fbtnMemoChg->setEnabled(false);
    m_edMemo->clear();
    // With list and chat disabled the panel behaves like a modal dialog, but without an event loop
    // of its own. Each way out must go through CloseStatusMemo, which enables them again.
    m_pnlList->setEnabled(false);
    m_pnlChat->setEnabled(false);
    m_pnlMemo->show();
    m_pnlMemo->raise();
    m_edMemo->setFocus();
}

void TfrmGroupChat::CloseStatusMemo(bool send)
{
    // Tied to m_noClub so that closing the memo cannot enable a window that showEvent has locked.
    m_pnlList->setEnabled(!m_noClub);
    m_pnlChat->setEnabled(!m_noClub);
    fbtnMemoChg->setEnabled(true);
    m_pnlMemo->hide();
    // Hiding the panel keeps the text, so it can still be read here; OpenStatusMemo clears it next
    // time. An empty memo is not sent, even on OK.
    const QString text = m_edMemo->text();
    if (send && !text.isEmpty())
        SendClubStatusMemo(m_state.MyInfo.UserId, text);
}

// Without saved values the window goes to 200, 150. The keys are the ones hideEvent writes, so
// change both together.
void TfrmGroupChat::LoadWindowPos()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    move(ini.readInt(Section, QStringLiteral("LEFT"), 200),
         ini.readInt(Section, QStringLiteral("TOP"), 150));
}

void TfrmGroupChat::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_noClub is never reset, so the lock holds even if ClubNo becomes non-zero later.
    if (m_state.MyInfo.ClubNo == 0 || m_noClub) {
        // Without a club the window only says so, for the rest of the run.
        m_noClub = true;
        m_pnlError->move(100, 100);
        m_pnlError->show();
        m_pnlError->raise();
        m_pnlList->setEnabled(false);
        m_pnlChat->setEnabled(false);
    }
    raise();
    activateWindow();
    m_placementToSave = true;
    // Loaded on every show, not in the constructor: the set belongs to the UserId valid at this
    // moment. The tooltips are refreshed right after to match it.
    m_phrases = MacroLines::LoadReservedPhrases(m_state.ProgramDir, m_state.MyInfo.UserId);
    RefreshHints();
}

void TfrmGroupChat::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_placementToSave)
        return;
    m_placementToSave = false;
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // x() and y() include the window frame, just as move() in LoadWindowPos does, so the window
    // does not creep by the frame's size from one run to the next.
    ini.writeInt(Section, QStringLiteral("LEFT"), x());
    ini.writeInt(Section, QStringLiteral("TOP"), y());
}

// Returning true keeps a handled key from the line edit and from the parents. Other keys, and
// Escape in the chat line, pass through unchanged.
bool TfrmGroupChat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == m_edSayUserMsg && enter) {
            SendTypedLine();
            return true;
        }
        if (watched == m_edMemo && (enter || key == Qt::Key_Escape)) {
            // Enter closes with true and sends the memo; Escape closes with false and discards it.
            CloseStatusMemo(enter);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
