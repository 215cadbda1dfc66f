/*
 * Builds the lobby's chat panel and carries chat both ways between the member and the hall. Typed
 * text passes a chain of checks in edChatKeyPress, then is shown in the list and sent to the
 * hall's channel; a leading slash makes it a room number instead. Received bodies go through
 * ReceiveLine, which splits them between the list, open room windows and the broadcast handler.
 * One timer and two counters, shared by edChatKeyPress, SetOneLineMode and tmChatWaitTimer, keep
 * the wait between lines. The constructor must run first, since it fills the lobby's widget
 * pointers that the other methods use unchecked.
 */
#include "LobbyChat.h"

#include "Catalogue.h"
#include "ChatNotices.h"
#include "Codec.h"
#include "Fields.h"
#include "RoomActions.h"
#include "RoomEntry.h"
#include "TfrmWaitRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Notices.h"
#include "dispatch/WindowRegistry.h"
#include "model/ChatMenuModel.h"
#include "model/RoomListModel.h"
#include "model/SelectedRoom.h"
#include "net/FrameWriter.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/WordFilter.h"
#include "services/DialogService.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/ChatListView.h"
#include "windows/EmoticonPanel.h"
#include "windows/MainMenuCommands.h"
#include "windows/RoomWindows.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int NoChatRightText2 = 115;
constexpr int BadWordText2 = 356;
constexpr int PremierOnlyText2 = 75;
constexpr int LectureOpenText2 = 346;
// The kind digits that follow ":;:" in a room link; AnchorClick reads them and EnterLinkedRoom
// picks the window by them.
constexpr int GameLink = 3;
constexpr int LectureLink = 4;
constexpr int BoxSeconds = 3;
constexpr int InputLimit = 100;
constexpr int MalformedQuietMs = 5000;

void CommonBox(const QString& text)
{
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, BoxSeconds);
}

bool ChannelHall(int hall)
{
    using namespace Protocol::ChatChannel;
    return hall >= FirstChannelHall && hall <= LastChannelHall;
}

// Looks the room up by number in the model itself and copies what is needed to open it, so nothing
// points into the row afterwards. An unknown number gives nullopt, which both callers treat as
// nothing to open.
std::optional<SelectedRoom> BackRoom(const RoomListModel& rooms, int number)
{
    const RoomRow* row = rooms.find(number);
    if (!row)
        return std::nullopt;
    SelectedRoom s;
    s.room = number;
    s.title = RoomListModel::ColumnText(*row, 12);
    s.typeCode = RoomListModel::ColumnText(*row, 19);
    // Six blanks stand in for a missing type code, so that reading a single position, as
    // EnterRoomByNumber does with typeChar(3), meets a blank.
    if (s.typeCode.isEmpty())
        s.typeCode = QStringLiteral("      ");
    s.icon = row->backIcon;
    return s;
}

} // namespace

