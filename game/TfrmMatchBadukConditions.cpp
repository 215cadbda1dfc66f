#include "Catalogue.h"
#include "MatchBadukLists.h"
#include "Sites.h"
#include "TfrmMatchBaduk.h"
#include "dispatch/TeachingRouting.h"
#include "model/RatingEstimate.h"
#include "records/GameRecordText.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The conditions in the dialog's controls: the class buttons and the rules
// of each control, the defaults, the fixed pairings and a received proposal.
using namespace MatchBaduk;

namespace {

constexpr int NotAgreedText2 = 125;
constexpr int HeavenTitleText = 1629;

} // namespace

void TfrmMatchBaduk::selectClass(ClassButton button)
{
    rdoGameClass[int(button)]->setChecked(true);
    onClassClicked(button);
}

void TfrmMatchBaduk::onClassClicked(ClassButton button)
{
    m_gameClass = GameClassCode(button);
    const bool keepsPassword = button == ClassButton::Contend || button == ClassButton::Goodwill ||
                               button == ClassButton::Lesson ||
                               button == ClassButton::Simultaneous ||
                               button == ClassButton::WinningStreak;
    edPassword->setText(keepsPassword ? m_roomPassword : QString());
    defaultCondition();
    if (SubClass(cbxSubClass->currentIndex()) == SubClass::HandicapHeaven)
        recomputePlacement();
    if (!m_edition.pointStake && button != ClassButton::Betting)
        rdoGameClass[int(ClassButton::Betting)]->setEnabled(false);
    if (button == ClassButton::Betting) {
        const bool professional = m_state.MyInfo.MemberType == 4 || member().MemberClass == 4;
        for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11, gbxCond2})
            w->setEnabled(professional);
    }
    changed(ConditionChange::Other);
    showRPChange();
}

void TfrmMatchBaduk::setGameType(GameType type)
{
    rbtnType[int(type)]->setChecked(true);
    cbxAdvPoint->setEnabled(type == GameType::Even);
    cbxHandiCnt->setEnabled(type == GameType::Handicap);
    rbtnAuto->setVisible(type == GameType::Even);
    if (type != GameType::Even && rbtnAuto->isChecked())
        rbtnBlack->setChecked(true);
    if (type != GameType::Handicap &&
        SubClass(cbxSubClass->currentIndex()) == SubClass::HandicapHeaven) {
        cbxSubClass->setCurrentIndex(int(SubClass::Normal));
        fbtnSelHandi->hide();
    }
    if (type == GameType::Even) {
        rbtnKomi[0]->setChecked(true);
        cbxKomi->setCurrentIndex(0);
    }
}

void TfrmMatchBaduk::onGameTypeClicked(GameType type)
{
    if (type != GameType::Even && HandicapRefused(member().Grade, opponent().Grade, m_gameClass)) {
        setGameType(GameType::Even);
        rbtnAuto->setChecked(true);
        changed(ConditionChange::Other);
        return;
    }
    if (type == GameType::Even && rbtnAuto->isChecked())
        rbtnBlack->setChecked(true);
    setGameType(type);
    changed(ConditionChange::Other);
    showRPChange();
}

void TfrmMatchBaduk::onKomiGiven()
{
    if (gameType() == GameType::Even && !rbtnKomi[0]->isChecked())
        rbtnKomi[0]->setChecked(true);
    if (rbtnKomi[0]->isChecked())
        cbxKomi->setCurrentIndex(0);
    changed(ConditionChange::KomiGiven);
}

void TfrmMatchBaduk::recomputePlacement()
{
    const int stones = cbxHandiCnt->currentIndex() + kFirstStoneCount;
    if (stones != m_placementStones) {
        m_placement = GetHandicapPoints(stones);
        m_placementStones = stones;
    }
}

void TfrmMatchBaduk::onStoneCount()
{
    if (SubClass(cbxSubClass->currentIndex()) == SubClass::HandicapHeaven)
        recomputePlacement();
    changed(ConditionChange::Other);
    showRPChange();
}

