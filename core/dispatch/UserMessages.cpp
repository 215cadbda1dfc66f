/*
 * Handles one-to-one user messages and decides whether and how they reach the member.
 * handleUserLine takes a received line apart, refuses blacklisted senders, answers for a member
 * who is in a match game, and passes the rest to HandleUserMessage with local false. There the
 * first character of the text selects the action, such as a chat line, a numbered notice, a
 * negotiation chat line or a voice step. MatchGameFlag, shared through ClientState, holds back
 * chat and memos while it is not zero.
 */
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/VoiceChat.h"
#include "dispatch/WindowRegistry.h"
#include "net/FrameWriter.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "services/DialogService.h"
#include "services/MatchWindows.h"
#include "services/MemoBox.h"
#include "services/SayWindow.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "system/SystemHelpers.h"

using namespace DispatchHelpers;
using namespace MessageBox;

namespace {

constexpr int NoChatInMatchText2 = 131;
constexpr int NoMemoInMatchText2 = 132;
constexpr int InMatchGameText2 = 140;
constexpr int PlayingElsewhereText = 1363;

// Senders whose lines reach the member even during a match game.
const QString OperatorPrefix = QStringLiteral("운영자");
const QByteArray MasterPrefix("master");

// Empty text is refused first, because a loop over no characters would otherwise call it a number.
// Signs and spaces fail too, so "-5" is not decimal.
bool IsDecimal(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Opens the hidden one-to-one window for the member's own line; false, with
// the match-game notice, while a match game runs.
bool OpenSayWindowForOwnLine(ClientState& state)
{
    if (Windows().IsOpen(WindowKind::SayWindow))
        return true;
    SayWindow& community = Services::Get<SayWindow>();
    community.PlaceSayWindow();
    if (state.MatchGameFlag != 0) {
        Notice(MessageText2(NoChatInMatchText2), 3);
        return false;
    }
    community.ShowSayWindow();
    return true;
}

// Shows a line that a partner sent, opening the window first when it is closed. The name is built
// from body fields 1, 2 and 8; without a body the bare partnerId stands in.
void ShowOneToOneLine(ClientState& state, const QString& partnerId, const QString& extra,
                      const QString& line, const QString& body)
{
    SayWindow& community = Services::Get<SayWindow>();
    const QString name = body.isEmpty() ? partnerId
                                        : GetDisplayName(state.MyInfo.DisplayKey, GetField(body, 1),
                                                         GetField(body, 2), GetField(body, 8));
    if (!Windows().IsOpen(WindowKind::SayWindow)) {
        community.PlaceSayWindow();
        if (state.MatchGameFlag != 0) {
            if (Dispatcher::IsOperatorId(partnerId)) {
                community.ShowSayWindow();
                community.AddSayChatLine(name, extra, line);
            }
            if (GetField(body, 1).isEmpty())
                Notice(MessageText2(NoChatInMatchText2), 3);
            return;
        }
        community.ShowSayWindow();
        // Reached only when this line opened the window outside a match game, so later lines into
        // the open window raise no alert here.
        const int site = CurrentSite();
        if (site == 5)
            StartAlertProgram(state.ProgramDir, QStringLiteral("Zuzu"));
        else if (IsOperatorEdition(site))
            Sounds::Play(QStringLiteral("wavalarm"));
    }
    if (state.MatchGameFlag != 0)
        return;
    community.AddSayChatLine(name, extra, line);
}

} // namespace

bool Dispatcher::IsOperatorId(const QString& id)
{
    // Six bytes are compared, not six characters: "master" fills them, and so do the three Hangul
    // letters in a two-byte Korean code page. "master01" matches, "Master01" does not, because
    // case counts.
    const QByteArray head = Codec::Encode(id).left(6);
    return head == Codec::Encode(OperatorPrefix) || head == MasterPrefix;
}

void Dispatcher::HandleUserMessage(ClientState& state, const QString& partnerId,
                                   const QString& extra, const QString& text, const QString& body,
                                   bool local)
{
    if (CurrentSite() == 11 && state.MyInfo.MemberType == 3) {
        MainFrameWriter().showMembersOnly();
        return;
    }
    if (text.isEmpty())
        return;
    const QString rest = text.mid(1);
    switch (text.at(0).unicode()) {
    case '1':
        ShowOneToOneLine(state, partnerId, extra, rest, body);
        return;
    case '2':
        Deliver(Windows().HandleOf(WindowKind::Negotiation), DataCode::NegotiationChat,
                Codec::Encode(rest));
        return;
    case '3':
        // The number is a text index: "3131" shows text 131. Text with other characters is
        // ignored, and a number too big for int becomes 0.
        if (IsDecimal(rest))
            Notice(MessageText2(rest.toInt()), 3);
        return;
    case '4': {
        // Shown as the member's own line and sent in his name: never on
        // another member's word.
        if (!local || !OpenSayWindowForOwnLine(state))
            return;
        const QString own = GetDisplayName(state.MyInfo.DisplayKey, state.MyInfo.UserId,
                                           state.MyInfo.NickName, state.MyInfo.DisplayKey);
        Services::Get<SayWindow>().AddOwnSayLine(own, rest);
        // The leading '1' makes the receiving client show this as a chat line rather than treat it
        // as an own line again.
        SendUserMessage(partnerId, QLatin1Char('1') + rest);
        return;
    }
    case '6':
        // The text goes on whole, because HandleStep reads the step from its second character.
        VoiceChat::HandleStep(state, partnerId, text, local);
        return;
    case '7':
        VoiceChat::HandleJoin(state, partnerId, text);
        return;
    case '9':
        Services::Get<MatchWindows>().CloseMatchMessage();
        Notice(MessageText(
                   PlayingElsewhereText,
                   {VoiceChat::DisplayName(state.MyInfo.DisplayKey, VoiceTriple::Parse(rest))}),
               3);
        return;
    case 'm': {
        if (!local || !OpenSayWindowForOwnLine(state))
            return;
        const QString name = GetDisplayName(state.MyInfo.DisplayKey, GetField(body, 1),
                                            GetField(body, 2), GetField(body, 8));
        Services::Get<SayWindow>().AddSayChatLine(name, QStringLiteral("*master"), rest);
        SendUserMessage(partnerId, QLatin1Char('1') + rest);
        return;
    }
    default:
        return;
    }
}

void Dispatcher::WriteMemo(const ClientState& state, const QString& recipient)
{
    if (CurrentSite() == 11 && state.MyInfo.MemberType == 3) {
        MainFrameWriter().showMembersOnly();
        return;
    }
    if (state.MatchGameFlag != 0) {
        Notice(MessageText2(NoMemoInMatchText2), 3);
        return;
    }
    // The editor gets its own copies of recipient and text; nothing is sent unless it returns
    // true.
    QString to = recipient;
    QString memo;
    if (Services::Get<MemoBox>().RunMemoEditor(to, memo))
        SendMemo(to, memo);
}

void Dispatcher::handleUserLine(const QString& body)
{
    const QString sender = GetField(body, 1);
    if (IsBlacklisted(sender)) {
        SendBlackListRefusal(sender);
        return;
    }
    // Set after the blacklist test, so a refused sender leaves it untouched, but before the
    // match-game test, so a line that is answered automatically still counts as seen.
    m_state.OneToOneMessageSeen = true;
    if (m_state.MatchGameFlag != 0 && !IsOperatorId(sender)) {
        SendUserMessage(sender, QStringLiteral("1") + MessageText2(InMatchGameText2));
        return;
    }
    // local is false for a received line, which shuts cases '4' and 'm' here and hosting in
    // HandleStep.
    HandleUserMessage(m_state, sender, GetField(body, 6), GetField(body, 4), body, false);
}
