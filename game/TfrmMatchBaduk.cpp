#include "TfrmMatchBaduk.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "IniFile.h"
#include "Sites.h"
#include "TfrmHandiSelect.h"
#include "Ticker.h"
#include "dispatch/DispatchHelpers.h"
#include "model/RatingEstimate.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "records/SharedGlobals.h"
#include "records/WordFilter.h"
#include "services/ReviewService.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/Editions.h"
#include "windows/DialogService.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int NegotiationBetPoints = 0;
bool EngineAutoAccepted = false;

namespace {

constexpr int CaptionText = 510;
constexpr int BattleCaptionText = 547;
constexpr int OwnProposalLines = 1240;
constexpr int WaitingLines = 1243;
constexpr int ReceivedLines = 1246;
constexpr int SentLines = 1272;
constexpr int OpponentCancelledText = 1115;
constexpr int CanceledText2 = 86;
constexpr int NotAgreedText2 = 125;
constexpr int BadWordText2 = 356;
constexpr int StreakNoticeText2 = 267;
constexpr int HeavenTitleText = 1629;
constexpr int RecognitionTitleText = 1280;
constexpr int GradeRecognitionTitleText = 1281;
constexpr int CaptureTitleText = 1282;
constexpr int EngineWaitMs = 60000;

const char* const Presets = "MATCH";

// A counted catalogue list "|n|a|b|...|": only the first n entries.
QStringList CountedList(int text)
{
    const QString t = MessageText(text);
    const int n = GetFieldInt(t, 1);
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << GetField(t, i + 2);
    return out;
}

void Fill(QComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(entries.isEmpty() ? -1 : 0);
}

void SetIndexIfValid(QComboBox* box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

template <typename W> W* Named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

bool IsTeachingClass(const QString& gameClass)
{
    return gameClass == QLatin1String("3") || gameClass == QLatin1String("4");
}

} // namespace

TfrmMatchBaduk::TfrmMatchBaduk(const NegotiationSetup& setup, QWidget* parent)
    : QDialog(parent), m_setup(setup), m_state(setup.stage == 1), m_roomType(setup.roomTypeCode),
      m_roomPassword(setup.password), m_roomNumber(setup.room), m_engineTimer(Ticker::Create(this)),
      m_acceptTimer(Ticker::Create(this))
{
    setObjectName(QStringLiteral("frmMatchBaduk"));
    GetSiteCharset();
    ApplySiteFonts(this);
    buildControls();
    fillLists();
    setWindowTitle(MessageText(CaptionText));
    m_handle = Windows().Register(this, this);
    NegotiationWindow = m_handle;
    connect(m_engineTimer, &Ticker::Tick, this, [this] {
        m_engineTimer->Stop();
        onCancel();
    });
    connect(m_acceptTimer, &Ticker::Tick, this, &TfrmMatchBaduk::onAcceptWait);
}

TfrmMatchBaduk::~TfrmMatchBaduk()
{
    if (NegotiationWindow == m_handle)
        NegotiationWindow = 0;
    Windows().Unregister(m_handle);
}

void TfrmMatchBaduk::buildControls()
{
    auto* grid = new QGridLayout(this);

    gbGameClass = Named(new QGroupBox(MessageText(1200), this), "gbGameClass");
    auto* classes = new QVBoxLayout(gbGameClass);
    const int classTexts[kClassButtons + 1] = {0, 1201, 1202, 1203, 1204, 1595, 1596, 2020, 1598};
    for (int b = 1; b <= kClassButtons; ++b) {
        const int text = b == 6 && CurrentSite() == 11 ? 1201 : classTexts[b];
        rdoGameClass[b] = new QRadioButton(MessageText(text), gbGameClass);
        rdoGameClass[b]->setObjectName(QStringLiteral("rdoGameClass%1").arg(b));
        classes->addWidget(rdoGameClass[b]);
        connect(rdoGameClass[b], &QRadioButton::clicked, this,
                [this, b] { onClassClicked(ClassButton(b)); });
    }
    grid->addWidget(gbGameClass, 0, 0, 3, 1);

    gbGameSubClass = Named(new QGroupBox(this), "gbGameSubClass");
    auto* sub = new QHBoxLayout(gbGameSubClass);
    sub->addWidget(new QLabel(MessageText(1234), gbGameSubClass));
    cbxSubClass = Named(new QComboBox(gbGameSubClass), "cbxSubClass");
    lbGameSubClass4 = new QLabel(MessageText(1235), gbGameSubClass);
    cbxGameSubClass4 = Named(new QComboBox(gbGameSubClass), "cbxGameSubClass4");
    fbtnSelHandi = Named(new QPushButton(MessageText(255), gbGameSubClass), "fbtnSelHandi");
    for (QWidget* w : std::initializer_list<QWidget*>{cbxSubClass, lbGameSubClass4,
                                                      cbxGameSubClass4, fbtnSelHandi})
        sub->addWidget(w);
    grid->addWidget(gbGameSubClass, 0, 1, 1, 2);
    connect(cbxSubClass, &QComboBox::activated, this, &TfrmMatchBaduk::onSubClass);
    connect(cbxGameSubClass4, &QComboBox::activated, this,
            [this] { changed(ConditionChange::CaptureCount); });
    connect(fbtnSelHandi, &QPushButton::clicked, this, &TfrmMatchBaduk::openPlacement);

    gbxCond1 = Named(new QGroupBox(MessageText(1205), this), "gbxCond1");
    auto* type = new QGridLayout(gbxCond1);
    const int typeTexts[3] = {1206, 1207, 1208};
    for (int i = 0; i < 3; ++i) {
        rbtnType[i] = new QRadioButton(MessageText(typeTexts[i]), gbxCond1);
        rbtnType[i]->setObjectName(QStringLiteral("rbtnType%1").arg(i + 1));
        type->addWidget(rbtnType[i], i, 0);
        connect(rbtnType[i], &QRadioButton::clicked, this,
                [this, i] { onGameTypeClicked(GameType(i)); });
    }
    cbxAdvPoint = Named(new QComboBox(gbxCond1), "cbxAdvPoint");
    cbxHandiCnt = Named(new QComboBox(gbxCond1), "cbxHandiCnt");
    type->addWidget(cbxAdvPoint, 0, 1);
    type->addWidget(new QLabel(MessageText(1209), gbxCond1), 0, 2);
    type->addWidget(cbxHandiCnt, 2, 1);
    type->addWidget(new QLabel(MessageText(1210), gbxCond1), 2, 2);
    grid->addWidget(gbxCond1, 1, 1);
    connect(cbxAdvPoint, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });
    connect(cbxHandiCnt, &QComboBox::activated, this, &TfrmMatchBaduk::onStoneCount);

