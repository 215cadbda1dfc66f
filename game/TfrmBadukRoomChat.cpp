/*
 * Runs the chat of a room: typed lines, macros and shortcuts going out, and chat lines, notices,
 * bans and avatar greetings coming in. Outgoing text is judged by RoomChatInput, whose ChatSend
 * result applyChatSend turns into a frame, a notice or a dialog. Incoming lines are judged by
 * ReadChatLineAction, and ReceiveChatLine then shows them, starts avatar animations or schedules
 * an engine's answer. Widgets, timers and counters for this are shared through m_chat, which
 * buildRoomChat must create before the other methods use it.
 */
#include "AnimationControl.h"
#include "Catalogue.h"
#include "IniFile.h"
#include "PressFilter.h"
#include "RoomChatState.h"
#include "Sites.h"
#include "TfrmBadukRoom.h"
#include "model/RoomChatInput.h"
#include "model/RoomGreeting.h"
#include "records/AvatarCodes.h"
#include "records/ChatText.h"
#include "records/HallRights.h"
#include "records/MenuInfo.h"
#include "records/WordFilter.h"
#include "services/DialogService.h"
#include "services/HallChat.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/MainMenuCommands.h"
#include "windows/TfrmDlg.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int GreetingText = 1650;
constexpr int NoChatRightText2 = 115;
constexpr int ObserverNoChatText2 = 227;
constexpr int BadWordText2 = 356;
constexpr int PremierOnlyText2 = 75;
constexpr int StartGameText2 = 241;
constexpr int SetWordText = 78;
constexpr int EngineAnswerMs = 2000;
constexpr int GreetingPauseMs = 500;
constexpr int FlashMs = 500;
constexpr int NoticeSteps = 200;
constexpr int NoticeSpeedMs = 150;
constexpr int EngineClub = 146;

} // namespace

// The seat panels, the hello panel, the chat box and the input line must already exist. LoadMacros
// comes last because it writes tooltips to the ten buttons made here.
void TfrmBadukRoom::buildRoomChat()
{
    m_chat = std::make_unique<RoomChatState>();
    RoomChatState& c = *m_chat;
    m_chatInput = new RoomChatInput(*m_game, this);
    m_greeting = new RoomGreeting(*m_game, this);

    // The bool doubles as an index into the flash arrays: false is black at 0, true is white at 1.
    for (const bool white : {false, true}) {
        const QString side = white ? QStringLiteral("W") : QStringLiteral("B");
        QWidget* seat = findChild<QWidget*>(white ? QStringLiteral("pnlWhiteInfo")
                                                  : QStringLiteral("pnlBlackInfo"));
        auto* control = new AnimationControl(seat);
        control->setObjectName(QStringLiteral("sf") + side);
        control->setGeometry(4, 4, 72, 72);
        c.flash[white] = control;
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("tm%1Flash").arg(side));
        timer->setInterval(FlashMs);
        connect(timer, &QTimer::timeout, this, [this, white] { flashTick(white); });
        c.flashTimer[white] = timer;
    }

    QWidget* hello = findChild<QWidget*>(QStringLiteral("pnlHello"));
    c.pmnuTMacro = new QMenu(this);
    c.pmnuTMacro->setObjectName(QStringLiteral("pmnuTMacro"));
    // Entry 0 shows the member's own macro and entries 1 to 5 show fixed phrases. Choosing one of
    // these sends its caption, so the text set on the entry is exactly what is passed on as chat.
    for (int i = 0; i <= 6; ++i) {
        QAction* item = c.pmnuTMacro->addAction(QString());
        item->setObjectName(QStringLiteral("pmnuChSub%1").arg(i));
        if (i == 6)
            item->setText(MessageText(SetWordText));
        else
            connect(item, &QAction::triggered, this, [this, item] { SendMacroLine(item->text()); });
    }
    for (int n = 1; n <= 10; ++n) {
        auto* button = new QPushButton(QStringLiteral("F%1").arg(n), hello);
        button->setObjectName(QStringLiteral("fbtnCh%1").arg(n));
        // The keys share what the setting button leaves of the row.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (auto* keys = qobject_cast<QGridLayout*>(hello->layout())) {
            // Column 0 is left free for the setting button. F7, for example, goes to row 1, column
            // 2.
            keys->addWidget(button, (n - 1) / 5, 1 + (n - 1) % 5);
            keys->setColumnStretch(1 + (n - 1) % 5, 1);
        }
        c.macroButtons << button;
        // All ten buttons share one menu, so its entries are refilled on every click. The number
        // is remembered because SendMacroLine later needs to know which button the chosen line
        // belongs to.
        connect(button, &QPushButton::clicked, this, [this, n, button] {
            RoomChatState& s = *m_chat;
            s.lastMacroButton = n;
            const QList<QAction*> items = s.pmnuTMacro->actions();
            items[0]->setText(s.macros[n]);
            for (int i = 1; i <= 5; ++i) {
                // Each button owns a block of ten text numbers and uses the first five. Button 3
                // with entry 2 gives 1650 + 20 + 1 = 1671.
                items[i]->setText(MessageText(GreetingText + 10 * (n - 1) + i - 1));
                // Entry 5 stays visible in every edition; entries 1 to 4 depend on the edition's
                // greeting phrases.
                items[i]->setVisible(i > 4 || m_edition.greetingPhrases);
            }
            s.pmnuTMacro->popup(button->mapToGlobal(QPoint(15, 15)));
        });
    }

    connect(m_edChat, &QLineEdit::returnPressed, this, &TfrmBadukRoom::sendTypedLine);
    m_pnlChatSharp->installEventFilter(new PressFilter(this, [this] { pnlChatSharpClick(); }));
    m_mmChat->viewport()->installEventFilter(new PressFilter(this, [this] { focusChatInput(); }));

    c.alMsg = new QLabel(m_pnlBaduk);
    c.alMsg->setObjectName(QStringLiteral("alMsg"));
    c.alMsg->setGeometry(0, 0, 400, 20);
    c.alMsg->hide();
    c.alMsgTimer = new QTimer(this);
    c.alMsgTimer->setObjectName(QStringLiteral("tmAlMsg"));
    c.alMsgTimer->setInterval(NoticeSpeedMs);
    connect(c.alMsgTimer, &QTimer::timeout, this, &TfrmBadukRoom::alMsgStep);
    LoadMacros();
}

