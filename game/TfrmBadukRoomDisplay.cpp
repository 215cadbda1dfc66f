/*
 * Builds the room window's widgets and keeps them in step with the room's state. Labels, buttons
 * and button rows are registered by object name in m_labels, m_buttons and m_rows, and later code
 * finds them by those names, mostly without a null check, so buildWidgets has to run before the
 * rest. The first show clears the display and sets the captions; after that RefreshRoomDisplay
 * computes a RoomView and applyView writes it to the widgets. The board and the info column have
 * no layout of their own and are placed by hand on resize.
 */
#include "Catalogue.h"
#include "ObserverListView.h"
#include "RoomPictures.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "model/CaptionList.h"
#include "model/RoomChat.h"
#include "model/RoomDisplay.h"
#include "records/RoomTable.h"
#include "services/LobbyButtons.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Editions.h"
#include "windows/LogoPicture.h"
#include "windows/WebPageView.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The count strip in the info column starts at 368 and is 22 high, so it ends at 390; the chat
// text starts two pixels below it. Moving anything above means changing this value too.
constexpr int InfoTopOfChat = 392;
constexpr int ChatAboveHello = 22;
constexpr QSize AvatarSize(72, 72);
constexpr int HelloHeight = 50;

// Paired by position with the table of button names in buildButtonRows, so both need the same five
// entries in the same order.
const char* const kRows[] = {"pnl1", "pnl2", "pnl21", "pnl3", "pnl4"};

// Some widget names carry the whole side and some only its letter: "White" gives lbWhiteID, but
// "W" gives imgWAvatar.
QString SideLetter(const QString& side)
{
    return side.left(1);
}

} // namespace

// The parent owns the label and the map only points to it. Registering a name twice would replace
// the first entry, leaving that label out of reach of later updates.
QLabel* TfrmBadukRoom::addLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    m_labels.insert(name, label);
    return label;
}

// With a null row the button has no parent and joins no layout, so the caller must add it to one,
// which then gives it an owner.
QPushButton* TfrmBadukRoom::addButton(QWidget* row, const QString& name)
{
    auto* button = new QPushButton(row);
    button->setObjectName(name);
    if (row && row->layout())
        row->layout()->addWidget(button);
    m_buttons.insert(name, button);
    return button;
}

// Several labels share grid cells on purpose, and visibility decides which of them is seen: the
// two avatars, the live and the record names, and the large countdown over the whole seat.
QWidget* TfrmBadukRoom::buildSeat(const QString& side)
{
    const QString s = SideLetter(side);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl%1Info").arg(side));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    auto* avatar = addLabel(panel, QStringLiteral("img%1Avatar").arg(s));
    avatar->setFixedSize(AvatarSize);
    avatar->setPixmap(RoomPictures::Seated(side == QLatin1String("Black"), AvatarSize));
    auto* empty = addLabel(panel, QStringLiteral("img%1Avatar1").arg(s));
    empty->setFixedSize(AvatarSize);
    empty->setPixmap(RoomPictures::EmptySeat(AvatarSize));
    grid->addWidget(avatar, 0, 0, 3, 1);
    // Lies in the same cells as the seated picture; applySeat shows one or the other depending on
    // whether the player is present.
    grid->addWidget(empty, 0, 0, 3, 1);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1Grade").arg(side)), 0, 1);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1ID").arg(side)), 1, 1);
    // The record grade and name take the cells of the live ones. applyView shows one pair and
    // hides the other, so they must never be visible together.
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1GradeGIBO").arg(side)), 0, 1);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1IDGIBO").arg(side)), 1, 1);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(addLabel(panel, QStringLiteral("img%1Point").arg(s)));
    pictures->addWidget(addLabel(panel, QStringLiteral("img%1Gun").arg(s)));
    pictures->addStretch();
    grid->addLayout(pictures, 2, 1);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1TimeName").arg(side)), 3, 0);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1Time").arg(side)), 3, 1);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1ByoName").arg(side)), 4, 0);
    auto* marks = new QHBoxLayout;
    // Numbered from 1, giving imgW1 to imgW5 for White; applySeat and ClearRoomDisplay build the
    // same names.
    for (int i = 1; i <= 5; ++i)
        marks->addWidget(addLabel(panel, QStringLiteral("img%1%2").arg(s).arg(i)));
    marks->addWidget(addLabel(panel, QStringLiteral("lb%1RestTime").arg(s)));
    marks->addStretch();
    grid->addLayout(marks, 4, 1);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1DeadName").arg(side)), 5, 0);
    grid->addWidget(addLabel(panel, QStringLiteral("lb%1Dead").arg(side)), 5, 1);
    auto* large = addLabel(panel, QStringLiteral("lb%1RestTimeLarge").arg(s));
    // Spans all six rows and both columns, so once shown it covers the seat.
    grid->addWidget(large, 0, 0, 6, 2);
    return panel;
}

