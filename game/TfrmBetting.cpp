/*
 * Shows the betting figures of one game and lets a member put together a bet on black or white.
 * The constructor builds the controls and registers the window; replies then arrive through
 * OnCopyData, and new figures from the room through Refresh. m_info holds the figures that
 * ShowBettInfo draws, and m_slip holds the amount and decides what may be added or confirmed. Once
 * the dialog has ended, the caller reads the outcome from Choice.
 */
#include "TfrmBetting.h"

#include "AnimationControl.h"
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "Sites.h"
#include "model/BettingFigures.h"
#include "model/RoomBetting.h"
#include "model/RoomEdition.h"
#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "windows/AvatarPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace BettingFigures;

namespace {

constexpr int MembersOnlyText2 = 75;
// Place of both overlay panels. Its x also serves as the side margin, so a panel is 30 pixels
// narrower than the window.
constexpr QPoint PanelPlace(15, 196);

// Plain text is forced because QLabel otherwise guesses the format, and an id or name that looks
// like markup would be rendered as such.
QLabel* PlainLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Push buttons in a QDialog are auto-default unless told otherwise, so without this the Enter key
// could press one of them, perhaps the betting button.
QPushButton* Button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The range ends at BarMaximum, the scale on which values from BarPosition are set.
QProgressBar* Bar(const QString& name, Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setOrientation(orientation);
    bar->setRange(0, BarMaximum);
    bar->setTextVisible(false);
    return bar;
}

// Requests the picture at the label's present size, so the label should have its size beforehand.
// The two player pictures are fixed at 80 by 80.
void SetPicture(QLabel* picture, int avatarCode)
{
    picture->setPixmap(AvatarPictures::Picture(avatarCode, picture->size()));
}

} // namespace

