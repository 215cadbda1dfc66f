/*
 * Builds the talk side of a chat room window and answers its clicks: tool and music buttons,
 * avatar emotes, preset phrases, and the menus for a clicked name and a member-list row. A click
 * on a name runs in two halves: chatLinkClicked asks for the user's record, and receiveUserRecord
 * later fills m_popup and opens the menu whose items nameMenuClick carries out. Emotes pair the
 * same way, with playEmotes starting a movie and a timer for a seat and emoteTick ending both. The
 * build methods attach to the chat list, chat line, phrase keys, seat labels and member menu, so
 * those must exist first.
 */
#include "AnimationControl.h"
#include "Catalogue.h"
#include "ChatRoomMusic.h"
#include "Fields.h"
#include "MemberRequests.h"
#include "ObserverListView.h"
#include "TfrmChattingRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/WindowRegistry.h"
#include "model/ChatMenuModel.h"
#include "model/ChatRoomTalk.h"
#include "model/MusicPlaylist.h"
#include "model/RoomChat.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/MenuInfo.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/LobbyHallInfo.h"
#include "services/MemberActions.h"
#include "services/MemberDialogs.h"
#include "services/MenuDialogs.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/BadReport.h"
#include "windows/ChatListView.h"
#include "windows/EmoticonPanel.h"
#include "windows/MainMenuCommands.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int PictureText = 2007;
constexpr int ClearText = 2003;
constexpr int FollowText = 2004;
constexpr int PinnedText = 2005;
constexpr int InviteText = 56;
constexpr int OneToOneText = 100;
constexpr int MemoText = 103;
constexpr int ReportText = 39;
constexpr int EditMacrosText = 78;
constexpr int NotAllowedText2 = 227;
constexpr int OperatorRecordsText2 = 16;
constexpr int FriendCaptionText = 1151;
constexpr int BlackListCaptionText = 1154;
constexpr int ChatRoomNameMode = 4;
constexpr int OperatorType = 1;
constexpr int RestrictedType = 3;
// emoteTick looks at a movie only this often, so a finished emote can stay on screen for up to
// about half a second.
constexpr int EmoteTickMs = 500;
// The chat list's font runs 10, 12, 14 and 16 points.
constexpr int SmallestFont = 10;
// Ordinary menu items are tagged from 1 to at most 8, so this value stays clear of them and the
// same switch can serve the voice item.
constexpr int VoiceTag = 20;
// The last character is the link's kind digit, so a match means kind 2, the kind nameMenuClick
// insists on. The rest of the link after this prefix is the user to ask for.
const QString OtherLink = QStringLiteral(":;:2");

// Without a focus policy the button cannot take the keyboard from the chat line when it is
// clicked.
QPushButton* ToolButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Reads the lobby's current hall at the moment of the click. Game requests from both menus carry
// this place, not the chat room's own channel.
RequestPlace LobbyPlace()
{
    return {Services::Get<LobbyHallInfo>().CurrentHall(),
            Services::Get<LobbyHallInfo>().CurrentHallKind()};
}

} // namespace