AnimationControl* TfrmBadukRoom::Animation(bool white) const
{
    return m_chat->flash[white];
}

// Can be called again after the macros change, since it overwrites all ten texts and tooltips. The
// file is only read, so saving on destruction is switched off.
void TfrmBadukRoom::LoadMacros()
{
    const QString path = MemberSettings::MemberFilePath(m_state.ProgramDir, m_state.MyInfo.UserId);
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    for (int n = 1; n <= 10; ++n) {
        // Without a member file the macros become empty rather than keeping older texts. Macros
        // are numbered from 1 but the button list starts at 0, hence n - 1 below.
        m_chat->macros[n] = path.isEmpty() ? QString()
                                           : ini.readString(QStringLiteral("USER"),
                                                            QStringLiteral("MACRO%1").arg(n));
        m_chat->macroButtons[n - 1]->setToolTip(m_chat->macros[n]);
    }
}

void TfrmBadukRoom::addChatLine(const QString& line)
{
    QTextDocument* doc = m_mmChat->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    // A new block is started only when text is already there, so the chat does not begin with a
    // blank line. An empty line added later still takes a block of its own.
    if (!doc->isEmpty())
        cursor.insertBlock();
    // Cut as the message box cuts its text, so that no line stalls the room.
    QString plain = MessageBox::ShownText(line);
    // Only carriage returns are dropped; line feeds still start new blocks.
    plain.remove(QLatin1Char('\r'));
    cursor.insertText(plain);
    // The insertion used a separate cursor, so the view's own cursor has to be moved to the end
    // before it can scroll there.
    m_mmChat->moveCursor(QTextCursor::End);
    m_mmChat->ensureCursorVisible();
}

void TfrmBadukRoom::TrimChat()
{
    QTextDocument* doc = m_mmChat->document();
    // Qt counts one block even in an empty document, so emptiness is tested separately to get zero
    // lines.
    const int lines = doc->isEmpty() ? 0 : doc->blockCount();
    if (ChatNeedsTrim(lines, doc->toPlainText()))
        m_mmChat->clear();
}

void TfrmBadukRoom::showCommonMessage(const QString& text)
{
    ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
}

void TfrmBadukRoom::showRoomMessage(int kind, const QString& text)
{
    const QWidget* hello = findChild<QWidget*>(QStringLiteral("pnlHello"));
    // The dialog is placed 100 pixels above the hello panel, at the right edge of the window. With
    // the room at y 200 and the panel 500 below that, top is 600; without the panel it would be
    // 100.
    const int top = y() + (hello ? hello->mapTo(this, QPoint(0, 0)).y() : 0) - 100;
    ShowRoomMessageDialog(kind, text, MessageBox::ButtonsOk, frameGeometry().right(), top, 3);
}