void TfrmMatchBaduk::onSubClass(int index)
{
    lbGameSubClass4->hide();
    cbxGameSubClass4->hide();
    fbtnSelHandi->hide();
    edTitle->clear();
    const SubClassChoice c =
        ChooseSubClass(SubClass(index), m_gameClass, cbRankReco->isChecked(), gameType());
    if (c.refusal != 0)
        refuse(c.refusal);
    cbxSubClass->setCurrentIndex(int(c.subClass));
    switch (c.subClass) {
    case SubClass::Normal:
        m_placementStones = cbxHandiCnt->currentIndex() + kFirstStoneCount;
        m_placement.clear();
        break;
    case SubClass::HandicapHeaven:
        fbtnSelHandi->show();
        edTitle->setText(MessageText(HeavenTitleText));
        recomputePlacement();
        break;
    case SubClass::CaptureGame:
        lbGameSubClass4->show();
        cbxGameSubClass4->show();
        cbxGameSubClass4->setCurrentIndex(0);
        break;
    }
    changed(ConditionChange::Other);
}

void TfrmMatchBaduk::onRankBox()
{
    if (SubClass(cbxSubClass->currentIndex()) == SubClass::HandicapHeaven) {
        cbxSubClass->setCurrentIndex(int(SubClass::Normal));
        fbtnSelHandi->hide();
        m_placement.clear();
    }
    changed(ConditionChange::Other);
}

void TfrmMatchBaduk::defaultCondition()
{
    cbxHandiCnt->setCurrentIndex(0);
    cbxHandiCnt->setEnabled(false);
    cbxAdvPoint->setEnabled(false);
    rbtnKomi[0]->setChecked(true);
    cbxKomi->setCurrentIndex(0);
    const bool bothPros = m_setup.requester.MemberClass == 4 && m_setup.requested.MemberClass == 4;
    const DefaultGame game =
        DefaultGameByRank(m_myPosition, m_opponentPosition, m_gameClass, m_setup.hall, bothPros);
    setGameType(game.type);
    if (game.type == GameType::Handicap)
        cbxHandiCnt->setCurrentIndex(game.stones - kFirstStoneCount);
    cbxHandiCnt->setEnabled(game.stoneListEnabled);
    cbxAdvPoint->setEnabled(game.komiListEnabled);
    setOwnStone(game.ownStone);
    cbxTotalTime->setCurrentIndex(kDefaultMainTimeIndex);
    cbxRestCnt->setCurrentIndex(kDefaultByoyomiCountIndex);
    SetIndexIfValid(cbxRestTime,
                    pcPlayer() ? ByoyomiSecondsIndex(40, true) : kDefaultByoyomiSecondsIndex);
    cbxGunTotalTime->setCurrentIndex(kDefaultBattleMainTimeIndex);
    cbxGunRestCnt->setCurrentIndex(kDefaultByoyomiCountIndex);
    cbxGunRestTime->setCurrentIndex(kDefaultByoyomiSecondsIndex);
    for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11, gbxCond2})
        w->setEnabled(true);
    edTitle->clear();
    classDefaults();
    applyFixedPairing();
}

