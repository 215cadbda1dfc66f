/*
 * Runs one chat room window around m_state, which holds the seats, members, title and board text
 * that the widgets show. Messages come in through OnCopyData, which decodes the body and passes it
 * to one receive method; those that change m_state do so before they redraw, because the show
 * methods read only from it. What the member does goes out through the Send functions, and the
 * window changes when a message comes back. Closing runs once: closeEvent sets m_closing, leaves
 * the room and saves the placement, and from then on incoming messages are ignored.
 */
#include "TfrmChattingRoom.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "IniFile.h"
#include "ObserverListView.h"
#include "RoomPictures.h"
#include "Sites.h"
#include "TfrmHelloMacro.h"
#include "dispatch/WindowRegistry.h"
#include "model/ChatRoomTalk.h"
#include "model/RoomMessages.h"
#include "net/FrameWriter.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/AvatarCodes.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/LoginService.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/AvatarPictures.h"
#include "windows/ChatListView.h"
#include "windows/Placement.h"
#include "windows/RoomWindows.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Catalogue numbers. The two constants whose names end in 2 are read with MessageText2, the others
// with MessageText, MessageCaption or MessageList, so a number has to stay with its own function.
constexpr int CaptionText = 2000;
constexpr int CountText = 1013;
constexpr int ColumnsText = 939;
constexpr int ChatAllowedText = 1026;
constexpr int ChatBannedText = 1027;
constexpr int RoomChangeText = 2002;
constexpr int BoardText = 2006;
constexpr int MacroText = 77;
constexpr int ExitText = 92;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int HandOverText = 337;
constexpr int MuteText = 109;
constexpr int PutOutText = 338;
constexpr int DisconnectedText2 = 88;
constexpr int MasterOnlyText2 = 272;
constexpr int ChatLinesKept = 500;
constexpr int ChatLinesTrimmed = 100;
const QSize AvatarSize(64, 64);
const QSize TierSize(20, 20);

// Member-list columns: 0 caption, 1 shown name, 2 grade, 3 member type,
// 4 grade code, 5 id.
enum Column
{
    // Column 1 has no name here. ClubColumn is 0, and TypeColumn follows GradeColumn as 3.
    ClubColumn,
    GradeColumn = 2,
    TypeColumn,
};

// Types 1 and 4 are brown, 2 and 5 to 7 green; anything else, 3 included, is black.
QColor TypeColour(int memberType)
{
    switch (memberType) {
    case 1:
    case 4:
        return QColor(128, 64, 0);
    case 2:
    case 5:
    case 6:
    case 7:
        return QColor(0, 96, 0);
    default:
        return QColor(Qt::black);
    }
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The tier's picture of the room-point list on a white ground; white alone
// outside the tiers and for a free seat, whose 0 points would be tier 1.
QPixmap TierPicture(const TRoomPlayer& seat)
{
    QPixmap picture(TierSize);
    picture.fill(Qt::white);
    const int tier = ChatRoomState::IsFree(seat) ? 0 : GetPointTier(seat.PlayerPoints);
    // Tiers count from 1 and the pictures from 0, so tier 17 draws picture 16. Tier 0, given to a
    // free seat, fails this test and leaves the white ground.
    if (tier >= 1 && tier <= 17) {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, RoomPictures::PointPicture(tier - 1));
    }
    return picture;
}

} // namespace

TfrmChattingRoom::TfrmChattingRoom(ClientState& state, const RoomOpening& room,
                                   const RoomEdition& edition, QWidget* parent)
    : QWidget(parent), m_client(state), m_edition(edition), m_state(state.MyInfo.DisplayKey)
{
    setObjectName(QStringLiteral("frmChattingRoom"));
    ApplySiteFonts(this);
    // The hall, kind and number must be in place before anything is sent, since the Send calls
    // address the room with them. They also have to precede buildSeats, which already draws from
    // m_state.
    m_state.Channel = room.hall;
    m_state.RoomKind = room.kind;
    m_state.RoomNo = room.room;
    m_state.Title = room.title;
    m_password = room.password;

    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* seats = new QWidget(this);
    buildSeats(seats);
    left->addWidget(seats);
    left->addWidget(buildChat(this), 1);
    main->addLayout(left, 1);
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("pnlInfo"));
    side->setFixedWidth(250);
    buildSidePanel(side);
    main->addWidget(side);
    buildEmotes();
    buildMemberItems();
    // Needs the key buttons from buildChat, as it sets their tooltips; showCount likewise needs
    // the label from buildSidePanel.
    loadMacros();
    showCount();
    // The style makes every captioned button at least 80 pixels wide, which
    // puts the rows of short captions (F1 to F10) past the window's 1024
    // pixels; each button may narrow down to its caption instead.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
}

