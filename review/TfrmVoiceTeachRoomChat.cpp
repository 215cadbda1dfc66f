/*
 * Runs the chat of the lecture room window in both directions. Typed lines, function keys and
 * macro menu lines go with a fresh context to m_chatInput, whose ChatSend says what is to happen,
 * and applyChatSend turns that into a packet, a dialog or a memo line. The explanation line does
 * without m_chatInput and makes its ChatSend itself. Server lines come in through receiveChat,
 * where LectureChat::Read picks the action. buildChat has to run before any typing, since it
 * creates the edit boxes, m_chatInput and the macro buttons.
 */
#include "Catalogue.h"
#include "IniFile.h"
#include "TfrmVoiceTeachRoom.h"
#include "model/LectureChat.h"
#include "model/RoomChatInput.h"
#include "model/RoomMessages.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
#include "records/ChatText.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "services/DialogService.h"
#include "services/HallChat.h"
#include "services/MenuDialogs.h"
#include "services/RoomToolDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int NoChatRightText2 = 115;
constexpr int ListenerNoChatText2 = 227;
constexpr int RestrictedClass = 3;
// There are twelve keys but ten buttons: F11 and F12 have no button in the macro row.
constexpr int FunctionKeyCount = 12;
constexpr int MacroButtons = 10;
// First stock phrase. Each macro button owns a block of ten numbers counted from here and uses
// five of them.
constexpr int GreetingText = 1650;
constexpr int SetWordText = 78;

} // namespace

void TfrmVoiceTeachRoom::buildChat(QBoxLayout* roomColumn, QBoxLayout* sideColumn)
{
    edChat = new QLineEdit(this);
    edChat->setObjectName(QStringLiteral("edChat"));
    roomColumn->addWidget(edChat);
    connect(edChat, &QLineEdit::returnPressed, this, &TfrmVoiceTeachRoom::sendChat);

    mmTeachChat = new ChatListView(this);
    mmTeachChat->setObjectName(QStringLiteral("mmTeachChat"));
    mmTeachChat->setMaximumHeight(210);
    sideColumn->addWidget(mmTeachChat);
    edTeachChat = new QLineEdit(this);
    edTeachChat->setObjectName(QStringLiteral("edTeachChat"));
    // The explanation box starts disabled, so returnPressed cannot come from it until it is
    // enabled.
    edTeachChat->setEnabled(false);
    sideColumn->addWidget(edTeachChat);
    connect(edTeachChat, &QLineEdit::returnPressed, this, &TfrmVoiceTeachRoom::sendTeachChat);

    // Both seats wait between lines too; only a listener's wait follows the
    // room's restriction.
    m_chatInput = new RoomChatInput(
        RoomChatInput::Seats{
            [this] { return m_room.Info.OwnRole == 1 || m_room.Info.OwnRole == 2; },
            [this]() -> int& { return m_room.Info.ChatWaitSeconds; }, true},
        this);

    buildMacroButtons(roomColumn);
}

namespace {

// Gathers what decides whether the member may chat. The callers build it anew for each line, so a
// changed hall right or member type counts from the next line on.
ChatInputContext LectureChatContext(const TMyInfo& member, const TMenuInfo& halls, int site,
                                    int hall)
{
    ChatInputContext context;
    context.site = site;
    context.memberType = member.MemberType;
    context.chatRightClosed = IsHallRightClosed(halls.HallStatusOf(hall), RoomChatRight);
    context.chatAllowed =
        IsChatAllowed(halls.HallClassOf(hall), member.MemberType, 0, member.ChatGroup);
    return context;
}

} // namespace

// Carries out a decision already made; nothing is checked again here. What send.text means depends
// on the kind: a notice for the memo, a room number, or the line for the server.
void TfrmVoiceTeachRoom::applyChatSend(const ChatSend& send)
{
    using Kind = ChatSend::Kind;
    switch (send.kind) {
    // Both kinds end without a word to the member and without a packet.
    case Kind::Nothing:
    case Kind::BadWord:
        break;
    case Kind::Notice:
        memoChat->AddText(send.text);
        break;
    case Kind::MembersOnly:
        ShowMembersOnlyNotice();
        break;
    case Kind::NoChatRight:
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NoChatRightText2),
                          MessageBox::ButtonsOk);
        break;
    // This refusal opens at the top right corner of the window, frame included, unlike the one for
    // a closed chat right.
    case Kind::NoObserverChat:
        ShowRoomMessageDialog(MessageBox::KindConfirm, MessageText2(ListenerNoChatText2),
                              MessageBox::ButtonsOk, frameGeometry().right(),
                              frameGeometry().top());
        break;
    case Kind::EnterRoom:
        Services::Get<HallChat>().EnterRoomByNumber(send.text);
        break;
    case Kind::Send:
        SendRoomChat(kind(), m_room.Info.Channel, m_room.Info.RoomNo, send.text);
        break;
    }
}