// Called once the chat list, the chat line and all ten phrase keys exist, because the connections
// below use them directly. The box must already hold its last item, as the tool row is placed in
// front of it.
void TfrmChattingRoom::buildTalk(QWidget* area, QBoxLayout* box)
{
    auto* tools = new QHBoxLayout;
    auto* picture = ToolButton(area, "fbtnPicture", MessageCaption(PictureText));
    picture->setToolTip(MessageHint(PictureText));
    auto* clear = ToolButton(area, "fbtnClear", MessageCaption(ClearText));
    m_chatMove = ToolButton(area, "fbtnChatMove", MessageCaption(FollowText));
    // The Tag property holds the button's state: 0 while the list follows new lines, 1 while it is
    // pinned. The click handler reads it back to decide which way to switch.
    m_chatMove->setProperty("Tag", 0);
    auto* invite = ToolButton(area, "fbtnInvite", MessageCaption(InviteText));
    auto* oneToOne = ToolButton(area, "fbtnChat", MessageCaption(OneToOneText));
    auto* memo = ToolButton(area, "fbtnMemo", MessageCaption(MemoText));
    auto* report = ToolButton(area, "fbtn112", MessageCaption(ReportText));
    for (QPushButton* b : {picture, clear, m_chatMove, invite, oneToOne, memo, report})
        tools->addWidget(b);
    tools->addStretch();
    // Inserting at count() - 1 puts the row just above the box's last item: with three items
    // present it becomes the third and the old third moves to the end.
    box->insertLayout(box->count() - 1, tools);

    auto* music = new QFrame(area);
    music->setObjectName(QStringLiteral("pnlMusic"));
    auto* musicBox = new QHBoxLayout(music);
    musicBox->setContentsMargins(0, 0, 0, 0);
    auto* musicPlay = ToolButton(music, "fbtnMusicPlay", QStringLiteral("음악방송 듣기"));
    auto* musicBoard = ToolButton(music, "fbtnMusicBoard", QStringLiteral("음악방 게시판"));
    musicBox->addWidget(musicPlay);
    musicBox->addWidget(musicBoard);
    // Added after the stretch, so the music buttons sit at the far end of the row, apart from the
    // other tools.
    tools->addWidget(music);
    m_music = new ChatRoomMusic(this);
    connect(musicPlay, &QPushButton::clicked, this, [this] {
        if (!m_music->Play(m_client.Deploy.MusicHost))
            OpenMenuPage(QString());
        m_edChat->setFocus();
    });
    connect(musicBoard, &QPushButton::clicked, this, [this] {
        OpenMenuPage(
            MusicPlaylist::GuestbookAddress(m_client.Deploy.MusicHost, m_client.Deploy.MusicBoard)
                .toString());
    });

    m_emoticons = new EmoticonPanel(area);
    connect(picture, &QPushButton::clicked, this,
            [this] { m_emoticons->Toggle(m_hlbChat, m_edChat); });
    connect(m_emoticons, &EmoticonPanel::picked, this, [this](int index) {
        // The code goes at the end of the line wherever the cursor was. The cursor then moves
        // there with nothing selected, so the next key typed adds to the text and does not replace
        // it.
        m_edChat->setText(m_edChat->text() + GetEmoticonCode(index));
        m_edChat->setFocus();
        m_edChat->end(false);
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_hlbChat->Clear();
        m_edChat->setFocus();
    });
    connect(m_chatMove, &QPushButton::clicked, this, [this] {
        // Tag 0 means the list follows now, so this click pins it. The tag, the caption and the
        // list's follow setting change together and must stay in step.
        const bool pin = m_chatMove->property("Tag").toInt() == 0;
        m_chatMove->setProperty("Tag", pin ? 1 : 0);
        m_chatMove->setText(MessageCaption(pin ? PinnedText : FollowText));
        m_hlbChat->SetFollowNewLines(!pin);
        m_edChat->setFocus();
    });
    connect(invite, &QPushButton::clicked, this, &TfrmChattingRoom::inviteClicked);
    connect(oneToOne, &QPushButton::clicked, this,
            [this] { MemberRequests::OpenOneToOneChat(m_client, QString()); });
    connect(memo, &QPushButton::clicked, this,
            [this] { MemberRequests::WriteMemo(m_client, QString()); });
    connect(report, &QPushButton::clicked, this, [this, memo] {
        // Reporting depends on the memo button's state: while that is disabled, a click here does
        // nothing.
        if (memo->isEnabled())
            BadReport::SendReasonOnly(m_client, this);
    });

    m_presetMenu = new QMenu(this);
    m_presetMenu->setObjectName(QStringLiteral("pmnuTMacro"));
    // The array counts keys from 0 but the menus count from 1, so m_chatKeys[0] opens menu 1 and
    // m_chatKeys[9] opens menu 10.
    for (int i = 0; i < 10; ++i)
        connect(m_chatKeys[i], &QPushButton::clicked, this, [this, i] { openPresetMenu(i + 1); });

    m_hlbChat->SetFontSize(SmallestFont);
    m_fontMenu = new QMenu(this);
    m_fontMenu->setObjectName(QStringLiteral("pmmuChatMenuRight"));
    QAction* larger = m_fontMenu->addAction(QStringLiteral("+"));
    larger->setObjectName(QStringLiteral("pmmuChatMenuRight1"));
    QAction* smaller = m_fontMenu->addAction(QStringLiteral("-"));
    smaller->setObjectName(QStringLiteral("pmmuChatMenuRight2"));
    connect(larger, &QAction::triggered, this, [this] { m_hlbChat->FontLarger(); });
    connect(smaller, &QAction::triggered, this, [this] { m_hlbChat->FontSmaller(); });
    connect(m_hlbChat, &ChatListView::mouseDown, this,
            [this](Qt::MouseButton button, int, const QString&, const QPoint& at) {
                if (button == Qt::RightButton)
                    m_fontMenu->popup(at);
                else
                    m_edChat->setFocus();
            });
    connect(m_hlbChat, &ChatListView::anchorClicked, this,
            [this](int, const QString& link, const QPoint& at) {
                // The position is kept because the name menu opens only when the user's record
                // arrives, long after this event is over.
                m_clickAt = at;
                chatLinkClicked(link);
            });
    buildNameMenu();
}