void TfrmChattingRoom::buildSeats(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    for (int s = 0; s < ChatRoomState::SeatCount; ++s) {
        // Object names and the Tag count from 1, while m_seats and m_state.Seats count from 0.
        const int n = s + 1;
        auto* panel = new QFrame(parent);
        panel->setObjectName(QStringLiteral("pnlUser%1").arg(n));
        panel->setFrameShape(QFrame::StyledPanel);
        auto* box = new QGridLayout(panel);
        SeatLabels& v = m_seats[s];
        v.avatar = new QLabel(panel);
        v.avatar->setObjectName(QStringLiteral("imgUser%1").arg(n));
        // The Tag tells eventFilter which seat was double-clicked.
        v.avatar->setProperty("Tag", n);
        v.avatar->setFixedSize(AvatarSize);
        v.avatar->setFrameShape(QFrame::Box);
        // Only the picture is watched, so a double click on the name, grade or points does
        // nothing.
        v.avatar->installEventFilter(this);
        v.points = new QLabel(panel);
        v.points->setObjectName(QStringLiteral("imgPoint%1").arg(n));
        v.points->setFixedSize(TierSize);
        v.id = new QLabel(panel);
        v.id->setObjectName(QStringLiteral("lbID%1").arg(n));
        v.id->setTextFormat(Qt::PlainText);
        v.grade = new QLabel(panel);
        v.grade->setObjectName(QStringLiteral("lbGrade%1").arg(n));
        v.grade->setTextFormat(Qt::PlainText);
        box->addWidget(v.avatar, 0, 0, 1, 2, Qt::AlignCenter);
        box->addWidget(v.points, 1, 0);
        box->addWidget(v.grade, 1, 1);
        box->addWidget(v.id, 2, 0, 1, 2, Qt::AlignCenter);
        // Five seats to a row: seat index 7 goes to row 1, column 2.
        grid->addWidget(panel, s / 5, s % 5);
        // Comes last because it writes to the labels just stored in m_seats[s].
        showSeat(s);
    }
}

