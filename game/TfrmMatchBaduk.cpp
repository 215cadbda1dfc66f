#include "TfrmMatchBaduk.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "IniFile.h"
#include "MatchBadukLists.h"
#include "RoomPictures.h"
#include "Sites.h"
#include "TfrmHandiSelect.h"
#include "Ticker.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/TeachingRouting.h"
#include "engine/TAR.h"
#include "model/OpponentRecord.h"
#include "model/RatingEstimate.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/WordFilter.h"
#include "services/DialogService.h"
#include "services/MatchPlayer.h"
#include "services/MatchWindows.h"
#include "services/ReviewRoomHandles.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/Editions.h"
#include "system/SystemHelpers.h"
#include "windows/RoomWindows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace MatchBaduk;

namespace {

constexpr int CaptionText = 510;
constexpr int BattleCaptionText = 547;
constexpr int OwnProposalLines = 1240;
constexpr int WaitingLines = 1243;
constexpr int ReceivedLines = 1246;
constexpr int SentLines = 1272;
constexpr int OpponentCancelledText = 1115;
constexpr int CanceledText2 = 86;
constexpr int BadWordText2 = 356;
constexpr int StreakNoticeText2 = 267;
constexpr int RecognitionTitleText = 1280;
constexpr int GradeRecognitionTitleText = 1281;
constexpr int CaptureTitleText = 1282;
constexpr int EngineWaitMs = 60000;

const char* const Presets = "MATCH";

} // namespace

TfrmMatchBaduk::TfrmMatchBaduk(ClientState& state, const NegotiationSetup& setup,
                               const RoomEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_setup(setup), m_edition(edition),
      m_negotiation(setup.stage == 1), m_roomType(setup.roomTypeCode),
      m_roomPassword(setup.password), m_roomNumber(setup.room), m_engineTimer(Ticker::Create(this)),
      m_acceptTimer(Ticker::Create(this)),
      m_memberIsRequester(setup.requester.Id == state.MyInfo.UserId)
{
    setObjectName(QStringLiteral("frmMatchBaduk"));
    ApplySiteFonts(this);
    buildControls();
    fillLists();
    setWindowTitle(MessageText(CaptionText));
    m_handle = Windows().Register(this, this, WindowKind::Negotiation);
    connect(m_engineTimer, &Ticker::Tick, this, [this] {
        m_engineTimer->Stop();
        onCancel();
    });
    connect(m_acceptTimer, &Ticker::Tick, this, &TfrmMatchBaduk::onAcceptWait);
}

TfrmMatchBaduk::~TfrmMatchBaduk()
{
    Windows().Unregister(m_handle);
}

bool TfrmMatchBaduk::memberIsRequester() const
{
    return m_memberIsRequester;
}

const MatchPlayer& TfrmMatchBaduk::member() const
{
    return memberIsRequester() ? m_setup.requester : m_setup.requested;
}

const MatchPlayer& TfrmMatchBaduk::opponent() const
{
    return memberIsRequester() ? m_setup.requested : m_setup.requester;
}

NegotiationParties TfrmMatchBaduk::parties() const
{
    NegotiationParties p;
    p.hall = m_setup.hall;
    p.requester = m_setup.requester;
    p.requested = m_setup.requested;
    p.memberIsRequester = memberIsRequester();
    p.negotiationFlag = m_state.RoomInfo.Negotiating != 0;
    return p;
}

bool TfrmMatchBaduk::pcPlayer() const
{
    return HasPcPlayer(m_setup.requester, m_setup.requested);
}

void TfrmMatchBaduk::setMessageLines(int first)
{
    for (int i = 0; i < 3; ++i)
        lbMsg[i]->setText(first > 0 ? MessageText(first + i) : QString());
}

void TfrmMatchBaduk::setGroupsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{gbGameClass, gbGameSubClass, gbxCond1,
                                                      gbxCond11, gbxCond2, gbxCond3, gbxCond4,
                                                      gbxCond5, gbxCond7, gbGunDisp1, gbGunDisp2}) {
        // While the member waits, the offer is read, not changed: the
        // conditions keep the colours they are drawn in when enabled.
        QPalette p = w->palette();
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Base,
              QPalette::Button, QPalette::Window, QPalette::HighlightedText, QPalette::Highlight})
            p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
        w->setPalette(p);
        w->setEnabled(on);
    }
}