    gbxCond11 = Named(new QGroupBox(MessageText(1285), this), "gbxCond11");
    auto* komi = new QHBoxLayout(gbxCond11);
    const int komiTexts[3] = {1035, 1286, 1287};
    for (int i = 0; i < 3; ++i) {
        rbtnKomi[i] = new QRadioButton(MessageText(komiTexts[i]), gbxCond11);
        rbtnKomi[i]->setObjectName(QStringLiteral("rbtnKomi%1").arg(i + 1));
        komi->addWidget(rbtnKomi[i]);
        connect(rbtnKomi[i], &QRadioButton::clicked, this, &TfrmMatchBaduk::onKomiGiven);
    }
    cbxKomi = Named(new QComboBox(gbxCond11), "cbxKomi");
    komi->addWidget(cbxKomi);
    komi->addWidget(new QLabel(MessageText(1288), gbxCond11));
    grid->addWidget(gbxCond11, 1, 2);
    connect(cbxKomi, &QComboBox::activated, this, &TfrmMatchBaduk::onKomiGiven);

    gbxCond2 = Named(new QGroupBox(MessageText(1211), this), "gbxCond2");
    auto* colour = new QHBoxLayout(gbxCond2);
    rbtnBlack = Named(new QRadioButton(MessageText(1212), gbxCond2), "rbtnBlack");
    rbtnWhite = Named(new QRadioButton(MessageText(1213), gbxCond2), "rbtnWhite");
    rbtnAuto = Named(new QRadioButton(MessageText(1214), gbxCond2), "rbtnAuto");
    for (QRadioButton* r : {rbtnBlack, rbtnWhite, rbtnAuto}) {
        colour->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] {
            if (m_ready)
                changed(ConditionChange::Other);
            showRPChange();
        });
    }
    grid->addWidget(gbxCond2, 2, 1);

    gbxCond3 = Named(new QGroupBox(MessageText(1215), this), "gbxCond3");
    auto* rp = new QHBoxLayout(gbxCond3);
    edWRP = Named(new QLineEdit(gbxCond3), "edWRP");
    edLRP = Named(new QLineEdit(gbxCond3), "edLRP");
    rp->addWidget(new QLabel(MessageText(1216), gbxCond3));
    rp->addWidget(edWRP);
    rp->addWidget(new QLabel(MessageText(1217), gbxCond3));
    rp->addWidget(edLRP);
    for (QLineEdit* e : {edWRP, edLRP})
        e->setReadOnly(true);
    grid->addWidget(gbxCond3, 2, 2);

    gbxCond4 = Named(new QGroupBox(MessageText(1219), this), "gbxCond4");
    auto* points = new QHBoxLayout(gbxCond4);
    lbBatting = Named(new QLabel(MessageText(1220), gbxCond4), "lbBatting");
    cbxBatPoint = Named(new QComboBox(gbxCond4), "cbxBatPoint");
    lbPoint = Named(new QLabel(MessageText(1221), gbxCond4), "lbPoint");
    lbBangnae = Named(new QLabel(gbxCond4), "lbBangnae");
    lbBangnae->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lbBatting, cbxBatPoint, lbPoint, lbBangnae})
        points->addWidget(w);
    grid->addWidget(gbxCond4, 3, 1);
    connect(cbxBatPoint, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });

    gbxCond5 = Named(new QGroupBox(MessageText(1222), this), "gbxCond5");
    auto* time = new QHBoxLayout(gbxCond5);
    cbxTotalTime = Named(new QComboBox(gbxCond5), "cbxTotalTime");
    cbxRestTime = Named(new QComboBox(gbxCond5), "cbxRestTime");
    cbxRestCnt = Named(new QComboBox(gbxCond5), "cbxRestCnt");
    fbtnTimeSave = Named(new QPushButton(MessageText(1847), gbxCond5), "fbtnTimeSave");
    fbtnTimeLoad = Named(new QPushButton(MessageText(1848), gbxCond5), "fbtnTimeLoad");
    time->addWidget(new QLabel(MessageText(1223), gbxCond5));
    time->addWidget(cbxTotalTime);
    time->addWidget(new QLabel(MessageText(1224), gbxCond5));
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbxRestTime, cbxRestCnt, fbtnTimeSave, fbtnTimeLoad})
        time->addWidget(w);
    grid->addWidget(gbxCond5, 3, 2);
    for (QComboBox* box : {cbxTotalTime, cbxRestTime, cbxRestCnt})
        connect(box, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });
    connect(fbtnTimeSave, &QPushButton::clicked, this, &TfrmMatchBaduk::saveTimes);
    connect(fbtnTimeLoad, &QPushButton::clicked, this, &TfrmMatchBaduk::loadTimes);

    gbxCond6 = Named(new QGroupBox(MessageText(1225), this), "gbxCond6");
    auto* recognition = new QHBoxLayout(gbxCond6);
    cbRankReco = Named(new QCheckBox(MessageText(1226), gbxCond6), "cbRankReco");
    cbxRankReco = Named(new QComboBox(gbxCond6), "cbxRankReco");
    recognition->addWidget(cbRankReco);
    recognition->addWidget(cbxRankReco);
    cbRankReco->hide();
    cbxRankReco->hide();
    grid->addWidget(gbxCond6, 4, 1);
    connect(cbRankReco, &QCheckBox::clicked, this, &TfrmMatchBaduk::onRankBox);
    connect(cbxRankReco, &QComboBox::activated, this, [this] { changed(ConditionChange::Other); });

    gbxCond7 = Named(new QGroupBox(MessageText(1227), this), "gbxCond7");
    auto* room = new QHBoxLayout(gbxCond7);
    edTitle = Named(new QLineEdit(gbxCond7), "edTitle");
    edPassword = Named(new QLineEdit(gbxCond7), "edPassword");
    edTitle->setMaxLength(40);
    edPassword->setMaxLength(8);
    room->addWidget(edTitle);
    room->addWidget(new QLabel(MessageText(1228), gbxCond7));
    room->addWidget(edPassword);
    grid->addWidget(gbxCond7, 4, 2);
    connect(edTitle, &QLineEdit::textEdited, this, [this] { changed(ConditionChange::Other); });
    connect(edPassword, &QLineEdit::textEdited, this,
            [this] { changed(ConditionChange::Password); });
    edPassword->installEventFilter(this);

    GroupBox2 = Named(new QGroupBox(MessageText(1229), this), "GroupBox2");
    auto* who = new QGridLayout(GroupBox2);
    edID1 = Named(new QLineEdit(GroupBox2), "edID1");
    edID11 = Named(new QLineEdit(GroupBox2), "edID11");
    edID11->hide();
    edGrade1 = Named(new QLineEdit(GroupBox2), "edGrade1");
    edPoint1 = Named(new QLineEdit(GroupBox2), "edPoint1");
    edNat1 = Named(new QLineEdit(GroupBox2), "edNat1");
    edName = Named(new QLineEdit(GroupBox2), "edName");
    imgAbata = Named(new QLabel(GroupBox2), "imgAbata");
    fbtnSearch = Named(new QPushButton(MessageText(140), GroupBox2), "fbtnSearch");
    const int whoTexts[4] = {1230, 1231, 1232, 1233};
    QLineEdit* whoEdits[4] = {edID1, edGrade1, edPoint1, edNat1};
    for (int i = 0; i < 4; ++i) {
        who->addWidget(new QLabel(MessageText(whoTexts[i]), GroupBox2), i, 0);
        who->addWidget(whoEdits[i], i, 1);
    }
    who->addWidget(edName, 4, 1);
    who->addWidget(imgAbata, 0, 2, 3, 1);
    who->addWidget(fbtnSearch, 4, 2);
    for (QLineEdit* e : {edID1, edGrade1, edPoint1, edNat1, edName})
        e->setReadOnly(true);
    grid->addWidget(GroupBox2, 5, 0);
    connect(fbtnSearch, &QPushButton::clicked, this, &TfrmMatchBaduk::onRecord);

    gbYenseng = Named(new QGroupBox(this), "gbYenseng");
    auto* streak = new QVBoxLayout(gbYenseng);
    stYenseng = Named(new QLabel(gbYenseng), "stYenseng");
    stYenseng->setTextFormat(Qt::PlainText);
    streak->addWidget(stYenseng);
    gbYenseng->hide();
    grid->addWidget(gbYenseng, 5, 0);

    mmChat = Named(new QPlainTextEdit(this), "mmChat");
    mmChat->setReadOnly(true);
    edChat = Named(new QLineEdit(this), "edChat");
    auto* chat = new QVBoxLayout;
    chat->addWidget(mmChat);
    chat->addWidget(edChat);
    grid->addLayout(chat, 5, 1, 1, 2);
    connect(edChat, &QLineEdit::returnPressed, this, &TfrmMatchBaduk::onChat);

    auto* message = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        lbMsg[i] = new QLabel(this);
        lbMsg[i]->setObjectName(QStringLiteral("lbMsg%1").arg(i + 1));
        lbMsg[i]->setTextFormat(Qt::PlainText);
        message->addWidget(lbMsg[i]);
    }
    grid->addLayout(message, 3, 0, 2, 1);

    auto* buttons = new QHBoxLayout;
    fbtnSend = Named(new QPushButton(MessageText(317), this), "fbtnSend");
    fbtnOk = Named(new QPushButton(MessageText(318), this), "fbtnOk");
    fbtnCancel = Named(new QPushButton(MessageText(319), this), "fbtnCancel");
    for (QPushButton* b : {fbtnSend, fbtnOk, fbtnCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 6, 0, 1, 3);
    connect(fbtnSend, &QPushButton::clicked, this, &TfrmMatchBaduk::onSend);
    connect(fbtnOk, &QPushButton::clicked, this, &TfrmMatchBaduk::onAccept);
    connect(fbtnCancel, &QPushButton::clicked, this, &TfrmMatchBaduk::onCancel);
}