void TfrmChattingRoom::buildSidePanel(QWidget* parent)
{
    auto* box = new QVBoxLayout(parent);
    m_lbObserver = new QLabel(parent);
    m_lbObserver->setObjectName(QStringLiteral("lbObserver"));
    box->addWidget(m_lbObserver);

    // The member list and the two edit panels share cell 0,0 of this grid. The panels start hidden
    // and lie over the list when shown, and opening one hides the other.
    auto* listArea = new QGridLayout;
    const QStringList captions = MessageList(ColumnsText);
    using Field = ObserverListModel::Field;
    const Field fields[] = {Field::Caption,     Field::Name,      Field::Grade,
                            Field::MemberClass, Field::GradeCode, Field::Id};
    QList<ObserverListModel::Column> columns;
    // value() gives an empty caption where the catalogue's list is shorter than six, instead of
    // reading past its end.
    for (int i = 0; i < 6; ++i)
        columns.append({captions.value(i), fields[i]});
    for (const int right : {int(GradeColumn), int(TypeColumn)})
        columns[right].alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_lvObserver = new ObserverListView(parent);
    m_lvObserver->setObjectName(QStringLiteral("lvObserver"));
    m_lvObserver->header()->setMinimumSectionSize(1);
    // Member type, grade code and id get a width of 0, but the rows still carry them: the colour
    // goes by the type and the menu items by the id.
    m_lvObserver->SetColumns(columns, {60, 90, 60, 0, 0, 0});
    m_lvObserver->Model().SetColour([](const TObserver& o) { return TypeColour(o.MemberClass); });
    m_lvObserver->Model().SetBackground(QColor(Qt::white));
    m_lvObserver->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvObserver->header(), &QHeaderView::sectionClicked, this,
            &TfrmChattingRoom::sortMembers);
    m_memberMenu = new QMenu(this);
    m_memberMenu->setObjectName(QStringLiteral("pmnuObserver"));
    connect(m_lvObserver, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_memberMenu->popup(m_lvObserver->mapToGlobal(at)); });
    listArea->addWidget(m_lvObserver, 0, 0);

    m_pnlRoomBoard = new QFrame(parent);
    m_pnlRoomBoard->setObjectName(QStringLiteral("pnlRoomBoard"));
    // A child widget does not paint its own background by default, and the member list would show
    // through the panel.
    m_pnlRoomBoard->setAutoFillBackground(true);
    auto* boardBox = new QVBoxLayout(m_pnlRoomBoard);
    boardBox->addWidget(new QLabel(MessageText(BoardText), m_pnlRoomBoard));
    m_mmRBBoard = new QPlainTextEdit(m_pnlRoomBoard);
    m_mmRBBoard->setObjectName(QStringLiteral("mmRBBoard"));
    boardBox->addWidget(m_mmRBBoard);
    auto* boardButtons = new QHBoxLayout;
    auto* boardOk = NewButton(m_pnlRoomBoard, "ibtnRBOK", MessageCaption(OkText));
    auto* boardCancel = NewButton(m_pnlRoomBoard, "ibtnRBCancel", MessageCaption(CancelText));
    boardButtons->addWidget(boardOk);
    boardButtons->addWidget(boardCancel);
    boardBox->addLayout(boardButtons);
    m_pnlRoomBoard->hide();
    listArea->addWidget(m_pnlRoomBoard, 0, 0);

    m_pnlRoomChange = new QFrame(parent);
    m_pnlRoomChange->setObjectName(QStringLiteral("pnlRoomChange"));
    m_pnlRoomChange->setAutoFillBackground(true);
    auto* changeBox = new QVBoxLayout(m_pnlRoomChange);
    changeBox->addWidget(new QLabel(MessageText(RoomChangeText), m_pnlRoomChange));
    changeBox->addWidget(new QLabel(MessageText(1451), m_pnlRoomChange));
    m_edRCTitle = new QLineEdit(m_pnlRoomChange);
    m_edRCTitle->setObjectName(QStringLiteral("edRCTitle"));
    m_edRCTitle->setMaxLength(100);
    changeBox->addWidget(m_edRCTitle);
    changeBox->addWidget(new QLabel(MessageText(1452), m_pnlRoomChange));
    m_edRCPass = new QLineEdit(m_pnlRoomChange);
    m_edRCPass->setObjectName(QStringLiteral("edRCPass"));
    m_edRCPass->setMaxLength(8);
    changeBox->addWidget(m_edRCPass);
    auto* changeButtons = new QHBoxLayout;
    auto* changeOk = NewButton(m_pnlRoomChange, "ibtnRCOK", MessageCaption(OkText));
    auto* changeCancel = NewButton(m_pnlRoomChange, "ibtnRCCancel", MessageCaption(CancelText));
    changeButtons->addWidget(changeOk);
    changeButtons->addWidget(changeCancel);
    changeBox->addLayout(changeButtons);
    changeBox->addStretch();
    m_pnlRoomChange->hide();
    listArea->addWidget(m_pnlRoomChange, 0, 0);
    box->addLayout(listArea, 2);

    m_mmBangBoard = new QPlainTextEdit(parent);
    m_mmBangBoard->setObjectName(QStringLiteral("mmBangBoard"));
    m_mmBangBoard->setReadOnly(true);
    // In a scrolling text widget the mouse events go to the viewport, so a filter on m_mmBangBoard
    // itself would not see the click.
    m_mmBangBoard->viewport()->installEventFilter(this);
    box->addWidget(m_mmBangBoard, 1);
    auto* tools = new QHBoxLayout;
    auto* board = NewButton(parent, "fbtnBangBoard", MessageCaption(BoardText));
    auto* change = NewButton(parent, "fbtnRoomChange", MessageCaption(RoomChangeText));
    tools->addWidget(board);
    tools->addWidget(change);
    box->addLayout(tools);

    connect(board, &QPushButton::clicked, this, [this] {
        if (!masterOnly())
            return;
        QString text = m_state.BoardText;
        // Trailing blanks and line breaks are cut here and again before sending, so opening and
        // confirming the board does not make it grow.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        m_mmRBBoard->setPlainText(text);
        m_pnlRoomChange->hide();
        m_pnlRoomBoard->show();
        m_mmRBBoard->setFocus();
    });
    connect(boardOk, &QPushButton::clicked, this, [this] {
        QString text = m_mmRBBoard->toPlainText();
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        // An empty text is sent too, unlike in the room change, where two empty fields send
        // nothing.
        SendBlackboardText(kind(), m_state.Channel, m_state.RoomNo, BodyText::FreeText(text));
        m_pnlRoomBoard->hide();
    });
    connect(boardCancel, &QPushButton::clicked, m_pnlRoomBoard, &QWidget::hide);
    connect(change, &QPushButton::clicked, this, [this] {
        if (!masterOnly())
            return;
        m_edRCTitle->setText(m_state.Title);
        // The password field starts blank rather than with the current password, while the title
        // field starts with the current title.
        m_edRCPass->clear();
        m_pnlRoomBoard->hide();
        m_pnlRoomChange->show();
        m_edRCTitle->setFocus();
    });
    connect(changeOk, &QPushButton::clicked, this, [this] {
        const QString title = BodyText::FreeText(m_edRCTitle->text().trimmed());
        const QString password = BodyText::FreeText(m_edRCPass->text().trimmed());
        // One filled field is enough to send, and the other then goes out empty. With both blank
        // the panel only closes.
        if (!title.isEmpty() || !password.isEmpty())
            SendRoomChange(kind(), m_state.Channel, m_state.RoomNo, title, password, QString());
        m_pnlRoomChange->hide();
    });
    connect(changeCancel, &QPushButton::clicked, m_pnlRoomChange, &QWidget::hide);

    // The master's items on the selected member; never on the member himself.
    using Act = void (*)(const ChatRoomState&, const QString&);
    // Act is a plain function pointer, so the functions passed in cannot capture anything; they
    // get the room and the id as arguments. Both are read when the item is chosen, so the item
    // works on the room as it is then.
    auto addItem = [this](const char* name, int text, Act act) {
        QAction* item = m_memberMenu->addAction(MessageCaption(text));
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, [this, act] {
            // The right is checked when the item is chosen, not when the menu opens, because the
            // master may have changed in between.
            if (!masterOnly())
                return;
            const QString id = selectedMemberId();
            // The id is empty when no row is selected.
            if (!id.isEmpty() && id != m_client.MyInfo.UserId)
                act(m_state, id);
        });
    };
    // Handing over is seat action 4 with the member's id and seat 0; seatClicked uses the same
    // message with a seat and no id.
    addItem("pmnuBoth", HandOverText, [](const ChatRoomState& r, const QString& id) {
        SendSeatAction(r.RoomKind, r.Channel, r.RoomNo, 4, 0, id);
    });
    addItem("pmnuhap", MuteText, [](const ChatRoomState& r, const QString& id) {
        SendRoomChatBan(r.RoomKind, r.Channel, r.RoomNo, id);
    });
    addItem("N8", PutOutText, [](const ChatRoomState& r, const QString& id) {
        // Putting out travels as a chat line of kind "90" whose text is the member's id. The
        // receiving side handles it in receiveChatLine, where PutsOut decides whether that window
        // closes.
        SendRoomChat(r.RoomKind, r.Channel, r.RoomNo, QStringLiteral("90") + id);
    });
}

