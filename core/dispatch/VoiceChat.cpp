/*
 * Runs the voice chat between two members over user messages and the voice library. OfferVoiceChat
 * records the id in requestedPartner and sends step '0'; the other client's HandleStep shows a box
 * or refuses. A local step 'a' there hosts the chat, answers with step '4' and sends a '7' message
 * with its address, which HandleJoin accepts only from the requested partner. Connected and
 * EndVoiceChat change VoiceState and the menus together. Start comes first, since it initialises
 * the library and ties its notices to the ClientState.
 */
#include "dispatch/VoiceChat.h"

#include "Catalogue.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "services/DialogService.h"
#include "services/LobbyVoiceControls.h"
#include "services/Services.h"
#include "services/VoiceDialogs.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "system/VoiceLibrary.h"

#include <QRegularExpression>

namespace {

constexpr int CaptionText = 1305;
constexpr int OfferTexts = 1306;
constexpr int ConnectedOfferTexts = 1309;
constexpr int JoinFailedTexts = 1388;
constexpr int ConnectedTexts = 1391;
constexpr int NeedsPlatformText2 = 5;
constexpr int AudioNotReadyText2 = 6;
constexpr int ConnectedText2 = 24;
constexpr int NotConnectedText2 = 26;
constexpr int OwnIdText2 = 50;

// How a step shows: whether it names the sender, its first text, its timer
// (0 none) and which buttons it hides.
struct StepDisplay
{
    char step;
    bool named;
    int firstText;
    int timerMs;
    enum Buttons
    {
        AnswerHidden, // yes, no, connect and disconnect hidden
        YesNoShown,   // yes and no shown, connect and disconnect hidden
        AllHidden     // the close button too
    } buttons;
    bool endsChat;
};

// '5' and '9' have no row, so FindStep returns nullptr for them. Each firstText begins a run of
// three texts: '0' shows 1364 to 1366 and '1' goes on at 1367. The text of 'a' is for success;
// HandleStep puts JoinFailedTexts in its place when hosting fails.
constexpr StepDisplay Steps[] = {
    {'0', true, 1364, 0, StepDisplay::AnswerHidden, false},
    {'1', true, 1367, 0, StepDisplay::YesNoShown, false},
    {'2', true, 1370, 0, StepDisplay::AnswerHidden, false},
    {'3', true, 1373, 3000, StepDisplay::AllHidden, false},
    {'4', false, 1376, 3000, StepDisplay::AllHidden, false},
    {'6', true, 1379, 3000, StepDisplay::AllHidden, false},
    {'7', false, 1382, 3000, StepDisplay::AllHidden, true},
    {'8', true, 1385, 3000, StepDisplay::AllHidden, false},
    {'a', false, ConnectedTexts, 3000, StepDisplay::AllHidden, false},
    {'b', false, 1394, 3000, StepDisplay::AllHidden, true},
    {'c', true, 1397, 2000, StepDisplay::AllHidden, true},
    {'d', true, 1400, 2000, StepDisplay::AllHidden, true},
    {'e', true, 1403, 4000, StepDisplay::AllHidden, true},
    {'f', true, 1406, 4000, StepDisplay::AllHidden, true},
};

const StepDisplay* FindStep(QChar step)
{
    for (const StepDisplay& s : Steps)
        if (step == QLatin1Char(s.step))
            return &s;
    return nullptr;
}

QStringList Lines(int first, const MessageArgs& args = {})
{
    return {MessageText(first, args), MessageText(first + 1, args), MessageText(first + 2, args)};
}

VoiceBoxUpdate BoxFor(const VoiceTriple& partner)
{
    VoiceBoxUpdate box;
    box.caption = MessageText(CaptionText);
    box.id = partner.id;
    box.name = partner.name;
    box.key = partner.key;
    return box;
}

void HideAll(VoiceBoxUpdate& box)
{
    box.yes = box.no = box.connect = box.disconnect = box.close = false;
}

// Sends a step in the form HandleStep reads: '6', the step, then the member's own triple, so step
// '8' starts "68". The receiver drops the message unless the triple's id is that of the sender.
void Answer(const TMyInfo& me, const QString& id, char step)
{
    SendUserMessage(id, QStringLiteral("6") + QLatin1Char(step) + VoiceChat::Own(me).Text());
}

// Kept inside a function so that it is built at its first use, whatever the order of start-up; it
// is empty until SetMenuListener runs.
std::function<void(bool)>& MenuListener()
{
    static std::function<void(bool)> listener;
    return listener;
}

void SetVoiceMenus(bool connected)
{
    Services::Get<LobbyVoiceControls>().SetVoiceMenus(connected);
    if (MenuListener())
        MenuListener()(connected);
}

void Connected(VoiceChatState& voice, const VoiceTriple& partner)
{
    voice.connected = true;
    voice.partner = partner;
    SetVoiceMenus(true);
}

// Clears requestedPartner as well as the partner, so a late '7' message that answers an earlier
// offer no longer matches in HandleJoin.
void EndVoiceChat(VoiceChatState& voice)
{
    Voice().DVQuit();
    voice.connected = false;
    voice.partner = VoiceTriple();
    voice.requestedPartner.clear();
    SetVoiceMenus(false);
}

// Hosts the voice chat that the member accepted; true when it runs.
bool Host(ClientState& state, const QString& id, const VoiceTriple& partner)
{
    // A negative result is a failure at once. Zero or more means only that hosting has started; if
    // it fails later, the ConnectFailed notice leads to ConnectionFailed.
    if (Voice().DVHost(state.MyInfo.UserId, partner.id) < 0) {
        state.VoiceState.connected = false;
        Answer(state.MyInfo, id, '7');
        return false;
    }
    Answer(state.MyInfo, id, '4');
    // This message carries what the partner's DVJoin needs, as '7', address, semicolon and triple.
    // HandleJoin splits it at the first semicolon.
    SendUserMessage(id, QStringLiteral("7") + GetLocalAddress() + QLatin1Char(';') +
                            VoiceChat::Own(state.MyInfo).Text());
    Connected(state.VoiceState, partner);
    return true;
}

// What the join host must be: dotted IPv4 text, never a host name to look up.
bool IsPlainIPv4(const QString& host)
{
    // Each of the four parts runs from 0 to 255 without leading zeros, so 256 and 07 both fail.
    // The pattern is static and is built once.
    static const QRegularExpression dotted(QStringLiteral(
        "^((25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$"));
    return dotted.match(host).hasMatch();
}

// A host or join that the library had started did not connect: the same
// failure as one it reports at once.
void ConnectionFailed(ClientState& state)
{
    // A copy, because EndVoiceChat empties the stored partner before the box is built from it. An
    // empty id means that no chat is recorded, so there is nobody to tell.
    const VoiceTriple partner = state.VoiceState.partner;
    if (partner.id.isEmpty())
        return;
    Answer(state.MyInfo, partner.id, '7');
    EndVoiceChat(state.VoiceState);
    VoiceBoxUpdate box = BoxFor(partner);
    box.lines = Lines(JoinFailedTexts);
    HideAll(box);
    box.closeAfterMs = 3000;
    Services::Get<VoiceDialogs>().ShowVoiceBox(box);
}

void AudioNotice(int text)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text), MessageBox::ButtonsNone, 0, 0,
                      3);
}

void Refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0, 3);
}

bool PlatformPresent()
{
    return Voice().DVGetDirectXVersion() >= VoiceLibrary::RequiredVersion;
}

} // namespace

namespace VoiceChat {

QString DisplayName(const QString& ownKey, const VoiceTriple& member)
{
    return GetDisplayName(ownKey, member.id, member.name, member.key);
}

void SetMenuListener(std::function<void(bool connected)> listener)
{
    MenuListener() = std::move(listener);
}

VoiceTriple Own(const TMyInfo& me)
{
    return {me.UserId, me.NickName, me.DisplayKey};
}

void Start(ClientState& state)
{
    VoiceLibrary& library = Voice();
    // Each library is bound once, however often libraries are swapped; a
    // later start binds it to the state it is given instead.
    const QString bindingName = QStringLiteral("voiceChatBinding");
    // Deleting the old binding cuts its four connections, since it is their context object;
    // otherwise a second Start would leave each notice handled twice. On the first start this
    // deletes nullptr, which does nothing.
    delete library.findChild<QObject*>(bindingName, Qt::FindDirectChildrenOnly);
    auto* binding = new QObject(&library);
    binding->setObjectName(bindingName);
    // The lambdas for an ended and a failed chat hold state by reference, so it must outlive this
    // binding.
    QObject::connect(&library, &VoiceLibrary::VoiceEnded, binding,
                     [&state] { VoiceEndedMessage(state); });
    QObject::connect(&library, &VoiceLibrary::ConnectFailed, binding,
                     [&state] { ConnectionFailed(state); });
    QObject::connect(&library, &VoiceLibrary::SpeakerLevel, binding,
                     [](int level) { Services::Get<LobbyVoiceControls>().SetSpeakerLevel(level); });
    QObject::connect(&library, &VoiceLibrary::MicLevel, binding,
                     [](int level) { Services::Get<LobbyVoiceControls>().SetMicLevel(level); });
    // Called after the connections are made, so that a notice raised during initialisation is not
    // lost.
    library.DVInit();
    if (PlatformPresent())
        library.DVCheckAudioSetup();
}

bool CheckVoiceAudio()
{
    if (PlatformPresent())
        return Voice().DVCheckAudioSetup() != 0;
    AudioNotice(NeedsPlatformText2);
    return false;
}

bool TestVoiceAudio()
{
    if (PlatformPresent()) {
        if (Voice().DVTestAudioSetup() == 0)
            AudioNotice(AudioNotReadyText2);
    } else
        AudioNotice(NeedsPlatformText2);
    return true;
}

void OfferVoiceChat(ClientState& state, const QString& id, const QString& name,
                    const QString& language, const QString& shownName)
{
    if (id.isEmpty())
        return;
    if (!CheckVoiceAudio()) {
        AudioNotice(AudioNotReadyText2);
        return;
    }
    VoiceBoxUpdate box = BoxFor({id, name, language});
    box.yes = box.no = false;
    if (!state.VoiceState.connected) {
        box.lines =
            Lines(OfferTexts,
                  {shownName.isEmpty() ? GetDisplayName(state.MyInfo.DisplayKey, id, name, language)
                                       : shownName});
        box.connect = true;
        box.disconnect = false;
    } else {
        box.lines = Lines(ConnectedOfferTexts);
        box.connect = false;
        box.disconnect = true;
    }
    // Stored before the offer goes out, because HandleJoin takes a join only from this id.
    state.VoiceState.requestedPartner = id;
    SendUserMessage(id, QStringLiteral("60") + Own(state.MyInfo).Text());
    Services::Get<VoiceDialogs>().ShowVoiceBox(box);
}

void ConnectVoice(ClientState& state, const QString& id, const QString& shownName)
{
    if (id == state.MyInfo.UserId) {
        Refuse(OwnIdText2);
        return;
    }
    if (state.VoiceState.connected) {
        Refuse(ConnectedText2);
        return;
    }
    // The box names the member as the list shows him; its labels carry the id alone.
    OfferVoiceChat(state, id, QString(), QString(), shownName);
}

void DisconnectVoice(ClientState& state, int firstText)
{
    if (!state.VoiceState.connected) {
        Refuse(NotConnectedText2);
        return;
    }
    const VoiceTriple& partner = state.VoiceState.partner;
    VoiceBoxUpdate box = BoxFor(partner);
    box.lines = Lines(firstText, {DisplayName(state.MyInfo.DisplayKey, partner)});
    box.yes = box.no = box.connect = false;
    box.disconnect = true;
    // The partner gets the same step '0' as for an offer. His HandleStep does not answer busy
    // while this member is the partner he is connected to.
    SendUserMessage(partner.id, QStringLiteral("60") + Own(state.MyInfo).Text());
    Services::Get<VoiceDialogs>().ShowVoiceBox(box);
}

void VoiceEndedMessage(ClientState& state)
{
    // Unlike EndVoiceChat, this keeps requestedPartner, so an offer still waiting can be joined.
    Voice().DVQuit();
    state.VoiceState.connected = false;
    state.VoiceState.partner = VoiceTriple();
    SetVoiceMenus(false);
}

void Close(const ClientState& state)
{
    if (state.VoiceState.connected)
        SendUserMessage(state.VoiceState.partner.id,
                        QStringLiteral("6b") + Own(state.MyInfo).Text());
}

void Exit()
{
    Voice().DVExit();
}

void HandleStep(ClientState& state, const QString& partnerId, const QString& text, bool local)
{
    // For "60" followed by a triple, step is '0' and the triple starts at index 2. Shorter text
    // gives a null step, which matches no row.
    QChar step = text.size() > 1 ? text.at(1) : QChar();
    const VoiceTriple sender = VoiceTriple::Parse(text.mid(2));
    // Hosting is the member's own decision, and a message speaks only for
    // the member who sent it.
    if (!local && (step == QLatin1Char('a') || sender.id != partnerId))
        return;
    const bool request = step == QLatin1Char('0') || step == QLatin1Char('1');
    // Both sides are told: the asker gets step 'e', and this member's own box goes on as 'f'. With
    // step changed, the busy and AcceptVoice tests below no longer apply, and the 'f' row ends the
    // chat.
    if (request && !CheckVoiceAudio()) {
        Answer(state.MyInfo, partnerId, 'e');
        step = QLatin1Char('f');
    }
    if (step == QLatin1Char('0') && state.VoiceState.connected &&
        state.VoiceState.partner.id != partnerId) {
        Answer(state.MyInfo, partnerId, '8');
        return;
    }
    if ((step == QLatin1Char('0') || step == QLatin1Char('1')) && !state.MyInfo.AcceptVoice) {
        Answer(state.MyInfo, partnerId, 'd');
        return;
    }

    VoiceBoxUpdate box = BoxFor(sender);
    if (const StepDisplay* shown = FindStep(step)) {
        int first = shown->firstText;
        if (step == QLatin1Char('a') && !Host(state, partnerId, sender))
            first = JoinFailedTexts;
        box.lines =
            Lines(first, shown->named ? MessageArgs{DisplayName(state.MyInfo.DisplayKey, sender)}
                                      : MessageArgs{});
        if (shown->buttons == StepDisplay::AllHidden) {
            HideAll(box);
        } else {
            box.yes = box.no = shown->buttons == StepDisplay::YesNoShown;
            box.connect = box.disconnect = false;
        }
        box.closeAfterMs = shown->timerMs;
        if (shown->endsChat)
            EndVoiceChat(state.VoiceState);
    }
    Services::Get<VoiceDialogs>().ShowVoiceBox(box);
}

void HandleJoin(ClientState& state, const QString& senderId, const QString& text)
{
    const QString rest = text.mid(1);
    // Without a semicolon the index is -1: left then returns the whole text, and an empty string
    // is parsed below instead of mid(0), which would take the host text as the triple.
    const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
    const QString host = rest.left(semicolon);
    const VoiceTriple hostMember =
        VoiceTriple::Parse(semicolon < 0 ? QString() : rest.mid(semicolon + 1));
    // The join must name its own sender, and that sender must be the member whom this client last
    // asked. The test for an empty id keeps an unset requestedPartner from matching. A join that
    // fails here is ignored without an answer.
    if (state.VoiceState.connected || hostMember.id.isEmpty() || hostMember.id != senderId ||
        hostMember.id != state.VoiceState.requestedPartner || !IsPlainIPv4(host))
        return;
    VoiceBoxUpdate box = BoxFor(hostMember);
    // On failure requestedPartner stays set, so the same member can send another join; success
    // clears it, so a request serves once.
    if (Voice().DVJoin(state.MyInfo.UserId, host) < 0) {
        state.VoiceState.connected = false;
        box.lines = Lines(JoinFailedTexts);
        Answer(state.MyInfo, hostMember.id, '7');
    } else {
        box.lines = Lines(ConnectedTexts);
        Connected(state.VoiceState, hostMember);
        state.VoiceState.requestedPartner.clear();
    }
    HideAll(box);
    box.closeAfterMs = 3000;
    Services::Get<VoiceDialogs>().ShowVoiceBox(box);
}

} // namespace VoiceChat