void TfrmMatchBaduk::fillLists()
{
    Fill(cbxAdvPoint, CountedList(910));
    Fill(cbxHandiCnt, CountedList(911));
    Fill(cbxTotalTime, CountedList(912));
    Fill(cbxRestTime, CountedList(913));
    Fill(cbxRestCnt, CountedList(914));
    Fill(cbxRankReco, CountedList(915));
    Fill(cbxSubClass, CountedList(918));
    Fill(cbxGameSubClass4, CountedList(919));
    QStringList komi;
    for (int i = 0; i < kKomiEntries; ++i)
        komi << KomiValueText(i);
    Fill(cbxKomi, komi);
    lbGameSubClass4->hide();
    cbxGameSubClass4->hide();
    fbtnSelHandi->hide();
    if (CurrentSite() == 11)
        edPoint1->hide();
}

bool TfrmMatchBaduk::memberIsRequester() const
{
    return m_setup.requester.Id == MyInfo.UserId;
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
    p.negotiationFlag = RoomInfo.Negotiating != 0;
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
    for (QWidget* w :
         std::initializer_list<QWidget*>{gbGameClass, gbGameSubClass, gbxCond1, gbxCond11, gbxCond2,
                                         gbxCond3, gbxCond4, gbxCond5, gbxCond7})
        w->setEnabled(on);
}