// Send and Accept, and the instruction lines, always say the stage.
void TfrmMatchBaduk::applyStage()
{
    switch (m_negotiation.Stage()) {
    case NegotiationStage::OwnProposal:
        setMessageLines(OwnProposalLines);
        break;
    case NegotiationStage::Waiting:
        setMessageLines(WaitingLines);
        break;
    case NegotiationStage::Received:
        setMessageLines(ReceivedLines);
        break;
    case NegotiationStage::Sent:
    case NegotiationStage::Accepted:
        setMessageLines(SentLines);
        break;
    case NegotiationStage::EditableAgain:
        setMessageLines(0);
        break;
    case NegotiationStage::Closed:
        break;
    }
    fbtnSend->setEnabled(m_negotiation.CanSend());
    fbtnOk->setEnabled(m_negotiation.CanAccept());
    for (QPushButton* b : {fbtnSend, fbtnOk})
        b->setCursor(b->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfrmMatchBaduk::changed(ConditionChange change)
{
    if (m_loading)
        return;
    m_negotiation.Changed(change);
    applyStage();
}

void TfrmMatchBaduk::SetupStage(int stage)
{
    m_ready = false;
    m_loading = true;
    if (pcPlayer()) {
        QStringList seconds = CountedList(913);
        seconds.removeFirst();
        Fill(cbxRestTime, seconds);
    }
    if (m_setup.tournament) {
        setWindowTitle(MessageText(BattleCaptionText));
        gbGameClass->hide();
        gbxCond5->hide();
        gbGunDisp1->show();
        gbGunDisp2->show();
    }
    if (m_negotiation.Mode() == 1) {
        if (m_edition.engine)
            m_engineTimer->Start(EngineWaitMs);
        if (m_roomNumber > 0)
            edPassword->setText(m_roomPassword);
        setGroupsEnabled(stage == 1);
        cbxSubClass->setCurrentIndex(0);
        const MatchPlayer& other = opponent();
        const bool streak = FixedPairingOf(m_setup.hall, m_setup.requester, m_setup.requested) ==
                            FixedPairing::WinningStreak;
        if (streak) {
            GroupBox2->hide();
            gbYenseng->show();
            stYenseng->setText(MessageText2(StreakNoticeText2));
        }
        edID1->setText(other.DisplayName.isEmpty() ? other.Id : other.DisplayName);
        edID11->setText(other.Id);
        edGrade1->setText(other.EntryFlag.startsWith(QLatin1Char('1')) ||
                                  other.EntryFlag.startsWith(QLatin1Char('2'))
                              ? GetGradeText(21)
                              : GetGradeText(other.Grade));
        edPoint1->setText(FormatThousands(other.Points));
        if (other.Points != 0)
            showPointMark(other.Points);
        edNat1->setText(other.Country);
        m_myPosition = GradeCodeToPos(member().Grade);
        m_opponentPosition = GradeCodeToPos(other.Grade);

        ClassOfferInput input;
        input.hall = m_setup.hall;
        input.roomType = m_roomType;
        input.requester = m_setup.requester;
        input.requested = m_setup.requested;
        input.memberIsRequester = memberIsRequester();
        input.lessonPoints = m_setup.gameClass;
        const ClassOffer offer = OfferedClasses(input);
        for (int b = 1; b <= kClassButtons; ++b)
            rdoGameClass[b]->setEnabled(offer.IsEnabled(ClassButton(b)));
        rdoGameClass[int(ClassButton::RoomBet)]->setVisible(!offer.roomBetHidden);
        m_gameClass = offer.gameClass;
        if (offer.selected != ClassButton::None)
            selectClass(offer.selected);
        if (m_setup.tournament) {
            m_gameClass = GameClassCode(ClassButton::Contend);
            rdoGunGameClass1->setChecked(true);
            setBattleTime(true);
        }
        defaultCondition();
        // The defaults enable groups of their own; the waiting side changes nothing.
        if (stage == 2) {
            setGroupsEnabled(false);
            gbGunDisp21->setEnabled(false);
        }
    } else {
        for (int b = 1; b <= kClassButtons; ++b)
            rdoGameClass[b]->setStyleSheet(QString());
        setGroupsEnabled(true);
        edChat->setFocus();
    }
    const bool even = gameType() == GameType::Even;
    rbtnAuto->setVisible(even);
    if (!even && rbtnAuto->isChecked())
        rbtnBlack->setChecked(true);
    m_loading = false;
    m_ready = true;
    applyStage();
    showRPChange();
}

void TfrmMatchBaduk::refuse(int text2, const MessageArgs& args)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2, args), MessageBox::ButtonsOk, 0,
                      0, 3);
}