// The chat object belongs to the lobby, while the panel belongs to the given parent widget. State,
// lobby and edition are kept as references and must outlive this object.
LobbyChat::LobbyChat(ClientState& state, TfrmWaitRoom& lobby, QWidget* parent)
    : QObject(&lobby), m_state(state), m_lobby(lobby), m_edition(lobby.Edition())
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pnlRoomChat"));
    lobby.pnlRoomChat = panel;
    lobby.hlbChat = new ChatListView(panel);
    lobby.hlbChat->setObjectName(QStringLiteral("hlbChat"));
    lobby.hlbChat->SetItemHeight(16);
    QPalette colours = lobby.hlbChat->palette();
    colours.setColor(QPalette::Base, QColor(0xFD, 0xFA, 0xEA)); // 15399933 blue-green-red
    lobby.hlbChat->setPalette(colours);
    lobby.hlbChat->viewport()->setAutoFillBackground(true);

    lobby.pnlEdChat = new QWidget(panel);
    lobby.pnlEdChat->setObjectName(QStringLiteral("pnlEdChat"));
    lobby.edChat = new QComboBox(lobby.pnlEdChat);
    lobby.edChat->setObjectName(QStringLiteral("edChat"));
    lobby.edChat->setEditable(true);
    // Without this, Enter would also add the typed text to the combo box's own list.
    lobby.edChat->setInsertPolicy(QComboBox::NoInsert);
    lobby.edChat->lineEdit()->setMaxLength(InputLimit);
    const QString pictureTexts = MessageText(2007);
    lobby.fbtnPicture = new QPushButton(GetField(pictureTexts, 1), lobby.pnlEdChat);
    lobby.fbtnPicture->setObjectName(QStringLiteral("fbtnPicture"));
    lobby.fbtnPicture->setToolTip(GetField(pictureTexts, 2));
    auto* input = new QHBoxLayout(lobby.pnlEdChat);
    input->setContentsMargins(0, 0, 0, 0);
    input->addWidget(lobby.edChat, 1);
    input->addWidget(lobby.fbtnPicture);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lobby.hlbChat, 1);
    layout->addWidget(lobby.pnlEdChat);

    // Created without a parent and left out of the panel's layout, because the button hides that
    // panel and must not vanish with it. It starts with text 172, the caption fbtnChatShowClick
    // takes to mean that the panel is showing.
    lobby.fbtnChatShow = new QPushButton(MessageText(172));
    lobby.fbtnChatShow->setObjectName(QStringLiteral("fbtnChatShow"));
    auto* emoticons = new EmoticonPanel(panel);
    lobby.tmpnlImo = emoticons;
    lobby.pg95Imo = emoticons->Pages();
    connect(emoticons, &EmoticonPanel::picked, this, &LobbyChat::htmlBtnClick);

    lobby.tmChatWait = new QTimer(this);
    // One tick a second, so that m_oneLineElapsed counts seconds.
    lobby.tmChatWait->setInterval(1000);
    m_malformedQuiet = new QTimer(this);
    // Runs once after a malformed line has been shown; while it is active, ReportMalformed only
    // logs.
    m_malformedQuiet->setSingleShot(true);
    m_malformedQuiet->setInterval(MalformedQuietMs);

    connect(lobby.edChat->lineEdit(), &QLineEdit::returnPressed, this, &LobbyChat::edChatKeyPress);
    connect(lobby.tmChatWait, &QTimer::timeout, this, &LobbyChat::tmChatWaitTimer);
    connect(lobby.fbtnPicture, &QPushButton::clicked, this, &LobbyChat::fbtnPictureClick);
    connect(lobby.fbtnChatShow, &QPushButton::clicked, this, &LobbyChat::fbtnChatShowClick);
    // The right button's menus focus the input themselves.
    connect(lobby.hlbChat, &ChatListView::mouseDown, this, [this](Qt::MouseButton button) {
        if (button != Qt::RightButton)
            m_lobby.edChat->setFocus();
    });
    connect(lobby.hlbChat, &ChatListView::anchorClicked, this,
            [this](int, const QString& link) { AnchorClick(link); });
}

void LobbyChat::ClearInput()
{
    m_lobby.edChat->clearEditText();
}