QWidget* TfrmChattingRoom::buildChat(QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("pnlChatting"));
    auto* box = new QVBoxLayout(area);
    m_lbInUser = new QLabel(area);
    m_lbInUser->setObjectName(QStringLiteral("lbInUser"));
    m_lbInUser->setTextFormat(Qt::PlainText);
    box->addWidget(m_lbInUser);
    m_hlbChat = new ChatListView(area);
    m_hlbChat->setObjectName(QStringLiteral("hlbChat"));
    box->addWidget(m_hlbChat, 1);
    auto* keys = new QHBoxLayout;
    for (int i = 0; i < 10; ++i) {
        // The name is a temporary that lives until the end of this statement. That is long enough,
        // because NewButton copies it into the object name.
        m_chatKeys[i] =
            NewButton(area, QStringLiteral("fbtnCh%1").arg(i + 1).toLatin1().constData(),
                      QStringLiteral("F%1").arg(i + 1));
        // Clicking one of these buttons leaves the keyboard focus in the chat line.
        m_chatKeys[i]->setFocusPolicy(Qt::NoFocus);
        keys->addWidget(m_chatKeys[i]);
    }
    auto* macros = NewButton(area, "bbtnHelloM", MessageCaption(MacroText));
    keys->addWidget(macros);
    keys->addStretch();
    auto* exit = NewButton(area, "bbtnExit", MessageCaption(ExitText));
    keys->addWidget(exit);
    box->addLayout(keys);
    m_edChat = new QLineEdit(area);
    m_edChat->setObjectName(QStringLiteral("edChat"));
    box->addWidget(m_edChat);
    connect(m_edChat, &QLineEdit::returnPressed, this, &TfrmChattingRoom::sendTypedLine);
    buildTalk(area, box);
    connect(macros, &QPushButton::clicked, this, &TfrmChattingRoom::openMacroEditor);
    // Leaving goes through close(), so closeEvent does the same work for this button as for the
    // window frame.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    return area;
}