// The bet must be covered by the points of the players concerned.
bool TfrmMatchBaduk::pointsAllowed()
{
    if (!m_edition.pointStake)
        return true;
    const qint64 bet = cbxBatPoint->currentText().toLongLong();
    const ClassButton button = ClassButtonOf(m_gameClass);
    const qint64 requester = m_setup.requester.Points, requested = m_setup.requested.Points;
    const bool ownIsRequester = memberIsRequester();
    int failed = 0; // 1 the member's own points, 2 the opponent's
    if (button == ClassButton::Contend || button == ClassButton::Betting) {
        if (requester < bet)
            failed = ownIsRequester ? 1 : 2;
        else if (requested < bet)
            failed = ownIsRequester ? 2 : 1;
        if (failed)
            refuse(failed == 1 ? 82 : 83);
    } else if (button == ClassButton::Goodwill || button == ClassButton::Tournament) {
        if (requester < 0)
            failed = ownIsRequester ? 1 : 2;
        else if (requested < 0)
            failed = ownIsRequester ? 2 : 1;
        if (failed)
            refuse(failed == 1 ? 82 : 83);
    } else if (IsTeachingClass(m_gameClass)) {
        if (ownStone() == OwnStone::Black)
            failed = member().Points < bet ? 1 : 0;
        else
            failed = opponent().Points < bet ? 2 : 0;
        if (failed)
            refuse(failed == 1 ? 84 : 85);
    }
    return failed == 0;
}

void TfrmMatchBaduk::sendCondition(NegotiationAction action)
{
    m_engineTimer->Stop();
    ConditionChoice c = choice();
    if (action == NegotiationAction::Accept && !m_state.SpecialNegotiation &&
        c.ownStone == OwnStone::Automatic)
        c.ownStone = RandomFrom1(2) == 1 ? OwnStone::Black : OwnStone::White;
    if (IsTeachingClass(m_gameClass) && c.rankTicked) {
        c.title = MessageText(RecognitionTitleText);
        if (c.rankListShown) {
            c.title = MessageText(GradeRecognitionTitleText, {cbxRankReco->currentText()});
        }
    }
    m_captureCount =
        c.subClass == SubClass::CaptureGame ? cbxGameSubClass4->currentText() : QString();
    if (action == NegotiationAction::Accept && !m_captureCount.isEmpty()) {
        c.title = MessageText(CaptureTitleText, {c.title, m_captureCount});
    }
    const ::MatchConditions conditions =
        EncodeConditions(c, parties(), m_state.NegotiationBetPoints);
    if (IsTeachingClass(m_gameClass))
        m_rankRecognition = conditions.rankCode;
    m_roomType = conditions.roomTypeCode;
    const NegotiationMessage message = m_negotiation.MessageFor(action, m_state.SpecialNegotiation);
    const int kind = m_setup.hallKind;
    namespace Minor = Protocol::Room;
    if (message.minor == Minor::MatchConditions)
        SendMatchConditions(kind, conditions);
    else if (message.minor == Minor::RoomMatchConditions)
        SendRoomMatchConditions(kind, conditions, m_roomNumber);
    else if (message.minor == Minor::MatchConditionsAnswer)
        SendMatchConditionsAnswer(kind, conditions, *message.answer);
    else
        SendRoomMatchConditionsAnswer(kind, conditions, *message.answer, m_roomNumber);
    m_negotiation.Sent(action);
}

void TfrmMatchBaduk::onSend()
{
    if (!m_negotiation.CanSend() || !pointsAllowed())
        return;
    sendCondition(NegotiationAction::Propose);
    setGroupsEnabled(false);
    applyStage();
}

void TfrmMatchBaduk::onAccept()
{
    if (!m_negotiation.CanAccept() || !pointsAllowed())
        return;
    if (m_roomNumber > 0 && m_state.RoomInfo.FindRoomWindow(m_setup.hall, m_roomNumber) == 0 &&
        !Teaching::ModeOn()) {
        RoomOpening room;
        room.hall = m_setup.hall;
        room.kind = m_setup.hallKind;
        room.asPlayer = 1;
        room.roomType = m_roomType;
        room.password = m_roomPassword;
        room.room = m_roomNumber;
        RoomWindows::OpenGameRoom(m_state, room);
    }
    sendCondition(NegotiationAction::Accept);
    setGroupsEnabled(false);
    applyStage();
    m_acceptTimer->Start(1000);
}