// Send and Accept, and the instruction lines, always say the stage.
void TfrmMatchBaduk::applyStage()
{
    switch (m_state.Stage()) {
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
    fbtnSend->setEnabled(m_state.CanSend());
    fbtnOk->setEnabled(m_state.CanAccept());
    for (QPushButton* b : {fbtnSend, fbtnOk})
        b->setCursor(b->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfrmMatchBaduk::changed(ConditionChange change)
{
    if (m_loading)
        return;
    m_state.Changed(change);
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
    if (m_setup.tournament)
        setWindowTitle(MessageText(BattleCaptionText));
    if (m_state.Mode() == 1) {
        if (IsEngineEdition(CurrentSite()))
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
        defaultCondition();
        // The defaults enable groups of their own; the waiting side changes nothing.
        if (stage == 2)
            setGroupsEnabled(false);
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
    if (CurrentSite() == 11 && button != ClassButton::Betting)
        rdoGameClass[int(ClassButton::Betting)]->setEnabled(false);
    if (button == ClassButton::Betting) {
        const bool professional = MyInfo.MemberType == 4 || member().MemberClass == 4;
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
        w->setVisible(points.shown && CurrentSite() != 11);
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
                             opponent(), TeachingMode);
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
    if (CurrentSite() == 11) {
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
    return c;
}

void TfrmMatchBaduk::refuse(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0, 3);
}

// The bet must be covered by the points of the players concerned.
bool TfrmMatchBaduk::pointsAllowed()
{
    if (CurrentSite() == 11)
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
    if (action == NegotiationAction::Accept && !SpecialNegotiation &&
        c.ownStone == OwnStone::Automatic)
        c.ownStone = RandomFrom1(2) == 1 ? OwnStone::Black : OwnStone::White;
    if (IsTeachingClass(m_gameClass) && c.rankTicked) {
        c.title = MessageText(RecognitionTitleText);
        if (c.rankListShown) {
            MsgParam1 = cbxRankReco->currentText();
            c.title = MessageText(GradeRecognitionTitleText);
        }
    }
    m_captureCount =
        c.subClass == SubClass::CaptureGame ? cbxGameSubClass4->currentText() : QString();
    if (action == NegotiationAction::Accept && !m_captureCount.isEmpty()) {
        MsgParam1 = c.title;
        MsgParam2 = m_captureCount;
        c.title = MessageText(CaptureTitleText);
    }
    const ::MatchConditions conditions = EncodeConditions(c, parties(), NegotiationBetPoints);
    if (IsTeachingClass(m_gameClass))
        m_rankRecognition = conditions.rankCode;
    m_roomType = conditions.roomTypeCode;
    const NegotiationMessage message = m_state.MessageFor(action, SpecialNegotiation);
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
    m_state.Sent(action);
}

void TfrmMatchBaduk::onSend()
{
    if (!m_state.CanSend() || !pointsAllowed())
        return;
    sendCondition(NegotiationAction::Propose);
    setGroupsEnabled(false);
    applyStage();
}

void TfrmMatchBaduk::onAccept()
{
    if (!m_state.CanAccept() || !pointsAllowed())
        return;
    if (m_roomNumber > 0 && RoomInfo.FindRoomWindow(m_setup.hall, m_roomNumber) == 0 &&
        !TeachingMode) {
        RoomOpening room;
        room.hall = m_setup.hall;
        room.kind = m_setup.hallKind;
        room.asPlayer = 1;
        room.roomType = m_roomType;
        room.password = m_roomPassword;
        room.room = m_roomNumber;
        RoomWindows::OpenGameRoom(room);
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
    if (!m_state.AcceptWaitTick())
        return;
    m_acceptTimer->Stop();
    ShowMessageDialog(MessageBox::KindConfirm, MessageText(OpponentCancelledText),
                      MessageBox::ButtonsOk, 0, 0, 3);
    onCancel();
}

void TfrmMatchBaduk::onCancel()
{
    if (m_state.Stage() == NegotiationStage::Closed)
        return;
    sendCondition(NegotiationAction::Refuse);
    finish();
}

void TfrmMatchBaduk::finish()
{
    m_state.Close();
    m_engineTimer->Stop();
    m_acceptTimer->Stop();
    if (NegotiationWindow == m_handle)
        NegotiationWindow = 0;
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
    const std::optional<ReceivedConditions> received = kind == DataCode::Proposal
                                                           ? ReadProposal(body, SpecialNegotiation)
                                                           : ReadAnswer(body, SpecialNegotiation);
    const Negotiation::Outcome outcome = m_state.Receive(received);
    if (outcome == Negotiation::Outcome::Ignored)
        return;
    m_acceptTimer->Stop();
    const ReceivedConditions& c = *received;
    if (c.roomNumber)
        m_roomNumber = *c.roomNumber;
    m_roomPassword = c.password;
    NegotiationBetPoints = int(c.betPoints);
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
        if (SpecialNegotiation) {
            if (TeachingMode)
                DispatchHelpers::Deliver(Services::Review().TeachingWindow(),
                                         DataCode::RoomNegotiation, raw);
            else
                DispatchHelpers::Deliver(RoomInfo.FindRoomWindow(m_setup.hall, m_roomNumber),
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
            RoomWindows::OpenGameRoom(room);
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
    if (IsEngineEdition(CurrentSite()) && !EngineAutoAccepted) {
        sendCondition(NegotiationAction::Accept);
        EngineAutoAccepted = true;
        applyStage();
    }
}

void TfrmMatchBaduk::readReceived(const ReceivedConditions& c)
{
    const ClassButton button = ClassButtonOf(m_gameClass);
    if (button != ClassButton::None) {
        if (button == ClassButton::Betting && CurrentSite() == 11)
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
    const OwnStone stone = DecodeColour(c.colour, RoomInfo.Negotiating != 0);
    setOwnStone(stone);
    if (c.handicap != 0) {
        setGameType(GameType::Handicap);
        SetIndexIfValid(cbxHandiCnt, c.handicap - kFirstStoneCount);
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
            m_state.Changed(ConditionChange::Other);
        }
    }
    applyFixedPairing();
    if (ClassButtonOf(m_gameClass) == ClassButton::Betting) {
        const bool professional = MyInfo.MemberType == 4 || member().MemberClass == 4;
        for (QWidget* w : std::initializer_list<QWidget*>{gbxCond1, gbxCond11, gbxCond2})
            w->setEnabled(professional);
        cbxBatPoint->setCurrentIndex(0);
    }
}

void TfrmMatchBaduk::ResumeAfterError()
{
    m_state.ErrorReply();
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
        MsgParam1 = MyInfo.UserId;
        MsgParam2 = bad;
        refuse(BadWordText2);
        edChat->clear();
        return;
    }
    mmChat->appendPlainText(QLatin1Char('[') + MyInfo.UserId + QStringLiteral("] ") + text);
    SendUserMessage(opponent().Id, QLatin1Char('2') + text);
    edChat->clear();
}

void TfrmMatchBaduk::onRecord()
{
    MatchStage = 0;
    SendUserInfoRequest(0, opponent().Id, 1);
    SendUserProfileRequest(0, opponent().Id);
}

void TfrmMatchBaduk::ShowOpponentRecord(const QString& body)
{
    QString flags = GetField(body, 33);
    m_bettingFlags = flags.isEmpty() ? QStringLiteral("  ") : flags;
    QRadioButton* betting = rdoGameClass[int(ClassButton::Betting)];
    betting->show();
    if (m_bettingFlags.at(0) == QLatin1Char('1')) {
        betting->setEnabled(true);
        if (m_bettingFlags.size() > 1 && m_bettingFlags.at(1) == QLatin1Char('1'))
            selectClass(ClassButton::Betting);
        if (CurrentSite() == 11)
            betting->setEnabled(false);
    } else {
        betting->setEnabled(false);
    }
    edName->setText(GetField(body, 4));
}

void TfrmMatchBaduk::ShowOpponentProfile(const QString& body)
{
    edName->setText(GetField(body, 2));
}

void TfrmMatchBaduk::saveTimes()
{
    IniFile ini(MemberSettings::UserIniPath());
    ini.setSaveOnDestroy(false);
    ini.writeInt(QLatin1String(Presets), QStringLiteral("TotalTime"), cbxTotalTime->currentIndex());
    ini.writeInt(QLatin1String(Presets), QStringLiteral("RestTime"), cbxRestTime->currentIndex());
    ini.writeInt(QLatin1String(Presets), QStringLiteral("RestCnt"), cbxRestCnt->currentIndex());
    ini.save();
}

void TfrmMatchBaduk::loadTimes()
{
    IniFile ini(MemberSettings::UserIniPath());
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
    TfrmHandiSelect placement(cbxHandiCnt->currentIndex() + kFirstStoneCount, m_placement,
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