void TfrmMatchBaduk::classDefaults()
{
    const ClassButton button = ClassButtonOf(m_gameClass);
    const PointsOffer points = OfferedPoints(m_gameClass, m_setup.requester, m_setup.requested,
                                             memberIsRequester(), m_setup.gameClass);
    Fill(cbxBatPoint, points.entries);
    for (QWidget* w : std::initializer_list<QWidget*>{lbBatting, cbxBatPoint, lbPoint})
        w->setVisible(points.shown && m_edition.pointStake);
    lbBangnae->hide();
    cbRankReco->hide();
    cbxRankReco->hide();
    cbRankReco->setChecked(false);
    switch (button) {
    case ClassButton::Contend:
    case ClassButton::Betting:
        gbxCond7->setTitle(MessageText(button == ClassButton::Betting ? 1852 : 1249));
        lbBatting->setText(MessageText(1250));
        if (button == ClassButton::Betting)
            for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11, gbxCond2})
                w->setEnabled(false);
        if (opponent().Club == kEngineClub)
            gbxCond5->setEnabled(false);
        break;
    case ClassButton::Goodwill:
    case ClassButton::Tournament:
        gbxCond7->setTitle(MessageText(button == ClassButton::Tournament ? 2040 : 1251));
        if (button == ClassButton::Tournament)
            edTitle->setText(MessageText(2020));
        break;
    case ClassButton::Lesson:
    case ClassButton::Simultaneous: {
        gbxCond2->setEnabled(TeachingColourEnabled(m_gameClass, member().Grade, opponent().Grade));
        const OwnStone stone =
            TeachingOwnStone(ownStone(), m_gameClass, m_myPosition, m_opponentPosition, member(),
                             opponent(), Teaching::ModeOn());
        setOwnStone(stone);
        gbxCond7->setTitle(MessageText(stone == OwnStone::Black ? 1252 : 1253));
        lbBatting->setText(MessageText(1254));
        const RecognitionControls r = DefaultRecognitionControls(member(), opponent());
        cbRankReco->setVisible(r.boxShown);
        cbRankReco->setEnabled(r.boxEnabled);
        cbxRankReco->setVisible(r.listShown);
        cbxRankReco->setEnabled(r.listEnabled);
        SetIndexIfValid(cbxRankReco, r.listIndex);
        break;
    }
    case ClassButton::RoomBet:
        gbxCond7->setTitle(MessageText(2041));
        edTitle->setText(MessageText(2021));
        lbBangnae->setText(
            MessageText(2021) + QStringLiteral(" : ") +
            RoomBetStake(std::min(m_setup.requester.Points, m_setup.requested.Points)));
        lbBangnae->show();
        break;
    default:
        break;
    }
}

void TfrmMatchBaduk::applyFixedPairing()
{
    const FixedPairing pairing = FixedPairingOf(m_setup.hall, m_setup.requester, m_setup.requested);
    if (pairing != FixedPairing::None) {
        const ClassButton only = pairing == FixedPairing::WinningStreak ? ClassButton::WinningStreak
                                                                        : ClassButton::Tournament;
        for (int b = 1; b <= kClassButtons; ++b)
            rdoGameClass[b]->setEnabled(ClassButton(b) == only);
        rdoGameClass[int(only)]->setChecked(true);
        m_gameClass = GameClassCode(only);
        for (QWidget* w : std::initializer_list<QWidget*>{cbxSubClass, gbxCond1, gbxCond11,
                                                          gbxCond2, gbxCond4, gbxCond5})
            w->setEnabled(false);
        if (pairing == FixedPairing::WinningStreak) {
            setGameType(GameType::Even);
            rbtnAuto->setChecked(true);
        } else {
            gbxCond6->setEnabled(false);
            cbRankReco->hide();
            cbxRankReco->hide();
        }
        edWRP->clear();
        edLRP->clear();
        for (QWidget* w :
             std::initializer_list<QWidget*>{lbBatting, lbBangnae, lbPoint, cbxBatPoint})
            w->hide();
        cbxBatPoint->setCurrentIndex(0);
        edPassword->setEnabled(false);
    }
    if (!m_edition.pointStake) {
        gbxCond4->setEnabled(false);
        for (QWidget* w :
             std::initializer_list<QWidget*>{lbBatting, lbBangnae, lbPoint, cbxBatPoint})
            w->hide();
    }
}

GameType TfrmMatchBaduk::gameType() const
{
    if (rbtnType[1]->isChecked())
        return GameType::OneStone;
    if (rbtnType[2]->isChecked())
        return GameType::Handicap;
    return GameType::Even;
}

OwnStone TfrmMatchBaduk::ownStone() const
{
    if (rbtnBlack->isChecked())
        return OwnStone::Black;
    if (rbtnWhite->isChecked())
        return OwnStone::White;
    return OwnStone::Automatic;
}

void TfrmMatchBaduk::setOwnStone(OwnStone stone)
{
    QRadioButton* r = stone == OwnStone::Black   ? rbtnBlack
                      : stone == OwnStone::White ? rbtnWhite
                                                 : rbtnAuto;
    if (stone == OwnStone::Automatic)
        rbtnAuto->show();
    r->setChecked(true);
}