// Builds the controls before applySetup, which switches some of them off. No figures are filled in
// here; ShowBettInfo does that.
TfrmBetting::TfrmBetting(ClientState& state, const BettingSetup& setup, int memberClass,
                         const RoomEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_info(setup.info), m_betKey(setup.betKey),
      m_room(setup.info.Room), m_memberClass(memberClass), m_commaCaptions(edition.commaCaptions),
      m_slip(memberClass, setup.info.LimitMoveNo), m_blindDraw([] { return RandomFrom1(3); })
{
    setObjectName(QStringLiteral("frmBetting"));
    // Choice reads the radio buttons after the dialog has ended, so closing must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ApplySiteFonts(this);
    setWindowTitle(MessageText(541));
    buildControls();
    applySetup(setup);
    // Comes last, so that whoever finds the window through the registry gets one whose controls
    // all exist.
    Windows().Register(this, this, WindowKind::Betting);
}

// Gives null when the registered window is of another class, so callers must check the result.
TfrmBetting* TfrmBetting::Current()
{
    return dynamic_cast<TfrmBetting*>(Windows().Find(WindowKind::Betting));
}

// Lays the window out in three columns, black on the left, white on the right and the member's own
// figures between them, then adds two overlay panels that start hidden.
void TfrmBetting::buildControls()
{
    m_main = new QWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(m_main);
    auto* grid = new QGridLayout(m_main);

    // Builds one player's column and stores each control in the member for that side, so black and
    // white cannot drift apart in layout or naming.
    auto side = [&](bool white, int column) {
        const QString s = white ? QStringLiteral("W") : QStringLiteral("B");
        QLabel* id = PlainLabel(QStringLiteral("st%1ID").arg(s), m_main);
        QLabel* picture = PlainLabel(QStringLiteral("img%1Abata").arg(s), m_main);
        picture->setFixedSize(80, 80);
        auto* flash = new AnimationControl(picture);
        flash->setObjectName(QStringLiteral("sf%1").arg(s));
        // The animation lies over the picture as its child. The fixed size is set first, so the
        // rectangle taken here is already the full 80 by 80.
        flash->setGeometry(picture->rect());
        flash->hide();
        QLabel* rate = PlainLabel(QStringLiteral("st%1Pec").arg(s), m_main);
        QLabel* total = PlainLabel(QStringLiteral("st%1Point").arg(s), m_main);
        QLabel* odds = PlainLabel(QStringLiteral("st%1Odds").arg(s), m_main);
        QLabel* bettors = PlainLabel(QStringLiteral("st%1Bettors").arg(s), m_main);
        QProgressBar* bar = Bar(QStringLiteral("pb%1").arg(s), Qt::Vertical, m_main);
        QLabel* record = PlainLabel(QStringLiteral("st%1Record").arg(s), m_main);
        // Both radio buttons share the parent m_main, which makes Qt treat them as exclusive:
        // checking one unchecks the other.
        auto* choice =
            new QRadioButton(white ? QStringLiteral("백") : QStringLiteral("흑"), m_main);
        choice->setObjectName(QStringLiteral("rb%1").arg(s));
        QPushButton* list =
            Button(QStringLiteral("fbtn%1List").arg(s), QStringLiteral("자세히 보기"), m_main);
        // The order of this list fixes the grid rows: rate and bar land in rows 2 and 3, total,
        // odds and bettors in rows 4 to 6. The blind panels further down are placed by these
        // numbers, so a control added or moved here means changing them too.
        int row = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{id, picture, rate, bar, total, odds,
                                                          bettors, record, choice, list})
            grid->addWidget(w, row++, column);
        (white ? stWID : stBID) = id;
        (white ? imgWAbata : imgBAbata) = picture;
        (white ? sfW : sfB) = flash;
        (white ? stWPec : stBPec) = rate;
        (white ? stWPoint : stBPoint) = total;
        (white ? stWOdds : stBOdds) = odds;
        (white ? stWBettors : stBBettors) = bettors;
        (white ? pbW : pbB) = bar;
        (white ? stWRecord : stBRecord) = record;
        (white ? rbW : rbB) = choice;
        (white ? fbtnWList : fbtnBList) = list;
        connect(list, &QPushButton::clicked, this, [this, white] { openList(white); });
    };
    side(false, 0);
    side(true, 2);

    auto* middle = new QVBoxLayout;
    lbResults = PlainLabel(QStringLiteral("lbResults"), m_main);
    lbMyBetting = PlainLabel(QStringLiteral("lbMyBetting"), m_main);
    stMyPoint = PlainLabel(QStringLiteral("stMyPoint"), m_main);
    imgPoint = PlainLabel(QStringLiteral("imgPoint"), m_main);
    imgPoint->setFixedSize(16, 16);
    imgPoint->setStyleSheet(QStringLiteral("background: white"));
    stSuccessRate = PlainLabel(QStringLiteral("stSuccessRate"), m_main);
    stMaxChk = PlainLabel(QStringLiteral("stMaxChk"), m_main);
    ibtnWwin = Button(QStringLiteral("ibtnWwin"), QStringLiteral("승부예측"), m_main);
    for (QWidget* w : std::initializer_list<QWidget*>{lbResults, lbMyBetting, imgPoint, stMyPoint,
                                                      stSuccessRate, stMaxChk, ibtnWwin})
        middle->addWidget(w);
    grid->addLayout(middle, 0, 1, 8, 1);

    // Covers the bars and figures of a blind game up to move 70.
    pnlBlind = new QWidget(m_main);
    pnlBlind->setObjectName(QStringLiteral("pnlBlind"));
    auto* blind = new QVBoxLayout(pnlBlind);
    for (const char* line : {"71수 이후에", "베팅결과를", "볼 수 있습니다."})
        blind->addWidget(new QLabel(QString::fromUtf8(line), pnlBlind));
    pnlPool = new QWidget(m_main);
    pnlPool->setObjectName(QStringLiteral("pnlPool"));
    auto* pool = new QVBoxLayout(pnlPool);
    stPool = PlainLabel(QStringLiteral("stPool"), pnlPool);
    stPoolBettors = PlainLabel(QStringLiteral("stPoolBettors"), pnlPool);
    pool->addWidget(stPool);
    pool->addWidget(stPoolBettors);
    // The first panel takes rows 2 and 3, where rate and bar are, the second rows 4 to 6 with
    // total, odds and bettors. Both span all three columns.
    grid->addWidget(pnlBlind, 2, 0, 2, 3);
    grid->addWidget(pnlPool, 4, 0, 3, 3);

    auto* amountRow = new QHBoxLayout;
    stBetAmount = PlainLabel(QStringLiteral("stBetAmount"), m_main);
    stBetAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amountRow->addWidget(stBetAmount, 1);
    for (size_t i = 0; i < Steps.size(); ++i) {
        const qint64 step = Steps[i];
        // The object name uses a tenth of the step, so a step of 1000 becomes fbtnBet100, while
        // the caption shows the full step.
        m_stepButtons[i] = Button(QStringLiteral("fbtnBet%1").arg(step / 10),
                                  QLatin1Char('+') + FormatThousands(step), m_main);
        connect(m_stepButtons[i], &QPushButton::clicked, this, [this, step] { addStep(step); });
        amountRow->addWidget(m_stepButtons[i]);
    }
    // The caption says MAX, but the handler is setHalf; the slip works out the amount.
    fbtnBetHalf = Button(QStringLiteral("fbtnBetHalf"), QStringLiteral("MAX"), m_main);
    ibtnClear = Button(QStringLiteral("ibtnClear"), QStringLiteral("0"), m_main);
    ibtnBetting = Button(QStringLiteral("ibtnBetting"), QStringLiteral("베팅"), m_main);
    ibtnClose = Button(QStringLiteral("ibtnClose"), QStringLiteral("취소"), m_main);
    for (QPushButton* b : {fbtnBetHalf, ibtnClear, ibtnBetting, ibtnClose})
        amountRow->addWidget(b);
    grid->addLayout(amountRow, 10, 0, 1, 3);
    connect(fbtnBetHalf, &QPushButton::clicked, this, [this] { setHalf(); });
    // Clearing the slip does not touch the label, so the amount has to be drawn again.
    connect(ibtnClear, &QPushButton::clicked, this, [this] {
        m_slip.Clear();
        showAmount();
    });
    connect(ibtnBetting, &QPushButton::clicked, this, [this] { ibtnBettingClick(); });
    connect(ibtnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(ibtnWwin, &QPushButton::clicked, this, [this] { openPrediction(); });

    auto* guide = PlainLabel(QStringLiteral("stBatText"), m_main);
    guide->setText(QStringLiteral("    총 베팅포인트의 4%를 제외한 포인트로 배당금이 지급됩니다.\n"
                                  "             (대국승자에게 2%에 해당하는 포인트 지급)\n"
                                  "             (퀴브포인트의 인플레방지를 위해 2% 공제)\n"
                                  "61수 부터 70수 까지는 베팅할 곳 누적포인트의 50% 까지만 "
                                  "가능합니다."));
    grid->addWidget(guide, 11, 0, 1, 3);

    // The two panels open over the window at the same place.
    pnlList = new QWidget(this);
    // This panel and pnlPrediction are children of the dialog rather than of m_main, so they stay
    // usable when m_main is disabled beneath them.
    pnlList->setObjectName(QStringLiteral("pnlList"));
    // Without a filled background the controls underneath would show through the panel.
    pnlList->setAutoFillBackground(true);
    auto* list = new QVBoxLayout(pnlList);
    auto* title = new QHBoxLayout;
    imgListAbata = PlainLabel(QStringLiteral("imgListAbata"), pnlList);
    stListID = PlainLabel(QStringLiteral("stListID"), pnlList);
    title->addWidget(imgListAbata);
    title->addWidget(stListID, 1);
    list->addLayout(title);
    lvBettList = new QTreeWidget(pnlList);
    lvBettList->setObjectName(QStringLiteral("lvBettList"));
    lvBettList->setRootIsDecorated(false);
    lvBettList->setColumnCount(4);
    lvBettList->setHeaderLabels(ColumnCaptions(MessageText(940), m_commaCaptions));
    // The header reports clicks only when its sections are clickable. Sorting is done on m_rows by
    // columnClick, not by the tree itself.
    lvBettList->header()->setSectionsClickable(true);
    lvBettList->setColumnWidth(0, 120);
    lvBettList->setColumnWidth(1, 80);
    lvBettList->setColumnWidth(2, 120);
    // The fourth column carries the raw amount of each row and is kept out of sight.
    lvBettList->setColumnHidden(3, true);
    connect(lvBettList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { columnClick(column); });
    list->addWidget(lvBettList);
    fbtnListClose = Button(QStringLiteral("fbtnListClose"), QStringLiteral("닫기"), pnlList);
    connect(fbtnListClose, &QPushButton::clicked, this, [this] { closeList(); });
    list->addWidget(fbtnListClose);
    pnlList->hide();

    pnlPrediction = new QWidget(this);
    pnlPrediction->setObjectName(QStringLiteral("pnlPrediction"));
    pnlPrediction->setAutoFillBackground(true);
    auto* prediction = new QGridLayout(pnlPrediction);
    stPrediction = PlainLabel(QStringLiteral("stPrediction"), pnlPrediction);
    pbPrediction = Bar(QStringLiteral("pbPrediction"), Qt::Horizontal, pnlPrediction);
    prediction->addWidget(stPrediction, 0, 0, 1, 2);
    prediction->addWidget(pbPrediction, 1, 0, 1, 2);
    int row = 2;
    // Each pair joins the address of a label member to its object name, so the loop can create the
    // label and store it. Black fills rows 2 to 4 of the left column.
    for (auto [label, name] :
         {std::pair{&stBDan, "stBDan"}, {&stBKyu, "stBKyu"}, {&stBAverage, "stBAverage"}}) {
        *label = PlainLabel(QString::fromLatin1(name), pnlPrediction);
        prediction->addWidget(*label, row++, 0);
    }
    // The count restarts so white's labels stand beside black's. After the loop it is 5, the row
    // used for the close button.
    row = 2;
    for (auto [label, name] :
         {std::pair{&stWDan, "stWDan"}, {&stWKyu, "stWKyu"}, {&stWAverage, "stWAverage"}}) {
        *label = PlainLabel(QString::fromLatin1(name), pnlPrediction);
        prediction->addWidget(*label, row++, 1);
    }
    // Belongs to m_main, not to the panel, because it is a second way to open the prediction
    // panel.
    bbtnWwin = Button(QStringLiteral("bbtnWwin"), QStringLiteral("승부 예측"), m_main);
    middle->addWidget(bbtnWwin);
    connect(bbtnWwin, &QPushButton::clicked, this, [this] { openPrediction(); });
    ibtnWwinClose = Button(QStringLiteral("ibtnWwinClose"), QStringLiteral("닫기"), pnlPrediction);
    prediction->addWidget(ibtnWwinClose, row, 0, 1, 2);
    connect(ibtnWwinClose, &QPushButton::clicked, this, [this] { closePrediction(); });
    pnlPrediction->hide();

    // The member's own figures stay blank until the betting status arrives and showBettingStatus
    // fills them in.
    for (QLabel* l : {stMyPoint, stSuccessRate, stMaxChk})
        l->clear();
    imgPoint->hide();
    showAmount();
}

// Limits what may be bet on: WhiteOnly disables black, BlackOnly disables white and None disables
// both. Any other value leaves both choices enabled.
void TfrmBetting::applySetup(const BettingSetup& setup)
{
    using Sides = BettingSetup::Sides;
    using Buttons = BettingSetup::Buttons;
    if (setup.sides == Sides::WhiteOnly || setup.sides == Sides::None)
        rbB->setEnabled(false);
    if (setup.sides == Sides::BlackOnly || setup.sides == Sides::None)
        rbW->setEnabled(false);
    // Hiding the betting button does more than change the look, since addStep and setHalf tell the
    // slip whether it is hidden.
    if (setup.buttons != Buttons::Unchanged) {
        ibtnBetting->setVisible(setup.buttons == Buttons::Shown);
        ibtnClear->setVisible(setup.buttons == Buttons::Shown);
    }
}

// Figures for another room are dropped, so the window never mixes two games. Accepted ones are
// merged into m_info before drawing.
void TfrmBetting::Refresh(const TBettInfo& fromRoom)
{
    if (fromRoom.Room != m_room)
        return;
    RoomBetting::TakeRefresh(m_info, fromRoom);
    ShowBettInfo();
}

// Also sets the bar, whose value ShowBettInfo reads back to choose the reactions.
void TfrmBetting::showSide(bool white)
{
    const TBettInfo& i = m_info;
    (white ? stWID : stBID)->setText(white ? i.WhiteId : i.BlackId);
    (white ? stWPec : stBPec)->setText(white ? i.WhiteWinPercent : i.BlackWinPercent);
    (white ? stWPoint : stBPoint)->setText(PointsText(white ? i.WhitePoints : i.BlackPoints));
    (white ? stWOdds : stBOdds)->setText(OddsText(white ? i.WhiteMultiplier : i.BlackMultiplier));
    (white ? stWBettors : stBBettors)
        ->setText(BettorsText(white ? i.WhiteBettors : i.BlackBettors));
    (white ? pbW : pbB)->setValue(BarPosition(white ? i.WhiteWinPercent : i.BlackWinPercent));
    SetPicture(white ? imgWAbata : imgBAbata, white ? i.WhiteAvatar : i.BlackAvatar);
}

// Redraws everything that depends on m_info. It does nothing once the client's current betting
// room is a different one, which includes the 0 set by btnCloseClick.
void TfrmBetting::ShowBettInfo()
{
    if (m_state.BettInfo.Room != m_room)
        return;
    showSide(false);
    showSide(true);

    // Must follow both showSide calls, because it compares the bar positions they have just set.
    Reactions reactions = ReactionVariants(pbB->value(), pbW->value());
    // The marker says that the game is blind at all; covered also takes the move number and room
    // state into account, so a blind game can be uncovered later on.
    const bool blind = m_info.BlindMarker == QLatin1String("3");
    const bool covered = BlindCovered(m_info.BlindMarker, m_info.MoveNo, m_info.RoomState);
    pnlBlind->setVisible(covered);
    pnlPool->setVisible(covered);
    for (QWidget* w : std::initializer_list<QWidget*>{stBPec, stWPec, pbB, pbW, stBPoint, stWPoint,
                                                      stBOdds, stWOdds, stBBettors, stWBettors})
        w->setVisible(!covered);
    // The lists and the prediction would give away what the cover hides, so they are locked until
    // it lifts. In other games these buttons are left alone.
    if (blind) {
        for (QPushButton* b : {fbtnWList, fbtnBList, ibtnWwin, bbtnWwin})
            b->setEnabled(!covered);
    }
    // Only the sums of both sides are shown. The reactions are drawn at random, separately for
    // each side, so the faces do not reveal who is ahead.
    if (covered) {
        stPool->setText(PoolText(m_info.BlackPoints, m_info.WhitePoints));
        stPoolBettors->setText(PoolBettorsText(m_info.BlackBettors, m_info.WhiteBettors));
        reactions = {BlindVariant(m_blindDraw()), BlindVariant(m_blindDraw())};
    }
    sfB->setVisible(!reactions.black.isEmpty());
    sfW->setVisible(!reactions.white.isEmpty());
    // An empty variant means no reaction, and the file is then not even tried. If it cannot be
    // played, the animation is hidden again so the still picture shows.
    if (!reactions.black.isEmpty() &&
        !sfB->PlayLooped(AnimationFile(m_state.ProgramDir, m_info.BlackAvatar, reactions.black)))
        sfB->hide();
    if (!reactions.white.isEmpty() &&
        !sfW->PlayLooped(AnimationFile(m_state.ProgramDir, m_info.WhiteAvatar, reactions.white)))
        sfW->hide();

    const Captions captions = CaptionsFor(m_info.StreakMarker);
    lbMyBetting->setText(captions.myBetting);
    lbResults->setText(captions.results);

    // The record's first prediction field is white's.
    const bool predicted = HasPrediction(m_info.Prediction1);
    stPrediction->setText(PredictionText(m_info.Prediction1, m_info.Prediction2));
    // Without a prediction the bar is emptied and turned silver, which sets it apart from a real
    // value near zero.
    pbPrediction->setValue(predicted ? BarPosition(m_info.Prediction1) : 0);
    pbPrediction->setStyleSheet(predicted ? QStringLiteral("QProgressBar::chunk{background:black}")
                                          : QStringLiteral("QProgressBar{background:silver}"));
    stWDan->setText(DanBettorsText(m_info.WhiteDanBettors));
    stWKyu->setText(KyuBettorsText(m_info.WhiteKyuBettors));
    stWAverage->setText(AverageText(m_info.WhiteAverage));
    stBDan->setText(DanBettorsText(m_info.BlackDanBettors));
    stBKyu->setText(KyuBettorsText(m_info.BlackKyuBettors));
    stBAverage->setText(AverageText(m_info.BlackAverage));
}

// Receives the messages addressed to this window. Two codes carry encoded replies, which are
// decoded before parsing; Close ends the dialog as a rejection, and any other code is ignored.
void TfrmBetting::OnCopyData(int code, int, const QByteArray& body)
{
    if (code == Incoming::UserInfo::BettingStatus)
        showBettingStatus(Codec::Decode(body));
    else if (code == Incoming::UserInfo::Bettors)
        showBettorList(Codec::Decode(body));
    else if (code == DataCode::Close)
        reject();
}

// Fills in both players' records and the member's own points, then locks the window if a bet
// already exists.
void TfrmBetting::showBettingStatus(const QString& body)
{
    const BettingReplies::MyBettingStatus s = BettingReplies::ParseBettingStatus(body);
    stBRecord->setText(s.blackWins + QStringLiteral("승 ") + s.blackLosses + QStringLiteral("패"));
    stWRecord->setText(s.whiteWins + QStringLiteral("승 ") + s.whiteLosses + QStringLiteral("패"));
    stMyPoint->setText(FormatThousands(s.points));
    stSuccessRate->setText(s.successRate + QLatin1Char('%'));
    // The slip needs the balance first, since the maximum shown on the next line is read from it.
    m_slip.SetBalance(s.points);
    stMaxChk->setText(FormatThousands(m_slip.MaxBet()));
    imgPoint->setVisible(s.points != 0);
    if (s.HasBet()) {
        // Side 1 is black and any other value is white, in line with the numbers openList sends.
        QRadioButton* chosen = s.side == 1 ? rbB : rbW;
        QRadioButton* other = s.side == 1 ? rbW : rbB;
        // applySetup may have disabled this side, yet the bet already stands on it, so it is
        // enabled again and the other one is locked.
        chosen->setEnabled(true);
        chosen->setChecked(true);
        other->setEnabled(false);
        // The placed amount goes into the slip and is displayed, and with the betting button
        // hidden, later steps are reported to the slip as not open for betting.
        m_slip.SetPlaced(s.amount);
        showAmount();
        ibtnBetting->hide();
        ibtnClear->hide();
    }
}

void TfrmBetting::showBettorList(const QString& body)
{
    m_rows = BettingReplies::ParseBettorList(m_state.MyInfo.DisplayKey, body);
    // Each column starts at 2, so the first click on it flips to 1.
    m_sortDirection = {2, 2, 2};
    fillBettorList();
}

// Rebuilds the whole list from m_rows, which stays the source for sorting; the tree items are only
// a copy for display.
void TfrmBetting::fillBettorList()
{
    lvBettList->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_rows.size());
    for (const BettingReplies::BettorRow& r : m_rows) {
        auto* item = new QTreeWidgetItem({r.name, r.grade, r.amountText, r.rawAmount});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvBettList->addTopLevelItems(items);
}

void TfrmBetting::columnClick(int column)
{
    // Column 3 is hidden and has no entry among the three sort directions, so anything outside 0
    // to 2 is turned away before it is used as an index.
    if (column < 0 || column > 2)
        return;
    int& direction = m_sortDirection[size_t(column)];
    // Each column remembers its own direction. Clicking column 0, then 2, then 0 again sorts with
    // 1, 1 and 2.
    direction = direction == 1 ? 2 : 1;
    BettingReplies::SortBettors(m_rows, BettingReplies::Column(column), direction);
    fillBettorList();
}

void TfrmBetting::showAmount()
{
    stBetAmount->setText(FormatThousands(m_slip.Amount()));
}

// The slip decides whether the step is accepted, and the label is redrawn only if it says so. The
// second argument is false once the betting button has been hidden, as after a placed bet.
void TfrmBetting::addStep(qint64 step)
{
    if (m_slip.Add(step, !ibtnBetting->isHidden()))
        showAmount();
}

// Follows the same path as addStep, but the slip works out the amount itself.
void TfrmBetting::setHalf()
{
    if (m_slip.Half(!ibtnBetting->isHidden()))
        showAmount();
}

// The slip judges the bet and is told whether either side is checked. Only Confirmed closes the
// dialog; the other two answers leave it open so the member can go on.
void TfrmBetting::ibtnBettingClick()
{
    switch (m_slip.Confirm(rbB->isChecked() || rbW->isChecked())) {
    case BetSlip::Confirmation::Nothing:
        return;
    case BetSlip::Confirmation::ChooseSide:
        ShowMessageDialog(MessageBox::KindConfirm,
                          QStringLiteral("흑, 백 대국자를 선택하신후 베팅하세요."),
                          MessageBox::ButtonsOk);
        return;
    case BetSlip::Confirmation::Confirmed:
        accept();
        return;
    }
}

void TfrmBetting::btnCloseClick()
{
    // Clearing the room number makes later calls to ShowBettInfo return early for this room.
    m_state.BettInfo.Room = 0;
    reject();
}

// Meant to be read after the dialog has ended. Check ok first: the side falls back to white
// whenever black is not checked, even if nothing was chosen.
BetChoice TfrmBetting::Choice() const
{
    BetChoice choice;
    choice.ok = result() == QDialog::Accepted;
    choice.side = rbB->isChecked() ? BetChoice::Black : BetChoice::White;
    choice.amount = m_slip.Confirmed();
    return choice;
}

// Opens the list of those who bet on one side. The panel appears empty at once, and the rows
// follow when the reply reaches showBettorList.
void TfrmBetting::openList(bool white)
{
    if (m_memberClass == 3) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(MembersOnlyText2),
                          MessageBox::ButtonsOk);
        return;
    }
    stListID->setText(white ? m_info.WhiteId : m_info.BlackId);
    SetPicture(imgListAbata, white ? m_info.WhiteAvatar : m_info.BlackAvatar);
    // Rows from the side viewed before must go, or they would stand under the new player's name
    // until the reply comes.
    lvBettList->clear();
    m_rows.clear();
    pnlList->move(PanelPlace);
    // A window of 600 by 500 gives 570 by 289. At a height of 400 only 189 would remain, so the
    // minimum of 200 applies.
    pnlList->resize(width() - 2 * PanelPlace.x(), qMax(200, height() - PanelPlace.y() - 15));
    pnlList->show();
    pnlList->raise();
    // Blocks the controls behind the panel; closeList has to enable them again, or the window
    // would stay locked.
    m_main->setEnabled(false);
    // The window's own handle goes along so the answer can find its way back here. White is sent
    // as 2 and black as 1.
    SendBettorListRequest(Windows().HandleOf(this), m_betKey, white ? 2 : 1);
}

void TfrmBetting::closeList()
{
    pnlList->hide();
    m_main->setEnabled(true);
}

// Shows the prediction over the main window at its natural height. The percentages are hidden
// meanwhile and the main controls disabled until closePrediction undoes both.
void TfrmBetting::openPrediction()
{
    pnlPrediction->move(PanelPlace);
    pnlPrediction->resize(width() - 2 * PanelPlace.x(), pnlPrediction->sizeHint().height());
    pnlPrediction->show();
    pnlPrediction->raise();
    stWPec->hide();
    stBPec->hide();
    m_main->setEnabled(false);
}

void TfrmBetting::closePrediction()
{
    pnlPrediction->hide();
    // Worked out afresh rather than simply showing the labels, since in a blind game that is still
    // covered the percentages have to stay hidden.
    const bool covered = BlindCovered(m_info.BlindMarker, m_info.MoveNo, m_info.RoomState);
    stWPec->setVisible(!covered);
    stBPec->setVisible(!covered);
    m_main->setEnabled(true);
}