// Gives each seat a hidden movie control laid over its avatar and a stopped timer. The size is
// taken from the avatar label once, here, so the labels need their final size beforehand.
void TfrmChattingRoom::buildEmotes()
{
    for (int s = 0; s < ChatRoomState::SeatCount; ++s) {
        QLabel* avatar = m_seats[s].avatar;
        auto* flash = new AnimationControl(avatar);
        flash->setObjectName(QStringLiteral("sfUser%1").arg(s + 1));
        flash->setGeometry(avatar->rect());
        flash->hide();
        m_flash[s] = flash;
        m_flashTimer[s] = new QTimer(this);
        m_flashTimer[s]->setInterval(EmoteTickMs);
        connect(m_flashTimer[s], &QTimer::timeout, this, [this, s] { emoteTick(s); });
    }
}

// Plays an emote on the seat the sender occupies; a sender without a seat gets none. The file
// depends on that seat's avatar as well as on the kind, so one kind can look different from seat
// to seat.
void TfrmChattingRoom::playEmotes(const QString& senderId, const QString& kind)
{
    for (int s = 0; s < ChatRoomState::SeatCount; ++s) {
        const TRoomPlayer& seat = m_state.Seats[s];
        if (ChatRoomState::IsFree(seat) || seat.Id != senderId)
            continue;
        const QString file = AvatarAnimationFile(m_client.ProgramDir, seat.AvatarCode, kind);
        // An avatar without a playable movie for this kind is passed over before the timer starts,
        // so no timer runs for a movie that was not set.
        if (!AnimationControl::CanPlay(file))
            continue;
        AnimationControl* flash = m_flash[s];
        // Starting a timer that already runs begins its interval anew, so a second emote on the
        // same seat reuses both the control and the timer.
        m_flashTimer[s]->start();
        flash->SetMovie(file);
        flash->show();
        flash->raise();
        flash->SetLoop(false);
        flash->SetPlaying(false);
        flash->Play();
    }
}

void TfrmChattingRoom::emoteTick(int s)
{
    AnimationControl* flash = m_flash[s];
    // Frames count from 0, so a movie of 12 frames is done when FrameNum is 11. Until then the
    // timer keeps running and looks again; looping is off so that the movie can come to its end.
    if (flash->TotalFrames() != flash->FrameNum() + 1)
        return;
    m_flashTimer[s]->stop();
    flash->hide();
}

// Fills and opens the phrase menu for key n, which runs from 1 to 10. The menu is rebuilt on each
// opening, so it shows the macros as they are now.
void TfrmChattingRoom::openPresetMenu(int n)
{
    m_lastKey = n;
    // Clearing deletes the old items along with their connections, so earlier phrases cannot fire
    // again.
    m_presetMenu->clear();
    // The user's own macro for this key comes first, then the fixed phrases. ChatMacros is indexed
    // by n itself, while m_chatKeys needs n - 1.
    QStringList texts{m_client.MyInfo.ChatMacros[n]};
    texts += ChatRoomTalk::PresetPhrases(n);
    for (int i = 0; i < texts.size(); ++i) {
        QAction* item = m_presetMenu->addAction(texts[i]);
        item->setObjectName(QStringLiteral("pmnuTMacro%1").arg(i));
        connect(item, &QAction::triggered, this,
                [this, n, text = texts[i]] { sendPresetLine(n, text); });
    }
    QAction* editor = m_presetMenu->addAction(MessageCaption(EditMacrosText));
    editor->setObjectName(QStringLiteral("pmnuTMacro6"));
    connect(editor, &QAction::triggered, this, &TfrmChattingRoom::openMacroEditor);
    QPushButton* key = m_chatKeys[n - 1];
    m_presetMenu->popup(key->mapToGlobal(QPoint(15, 15)));
}