void TfrmMatchBaduk::showRPChange()
{
    RatingInput in;
    in.gameClass = m_gameClass;
    in.myMemberClass = member().MemberClass;
    in.opponentMemberClass = opponent().MemberClass;
    in.myGrade = member().Grade;
    in.myPosition = m_myPosition;
    in.opponentPosition = m_opponentPosition;
    in.type = gameType();
    in.stones = cbxHandiCnt->currentIndex() + kFirstStoneCount;
    in.ownStone = ownStone();
    in.opponentGradeText = edGrade1->text();
    const RatingEstimate e = EstimateRating(in);
    switch (e.show) {
    case RatingEstimate::Show::Untouched:
        return;
    case RatingEstimate::Show::Empty:
        edWRP->clear();
        edLRP->clear();
        return;
    case RatingEstimate::Show::Values:
        edWRP->setText(QString::number(e.win));
        edLRP->setText(QString::number(e.loss));
        return;
    }
}

ConditionChoice TfrmMatchBaduk::choice() const
{
    ConditionChoice c;
    c.gameClass = m_gameClass;
    c.subClass = SubClass(std::max(0, cbxSubClass->currentIndex()));
    c.rankTicked = cbRankReco->isChecked();
    c.rankListShown = !cbxRankReco->isHidden();
    c.rankIndex = cbxRankReco->currentIndex();
    c.type = gameType();
    c.stones = cbxHandiCnt->currentIndex() + kFirstStoneCount;
    c.komiListText = cbxAdvPoint->currentText();
    c.komiSide = rbtnKomi[1]->isChecked()   ? KomiSide::Black
                 : rbtnKomi[2]->isChecked() ? KomiSide::White
                                            : KomiSide::None;
    c.komiIndex = cbxKomi->currentIndex();
    c.ownStone = ownStone();
    c.mainIndex = cbxTotalTime->currentIndex();
    c.secondsIndex = cbxRestTime->currentIndex();
    c.countIndex = cbxRestCnt->currentIndex();
    c.pointsValue = cbxBatPoint->currentText().toInt();
    c.title = edTitle->text();
    c.password = edPassword->text();
    c.placement = m_placement;
    c.rankRecognition = m_rankRecognition;
    c.battleMode = m_setup.tournament;
    c.battleBetting = rdoGunGameClass1->isChecked();
    c.battleTime = rdoGunGameBang1->isChecked();
    c.battleBasicIndex = cbxGunTime->currentIndex();
    c.battleSavedIndex = cbxGunTime1->currentIndex();
    c.battleMainIndex = cbxGunTotalTime->currentIndex();
    c.battleSecondsIndex = cbxGunRestTime->currentIndex();
    c.battleCountIndex = cbxGunRestCnt->currentIndex();
    return c;
}