QWidget* TfrmBadukRoom::buildLeftColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("pnlLeft"));
    column->setFixedWidth(210);
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(buildSeat(QStringLiteral("White")));

    auto* room = new QWidget(column);
    room->setObjectName(QStringLiteral("pnlRoomMsg"));
    auto* grid = new QGridLayout(room);
    grid->addWidget(addLabel(room, QStringLiteral("lbRoomNo")), 0, 0, 1, 2);
    // Row 0 belongs to the room number. The four name and value pairs take rows 1 to 4, the five
    // single labels rows 5 to 9, the banner row 10 and the betting panel row 11.
    int row = 1;
    for (const char* name : {"Komi", "Dum", "No", "Point"}) {
        grid->addWidget(addLabel(room, QStringLiteral("lb%1Name").arg(QLatin1String(name))), row,
                        0);
        grid->addWidget(addLabel(room, QStringLiteral("lb%1").arg(QLatin1String(name))), row, 1);
        ++row;
    }
    for (const char* name : {"lbStat", "lbMsg", "lbMsg1", "lbOutChk", "lbRestTime"})
        grid->addWidget(addLabel(room, QLatin1String(name)), row++, 0, 1, 2);
    auto* banner = new WebPageView(room);
    banner->setObjectName(QStringLiteral("wbRoomMsg"));
    banner->setOpenLinks(false);
    banner->setFixedHeight(60);
    banner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->addWidget(banner, row++, 0, 1, 2);
    auto* large = addLabel(room, QStringLiteral("lbRestTimeLarge"));
    // Left out of the grid so that it can lie over the other labels at a fixed place.
    large->setGeometry(88, 168, 80, 39);
    grid->addWidget(buildBettingPanel(room), row++, 0, 1, 2);
    box->addWidget(room, 1);

    auto* menu = new QWidget(column);
    menu->setObjectName(QStringLiteral("pnlRoomMenu"));
    auto* menuGrid = new QGridLayout(menu);
    int i = 0;
    for (const char* name :
         {"fbtnDraw", "fbtnOrder", "fbtnPanXY", "fbtnSet", "fbtnPrint", "fbtnNew", "fbtnVoiceC",
          "fbtnMemoList", "fBtnHelp", "fbtnMemo", "fbtnColor", "fBtnResultView"}) {
        auto* b = new QPushButton(menu);
        b->setObjectName(QLatin1String(name));
        m_buttons.insert(QLatin1String(name), b);
        // Two buttons to a row: i = 5 lands in row 2, column 1.
        menuGrid->addWidget(b, i / 2, i % 2);
        ++i;
    }
    box->addWidget(menu);
    return column;
}