void TfrmBadukRoom::focusChatInput()
{
    const QWidget* info = findChild<QWidget*>(QStringLiteral("pnlInfo"));
    const QWidget* hide = m_buttons.value(QStringLiteral("fbtnHide"));
    // isHidden looks at each widget's own state, not at whether its parents are on screen. Focus
    // stays where it is unless both widgets exist and neither is hidden.
    if (info && !info->isHidden() && hide && !hide->isHidden())
        m_edChat->setFocus();
}

ChatRoomSide TfrmBadukRoom::chatRoomSide() const
{
    const TCurRoomInfo& info = m_room.Info;
    ChatRoomSide side;
    side.ownId = m_state.MyInfo.UserId;
    side.ownKey = m_state.MyInfo.DisplayKey;
    side.player = m_room.IsPlayer();
    side.engineEdition = m_edition.engine;
    side.blackId = info.Black.Id;
    side.whiteId = info.White.Id;
    // An engine is recognised by its club number, not by its id or name.
    side.blackIsEngine = info.Black.ClubNo == EngineClub;
    side.whiteIsEngine = info.White.ClubNo == EngineClub;
    return side;
}

void TfrmBadukRoom::ReceiveChatLine(const RoomMessages::ChatLine& line)
{
    using Show = ChatLineAction::Show;
    const ChatLineAction action = ReadChatLineAction(line, chatRoomSide());
    // Trimming clears the whole chat, so it has to come before the new line is added or that line
    // would be lost too.
    if (action.trimFirst)
        TrimChat();
    switch (action.show) {
    case Show::Nothing:
        break;
    case Show::CloseRoom:
        // The mark is set before close() so that it is already in place while the close is
        // handled. The return skips the animation and the engine answer for a room that is going
        // away.
        SetForcedClose();
        close();
        return;
    case Show::ResultNotice:
        showResultNotice();
        break;
    case Show::HelpNotice: {
        const HelpNotice notice = ReadHelpNotice(
            action.text, {MessageText(1821), MessageText(1822), MessageText(1823), QString()});
        addChatLine(MessageText(notice.text, {notice.topic}));
        break;
    }
    case Show::Text2:
        // A text number of zero adds an empty line, without the prefix.
        addChatLine(action.text2 ? action.prefix + MessageText2(action.text2) : QString());
        break;
    case Show::Plain:
    case Show::Said:
        addChatLine(action.text);
        break;
    }
    // Seat 0 means no animation and seat 2 is white.
    if (action.animatedSeat != 0)
        playAvatarAnimation(action.animatedSeat == 2, line.kind);
    if (action.engineAnswer)
        answerAsEngine(*action.engineAnswer);
}

// The first two characters of said are the message kind and the rest is the text. Passing the line
// through ReceiveChatLine gives it the same treatment as one from the server, including a possible
// animation.
void TfrmBadukRoom::showSeatLine(const TRoomPlayer& player, const QString& said)
{
    ReceiveChatLine({{player.Id, player.Nick, QStringLiteral("KR")}, said.left(2), said.mid(2)});
}

void TfrmBadukRoom::showResultNotice()
{
    const ResultNotice notice = ResultNoticeOf(m_room.Info.Result);
    const QString label = m_labels.value(QStringLiteral("lbMsg"))->text();
    MessageArgs args{label};
    // With a winner the arguments are the name followed by the label; without one the label alone
    // comes first. The texts chosen by ResultNoticeOf have to match that order.
    if (notice.winnerSeat != 0) {
        const TRoomPlayer& p =
            notice.winnerSeat == RoomRoles::Black ? m_room.Info.Black : m_room.Info.White;
        args.prepend(GetDisplayName(m_state.MyInfo.DisplayKey, p.Id, p.Nick, p.DisplayKey));
    }
    addChatLine(notice.text ? MessageText(notice.text, args) : QString());
}

// Each answer gets its own one-shot timer and a copy of the answer, so several can wait at once
// without disturbing each other.
void TfrmBadukRoom::answerAsEngine(const EngineAnswer& answer)
{
    auto* pause = new QTimer(this);
    pause->setObjectName(QStringLiteral("tmEngineAnswer"));
    pause->setSingleShot(true);
    pause->setInterval(EngineAnswerMs);
    connect(pause, &QTimer::timeout, this, [this, pause, answer] {
        // The timer is inside its own signal here, so it is deleted later instead of at once. The
        // visibility test drops the answer if the room was closed or hidden during the two
        // seconds.
        pause->deleteLater();
        if (isVisible())
            sendGreetingMacro(answer.kind, answer.macro);
    });
    pause->start();
}