// The window registry's number for this window, not its native handle. The room registration, the
// state requests and the release of the room button all use it.
qint32 TfrmChattingRoom::handle() const
{
    return Windows().HandleOf(this);
}

void TfrmChattingRoom::OnCopyData(int code, int, const QByteArray& raw)
{
    // The window can outlive its closing for a while, and a late message must not bring back a
    // room that has already been left.
    if (m_closing)
        return;
    const QString body = Codec::Decode(raw);
    switch (code) {
    case Protocol::Room::EnterRoom:
        receiveEnter(body);
        break;
    case Protocol::Room::LeaveRoom:
        receiveLeave(body);
        break;
    case Protocol::Room::RoomChat:
        receiveChatLine(body);
        break;
    case Protocol::Room::RoomState:
        receiveRoomInfo(body);
        break;
    case Protocol::Room::SeatState:
        receiveSeats(body);
        break;
    case Protocol::Room::RoomChatBan:
        receiveChatBanNotice(body);
        break;
    case Protocol::Room::SeatAction:
        receiveSeatAction(body);
        break;
    case Protocol::Room::BlackboardText:
        receiveBoardText(body);
        break;
    case Protocol::Room::RoomChange:
        receiveRoomChange(body);
        break;
    case DataCode::UserRecordPopup:
        receiveUserRecord(body);
        break;
    case DataCode::Restore:
        restoreWindow();
        break;
    case DataCode::Close:
        close();
        break;
    default:
        break;
    }
}

void TfrmChattingRoom::receiveEnter(const QString& body)
{
    // Runs for everyone who enters, the member himself included; entry.own marks the latter, and
    // only then is the window registered.
    const ChatRoomState::Entry entry =
        m_state.ReadEntry(body, m_client.MyInfo.UserId, m_client.GroupInfo);
    setWindowTitle(MessageText(CaptionText, {QString::number(m_state.RoomNo), m_state.Title}));
    if (entry.own) {
        if (entry.role == 4)
            Services::Get<WaitingList>().LeaveWaitingList();
        if (!m_client.RoomInfo.RegisterRoomWindow(handle(), m_state.Channel, m_state.RoomNo,
                                                  m_state.OwnRole, 0)) {
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(DisconnectedText2),
                              MessageBox::ButtonsOk, 0, 0, 3);
            // Disconnecting closes every room window, this one too, so it
            // waits until this handler has returned.
            QTimer::singleShot(0, [] { Services::Get<LoginService>().Disconnect(2); });
        }
    }
    // Adds only members not yet listed, so it can run on each entry without making double rows.
    showMembers();
    showCount();
    // The answers arrive later as messages of their own, in receiveSeats and receiveRoomInfo. The
    // seats therefore still show the old state when this method ends.
    SendSeatStateRequest(handle(), kind(), m_state.Channel, m_state.RoomNo);
    SendRoomStateRequest(handle(), kind(), m_state.Channel, m_state.RoomNo);
    m_lbInUser->setText(entry.name + QStringLiteral(" ->"));
}

void TfrmChattingRoom::receiveLeave(const QString& body)
{
    const ChatRoomState::Departure left = m_state.ReadLeave(body);
    m_lvObserver->Model().RemoveId(left.id);
    // The departure gives no seat number, so all seats are redrawn in case the member sat in one.
    for (int s = 0; s < ChatRoomState::SeatCount; ++s)
        showSeat(s);
    showCount();
    m_lbInUser->setText(QStringLiteral("<- ") + left.name);
}