QWidget* TfrmBadukRoom::buildInfoColumn()
{
    // The column gets no layout; eventFilter places its children whenever it is resized.
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("pnlInfo"));
    column->setFixedWidth(240);
    // At this least height of 512 the greeting panel starts at 462 and the chat line at 440, which
    // leaves 46 pixels for the chat text.
    column->setMinimumHeight(InfoTopOfChat + 120);
    auto* top = buildSeat(QStringLiteral("Black"));
    // buildSeat makes the panel a child of the window. It must move into the column, because
    // eventFilter searches for it there and places it in the column's coordinates.
    top->setParent(column);
    auto* logo = addLabel(column, QStringLiteral("imgLogo"));
    logo->setPixmap(LogoPicture::Picture(Editions::LogoPicture(m_edition.site), QSize(200, 36)));
    logo->setVisible(m_edition.logo);
    m_lvObserver = new ObserverListView(column);
    m_lvObserver->setObjectName(QStringLiteral("lvObserver"));
    m_lvObserver->Model().SetColour(
        [](const TObserver& o) { return ObserverColour(QString::number(o.MemberClass)); });
    auto* counts = new QWidget(column);
    counts->setObjectName(QStringLiteral("pnlObserverCount"));
    auto* countBox = new QHBoxLayout(counts);
    countBox->setContentsMargins(2, 0, 2, 0);
    for (const char* name : {"lbInUser", "lbObserver", "lbObserverTV"})
        countBox->addWidget(addLabel(counts, QLatin1String(name)));
    m_mmChat = new QTextEdit(column);
    m_mmChat->setObjectName(QStringLiteral("mmChat"));
    m_mmChat->setReadOnly(true);
    m_pnlChat = new QWidget(column);
    m_pnlChat->setObjectName(QStringLiteral("pnlChat"));
    m_pnlChatSharp = new QLabel(QStringLiteral("#"), m_pnlChat);
    m_pnlChatSharp->setObjectName(QStringLiteral("pnlChatSharp"));
    m_pnlChatSharp->setGeometry(2, 2, 16, 18);
    m_pnlChatSharp->hide();
    m_edChat = new QLineEdit(m_pnlChat);
    m_edChat->setObjectName(QStringLiteral("edChat"));
    auto* hello = new QWidget(column);
    hello->setObjectName(QStringLiteral("pnlHello"));
    // Two rows, so the setting button and the ten macro keys keep their
    // captions in the column's width.
    auto* helloBox = new QGridLayout(hello);
    helloBox->setContentsMargins(2, 1, 2, 1);
    helloBox->setSpacing(2);
    // Built without a row, as addButton cannot choose a cell; the grid takes it over here and lets
    // it span both rows.
    helloBox->addWidget(addButton(nullptr, QStringLiteral("bbtnHelloM")), 0, 0, 2, 1);
    // Without this filter the children would never be placed. It recognises the column by its
    // object name, so the name set above must stay as it is.
    column->installEventFilter(this);
    return column;
}

QWidget* TfrmBadukRoom::buildButtonRows()
{
    auto* msg = new QWidget(this);
    msg->setObjectName(QStringLiteral("pnlMsg"));
    auto* box = new QHBoxLayout(msg);
    box->setContentsMargins(2, 2, 2, 2);
    // These go into the layout of msg before the sub panel does, so they stand to the left of the
    // button rows.
    for (const char* name : {"lbtnHelp", "fbtnHide", "fbtnShow"})
        addButton(msg, QLatin1String(name));
    auto* sub = new QWidget(msg);
    sub->setObjectName(QStringLiteral("pnlRoomSubMenu"));
    auto* subBox = new QHBoxLayout(sub);
    subBox->setContentsMargins(0, 0, 0, 0);
    box->addWidget(sub, 1);
    const QList<QStringList> rows = {
        {"ibtnRet", "ibtnTie", "ibtnEnd", "ibtnStop", "ibtnPass", "ibtnBack"},
        {"ibtnExit", "ibtnThank", "ibtnRelay", "ibtnAgain", "ibtnReplay", "ibtnNewNego",
         "ibtnInvite", "ibtnGiboView"},
        {"ibtnExit1", "ibtnReplay1"},
        {"ibtnCont", "ibtnSendTie", "ibtnSendDead", "ibtnScore"},
        {"ibtnFirst", "ibtnRedraw", "ibtnPriv", "ibtnNext", "ibtnLast", "ibtnGo", "ibtnCloseReplay",
         "ibtnUser"},
    };
    // One container per set of buttons, so that a whole set can be shown or hidden at once through
    // m_rows.
    for (int i = 0; i < 5; ++i) {
        auto* row = new QWidget(sub);
        row->setObjectName(QLatin1String(kRows[i]));
        auto* rowBox = new QHBoxLayout(row);
        rowBox->setContentsMargins(0, 0, 0, 0);
        // Index 2 is pnl21, whose sponsor view stands before its buttons.
        if (i == 2)
            rowBox->addWidget(buildSponsorView(row));
        for (const QString& name : rows[i]) {
            // The number box goes in just before the button it belongs to, so its place follows
            // the name table if the order there changes.
            if (name == QLatin1String("ibtnGo")) {
                auto* spin = new QSpinBox(row);
                spin->setObjectName(QStringLiteral("sePnt"));
                spin->setRange(0, 500);
                rowBox->addWidget(spin);
            }
            addButton(row, name);
        }
        rowBox->addStretch();
        subBox->addWidget(row);
        m_rows.insert(QLatin1String(kRows[i]), row);
    }
    // setUpCounting takes these connections away again and routes the clicks elsewhere. Its
    // disconnect only matches while sender, signal, receiver and slot are the same as here.
    for (const char* exit : {"ibtnExit", "ibtnExit1"})
        connect(m_buttons.value(QLatin1String(exit)), &QPushButton::clicked, this, &QWidget::close);
    return msg;
}