void TfrmVoiceTeachRoom::sendChat()
{
    const ChatSend send =
        m_chatInput->Typed(edChat->text(), LectureChatContext(m_state.MyInfo, m_state.MenuInfo,
                                                              m_edition.site, m_room.Info.Channel));
    // Typed also decides what stays in the box. It is put there before applyChatSend, so the box
    // is already right while a dialog is open.
    edChat->setText(send.input);
    applyChatSend(send);
}

void TfrmVoiceTeachRoom::sendTeachChat()
{
    // The explanation box knows no wait and no room command.
    const QString text = RemoveSquareBrackets(CleanChatInput(edTeachChat->text()));
    // The box is emptied before the checks below, so a refused line is gone as well.
    edTeachChat->clear();
    if (text.isEmpty())
        return;
    const ChatInputContext context =
        LectureChatContext(m_state.MyInfo, m_state.MenuInfo, m_edition.site, m_room.Info.Channel);
    // The first refusal that fits wins: the restricted member, then the closed chat right. After
    // them only seats 1 and 2 send, with 87 put before the text, as in "87hello". A line from any
    // other role is dropped without a message.
    if (!m_edition.restrictedExplains && context.memberType == RestrictedClass)
        applyChatSend({ChatSend::Kind::MembersOnly, QString(), QString()});
    else if (context.chatRightClosed)
        applyChatSend({ChatSend::Kind::NoChatRight, QString(), QString()});
    else if (m_room.Info.OwnRole == 1 || m_room.Info.OwnRole == 2)
        applyChatSend({ChatSend::Kind::Send, QStringLiteral("87") + text, QString()});
}

bool TfrmVoiceTeachRoom::FunctionKey(int n, Qt::KeyboardModifiers modifiers)
{
    // The modifiers are compared as a whole, so Ctrl+Shift+F3 is refused just as Ctrl+F3 is. False
    // leaves the key to the caller; true means it was taken, even if the shortcut then sent
    // nothing. Shift+F3 becomes sendShortcut(3, true).
    if (n < 1 || n > FunctionKeyCount ||
        (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier))
        return false;
    sendShortcut(n, modifiers == Qt::ShiftModifier);
    return true;
}

void TfrmVoiceTeachRoom::sendShortcut(int n, bool fixedPhrase)
{
    // Macro slots count from 1 like the keys, so F1 uses slot 1 and the array has to reach index
    // 12. This is a reference into the member's own settings, not a copy.
    QString& macro = m_state.MyInfo.GreetingMacros[std::size_t(n)];
    // An empty macro is replaced by one space, which stays in MyInfo because of the reference. A
    // fixed phrase leaves the macro as it is.
    if (!fixedPhrase && macro.isEmpty())
        macro = QStringLiteral(" ");
    applyChatSend(m_chatInput->Shortcut(
        n, fixedPhrase, macro,
        LectureChatContext(m_state.MyInfo, m_state.MenuInfo, m_edition.site, m_room.Info.Channel)));
    edChat->setFocus();
}

// Builds one menu shared by all ten buttons. A click on a button fills in the texts for that
// button and notes its number in m_macroButton before the menu opens.
void TfrmVoiceTeachRoom::buildMacroButtons(QBoxLayout* column)
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(1);
    bbtnHelloM = new QPushButton(QStringLiteral("인사말"), this);
    bbtnHelloM->setObjectName(QStringLiteral("bbtnHelloM"));
    bar->addWidget(bbtnHelloM);
    connect(bbtnHelloM, &QPushButton::clicked, this, &TfrmVoiceTeachRoom::openGreetingEditor);
    pmnuTMacro = new QMenu(this);
    pmnuTMacro->setObjectName(QStringLiteral("pmnuTMacro"));
    // Item 0 is the member's own macro, items 1 to 5 are stock phrases and item 6 opens the
    // greeting editor. The button handlers below address the items by these positions, so the
    // order must hold.
    for (int i = 0; i <= 6; ++i) {
        QAction* item = pmnuTMacro->addAction(QString());
        item->setObjectName(QStringLiteral("pmnuChSub%1").arg(i));
        if (i == 6) {
            item->setText(MessageText(SetWordText));
            connect(item, &QAction::triggered, this, &TfrmVoiceTeachRoom::openGreetingEditor);
        } else {
            // The text is read from the item when it is picked, since the items are still empty
            // here and change with each button.
            connect(item, &QAction::triggered, this, [this, item] {
                edChat->setFocus();
                applyChatSend(m_chatInput->MacroLine(
                    item->text(), m_macroButton,
                    LectureChatContext(m_state.MyInfo, m_state.MenuInfo, m_edition.site,
                                       m_room.Info.Channel)));
            });
        }
    }
    for (int n = 1; n <= MacroButtons; ++n) {
        auto* button = new QPushButton(QStringLiteral("F%1").arg(n), this);
        button->setObjectName(QStringLiteral("fbtnCh%1").arg(n));
        bar->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, n, button] {
            // popup returns at once, so the number has to outlive this handler until an item is
            // picked.
            m_macroButton = n;
            const QList<QAction*> items = pmnuTMacro->actions();
            // The tool tip is where a button keeps its macro; loadMacroButtons puts it there.
            items[0]->setText(button->toolTip());
            for (int i = 1; i <= 5; ++i) {
                // Button 3 with i = 2 gives 1650 + 20 + 1 = 1671. F1 uses 1650 to 1654, F10 1740
                // to 1744.
                items[i]->setText(MessageText(GreetingText + 10 * (n - 1) + i - 1));
                // Phrases 1 to 4 appear only in editions with greeting phrases; phrase 5 is shown
                // in all.
                items[i]->setVisible(i > 4 || m_edition.greetingPhrases);
            }
            pmnuTMacro->popup(button->mapToGlobal(QPoint(15, 15)));
        });
    }
    column->addLayout(bar);
    // Runs last because it finds the buttons by their object names.
    loadMacroButtons();
}