// The line's kind decides its way: "90" may close the window, "24" and "98" are dropped, "00" is
// plain talk, and other kinds play emotes and are shown as well.
void TfrmChattingRoom::receiveChatLine(const QString& body)
{
    const ChatRoomState::Said said = ChatRoomState::ReadChatLine(body);
    const RoomMessages::ChatLine& line = said.line;
    if (line.kind == QLatin1String("90")) {
        if (m_state.PutsOut(line.sender.id, line.text, m_client.MyInfo.UserId))
            QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (line.kind == QLatin1String("24") || line.kind == QLatin1String("98"))
        return;
    const QString name = GetDisplayName(m_client.MyInfo.DisplayKey, line.sender.id,
                                        line.sender.nick, line.sender.displayKey);
    // The member's own lines come back as messages too and are added here, not when he sends them.
    const bool own = line.sender.id == m_client.MyInfo.UserId;
    if (line.kind != QLatin1String("00"))
        playEmotes(line.sender.id, line.kind);
    const QString html =
        FormatChatHtml(own ? ChatOwnSender : ChatOtherSender, name, GetGradeText(said.grade)) +
        EmoticonsToHtml(line.text);
    // Trimming comes before adding, so the new line is not among those removed.
    m_hlbChat->TrimOldest(ChatLinesKept, ChatLinesTrimmed);
    m_hlbChat->AddLine(html);
}

void TfrmChattingRoom::receiveRoomInfo(const QString& body)
{
    // A false result leaves ChatRoomActive as it is; closeEvent clears it.
    if (m_state.ReadRoomInfo(body, m_client.GroupInfo))
        m_client.ChatRoomActive = true;
    showMembers();
    for (int& direction : m_sortDirection)
        direction = 2;
    showCount();
}

void TfrmChattingRoom::receiveSeats(const QString& body)
{
    m_state.ReadSeats(body);
    for (int s = 0; s < ChatRoomState::SeatCount; ++s)
        showSeat(s);
    m_mmBangBoard->setPlainText(m_state.BoardText);
}

void TfrmChattingRoom::receiveChatBanNotice(const QString& body)
{
    const std::optional<ChatRoomState::BanNotice> notice = m_state.ReadBanNotice(body);
    // Without a notice there is nothing to tell, and no line is added to the chat.
    if (!notice)
        return;
    m_hlbChat->AddText(
        MessageText(notice->banned ? ChatBannedText : ChatAllowedText, {notice->name}));
    m_hlbChat->ScrollToLastLine();
}

void TfrmChattingRoom::receiveSeatAction(const QString& body)
{
    // ReadSeatAction runs once, before the first pass. By the time showSeat reads a seat, m_state
    // already holds the new state, and only the seats it returns are redrawn.
    for (int s : m_state.ReadSeatAction(body))
        showSeat(s);
}

void TfrmChattingRoom::receiveBoardText(const QString& body)
{
    m_mmBangBoard->setPlainText(ChatRoomState::ReadBoardText(body));
}

void TfrmChattingRoom::receiveRoomChange(const QString& body)
{
    m_state.ReadRoomChange(body);
    // The caption contains the title, so it is built again after ReadRoomChange.
    setWindowTitle(MessageText(CaptionText, {QString::number(m_state.RoomNo), m_state.Title}));
}

void TfrmChattingRoom::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_edChat->setFocus();
}