// The server answers an acceptance; when it stays silent the dialog does
// not wait without end but cancels as Cancel does.
void TfrmMatchBaduk::onAcceptWait()
{
    if (!m_negotiation.AcceptWaitTick())
        return;
    m_acceptTimer->Stop();
    ShowMessageDialog(MessageBox::KindConfirm, MessageText(OpponentCancelledText),
                      MessageBox::ButtonsOk, 0, 0, 3);
    onCancel();
}

void TfrmMatchBaduk::onCancel()
{
    if (m_negotiation.Stage() == NegotiationStage::Closed)
        return;
    sendCondition(NegotiationAction::Refuse);
    finish();
}

void TfrmMatchBaduk::finish()
{
    m_negotiation.Close();
    m_engineTimer->Stop();
    m_acceptTimer->Stop();
    done(QDialog::Rejected);
}

void TfrmMatchBaduk::reject()
{
    onCancel();
}

void TfrmMatchBaduk::OnCopyData(int code, int wparam, const QByteArray& body)
{
    if (code == DataCode::Negotiation) {
        receiveCondition(body, wparam);
    } else if (code == DataCode::NegotiationChat) {
        mmChat->appendPlainText(QLatin1Char('[') + opponent().Id + QStringLiteral("] ") +
                                Codec::Decode(body));
    }
}

void TfrmMatchBaduk::receiveCondition(const QByteArray& raw, int kind)
{
    const QString body = Codec::Decode(raw);
    const std::optional<ReceivedConditions> received =
        kind == DataCode::Proposal ? ReadProposal(body, m_state.SpecialNegotiation)
                                   : ReadAnswer(body, m_state.SpecialNegotiation);
    const Negotiation::Outcome outcome = m_negotiation.Receive(received);
    if (outcome == Negotiation::Outcome::Ignored)
        return;
    m_acceptTimer->Stop();
    const ReceivedConditions& c = *received;
    if (c.roomNumber)
        m_roomNumber = *c.roomNumber;
    m_roomPassword = c.password;
    m_state.NegotiationBetPoints = int(c.betPoints);
    if (c.hasTail) {
        m_rankRecognition = c.rankRecognition;
        m_gameClass = c.gameClass;
        m_roomType = c.roomType;
        m_placement = c.placement;
    }
    switch (outcome) {
    case Negotiation::Outcome::Refused:
        refuse(CanceledText2);
        finish();
        return;
    case Negotiation::Outcome::Accepted:
        if (m_state.SpecialNegotiation) {
            if (Teaching::ModeOn())
                DispatchHelpers::Deliver(Services::Get<ReviewRoomHandles>().TeachingWindow(),
                                         DataCode::RoomNegotiation, raw);
            else
                DispatchHelpers::Deliver(
                    m_state.RoomInfo.FindRoomWindow(m_setup.hall, m_roomNumber),
                    DataCode::RoomNegotiation, raw);
        } else {
            RoomOpening room;
            room.hall = m_setup.hall;
            room.kind = m_setup.hallKind;
            room.asPlayer = 1;
            room.roomType = m_roomType;
            room.title = edTitle->text();
            room.password = c.password;
            room.room = m_roomNumber;
            finish();
            RoomWindows::OpenGameRoom(m_state, room);
            return;
        }
        finish();
        return;
    default:
        break;
    }
    if (const std::optional<QString> type = HallRoomType(m_setup.hall))
        m_roomType = *type;
    m_ready = false;
    m_loading = true;
    readReceived(c);
    m_loading = false;
    SetupStage(0);
    // Every engine start clears the flag, so each game is accepted once.
    if (m_edition.engine && !m_state.EngineNegotiated) {
        sendCondition(NegotiationAction::Accept);
        m_state.EngineNegotiated = true;
        applyStage();
    }
}

void TfrmMatchBaduk::ResumeAfterError()
{
    m_negotiation.ErrorReply();
    for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11, gbxCond2, gbxCond3,
                                                      gbxCond4, gbxCond5, gbxCond7})
        w->setEnabled(true);
    m_acceptTimer->Stop();
    applyStage();
}

void TfrmMatchBaduk::onChat()
{
    QString text = edChat->text();
    text.replace(QLatin1Char('|'), QLatin1Char(' '));
    text = text.trimmed();
    edChat->setText(text);
    if (text.isEmpty())
        return;
    const QString bad = FindBadWord(text);
    if (!bad.isEmpty()) {
        refuse(BadWordText2, {m_state.MyInfo.UserId, bad});
        edChat->clear();
        return;
    }
    mmChat->appendPlainText(QLatin1Char('[') + m_state.MyInfo.UserId + QStringLiteral("] ") + text);
    SendUserMessage(opponent().Id, QLatin1Char('2') + text);
    edChat->clear();
}