void TfrmVoiceTeachRoom::loadMacroButtons()
{
    // The macros are taken from the member's file and not from MyInfo. With an empty path every
    // tool tip is cleared.
    const QString path = MemberSettings::MemberFilePath(m_state.ProgramDir, m_state.MyInfo.UserId);
    IniFile ini(path);
    // The file is only read here, so destroying the object must not write it back.
    ini.setSaveOnDestroy(false);
    for (int n = 1; n <= MacroButtons; ++n)
        if (auto* button = findChild<QPushButton*>(QStringLiteral("fbtnCh%1").arg(n)))
            button->setToolTip(path.isEmpty() ? QString()
                                              : ini.readString(QStringLiteral("USER"),
                                                               QStringLiteral("MACRO%1").arg(n)));
}

void TfrmVoiceTeachRoom::openGreetingEditor()
{
    GreetingEditorSetup setup;
    setup.hall = m_room.Info.Channel;
    setup.roomKind = kind();
    setup.room = m_room.Info.RoomNo;
    setup.ownRole = m_room.Info.OwnRole;
    // When the editor reports false, neither the file nor the server nor the buttons are touched.
    if (!Services::Get<RoomToolDialogs>().RunGreetingEditor(setup))
        return;
    // The file must be written before loadMacroButtons, which reads the new macros back from it.
    MemberSettings::SaveGreetingMacros(m_state.ProgramDir, m_state.MyInfo);
    // Slot 0 belongs to no key and is left out, so the first text sent is that of F1.
    SendGreetingMacros(m_state.MyInfo.UserId, QStringList(m_state.MyInfo.GreetingMacros.begin() + 1,
                                                          m_state.MyInfo.GreetingMacros.end()));
    loadMacroButtons();
}

void TfrmVoiceTeachRoom::addChatLine(const QString& line)
{
    memoChat->AddText(line);
}

// Empties the whole memo once the limit is reached; older lines are not removed one by one.
void TfrmVoiceTeachRoom::trimChatMemo()
{
    if (LectureChat::MustTrim(memoChat->Count(), memoChat->Lines().TextLength()))
        memoChat->Clear();
}

void TfrmVoiceTeachRoom::receiveChat(const RoomMessages::ChatLine& line)
{
    using Show = LectureChat::Action::Show;
    const LectureChat::Action action = LectureChat::Read(line, m_room, m_state.MyInfo.UserId);
    switch (action.show) {
    case Show::Nothing:
        return;
    case Show::Said:
        // Trimming comes first so that the new line survives it. The Line kind below adds its text
        // without this check.
        trimChatMemo();
        addChatLine(action.text);
        return;
    case Show::TeachChat:
        mmTeachChat->AddText(action.text);
        return;
    case Show::Line:
        addChatLine(action.text);
        return;
    case Show::QuestionsOpened:
        m_player->SetQuestionsOffered(true);
        m_player->QuestionClicked();
        return;
    case Show::QuestionsClosed:
        m_player->SetQuestionsOffered(false);
        m_player->ListenerPanelClosed();
        return;
    case Show::PutOut:
        // Set before close(), which runs the window's close handling at once, so that handling
        // already finds the mark.
        m_room.Kicked = true;
        close();
        return;
    case Show::BoardMode:
        m_room.BoardMode = action.boardMode;
        return;
    }
}

void TfrmVoiceTeachRoom::receiveChatRestriction(const RoomMessages::ChatRestriction& restriction)
{
    const QList<RoomChatInput::Line> lines =
        m_chatInput->Restriction(restriction.flag, restriction.seconds, m_edition.site);
    // A nonzero text is a catalogue number; with 0 the line brings its own finished words.
    for (const RoomChatInput::Line& line : lines)
        addChatLine(line.text ? MessageText(line.text) : line.line);
}

void TfrmVoiceTeachRoom::receiveChatBan(const RoomMessages::ChatBan& ban)
{
    // A flag without a text gives 0 and adds no line. Otherwise the banned member's display name
    // is put into the catalogue text.
    if (const int text = ChatBanText(ban.flag))
        addChatLine(MessageText(text, {GetDisplayName(m_state.MyInfo.DisplayKey, ban.member.id,
                                                      ban.member.nick, ban.member.displayKey)}));
}
