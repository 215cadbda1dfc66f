#pragma once

#include "model/GameConditions.h"
#include "protocol/BuildersRoom.h"

#include <QString>
#include <optional>

// The negotiation of a game's conditions between two members: its stages,
// what each action sends, what a received proposal or answer holds and how
// the stage follows from it. The dialog shows the stage and keeps the controls.

enum class NegotiationStage
{
    OwnProposal,   // the requester writes the first proposal
    Waiting,       // the requested member waits for it
    Sent,          // a proposal or counter-proposal went out
    Received,      // a proposal or counter-proposal arrived
    Accepted,      // the acceptance went out; the server's answer is awaited
    EditableAgain, // an error reply gave the conditions back
    Closed,
};
QString StageName(NegotiationStage stage);

enum class NegotiationAction
{
    Propose, // Send
    Refuse,  // Cancel, Escape, the engine editions' time-out
    Accept,
};

// Answers carried by the condition answers.
inline constexpr int kAnswerRefused = 0;
inline constexpr int kAnswerAccepted = 1;
inline constexpr int kAnswerCounter = 2;

// Which message an action sends: the minor and the answer field, if any.
struct NegotiationMessage
{
    int minor = 0;
    std::optional<int> answer;
    friend bool operator==(const NegotiationMessage&, const NegotiationMessage&) = default;
};

// What the controls may change without taking Accept away.
enum class ConditionChange
{
    Other,
    KomiGiven,
    Password,
    CaptureCount,
};

// The conditions of a received proposal or answer.
struct ReceivedConditions
{
    int colour = 0;
    int handicap = 0;
    QString komiText;
    int mainTime = 0;
    int byoyomiSeconds = 0;
    int byoyomiCount = 0;
    QString title;
    QString password;
    qint64 betPoints = 0;
    // Absent where an answer about an existing room leaves them as they were.
    std::optional<int> roomNumber;
    bool hasTail = true; // rank recognition, class, room type, komi given and placement
    QString rankRecognition;
    QString gameClass;
    QString roomType;
    QString komiGiven;
    QString placement;
    int answer = kAnswerCounter; // proposals count as counter-proposals
};
// Kind 1, a proposal; kind 2, an answer. Nothing for an empty body.
std::optional<ReceivedConditions> ReadProposal(const QString& body, bool roomNegotiation);
std::optional<ReceivedConditions> ReadAnswer(const QString& body, bool roomNegotiation);

// A placement of N handicap stones is N distinct points, two letters "a" to
// "s" each; anything else is not used.
bool IsValidPlacement(const QString& placement, int stones);

// The room type of halls whose games have a fixed room type.
std::optional<QString> HallRoomType(int hall);

// What the dialog's controls hold when a message goes out.
struct ConditionChoice
{
    QString gameClass = QStringLiteral("1");
    SubClass subClass = SubClass::Normal;
    bool rankTicked = false;
    bool rankListShown = false;
    int rankIndex = 0;
    GameType type = GameType::Even;
    int stones = kFirstStoneCount;
    QString komiListText = QStringLiteral("6.5");
    KomiSide komiSide = KomiSide::None;
    int komiIndex = 0;
    OwnStone ownStone = OwnStone::Automatic;
    int mainIndex = kDefaultMainTimeIndex;
    int secondsIndex = kDefaultByoyomiSecondsIndex;
    int countIndex = kDefaultByoyomiCountIndex;
    int pointsValue = 0; // the number in the points list
    QString title;
    QString password;
    QString placement;
    QString rankRecognition; // the value last received or written
    // The battle mode's class and time controls.
    bool battleMode = false;
    bool battleBetting = true;
    bool battleTime = true; // the basic and saved time, else the normal lists
    int battleBasicIndex = kDefaultBattleBasicIndex;
    int battleSavedIndex = kDefaultBattleSavedIndex;
    int battleMainIndex = kDefaultBattleMainTimeIndex;
    int battleSecondsIndex = kDefaultByoyomiSecondsIndex;
    int battleCountIndex = kDefaultByoyomiCountIndex;
};

// Who negotiates, as the encoding needs it.
struct NegotiationParties
{
    int hall = 0;
    MatchPlayer requester;
    MatchPlayer requested;
    bool memberIsRequester = true;
    bool negotiationFlag = true;
    const MatchPlayer& Member() const { return memberIsRequester ? requester : requested; }
    const MatchPlayer& Opponent() const { return memberIsRequester ? requested : requester; }
};

// The fields of a condition message from the controls; betPoints is the
// negotiation's bet points, which classes that do not set them keep.
MatchConditions EncodeConditions(const ConditionChoice& choice, const NegotiationParties& parties,
                                 int& betPoints);

// Seconds after an acceptance that the dialog waits for the server's answer.
inline constexpr int kAcceptWaitTicks = 60;

class Negotiation
{
public:
    explicit Negotiation(bool requester);

    NegotiationStage Stage() const { return m_stage; }
    // 1 until the first proposal or answer arrives, then 2.
    int Mode() const { return m_mode; }
    bool CanSend() const;
    bool CanAccept() const;
    bool ConditionsEditable() const;

    NegotiationMessage MessageFor(NegotiationAction action, bool roomNegotiation) const;
    void Sent(NegotiationAction action);
    void Changed(ConditionChange change);

    // What a received proposal or answer does to the dialog.
    enum class Outcome
    {
        Ignored,
        Show,     // the conditions go into the controls; the member's turn
        Refused,  // the opponent cancelled; the dialog closes
        Accepted, // the game room opens; the dialog closes
    };
    Outcome Receive(const std::optional<ReceivedConditions>& received);
    void ErrorReply();
    void Close() { m_stage = NegotiationStage::Closed; }
    // One second of waiting for the answer to an acceptance; true when the
    // wait is over and the dialog gives up.
    bool AcceptWaitTick();

private:
    NegotiationStage m_stage;
    int m_mode = 1;
    bool m_acceptable = false;
    int m_acceptTicks = 0;
};