// The three columns are built first, since the loops further down look up labels that the builders
// register and use them unchecked.
void TfrmBadukRoom::buildWidgets()
{
    ApplySiteFonts(this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildLeftColumn());
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("pnlBadukRoom"));
    auto* centreBox = new QVBoxLayout(centre);
    centreBox->setContentsMargins(0, 0, 0, 0);
    m_pnlBaduk = new QWidget(centre);
    m_pnlBaduk->setObjectName(QStringLiteral("pnlBaduk"));
    m_pnlBaduk->setMinimumSize(200, 200);
    // The board is a plain child without a layout, so layOutBoard must place it; the filter on the
    // panel calls that on every resize of the panel.
    m_board = new TPlomarc(m_pnlBaduk);
    m_board->setObjectName(QStringLiteral("bpnlMain"));
    m_pnlBaduk->installEventFilter(this);
    centreBox->addWidget(m_pnlBaduk, 1);
    centreBox->addWidget(buildButtonRows());
    outer->addWidget(centre, 1);
    outer->addWidget(buildInfoColumn());
    // The game counts the prisoners; the seats show them.
    connect(&m_game->Board(), &GameBoard::captured, this, [this] { RefreshRoomDisplay(false); });

    // The large countdowns lie over other labels. Filling their background hides what is beneath,
    // and they start empty and hidden so that they cover nothing yet.
    for (const char* large : {"lbWRestTimeLarge", "lbBRestTimeLarge", "lbRestTimeLarge"}) {
        QLabel* label = m_labels.value(QLatin1String(large));
        QFont font = label->font();
        font.setPointSize(28);
        label->setFont(font);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignCenter);
        label->clear();
        label->hide();
    }
    // Each name here must already be registered, because a missing one would give a null label.
    for (const char* hidden :
         {"lbOutChk", "imgWAvatar1", "imgBAvatar1", "imgWPoint", "imgBPoint", "imgWGun", "imgBGun",
          "lbWhiteGradeGIBO", "lbWhiteIDGIBO", "lbBlackGradeGIBO", "lbBlackIDGIBO"})
        m_labels.value(QLatin1String(hidden))->hide();
    m_labels.value(QStringLiteral("lbMsg1"))->show();
    // The rows stay hidden until a view computed with buttons says which of them to show.
    HideButtonRows();
    setMinimumSize(600, 400);
}

void TfrmBadukRoom::HideButtonRows()
{
    // The const view lets the loop run without detaching the shared container.
    for (QWidget* row : std::as_const(m_rows))
        row->hide();
}

// Lays out the info column and the board as side effects of their resize events. The event always
// goes on to the base class, so the widgets still handle it themselves.
bool TfrmBadukRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_pnlBaduk) {
            layOutBoard();
        } else if (watched->objectName() == QLatin1String("pnlInfo")) {
            auto* column = static_cast<QWidget*>(watched);
            const int w = column->width();
            const int h = column->height();
            auto* hello = column->findChild<QWidget*>(QStringLiteral("pnlHello"));
            auto* seat = column->findChild<QWidget*>(QStringLiteral("pnlBlackInfo"));
            auto* logo = m_labels.value(QStringLiteral("imgLogo"));
            auto* counts = column->findChild<QWidget*>(QStringLiteral("pnlObserverCount"));
            seat->setGeometry(0, 0, w, 210);
            logo->setGeometry(20, 212, w - 40, 36);
            m_lvObserver->setGeometry(1, 250, w - 2, 116);
            counts->setGeometry(0, 368, w, 22);
            // Worked upwards from the bottom edge: in a column 600 high the greeting panel starts
            // at 550 and the chat line at 528, and the chat text fills 392 to 526. The order
            // matters, as each step reads the position set before it.
            hello->setGeometry(0, h - HelloHeight, w, HelloHeight);
            m_pnlChat->setGeometry(0, hello->y() - ChatAboveHello, w, ChatAboveHello);
            m_mmChat->setGeometry(1, InfoTopOfChat, w - 2,
                                  qMax(0, m_pnlChat->y() - 2 - InfoTopOfChat));
            // The chat panel may have a new width, and its input line has no layout to follow it.
            applyChatToggle();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps the board square and centred with a margin of at least 4 pixels. A panel of 500 by 400
// gives a side of 392 at x = 54 and y = 4; one smaller than 8 pixels gives a side of 0.
void TfrmBadukRoom::layOutBoard()
{
    const int w = m_pnlBaduk->width();
    const int h = m_pnlBaduk->height();
    const int side = qMax(0, qMin(h - 8, w - 8));
    m_board->setGeometry((w - side - 8) / 2 + 4, (h - side - 8) / 2 + 4, side, side);
}

void TfrmBadukRoom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutBoard();
}