void TfrmBadukRoom::playAvatarAnimation(bool white, const QString& kind)
{
    const TRoomPlayer& p = white ? m_room.Info.White : m_room.Info.Black;
    const QString file = AvatarAnimationFile(m_state.ProgramDir, p.AvatarCode, kind);
    AnimationControl* control = m_chat->flash[white];
    // Leaving before anything is touched lets an animation already running in this seat continue.
    if (file.isEmpty() || !AnimationControl::CanPlay(file))
        return;
    // The count must restart at zero, or a new animation begun during an earlier one would be
    // hidden after its first run. Looping is turned off below because flashTick decides about the
    // repeat.
    m_chat->flashCount[white] = 0;
    m_chat->flashTimer[white]->start();
    control->SetMovie(file);
    control->show();
    control->raise();
    control->SetLoop(false);
    control->SetPlaying(false);
    control->Play();
}

// Polled every 500 ms while the timer runs. Frames count from 0, so a movie of 12 frames is at its
// end on frame 11. The first time the end is seen the count goes from 0 to 1 and the movie is
// played again; the second time the timer stops and the control is hidden.
void TfrmBadukRoom::flashTick(bool white)
{
    AnimationControl* control = m_chat->flash[white];
    if (control->TotalFrames() != control->FrameNum() + 1)
        return;
    int& count = m_chat->flashCount[white];
    if (count == 1) {
        m_chat->flashTimer[white]->stop();
        control->hide();
    }
    ++count;
    control->Play();
}

// Gathered afresh for each line sent, so a change in membership or hall rights takes effect with
// the next one. The rights are those of the hall the room belongs to.
ChatInputContext TfrmBadukRoom::chatInputContext() const
{
    const int hall = m_room.Info.Channel;
    ChatInputContext context;
    context.site = m_edition.site;
    context.memberType = m_state.MyInfo.MemberType;
    context.chatRightClosed = IsHallRightClosed(m_state.MenuInfo.HallStatusOf(hall), RoomChatRight);
    context.chatAllowed = IsChatAllowed(m_state.MenuInfo.HallClassOf(hall),
                                        m_state.MyInfo.MemberType, 0, m_state.MyInfo.ChatGroup);
    // A sharp switch left on does not count while its panel is hidden.
    context.sharp = !m_pnlChatSharp->isHidden() && m_chatInput->SharpOn();
    context.badWord = [](const QString& text) { return FindBadWord(text); };
    return context;
}

// Typed lines, macros and shortcuts all end here, so they obey the same outcomes. Only Send passes
// text to the room; EnterRoom treats the text as a room number.
void TfrmBadukRoom::applyChatSend(const ChatSend& send)
{
    using Kind = ChatSend::Kind;
    switch (send.kind) {
    case Kind::Nothing:
        break;
    case Kind::Notice:
        addChatLine(send.text);
        break;
    case Kind::MembersOnly:
        ShowMembersOnlyNotice();
        break;
    case Kind::BadWord:
        showCommonMessage(MessageText2(BadWordText2, {m_state.MyInfo.UserId, send.text}));
        break;
    case Kind::NoChatRight:
        showCommonMessage(MessageText2(NoChatRightText2));
        break;
    case Kind::NoObserverChat:
        showRoomMessage(MessageBox::KindConfirm, MessageText2(ObserverNoChatText2));
        break;
    case Kind::EnterRoom:
        Services::Get<HallChat>().EnterRoomByNumber(send.text);
        break;
    case Kind::Send:
        m_exchangeFrames.SendRoomChat(send.text);
        break;
    }
}

void TfrmBadukRoom::applyChatLines(const QList<RoomChatInput::Line>& lines)
{
    // A nonzero text number is looked up in the catalogue; otherwise the line's own string is
    // shown.
    for (const RoomChatInput::Line& line : lines)
        addChatLine(line.text ? MessageText(line.text) : line.line);
}

void TfrmBadukRoom::sendTypedLine()
{
    const ChatSend send = m_chatInput->Typed(m_edChat->text(), chatInputContext());
    // The input line takes whatever the check decided to leave in it, and does so before a dialog
    // or notice can appear.
    m_edChat->setText(send.input);
    applyChatSend(send);
}

void TfrmBadukRoom::SendMacroLine(const QString& caption)
{
    applyChatSend(m_chatInput->MacroLine(caption, m_chat->lastMacroButton, chatInputContext()));
    focusChatInput();
}

// False tells the caller that the key was not used, as with Ctrl or Alt held. Shift selects the
// fixed phrase instead of the member's macro.
bool TfrmBadukRoom::FunctionKey(int n, Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return false;
    sendShortcut(n, modifiers == Qt::ShiftModifier);
    return true;
}