void TfrmChattingRoom::restoreWindow()
{
    // Calling showNormal() without this test would also shrink a maximised window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// Draws seat s, counted from 0, from m_state alone, so each change to a seat has to reach m_state
// before this call.
void TfrmChattingRoom::showSeat(int s)
{
    const TRoomPlayer& seat = m_state.Seats[s];
    SeatLabels& v = m_seats[s];
    v.id->setText(m_state.ShownName(seat));
    const bool free = ChatRoomState::IsFree(seat);
    v.grade->setText(free ? QString() : GetGradeText(seat.Grade));
    const int code = seat.AvatarCode;
    // A free seat loses its picture. A taken seat with a code outside the range keeps the picture
    // already on its label.
    if (free)
        v.avatar->clear();
    else if (code >= AvatarCodes::kFirstCode && code <= AvatarCodes::kLastCode)
        v.avatar->setPixmap(AvatarPictures::NamedPicture(code, AvatarSize));
    v.points->setPixmap(TierPicture(seat));
}

// Only appends: a row already listed under the same id is neither updated nor moved, and
// receiveLeave takes rows out. New rows go to the end, even after the list has been sorted.
void TfrmChattingRoom::showMembers()
{
    ObserverListModel& list = m_lvObserver->Model();
    for (const ChatMember& m : std::as_const(m_state.Members)) {
        if (list.IndexOfId(m.id) >= 0)
            continue;
        TObserver row;
        row.Caption = m.caption;
        row.Name = m.name;
        row.RankText = m.gradeText;
        row.MemberClass = m.memberType;
        row.Grade = m.grade;
        row.Id = m.id;
        list.Append(row);
    }
}

void TfrmChattingRoom::sortMembers(int column)
{
    // Grade code and id cannot be sorted by; the test also keeps the index into m_sortDirection
    // within 0 to 3.
    if (column < ClubColumn || column > TypeColumn)
        return;
    int& direction = m_sortDirection[column];
    // 1 is ascending and 2 descending. From 2 the first click gives 1, the second 2 again, and
    // each column keeps its own direction.
    direction = direction == 1 ? 2 : 1;
    if (column == TypeColumn)
        return;
    // Column 2 goes by the grade's place in the grade list, strongest first.
    const auto order = [column](const TObserver& a, const TObserver& b) {
        if (column == GradeColumn)
            return GradeListIndex(a.RankText) - GradeListIndex(b.RankText);
        const auto field = column == ClubColumn ? ObserverListModel::Field::Caption
                                                : ObserverListModel::Field::Name;
        return QString::compare(ObserverListModel::Text(a, field),
                                ObserverListModel::Text(b, field));
    };
    const bool ascending = direction == 1;
    m_lvObserver->Model().SortRows([&](const TObserver& a, const TObserver& b) {
        const int o = order(a, b);
        // Equal rows give false in both directions, as a sort requires. Writing the descending
        // case as "not less" would give true for them and break the ordering.
        return ascending ? o < 0 : o > 0;
    });
}

void TfrmChattingRoom::showCount()
{
    // The number comes from m_state.MemberCount, not from the rows in the list, so this has to
    // follow the call that reads the message.
    m_lbObserver->setText(MessageText(CountText, {QString::number(m_state.MemberCount)}));
}

// Also tells the member why he is refused, so a caller only has to return on false.
bool TfrmChattingRoom::masterOnly()
{
    if (m_state.IsMaster(m_client.MyInfo.UserId))
        return true;
    ShowRoomMessageDialog(MessageBox::KindConfirm, MessageText2(MasterOnlyText2),
                          MessageBox::ButtonsOk, frameGeometry().right(), y() + 100, 3);
    return false;
}

// Empty when no row is selected, which callers must test before using it as an id.
QString TfrmChattingRoom::selectedMemberId() const
{
    const TObserver* row = m_lvObserver->Selected();
    return row ? row->Id : QString();
}

void TfrmChattingRoom::seatClicked(int s)
{
    // Click decides whether a double click on this seat asks for anything and for which action.
    // The seat is not redrawn here; that follows when the seat action comes back.
    const auto request = m_state.Click(s, m_client.MyInfo.UserId);
    if (request)
        SendSeatAction(kind(), m_state.Channel, m_state.RoomNo, request->action, request->seat,
                       QString());
    m_edChat->setFocus();
}

bool TfrmChattingRoom::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the board text leaves the member typing in the chat line.
    if (event->type() == QEvent::MouseButtonRelease && watched == m_mmBangBoard->viewport()) {
        m_edChat->setFocus();
        // Returning false lets the board handle the release itself, so its text can still be
        // selected.
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A widget without a Tag gives 0 and falls outside the range below, so its double clicks
        // pass on. Tag 1 is seat 0.
        const int n = watched->property("Tag").toInt();
        if (n >= 1 && n <= ChatRoomState::SeatCount) {
            seatClicked(n - 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmChattingRoom::sendTypedLine()
{
    const QString text = ChatRoomTalk::TypedLine(m_edChat->text());
    // Nothing is sent for an empty result, and the input line keeps what it holds.
    if (text.isEmpty())
        return;
    SendRoomChat(kind(), m_state.Channel, m_state.RoomNo,
                 QStringLiteral("00") + BodyText::FreeText(text));
    m_edChat->clear();
}

// True means the key has been used up. Shift alone is taken without sending anything, and other
// modifiers are left to the caller. n goes unchecked into ChatMacros, where the macros lie in
// places 1 to 10.
bool TfrmChattingRoom::FunctionKey(int n, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ShiftModifier)
        return true;
    if (modifiers != Qt::NoModifier)
        return false;
    QString& macro = m_client.MyInfo.ChatMacros[n];
    // macro is a reference, so the blank is stored in MyInfo and the message has a text after its
    // kind.
    if (macro.isEmpty())
        macro = QStringLiteral(" ");
    const bool seated = m_state.SeatOf(m_client.MyInfo.UserId) >= 0;
    SendRoomChat(kind(), m_state.Channel, m_state.RoomNo,
                 (seated ? MacroLines::KindOf(n) : QStringLiteral("00")) +
                     BodyText::FreeText(macro));
    m_edChat->setFocus();
    return true;
}

void TfrmChattingRoom::openMacroEditor()
{
    TfrmHelloMacro::Room room;
    room.hall = m_state.Channel;
    room.roomKind = kind();
    room.room = m_state.RoomNo;
    room.editor = {m_state.OwnRole, m_client.MyInfo.MemberType, false, false};
    TfrmHelloMacro editor(room, this);
    editor.LoadChatMacros(m_client.MyInfo.ChatMacros);
    Placement::CentreOn(&editor, frameGeometry());
    ModalDialogHook(1, 0);
    // The result is kept so that the second hook call runs after a refusal too; each call with 1
    // needs its call with 2.
    const bool ok = editor.exec() == QDialog::Accepted;
    ModalDialogHook(2, 0);
    if (!ok)
        return;
    // The order matters: loadMacros reads the macros back from the member's file, so they must be
    // saved there first or the old ones would replace those just edited.
    editor.StoreChatMacros(m_client.MyInfo.ChatMacros);
    MemberSettings::SaveChatMacros(m_client.ProgramDir, m_client.MyInfo);
    // Place 0 is not a macro, so the list sent starts at place 1.
    SendChatMacros(m_client.MyInfo.UserId, QStringList(m_client.MyInfo.ChatMacros.begin() + 1,
                                                       m_client.MyInfo.ChatMacros.end()));
    loadMacros();
}

void TfrmChattingRoom::loadMacros()
{
    const QString path =
        MemberSettings::MemberFilePath(m_client.ProgramDir, m_client.MyInfo.UserId);
    // Without a path the macros in memory stay and only the tooltips are set. With one, a key
    // missing from the file empties its macro.
    if (!path.isEmpty()) {
        IniFile ini(path);
        // The file is only read here, so the destructor must not write it.
        ini.setSaveOnDestroy(false);
        for (int n = 1; n <= 10; ++n)
            m_client.MyInfo.ChatMacros[n] =
                ini.readString(QStringLiteral("CHAT"), QStringLiteral("MACRO%1").arg(n), QString());
    }
    for (int i = 0; i < 10; ++i)
        m_chatKeys[i]->setToolTip(m_client.MyInfo.ChatMacros[i + 1]);
}

void TfrmChattingRoom::leaveRoom()
{
    SendLeaveRoom(kind(), m_state.Channel, m_state.RoomNo);
    // With an engine edition the whole list of room windows is emptied by its count; otherwise
    // only this room's entry goes.
    if (m_edition.engine)
        m_client.RoomInfo.Count = 0;
    else
        m_client.RoomInfo.RemoveRoomWindow(m_state.Channel, m_state.RoomNo);
}

void TfrmChattingRoom::closeEvent(QCloseEvent* event)
{
    // The flag is set before anything else, so messages arriving while the room is being left are
    // ignored, and a second close does not leave the room again. The close itself is never
    // refused.
    if (!m_closing) {
        m_closing = true;
        leaveRoom();
        RoomWindows::ReleaseRoomButton(handle());
        SendUserInfoRequest(NoRoute, m_client.MyInfo.UserId, 2);
        savePlacement();
        m_client.ChatRoomActive = false;
        Services::Get<HallScreens>().ResendLobbyStatus(1);
    }
    event->accept();
}

void TfrmChattingRoom::savePlacement()
{
    IniFile ini(MemberSettings::UserIniPath(m_client.ProgramDir));
    ini.setSaveOnDestroy(false);
    const QString section = QStringLiteral("CHATWINDOW");
    const bool maxi = isMaximized();
    // The position is that of the frame and the size that of the area inside it, which is how
    // move() and resize() take them, so restoring with those two does not shift or grow the
    // window.
    ini.writeInt(section, QStringLiteral("LEFT"), frameGeometry().left());
    ini.writeInt(section, QStringLiteral("TOP"), frameGeometry().top());
    ini.writeInt(section, QStringLiteral("MAXI"), maxi ? 1 : 0);
    // A maximised window stores 1024 by 740 instead of the screen's size, so MAXI 1 comes with a
    // usable normal size. A normal window of 1200 by 800 stores just those numbers.
    ini.writeInt(section, QStringLiteral("WIDTH"), maxi ? 1024 : width());
    ini.writeInt(section, QStringLiteral("HEIGHT"), maxi ? 740 : height());
    // Saving by the destructor is switched off above, so without this call the values would be
    // lost.
    ini.save();
}