// Each check either returns with the input cleared or leaves the text there for the member to
// change. The order matters: the wait comes first, the slash command is taken out before the word
// filter, and only what passes everything is shown and sent.
void LobbyChat::edChatKeyPress()
{
    QComboBox* input = m_lobby.edChat;
    if (m_lobby.tmChatWait->isActive()) {
        // The remaining time: with a wait of 5 seconds and 2 ticks gone, the line says 3.
        if (m_edition.koreanChatLines)
            m_lobby.AddChatLine(QString::number(m_oneLineSeconds - m_oneLineElapsed) +
                                QStringLiteral("초 후 입력하세요.."));
        ClearInput();
        return;
    }
    // The wait begins before the text is checked, so a line that is refused further down uses up
    // the turn as well.
    if (m_oneLineSeconds > 0) {
        m_oneLineElapsed = 0;
        m_lobby.tmChatWait->start();
    }
    QString text = BodyText::FreeText(input->currentText());
    // The processed text goes back into the input because some of the returns below leave it
    // standing there.
    input->setEditText(text);
    const QString upper = text.toUpper();
    // Matches in any letter case and inside longer words too; the line is dropped without a
    // message.
    if (upper.contains(QLatin1String("FONT")) || upper.contains(QLatin1String("HREF"))) {
        ClearInput();
        return;
    }
    if (text.trimmed().isEmpty() || text == QLatin1String("/"))
        return;
    // In an edition with premier membership, type 3 cannot chat at all; in the others it gets past
    // here and only loses its emoticons below.
    if (m_edition.premierMembership && m_state.MyInfo.MemberType == 3) {
        ShowMembersOnlyNotice();
        return;
    }
    // Read once, so that the right checked here and the channel sent to at the end belong to the
    // same hall.
    const int hall = m_lobby.CurrentHall();
    if (IsHallRightClosed(m_state.MenuInfo.HallStatusOf(hall), LobbyChatRight)) {
        CommonBox(MessageText2(NoChatRightText2));
        ClearInput();
        return;
    }
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    input->setEditText(text);
    if (text.trimmed().isEmpty())
        return;
    // Whatever EnterRoomByNumber answers, text with a leading slash ends here and never reaches
    // the hall. A bare "/" has already returned above.
    if (text.startsWith(QLatin1Char('/'))) {
        EnterRoomByNumber(text);
        ClearInput();
        return;
    }
    // The service's notices are known by their text alone; a member must not forge one.
    if (text.startsWith(QLatin1String(ChatNotices::kPrefix))) {
        ClearInput();
        return;
    }
    if (m_state.MyInfo.MemberType == 3)
        text = StripEmoticons(text);
    const QString word = FindBadWord(text);
    if (!word.isEmpty()) {
        CommonBox(MessageText2(BadWordText2, {m_state.MyInfo.UserId, word}));
        ClearInput();
        return;
    }
    m_lobby.TrimChatList();
    const QString sender =
        FormatChatHtml(ChatOwnSender,
                       GetDisplayName(m_state.MyInfo.DisplayKey, m_state.MyInfo.UserId,
                                      m_state.MyInfo.NickName, m_state.MyInfo.DisplayKey),
                       GetGradeText(m_state.MyInfo.GradeCode));
    QString body = EmoticonsToHtml(text);
    // Removing the emoticons may leave nothing to say, so emptiness is tested once more before
    // anything is shown.
    if (body.isEmpty()) {
        ClearInput();
        return;
    }
    // Classes 1, 7 and 8 write in colour. Class 1 keeps its stored colour as it is; 7 and 8 fall
    // back to black unless the colour is a standard one. For class 7 with another colour, "hi" is
    // sent as "hi|000000", while the own list gets the marked-up body.
    const int memberClass = m_state.MyInfo.MemberType;
    const bool coloured = memberClass == 1 || memberClass == 7 || memberClass == 8;
    QString sent = text;
    if (coloured) {
        QString colour = m_state.MyInfo.WaitChatColor;
        if (memberClass != 1 && !ChatMenuModel::IsStandardColour(colour))
            colour = QStringLiteral("000000");
        body = FormatChatHtmlMarkup(ChatColouredText, body, colour);
        sent += QLatin1Char('|') + colour;
    }
    // The member's own line is added here directly from the typed text. The hall gets the plain
    // text with its emoticon codes, not the HTML, and only if its number lies in the channel
    // range.
    m_lobby.AddChatLine(sender + body);
    if (ChannelHall(hall))
        SendChannelChat(hall + Protocol::ChatChannel::ChannelOffset, sent);
    ClearInput();
}

// Refuses with a box when the hall's observing right is closed or a teaching window exists; a
// malformed or unknown number just returns false.
bool LobbyChat::EnterRoomByNumber(const QString& text)
{
    if (IsHallRightClosed(m_state.MenuInfo.HallStatusOf(m_lobby.CurrentHall()), ObservingRight)) {
        CommonBox(MessageText2(116));
        ClearInput();
        return false;
    }
    if (Services::Get<ReviewRoomHandles>().TeachingWindow() != 0) {
        CommonBox(MessageText2(58));
        ClearInput();
        return false;
    }
    const QString digits = text.mid(1);
    if (digits.isEmpty())
        return false;
    // Checked digit by digit because toInt alone would also accept a sign, as in "/-5". A number
    // too large for an int passes this loop but clears ok, and then counts as not found.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int number = digits.toInt(&ok);
    const std::optional<SelectedRoom> room =
        ok ? BackRoom(m_lobby.RoomList(), number) : std::nullopt;
    if (!room)
        return false;
    const RoomOpening opening = RoomEntry::OpeningOf(*room, m_lobby.roomActions->askPassword);
    // A second lecture is refused while a voice lecture window is open; '9' and 'r' at this
    // position are the classes it applies to.
    const QChar roomClass = room->typeChar(3);
    if (Windows().IsOpen(WindowKind::VoiceLecture) &&
        (roomClass == QLatin1Char('9') || roomClass == QLatin1Char('r'))) {
        CommonBox(MessageText2(LectureOpenText2));
        return false;
    }
    DispatchHelpers::OpenRoomByType(m_state, opening);
    return true;
}