void TfrmBadukRoom::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The steps below belong to the first show only; repeated after hiding and showing the window,
    // they would wipe the room's current display.
    if (m_shown)
        return;
    m_shown = true;
    // Runs before the clearing, so text written during this call into the labels that
    // ClearRoomDisplay empties does not last.
    m_game->FirstShown();
    ClearRoomDisplay();
    ApplyCaptions();
    layOutBoard();
}

void TfrmBadukRoom::ApplyCaptions()
{
    auto caption = [this](const char* name, int text) {
        // A name without a button is skipped, so the table may list more than was built.
        if (QPushButton* b = m_buttons.value(QLatin1String(name))) {
            b->setText(MessageCaption(text));
            b->setToolTip(MessageHint(text));
        }
    };
    const std::pair<const char*, int> texts[] = {
        {"fbtnDraw", 30},    {"fbtnOrder", 31},   {"fbtnPanXY", 32},       {"fbtnSet", 33},
        {"fbtnPrint", 34},   {"fbtnNew", 35},     {"fbtnVoiceC", 36},      {"fbtnMemoList", 37},
        {"fBtnHelp", 38},    {"fbtnMemo", 39},    {"fbtnColor", 40},       {"fBtnResultView", 42},
        {"fbtnShow", 261},   {"fbtnHide", 262},   {"ibtnExit", 50},        {"ibtnExit1", 50},
        {"ibtnThank", 51},   {"ibtnRelay", 52},   {"ibtnAgain", 53},       {"ibtnReplay", 54},
        {"ibtnReplay1", 54}, {"ibtnNewNego", 55}, {"ibtnInvite", 56},      {"ibtnRet", 57},
        {"ibtnTie", 58},     {"ibtnEnd", 59},     {"ibtnStop", 60},        {"ibtnPass", 61},
        {"ibtnBack", 62},    {"ibtnCont", 63},    {"ibtnSendTie", 64},     {"ibtnSendDead", 65},
        {"ibtnScore", 66},   {"ibtnUser", 67},    {"ibtnCloseReplay", 68}, {"ibtnGiboView", 76},
        {"ibtnGo", 24},      {"bbtnHelloM", 77},  {"ibtnFirst", 16},       {"ibtnRedraw", 17},
        {"ibtnPriv", 18},    {"ibtnNext", 20},    {"ibtnLast", 21},
    };
    // The general captions come first because the edition's own ones below replace some of them;
    // the other way round the table would overwrite those.
    for (const auto& [name, text] : texts)
        caption(name, text);
    caption("lbtnHelp", m_edition.helpCaption);
    // The engine editions' move-number button counts the games played.
    if (m_edition.engine)
        m_buttons.value(QStringLiteral("fbtnOrder"))
            ->setText(Services::Get<LobbyButtons>().PlayedGamesCaption());
    // Only the text changes; the hint set from text 38 stays.
    if (m_edition.operatorTools)
        m_buttons.value(QStringLiteral("fBtnHelp"))->setText(QStringLiteral("판정"));
    // Replaces both the text and the hint that the table gave this button from 39.
    caption("fbtnMemo", m_edition.memoCaption);
    if (!m_edition.helpAndMemoButtons) {
        m_buttons.value(QStringLiteral("fBtnHelp"))->hide();
        m_buttons.value(QStringLiteral("fbtnMemo"))->hide();
    }
    if (!m_edition.voiceButton)
        m_buttons.value(QStringLiteral("fbtnVoiceC"))->hide();

    for (const QString& side : {QStringLiteral("White"), QStringLiteral("Black")}) {
        m_labels.value(QStringLiteral("lb%1TimeName").arg(side))->setText(MessageText(1610));
        m_labels.value(QStringLiteral("lb%1ByoName").arg(side))->setText(MessageText(1611));
        m_labels.value(QStringLiteral("lb%1DeadName").arg(side))
            ->setText(MessageText(side == QLatin1String("White") ? 1612 : 1613));
    }
    const std::pair<const char*, int> names[] = {
        {"lbKomiName", 1614}, {"lbDumName", 1285}, {"lbNoName", 1615}, {"lbPointName", 1616}};
    // Without a point stake the label is emptied rather than hidden, so it keeps its place in the
    // grid.
    for (const auto& [name, text] : names)
        m_labels.value(QLatin1String(name))
            ->setText(!m_edition.pointStake && text == 1616 ? QString() : MessageText(text));

    using Field = ObserverListModel::Field;
    // Captions pair with the fields below by position. A list that is too short yields empty
    // headings, since value() returns an empty string past the end.
    const QStringList captions = CountedCaptions(MessageText(902));
    const Field fields[] = {Field::Name,      Field::Grade, Field::MemberClass,
                            Field::GradeCode, Field::Id,    Field::Key};
    QList<ObserverListModel::Column> columns;
    for (int i = 0; i < 6; ++i)
        columns.append({captions.value(i), fields[i]});
    // Widths follow the same order: Name gets 110, Grade 60 and the other four 0.
    m_lvObserver->SetColumns(columns, {110, 60, 0, 0, 0, 0});
}