void TfrmBadukRoom::sendShortcut(int n, bool fixedPhrase)
{
    // This is a reference, so an empty macro is replaced by a single space in the session itself,
    // not just for this call. The number is used as an index without a check and must be within
    // the list.
    QString& macro = m_state.MyInfo.GreetingMacros[n];
    if (!fixedPhrase && macro.isEmpty())
        macro = QStringLiteral(" ");
    applyChatSend(m_chatInput->Shortcut(n, fixedPhrase, macro, chatInputContext()));
    focusChatInput();
}

void TfrmBadukRoom::pnlChatSharpClick()
{
    // A true result brings the premium notice. The Tag is then set from the actual switch state in
    // either case, 0 for on and 1 for off.
    if (m_chatInput->ToggleSharp(m_state.MyInfo.MemberType))
        addChatLine(MessageText2(PremierOnlyText2));
    m_pnlChatSharp->setProperty("Tag", m_chatInput->SharpOn() ? 0 : 1);
}

void TfrmBadukRoom::ReceiveChatRestriction(const RoomMessages::ChatRestriction& restriction)
{
    applyChatLines(m_chatInput->Restriction(restriction.flag, restriction.seconds, m_edition.site));
}

void TfrmBadukRoom::applyChatWait(int seconds)
{
    applyChatLines(m_chatInput->RuleInForce(seconds, m_edition.site));
}

void TfrmBadukRoom::ReceiveChatBan(const RoomMessages::ChatBan& ban)
{
    // A flag without a text gives zero and adds nothing to the chat.
    if (const int text = ChatBanText(ban.flag))
        addChatLine(MessageText(text, {GetDisplayName(m_state.MyInfo.DisplayKey, ban.member.id,
                                                      ban.member.nick, ban.member.displayKey)}));
}

// The game is playing; the display follows from the record's change.
void TfrmBadukRoom::ShowGameStart()
{
    showRoomMessage(MessageBox::KindInformation, MessageText2(StartGameText2));
}

void TfrmBadukRoom::ReceiveNotice(const QString& body)
{
    const RoomNotice notice = ReadRoomNotice(body);
    if (notice.running) {
        const QWidget* review = m_rows.value(QStringLiteral("pnl4"));
        // While this row is shown the whole notice is dropped, including any line meant for the
        // chat. Notices that do not run are unaffected.
        if (review && !review->isHidden())
            return;
        m_chat->alMsg->setText(notice.text);
        m_chat->alMsg->show();
        m_chat->alMsg->raise();
        // Resetting the step makes a new notice start from the right edge, replacing one that is
        // still moving.
        m_chat->alMsgStep = 0;
        m_chat->alMsgTimer->start();
    }
    if (!notice.line.isEmpty())
        addChatLine(notice.line);
}

void TfrmBadukRoom::alMsgStep()
{
    RoomChatState& c = *m_chat;
    // At 150 ms a step, 200 steps take about 30 seconds.
    if (++c.alMsgStep >= NoticeSteps) {
        c.alMsgTimer->stop();
        c.alMsg->hide();
        c.alMsg->setText(QStringLiteral(" "));
        return;
    }
    const int width = qMax(1, m_pnlBaduk->width());
    // Moves the label from just past the right edge to just past the left one. With a board 800
    // wide and a label of 200, step 1 gives 795, step 100 gives 300 and step 199 gives -195.
    // Multiplying before dividing keeps the integer steps even.
    c.alMsg->setGeometry(width - (width + c.alMsg->sizeHint().width()) * c.alMsgStep / NoticeSteps,
                         0, c.alMsg->sizeHint().width(), 20);
}

// The picture changes only for a seated player whose code has a picture, but the greeting is
// checked after every avatar. When it is due black speaks first and white half a second later; the
// room is the timer's context, so nothing runs if it is destroyed in between.
void TfrmBadukRoom::ReceiveAvatar(const RoomMessages::Avatar& avatar)
{
    const int seat = m_greeting->ReceiveAvatar(avatar);
    if (seat != 0 && !AvatarCodes::PictureName(avatar.code).isEmpty())
        showAvatarPicture(seat == RoomRoles::White, avatar.code);
    if (!m_greeting->GreetingDue(m_edition.site))
        return;
    showGreetingLine(false);
    QTimer::singleShot(GreetingPauseMs, this, [this] { showGreetingLine(true); });
}

void TfrmBadukRoom::showGreetingLine(bool white)
{
    // The leading "01" is the kind that showSeatLine splits off; only the catalogue text after it
    // is the spoken line.
    showSeatLine(white ? m_room.Info.White : m_room.Info.Black,
                 QStringLiteral("01") + MessageText(GreetingText));
}