void LobbyChat::EnterLinkedRoom(int linkKind, int room)
{
    if (IsHallRightClosed(m_state.MenuInfo.HallStatusOf(m_lobby.CurrentHall()), ObservingRight)) {
        CommonBox(MessageText2(116));
        return;
    }
    if (Services::Get<ReviewRoomHandles>().TeachingWindow() != 0) {
        CommonBox(MessageText2(58));
        return;
    }
    const std::optional<SelectedRoom> row = BackRoom(m_lobby.RoomList(), room);
    if (!row)
        return;
    // The link's kind names the window, whatever the room's type code says.
    const RoomOpening opening = RoomEntry::OpeningOf(*row, m_lobby.roomActions->askPassword);
    if (linkKind == LectureLink)
        RoomWindows::OpenVoiceLectureRoom(m_state, opening);
    else
        RoomWindows::OpenGameRoom(m_state, opening);
}

// A link is ":;:", one kind digit and a value: ":;:3125" gives kind 3 and value "125", so game
// room 125 is opened. The focus and the menu point are set for every click, even when the link is
// not of this form.
void LobbyChat::AnchorClick(const QString& link)
{
    m_lobby.edChat->setFocus();
    m_lobby.chatMenuPoint = QCursor::pos();
    if (!link.startsWith(QLatin1String(":;:")) || link.size() < 4)
        return;
    // The length test above makes position 3 readable. A character that is no digit gives -1,
    // which lands in the default branch.
    m_lastLinkKind = link.at(3).digitValue();
    const QString value = link.mid(4);
    switch (m_lastLinkKind) {
    case 2:
        SendUserInfoRequest(NoRoute, value, 3);
        break;
    case GameLink:
    case LectureLink:
        EnterLinkedRoom(m_lastLinkKind, value.toInt());
        break;
    default:
        break;
    }
}

void LobbyChat::ReportMalformed(const QString& body)
{
    qWarning("malformed hall chat line: %s", qPrintable(body));
    if (m_malformedQuiet->isActive())
        return;
    // Started before the box is shown, so that further malformed lines arriving within the five
    // seconds are logged without a box of their own.
    m_malformedQuiet->start();
    ShowMessageDialog(MessageBox::KindConfirm, body, MessageBox::ButtonsOk);
}

void LobbyChat::ReceiveLine(const QString& body)
{
    m_lobby.TrimChatList();
    // A complete body ends with a bar; one without it is reported and not interpreted at all.
    if (!body.endsWith(QLatin1Char('|'))) {
        ReportMalformed(body);
        return;
    }
    // One body may yield a list line, a message for rooms and a broadcast together; each part is
    // acted on only when it is not empty.
    const ChatNotice notice =
        ChatNotices::Read(m_state.MyInfo.DisplayKey, body, m_edition.pointNotices);
    if (!notice.line.isEmpty())
        m_lobby.AddChatLine(notice.line);
    HandToRooms(notice);
    if (!notice.broadcast.isEmpty())
        Notices::HandleBroadcast(m_state.MyInfo.DisplayKey, m_state.RoomInfo, notice.broadcast);
}