// Empties the values but leaves the captions set by ApplyCaptions, such as lbKomiName, untouched.
void TfrmBadukRoom::ClearRoomDisplay()
{
    for (const char* name :
         {"lbRoomNo",     "lbKomi",      "lbDum",        "lbNo",         "lbPoint",
          "lbWhiteID",    "lbBlackID",   "lbWhiteGrade", "lbBlackGrade", "lbWhiteDead",
          "lbBlackDead",  "lbWhiteTime", "lbBlackTime",  "lbRestTime",   "lbWRestTime",
          "lbBRestTime",  "lbMsg",       "lbMsg1",       "lbInUser",     "lbObserver",
          "lbObserverTV", "lbStat"}) {
        if (QLabel* label = m_labels.value(QLatin1String(name)))
            label->clear();
    }
    // applySeat sets a style only when the seat has a name colour. Without this reset the previous
    // player's colour and plate would stay on the next name.
    for (const char* name : {"lbWhiteID", "lbBlackID"})
        m_labels.value(QLatin1String(name))->setStyleSheet(QStringLiteral("color: black;"));
    m_pointStake.clear();
    for (const QString& s : {QStringLiteral("W"), QStringLiteral("B")}) {
        for (int i = 1; i <= 5; ++i) {
            QLabel* mark = m_labels.value(QStringLiteral("img%1%2").arg(s).arg(i));
            // Picture 0 is the one applySeat uses for a mark that is not yet used.
            mark->setPixmap(RoomPictures::PeriodMark(0));
            mark->hide();
        }
    }
}

// Gathers what the view needs beyond the room itself, computes the view and writes it out. With
// withButtons false the button rows, the buttons and their enabled state stay as they are, which
// is what a change of prisoners needs.
void TfrmBadukRoom::RefreshRoomDisplay(bool withButtons)
{
    RoomViewContext context;
    context.site = m_edition.site;
    context.bettingEdition = m_edition.betting;
    context.ownMemberType = m_state.MyInfo.MemberType;
    context.ownId = m_state.MyInfo.UserId;
    context.reviewHostId = m_review.HostId;
    context.reviewHostName = m_review.HostName;
    const RoomView view = ComputeRoomView(m_room, context, withButtons);
    // The view is applied before the absence check, so the check starts with the display already
    // up to date.
    applyView(view);
    if (view.absenceCheck)
        runAbsenceCheck(*view.absenceCheck);
}