// Gathers what decides whether this user may speak, and leaves the decision and the wording of the
// line to ChatRoomTalk. An empty result means refusal and brings up a notice. An accepted line is
// only sent; nothing is added to the chat list here.
void TfrmChattingRoom::sendPresetLine(int n, const QString& text)
{
    ChatRoomTalk::Sender sender;
    sender.ownRole = m_state.OwnRole;
    // SeatOf gives an index from 0, so seat 0 counts as seated and only a negative result means no
    // seat.
    sender.seated = m_state.SeatOf(m_client.MyInfo.UserId) >= 0;
    sender.chatAllowed = IsChatAllowed(m_client.MenuInfo.HallClassOf(m_state.Channel),
                                       m_client.MyInfo.MemberType, 0, m_client.MyInfo.ChatGroup);
    const auto line = ChatRoomTalk::PresetLine(n, BodyText::FreeText(text), sender);
    if (line)
        SendRoomChat(kind(), m_state.Channel, m_state.RoomNo, *line);
    else
        ShowMessageDialog(MessageBox::KindInformation, MessageText2(NotAllowedText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
    m_edChat->setFocus();
}

// Builds the menu once; receiveUserRecord only changes its title before each opening. The items
// carry just a tag, and the member they act on is whatever m_popup holds at the click.
void TfrmChattingRoom::buildNameMenu()
{
    m_nameMenu = new QMenu(this);
    m_nameMenu->setObjectName(QStringLiteral("pmmuChatMenu"));
    m_nameTitle = m_nameMenu->addAction(QString());
    m_nameTitle->setObjectName(QStringLiteral("pmmuChatMenuID"));
    const int captions[] = {181, 182, 183, 184, 185, 215, 186, 286};
    for (int tag = 1; tag <= 8; ++tag) {
        QAction* item = m_nameMenu->addAction(MessageCaption(captions[tag - 1]));
        item->setObjectName(QStringLiteral("pmmuChatMenu%1").arg(tag));
        // Item 6 stays hidden and nameMenuClick has no case for it. It keeps its place so that
        // tags 7 and 8 still match their captions and cases.
        item->setVisible(tag != 6);
        connect(item, &QAction::triggered, this, [this, tag] { nameMenuClick(tag); });
    }
    QAction* voice = m_nameMenu->addAction(MessageCaption(187));
    voice->setObjectName(QStringLiteral("pmmuChatMenuVoice"));
    connect(voice, &QAction::triggered, this, [this] { nameMenuClick(VoiceTag); });
    QAction* voiceOff = m_nameMenu->addAction(MessageCaption(188));
    voiceOff->setObjectName(QStringLiteral("pmmuChatMenuVoice1"));
    voiceOff->setEnabled(false);
}

// A link reads ":;:", one kind digit, then the user. For ":;:2abc" the kind becomes 2 and a
// request for "abc" goes out; for ":;:1abc" the kind is only noted and no request is sent.
void TfrmChattingRoom::chatLinkClicked(const QString& link)
{
    m_edChat->setFocus();
    // The length check makes reading the fourth character valid. A rejected link leaves the
    // previously noted kind as it was.
    if (!link.startsWith(QLatin1String(":;:")) || link.size() < 4)
        return;
    m_lastLinkKind = link.at(3).digitValue();
    if (link.startsWith(OtherLink))
        SendUserInfoRequest(handle(), link.mid(OtherLink.size()), ChatRoomNameMode);
}

// Second half of a click on a name. m_popup is set before the menu opens, since popup returns at
// once and nameMenuClick reads the member later.
void TfrmChattingRoom::receiveUserRecord(const QString& body)
{
    m_popup = ChatMenuModel::ReadClickedMember(m_client.MyInfo.DisplayKey, body);
    m_nameTitle->setText(ChatMenuModel::MenuTitle(m_popup));
    m_nameMenu->popup(m_clickAt + QPoint(10, 0));
}

// Acts on the member in m_popup. Game requests, user information and records go by the id, chat,
// memo, friend and invitation by the shown name, and voice takes both.
void TfrmChattingRoom::nameMenuClick(int tag)
{
    const ClickedMember& m = m_popup;
    // Stops when the last link clicked was of another kind or the record held no id, so no request
    // goes out without a member.
    if (m_lastLinkKind != 2 || m.id.isEmpty())
        return;
    switch (tag) {
    case 1:
        MemberRequests::RequestGame(m_client, m.id, GetCountryName(m.displayKey), m.memberClass,
                                    LobbyPlace());
        break;
    case 2:
        MemberRequests::ShowUserInfo(m.id);
        break;
    case 3:
        MemberRequests::OpenOneToOneChat(m_client, m.shownName);
        break;
    case 4:
        MemberRequests::WriteMemo(m_client, m.shownName);
        break;
    case 5:
        MemberRequests::AddFriend(m_client.MyInfo, m.shownName);
        break;
    case 7:
        MemberRequests::InviteUser(m_client, m.shownName,
                                   m.memberClass == OperatorType ? QString()
                                                                 : GetGradeText(m.gradeCode),
                                   m_state.TypeCode);
        break;
    case 8:
        if (m.memberClass == OperatorType)
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(OperatorRecordsText2),
                              MessageBox::ButtonsOk, 0, 0, 3);
        else
            Services::Get<MemberActions>().ShowUserRecords(m.id);
        break;
    case VoiceTag:
        MemberRequests::ConnectVoice(m_client, m.id, m.shownName);
        break;
    default:
        break;
    }
}

// Adds the member actions around the entries the menu already has: six in front of them, the voice
// items behind. It therefore has to run after those entries are in place.
void TfrmChattingRoom::buildMemberItems()
{
    // Each item goes in front of this same action, so they end up in loop order. On an empty menu
    // the value is null, and insertAction then appends.
    QAction* masterFirst = m_memberMenu->actions().value(0);
    const int captions[] = {181, 106, 100, 103, 107, 215};
    const char* names[] = {"N1", "N5", "N111", "N2", "N3", "N14"};
    for (int tag = 1; tag <= 6; ++tag) {
        auto* item = new QAction(MessageCaption(captions[tag - 1]), m_memberMenu);
        item->setObjectName(QLatin1String(names[tag - 1]));
        m_memberMenu->insertAction(masterFirst, item);
        connect(item, &QAction::triggered, this, [this, tag] { memberMenuClick(tag); });
    }
    QAction* voice = m_memberMenu->addAction(MessageCaption(187));
    voice->setObjectName(QStringLiteral("pmnuSVoice"));
    connect(voice, &QAction::triggered, this, [this] { memberMenuClick(VoiceTag); });
    QAction* voiceOff = m_memberMenu->addAction(MessageCaption(188));
    voiceOff->setObjectName(QStringLiteral("pmnuSVoice1"));
    voiceOff->setEnabled(false);
}

// Acts on the row selected at the moment of the click and does nothing without one.
void TfrmChattingRoom::memberMenuClick(int tag)
{
    const TObserver* row = m_lvObserver->Selected();
    if (!row)
        return;
    // Name and id are copied first, so nothing after a dialog below depends on the row still being
    // in the list.
    const QString name = row->Name;
    const QString id = row->Id;
    MemberDialogs& community = Services::Get<MemberDialogs>();
    switch (tag) {
    case 1:
        MemberRequests::RequestGame(m_client, name, QString(), row->MemberClass, LobbyPlace());
        break;
    case 2:
        MemberRequests::ShowUserInfo(name);
        break;
    case 3:
        MemberRequests::OpenOneToOneChat(m_client, name);
        break;
    case 4:
        MemberRequests::WriteMemo(m_client, name);
        break;
    // The request uses the id from the dialog, which the user may have changed from the suggested
    // name. Closing the dialog without an entry sends nothing.
    case 5:
        if (const auto entry =
                community.AskMemberEntry(false, MessageText(FriendCaptionText), name))
            SendAddFriend(entry->id, entry->alarm ? 1 : 0, entry->memo);
        break;
    case 6:
        // This member type gets the notice instead of the dialog, so no entry is asked for that
        // could not be sent.
        if (m_client.MyInfo.MemberType == RestrictedType)
            ShowMembersOnlyNotice();
        else if (const auto entry =
                     community.AskMemberEntry(true, MessageText(BlackListCaptionText), name))
            SendAddBlackList(entry->id, entry->alarm ? 1 : 0, entry->memo);
        break;
    case VoiceTag:
        // The user's own row is in the list too, so a voice call to oneself is dropped here.
        if (id != m_client.MyInfo.UserId)
            MemberRequests::ConnectVoice(m_client, id, name);
        break;
    default:
        break;
    }
}

// Runs the invitation dialog for this room and sends the invitation if a choice comes back.
void TfrmChattingRoom::inviteClicked()
{
    InviteTeachSetup setup;
    setup.whiteId = m_state.PlayerId;
    setup.mode = 0;
    setup.hall = m_state.Channel;
    setup.roomKind = kind();
    // The dialog passes its own handle to the callback, so the list request names the dialog, not
    // this window, as the one to receive the answer.
    const auto choice = Services::Get<TeachingDialogs>().RunInviteTeach(
        setup, [this](qint32 dialog) { SendInviteListRequest(dialog, kind(), m_state.Channel); });
    if (!choice)
        return;
    // Entries count from 1, so 0 or less means the room is not in the table, and the invitation
    // then goes out with an empty password.
    const int entry = m_client.RoomInfo.FindEntry(m_state.Channel, m_state.RoomNo);
    DispatchHelpers::Invite(m_client, m_state.Channel, m_state.RoomNo,
                            entry > 0 ? m_client.RoomInfo.Password[entry] : QString(),
                            choice->inviteeId, choice->message, m_state.TypeCode);
}