void TfrmMatchBaduk::showPointMark(qint64 points)
{
    QPixmap mark(16, 17);
    mark.fill(Qt::white);
    QPainter painter(&mark);
    if (!m_edition.pointStake) {
        painter.drawPixmap(0, 1, RoomPictures::PointPicture(RoomPictures::Site11PointImage));
        edPoint1->setText(QStringLiteral(" "));
    } else if (const int tier = GetPointTier(points); tier > 0) {
        painter.drawPixmap(0, 1, RoomPictures::PointPicture(tier - 1));
    }
    painter.end();
    imgPoint->setPixmap(mark);
}

void TfrmMatchBaduk::onRecord()
{
    m_state.MatchStage = 0;
    SendUserInfoRequest(0, opponent().Id, 1);
    SendUserProfileRequest(0, opponent().Id);
}

void TfrmMatchBaduk::ShowOpponentRecord(const QString& body)
{
    const OpponentRecord record = OpponentRecord::Read(body);
    QRadioButton* betting = rdoGameClass[int(ClassButton::Betting)];
    betting->show();
    if (record.bettingOpen) {
        betting->setEnabled(true);
        if (record.bettingChosen)
            selectClass(ClassButton::Betting);
        if (!m_edition.pointStake)
            betting->setEnabled(false);
    } else {
        betting->setEnabled(false);
    }
    edName->setText(record.name);
    if (record.kingdom >= 0) {
        QString text = MessageText(2120 + record.kingdom) + QStringLiteral(" 국  ");
        if (record.kingdomRank > 0)
            text += MessageText(2101 + record.kingdomRank - 1);
        lbGundispGae->setText(text);
    }
}

void TfrmMatchBaduk::ShowOpponentProfile(const QString& body)
{
    edName->setText(OpponentRecord::ReadProfileName(body));
}

void TfrmMatchBaduk::saveTimes()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    ini.setSaveOnDestroy(false);
    ini.writeInt(QLatin1String(Presets), QStringLiteral("TotalTime"), cbxTotalTime->currentIndex());
    ini.writeInt(QLatin1String(Presets), QStringLiteral("RestTime"), cbxRestTime->currentIndex());
    ini.writeInt(QLatin1String(Presets), QStringLiteral("RestCnt"), cbxRestCnt->currentIndex());
    ini.save();
}

void TfrmMatchBaduk::loadTimes()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    ini.setSaveOnDestroy(false);
    SetIndexIfValid(cbxTotalTime, ini.readInt(QLatin1String(Presets), QStringLiteral("TotalTime"),
                                              cbxTotalTime->currentIndex()));
    SetIndexIfValid(cbxRestTime, ini.readInt(QLatin1String(Presets), QStringLiteral("RestTime"),
                                             cbxRestTime->currentIndex()));
    SetIndexIfValid(cbxRestCnt, ini.readInt(QLatin1String(Presets), QStringLiteral("RestCnt"),
                                            cbxRestCnt->currentIndex()));
    changed(ConditionChange::Other);
}

void TfrmMatchBaduk::openPlacement()
{
    TfrmHandiSelect placement(m_state, cbxHandiCnt->currentIndex() + kFirstStoneCount, m_placement,
                              rbtnBlack->isChecked(), this);
    placement.move(geometry().topLeft() + QPoint(20, 50));
    placement.PrepareBoard();
    if (placement.exec() == QDialog::Accepted) {
        m_placement = placement.PlacementText();
        m_placementStones = cbxHandiCnt->currentIndex() + kFirstStoneCount;
    }
}

void TfrmMatchBaduk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    SendUserInfoRequest(0, opponent().Id, 5);
    SendUserProfileRequest(0, opponent().Id);
    edChat->setFocus();
}

// Closing the window by its frame is a refusal, as Cancel is.
void TfrmMatchBaduk::closeEvent(QCloseEvent* event)
{
    onCancel();
    event->accept();
}

// A key in the password box offers the contend class to two strong players.
bool TfrmMatchBaduk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edPassword && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
        const auto strong = [](const MatchPlayer& p) {
            return IsStrongAmateur(p.Grade, p.MemberClass) || p.MemberClass == 7 ||
                   p.MemberClass == 8;
        };
        if (strong(m_setup.requester) && strong(m_setup.requested))
            selectClass(ClassButton::Contend);
    }
    return QDialog::eventFilter(watched, event);
}