void TfrmBadukRoom::applySeat(const QString& side, const SeatView& seat)
{
    const QString s = SideLetter(side);
    QLabel* name = m_labels.value(QStringLiteral("lb%1ID").arg(side));
    name->setText(seat.name);
    // A seat without a colour keeps the style it had, so clearing it is left to ClearRoomDisplay.
    if (seat.nameColour) {
        const QColor plate = NameBackground(
            RoomThemeColours(ColorTheme()).value_or(*RoomThemeColours(1)), *seat.nameColour);
        name->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 3px;")
                                .arg(seat.nameColour->name(), plate.name()));
    }
    QFont font = name->font();
    font.setPointSize(seat.large ? 10 : 9);
    name->setFont(font);
    name->setAlignment(seat.large ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    m_labels.value(QStringLiteral("lb%1Grade").arg(side))->setText(seat.grade);
    // An unset count leaves the old number standing.
    if (seat.captures)
        m_labels.value(QStringLiteral("lb%1Dead").arg(side))->setText(*seat.captures);
    m_labels.value(QStringLiteral("lb%1Time").arg(side))->setText(seat.time);
    m_labels.value(QStringLiteral("img%1Avatar").arg(s))->setVisible(seat.present);
    m_labels.value(QStringLiteral("img%1Avatar1").arg(s))->setVisible(!seat.present);
    const SeatPictures pictures = PicturesOf(
        side == QLatin1String("White") ? m_room.Info.White : m_room.Info.Black, m_edition.site);
    // Decides visibility only; the picture itself is loaded in showSeatPictures.
    m_labels.value(QStringLiteral("img%1Point").arg(s))
        ->setVisible(seat.present && pictures.pointImage >= 0);
    // White's marks run from the fifth inwards, Black's from the first.
    const bool white = side == QLatin1String("White");
    // With three marks, one of them used, White shows imgW5, imgW4 and imgW3 with imgW5 as used,
    // and Black shows imgB1 to imgB3 with imgB1 as used. Marks beyond the count are hidden.
    for (int k = 0; k < 5; ++k) {
        QLabel* mark = m_labels.value(QStringLiteral("img%1%2").arg(s).arg(white ? 5 - k : 1 + k));
        mark->setVisible(k < seat.marks);
        mark->setPixmap(RoomPictures::PeriodMark(k < seat.usedMarks ? 1 : 0));
    }
}

// A negative index means there is no picture: the old pixmap stays in the label, which is hidden
// instead.
void TfrmBadukRoom::showSeatPictures()
{
    for (const QString& s : {QStringLiteral("W"), QStringLiteral("B")}) {
        const TRoomPlayer& p = s == QLatin1String("W") ? m_room.Info.White : m_room.Info.Black;
        const SeatPictures pictures = PicturesOf(p, m_edition.site);
        QLabel* point = m_labels.value(QStringLiteral("img%1Point").arg(s));
        QLabel* gun = m_labels.value(QStringLiteral("img%1Gun").arg(s));
        if (pictures.pointImage >= 0)
            point->setPixmap(RoomPictures::PointPicture(pictures.pointImage));
        point->setVisible(pictures.pointImage >= 0 && p.Present);
        if (pictures.factionImage >= 0)
            gun->setPixmap(RoomPictures::PointPicture(pictures.factionImage));
        gun->setVisible(pictures.factionImage >= 0);
    }
}

void TfrmBadukRoom::applyChatToggle()
{
    const bool shown = ChatToggleShown(m_room, m_edition.site);
    m_pnlChatSharp->setVisible(shown);
    // The sign covers x 2 to 18, so the input line starts at 20 beside it and at 2 without it. In
    // a panel 240 wide that leaves 220 or 238 for typing.
    const int left = shown ? 20 : 2;
    m_edChat->setGeometry(left, 0, qMax(0, m_pnlChat->width() - left), m_pnlChat->height());
}