// Passes a notice to the open rooms of the current hall as a RoomChat record. Without a room kind
// nothing is delivered, not even to the observation window.
void LobbyChat::HandToRooms(const ChatNotice& notice)
{
    if (notice.roomKind.isEmpty())
        return;
    const int hall = m_lobby.CurrentHall();
    // Slots count from 1, and the second bound keeps the index within Capacity if Count is larger.
    // Room 0 marks a slot to skip, while onlyRoom 0 means every room of the hall.
    for (int i = 1; i <= m_state.RoomInfo.Count && i <= TRoomInfo::Capacity; ++i) {
        const int room = m_state.RoomInfo.RoomNo[i];
        if (room == 0 || m_state.RoomInfo.Channel[i] != hall ||
            (notice.onlyRoom != 0 && room != notice.onlyRoom))
            continue;
        DispatchHelpers::Deliver(m_state.RoomInfo.Handle[i], Protocol::Room::RoomChat,
                                 Codec::Encode(ChatNotices::RoomRecord(hall, room, notice.roomKind,
                                                                       notice.roomMessage)));
    }
    const ReviewRoomHandles& review = Services::Get<ReviewRoomHandles>();
    const qint32 observation = review.ObservationWindow();
    // The observation window is not among the slots above; its record carries room 0 and the fixed
    // kind "24".
    if (notice.toObservation && review.ObservationOpen() && m_state.ViewBadukRoom.Channel == hall)
        DispatchHelpers::Deliver(observation, Protocol::Room::RoomChat,
                                 Codec::Encode(ChatNotices::RoomRecord(
                                     hall, 0, QStringLiteral("24"), notice.roomMessage)));
}

// Switches the wait between lines on for a positive number of seconds and off for zero or less.
void LobbyChat::SetOneLineMode(const QString& body)
{
    const int seconds = GetFieldInt(body, 2);
    const QString line =
        FormatChatHtml(ChatNoticeText,
                       seconds > 0 ? QStringLiteral("### %1초에 한마디 상태 입니다.").arg(seconds)
                                   : QStringLiteral("### 한마디 기능이 해제되었습니다."),
                       QString());
    // With operator tools the notice is only displayed. As m_oneLineSeconds is set nowhere else,
    // it stays 0 there and edChatKeyPress never starts a wait.
    if (m_edition.operatorTools) {
        m_lobby.AddChatLine(line);
        return;
    }
    m_oneLineSeconds = qMax(0, seconds);
    m_oneLineElapsed = 0;
    // The timer starts at once, so even the first line after the switch has to wait the full time.
    if (seconds > 0)
        m_lobby.tmChatWait->start();
    else
        m_lobby.tmChatWait->stop();
    if (m_edition.koreanChatLines)
        m_lobby.AddChatLine(line);
}

void LobbyChat::tmChatWaitTimer()
{
    // With 3 seconds set, ticks 1 and 2 keep the input waiting and tick 3 stops the timer.
    // m_oneLineSeconds stays, so the next line starts a new wait.
    if (++m_oneLineElapsed >= m_oneLineSeconds) {
        m_lobby.tmChatWait->stop();
        m_oneLineElapsed = 0;
    }
}

void LobbyChat::fbtnPictureClick()
{
    EmoticonPanel* panel = m_lobby.tmpnlImo;
    // Only opening is refused to type 3; a panel already visible can still be closed.
    if (!panel->isVisible() && m_state.MyInfo.MemberType == 3) {
        CommonBox(MessageText2(PremierOnlyText2));
        return;
    }
    panel->Toggle(m_lobby.hlbChat, m_lobby.pnlEdChat);
}

// Appends the emoticon's code at the end of the text, wherever the cursor stood. The input's
// length limit applies to text set this way too. The code becomes a picture only when
// edChatKeyPress converts the line.
void LobbyChat::htmlBtnClick(int index)
{
    m_lobby.tmpnlImo->hide();
    QLineEdit* line = m_lobby.edChat->lineEdit();
    line->setText(line->text() + GetEmoticonCode(index));
    line->setFocus();
    line->end(false);
}

// The button's caption is the only record of the state: text 172 means the panel is shown. The two
// texts must therefore differ, and code that changes the caption elsewhere would upset the toggle.
void LobbyChat::fbtnChatShowClick()
{
    const QString hide = MessageText(172);
    QPushButton* button = m_lobby.fbtnChatShow;
    if (button->text() != hide) {
        button->setText(hide);
        m_lobby.pnlRoomChat->show();
    } else {
        button->setText(MessageText(174));
        m_lobby.pnlRoomChat->hide();
    }
}