void TfrmMatchBaduk::readReceived(const ReceivedConditions& c)
{
    const ClassButton button = ClassButtonOf(m_gameClass);
    if (button != ClassButton::None) {
        if (button == ClassButton::Betting && !m_edition.pointStake)
            rdoGameClass[int(button)]->setEnabled(true);
        const QString keep = m_gameClass;
        selectClass(button);
        m_gameClass = keep;
    }
    if (const std::optional<SubClass> sub = SubClassOfRoomType(m_roomType)) {
        fbtnSelHandi->setVisible(*sub == SubClass::HandicapHeaven);
        if (*sub == SubClass::CaptureGame) {
            cbxSubClass->setCurrentIndex(-1);
            lbGameSubClass4->show();
            cbxGameSubClass4->show();
            SetIndexIfValid(cbxGameSubClass4, cbxGameSubClass4->findText(m_captureCount));
        } else {
            cbxSubClass->setCurrentIndex(int(*sub));
        }
    }
    edTitle->setText(c.title);
    edPassword->setText(c.password);
    const OwnStone stone = DecodeColour(c.colour, m_state.RoomInfo.Negotiating != 0);
    setOwnStone(stone);
    if (c.handicap != 0) {
        setGameType(GameType::Handicap);
        SetIndexIfValid(cbxHandiCnt, HandicapStonesIndex(c.handicap));
    } else {
        cbxHandiCnt->setCurrentIndex(0);
        if (c.komiText != QLatin1String("0")) {
            setGameType(GameType::Even);
            const int komi = cbxAdvPoint->findText(c.komiText);
            SetIndexIfValid(cbxAdvPoint, komi);
        } else {
            setGameType(GameType::OneStone);
        }
    }
    setOwnStone(stone);
    if (const std::optional<KomiGivenChoice> komi = DecodeKomiGiven(c.komiGiven)) {
        rbtnKomi[int(komi->side)]->setChecked(true);
        SetIndexIfValid(cbxKomi, komi->index);
    }
    SetIndexIfValid(cbxTotalTime, MainTimeIndex(c.mainTime));
    SetIndexIfValid(cbxRestTime, ByoyomiSecondsIndex(c.byoyomiSeconds, pcPlayer()));
    SetIndexIfValid(cbxRestCnt, ByoyomiCountIndex(c.byoyomiCount));
    QStringList entries;
    for (int i = 0; i < cbxBatPoint->count(); ++i)
        entries << cbxBatPoint->itemText(i);
    cbxBatPoint->setCurrentIndex(PointsEntryIndex(entries, int(c.betPoints)));
    for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11})
        w->setEnabled(true);
    gbxCond2->setEnabled(!IsTeachingClass(m_gameClass) ||
                         TeachingColourEnabled(m_gameClass, member().Grade, opponent().Grade));
    if (IsTeachingClass(m_gameClass)) {
        const RankRecognitionValue r = DecodeRankRecognition(m_rankRecognition);
        cbRankReco->setChecked(r.ticked);
        m_recognitionGrade = r.grade;
        if (r.grade > 0) {
            cbRankReco->show();
            cbxRankReco->show();
            SetIndexIfValid(cbxRankReco, RecognitionIndex(r.grade));
        }
        if (m_gameClass == QLatin1String("4")) {
            const bool professional =
                m_setup.requester.MemberClass == 4 || m_setup.requested.MemberClass == 4;
            gbxCond2->setEnabled(false);
            SetIndexIfValid(cbxBatPoint, SimultaneousPointsEntry(int(c.betPoints), professional));
        }
    }
    // A placement is used only as the stones it names; anything else is
    // refused, the standard points stand in, and the member must send.
    if (SubClass(cbxSubClass->currentIndex()) == SubClass::HandicapHeaven) {
        const int stones = cbxHandiCnt->currentIndex() + kFirstStoneCount;
        m_placementStones = stones;
        if (!IsValidPlacement(m_placement, stones)) {
            m_placement = GetHandicapPoints(stones);
            refuse(NotAgreedText2);
            m_negotiation.Changed(ConditionChange::Other);
        }
    }
    applyFixedPairing();
    if (ClassButtonOf(m_gameClass) == ClassButton::Betting) {
        const bool professional = m_state.MyInfo.MemberType == 4 || member().MemberClass == 4;
        for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11, gbxCond2})
            w->setEnabled(professional);
        cbxBatPoint->setCurrentIndex(0);
    }
    if (m_setup.tournament)
        readBattle(c);
}

void TfrmMatchBaduk::setBattleTime(bool battleTime)
{
    (battleTime ? rdoGunGameBang1 : rdoGunGameBang2)->setChecked(true);
    gbGunDisp21->setEnabled(battleTime);
    gbGunDisp22->setEnabled(!battleTime);
}

void TfrmMatchBaduk::readBattle(const ReceivedConditions& c)
{
    if (IsBattleRoomType(m_roomType))
        (IsBattleBettingRoomType(m_roomType) ? rdoGunGameClass1 : rdoGunGameClass2)
            ->setChecked(true);
    gbGunDisp1->setEnabled(true);
    gbGunDisp2->setEnabled(true);
    const bool battleTime = c.mainTime == -1;
    setBattleTime(battleTime);
    if (battleTime) {
        SetIndexIfValid(cbxGunTime, BattleBasicIndex(c.byoyomiSeconds));
        SetIndexIfValid(cbxGunTime1, BattleSavedIndex(c.byoyomiCount));
    } else {
        SetIndexIfValid(cbxGunTotalTime, MainTimeIndex(c.mainTime));
        SetIndexIfValid(cbxGunRestTime, ByoyomiSecondsIndex(c.byoyomiSeconds, false));
        SetIndexIfValid(cbxGunRestCnt, ByoyomiCountIndex(c.byoyomiCount));
    }
}