// Writes a computed view to the widgets. Optional fields that are unset mean "leave as it is", so
// a partial view does not undo what an earlier one showed.
void TfrmBadukRoom::applyView(const RoomView& v)
{
    auto label = [this](const char* name) { return m_labels.value(QLatin1String(name)); };
    label("lbRoomNo")->setText(v.roomLabel);
    setWindowTitle(v.caption);
    label("lbKomi")->setText(v.komi);
    if (v.dum)
        label("lbDum")->setText(*v.dum);
    label("lbNo")->setText(v.moveNo);
    if (v.hideBlindBetting)
        label("pnlBettingBL")->hide();
    applySeat(QStringLiteral("White"), v.white);
    applySeat(QStringLiteral("Black"), v.black);
    for (const char* name : {"lbRestTime", "lbWRestTime", "lbBRestTime"})
        label(name)->setText(v.countdown);
    label("lbMsg")->setText(v.msg);
    label("lbMsg1")->setText(v.msg1);
    label("lbObserver")->setText(v.observers);
    label("lbObserverTV")->setText(v.observersTV);
    label("lbStat")->setText(v.stat);
    if (v.outChkShown)
        label("lbOutChk")->setVisible(*v.outChkShown);
    if (v.msg1Shown)
        label("lbMsg1")->setVisible(*v.msg1Shown);
    findChild<QWidget*>(QStringLiteral("pnlBetting"))->setVisible(v.bettingShown);
    if (v.bettingShown)
        m_buttons.value(QStringLiteral("fbtnBetting"))->setText(v.bettingText);
    // The room list counts from 1, and the loop stops at Capacity even if Count is larger. Entries
    // with this room's number take over its state, so the list agrees with the window.
    for (int i = 1; i <= m_state.RoomInfo.Count && i <= TRoomInfo::Capacity; ++i)
        if (m_state.RoomInfo.RoomNo[i] == m_room.Info.RoomNo)
            m_state.RoomInfo.RoomState[i] = m_room.Info.RoomState;

    if (v.withButtons) {
        // The view's keys are object names and are looked up unchecked, so each one needs a
        // registered row or button.
        for (auto it = v.rows.begin(); it != v.rows.end(); ++it)
            m_rows.value(it.key())->setVisible(it.value());
        for (auto it = v.buttons.begin(); it != v.buttons.end(); ++it)
            m_buttons.value(it.key())->setVisible(it.value());
        if (v.newNegoCaption)
            m_buttons.value(QStringLiteral("ibtnNewNego"))->setText(*v.newNegoCaption);
        if (v.navigationEnabled) {
            for (const char* name : {"ibtnFirst", "ibtnPriv", "ibtnGo", "ibtnNext", "ibtnLast",
                                     "ibtnRedraw", "ibtnUser"})
                m_buttons.value(QLatin1String(name))->setEnabled(*v.navigationEnabled);
            // Stays usable even when the navigation buttons are disabled, so a replay can still be
            // closed.
            m_buttons.value(QStringLiteral("ibtnCloseReplay"))->setEnabled(true);
        }
    }
    if (v.recordLabels)
        m_game->RecordLabelsShown();
    if (v.boardMode)
        m_board->SetGameMode(*v.boardMode);
    if (v.doNotDisturb)
        m_state.DoNotDisturb = *v.doNotDisturb;
    if (v.gameOverResets) {
        m_board->ShowCountdown(BoardNumbers::kCountdownHidden, 0);
        RoomRequests::ClearRequestCounts(clientRequestCounts());
    }
    // pnl21 is the row that holds the sponsor view. A view that does not mention it counts as
    // false, and no page is loaded.
    if (v.withButtons && v.rows.value(QStringLiteral("pnl21")))
        ShowSponsorPage();

    // Must come after applySeat, which has just set the avatars and the point picture visible by
    // presence; for a record they are hidden again here.
    for (const QString& side : {QStringLiteral("White"), QStringLiteral("Black")}) {
        const QString s = SideLetter(side);
        const bool white = side == QLatin1String("White");
        QLabel* recordName = m_labels.value(QStringLiteral("lb%1IDGIBO").arg(side));
        QLabel* recordGrade = m_labels.value(QStringLiteral("lb%1GradeGIBO").arg(side));
        recordName->setText(white ? v.recordWhiteName : v.recordBlackName);
        recordGrade->setText(white ? v.recordWhiteGrade : v.recordBlackGrade);
        recordName->setVisible(v.recordLabels);
        recordGrade->setVisible(v.recordLabels);
        // The live labels share cells with the record ones, so they are shown exactly when the
        // record ones are not.
        m_labels.value(QStringLiteral("lb%1ID").arg(side))->setVisible(!v.recordLabels);
        m_labels.value(QStringLiteral("lb%1Grade").arg(side))->setVisible(!v.recordLabels);
        if (v.recordLabels) {
            // The next view without record labels brings these back through applySeat.
            for (const char* part : {"img%1Avatar", "img%1Avatar1", "img%1Point"})
                m_labels.value(QString::fromLatin1(part).arg(s))->hide();
        }
    }
}

// Updates the two observer labels from the room's count without computing a whole view. A count of
// 12 puts "(12)" in the second label.
void TfrmBadukRoom::showObserverCount()
{
    m_labels.value(QStringLiteral("lbObserver"))
        ->setText(MessageText(1013, {QString::number(m_room.Info.ObserverCount)}));
    m_labels.value(QStringLiteral("lbObserverTV"))
        ->setText(QLatin1Char('(') + QString::number(m_room.Info.ObserverCount) + QLatin1Char(')'));
}
