// The lobby's widgets: the two halves with their title bars, lists and hall
// menus, the texts and columns of each edition, and the banner.
#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "ListPaintPacer.h"
#include "LobbyChat.h"
#include "LobbyIcons.h"
#include "RoomActions.h"
#include "Sites.h"
#include "SteadyLayout.h"
#include "TfrmSelectGrade.h"
#include "TfrmWaitRoom.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/DeploySettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/ChatListView.h"
#include "windows/WebPageView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Catalogue numbers that MessageText turns into captions. WindowText, the tab texts and
// CurrentRoomText are read in ApplyTexts; FreeButtonText and MakeRoomText are used only while the
// room half is built.
constexpr int WindowText = 537;
constexpr int FreeButtonText = 1035;
constexpr int MakeRoomText = 168;
constexpr int CurrentRoomText = 1571;
// One entry for each tab, in tab order. The loops index these arrays with the same i from 0 to 2
// as the page arrays, so both must keep three entries.
constexpr int MenuTabTexts[] = {1572, 1573, 1574};
constexpr int MenuInfoTabTexts[] = {1605, 1606, 1607};
constexpr int RestoreWindowCode = DataCode::Restore;

// Makes the bare read-only list that both halves share: whole rows, one at a time, no grid,
// 18-pixel rows. The caller still has to attach the model and the delegate, and ApplyColumns sets
// the widths later.
QTableView* NewList(const QString& name, QWidget* parent)
{
    auto* list = new QTableView(parent);
    // Installed first, because the horizontalHeader() calls below must configure this header and
    // not the default one it replaces.
    list->setHorizontalHeader(new SteadyHeaderView(Qt::Horizontal, list));
    list->setObjectName(name);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(18);
    // Both halves connect to sectionClicked, which a header only emits when its sections are
    // clickable.
    list->horizontalHeader()->setSectionsClickable(true);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

// A colour value of the window system: blue, green, red from the high byte down.
QColor WindowsColour(quint32 value)
{
    // The low byte is red, so the bytes are taken in the reverse of the usual RGB order. For
    // example 11580058 is 0xB0B29A: red 0x9A, green 0xB2, blue 0xB0, which gives QColor(154, 178,
    // 176).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A small coloured toggle button. Being checkable, it has already flipped its checked state when
// clicked is emitted, so a handler that wants another state must set it itself.
QPushButton* NewModePanel(const QString& name, quint32 colour, QWidget* parent)
{
    auto* panel = new QPushButton(parent);
    panel->setObjectName(name);
    panel->setCheckable(true);
    panel->setFixedSize(45, 25);
    panel->setCursor(Qt::PointingHandCursor);
    // The single arg() call replaces every %1 with the same "#rrggbb" name. The border is outset
    // when up and inset when checked, so the state shows by the border while the colour stays the
    // same.
    panel->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 2px outset %1; }"
                                        "QPushButton:checked { border: 2px inset %1; }")
                             .arg(WindowsColour(colour).name()));
    return panel;
}

// A column set of the catalogue: field 1 the count, then the captions; on
// site 11 the user and room sets are comma lists.
QStringList ColumnCaptions(int text, bool commaList)
{
    // Fields are counted from 1 and the count takes the first, so caption i sits in field i + 2: a
    // count of 3 reads fields 2, 3 and 4. A count of 0 gives an empty list.
    const QString set = MessageText(text);
    const int count = commaList ? GetCommaFieldInt(set, 1) : GetFieldInt(set, 1);
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << (commaList ? GetCommaField(set, i + 2) : GetField(set, i + 2));
    return captions;
}

// The look of one column. The entry's position in its list is the column's index, so the tables
// below must follow the column order of the models.
struct ColumnLook
{
    int width;
    Qt::Alignment alignment;
};

// Short names keep the tables below readable as rows. Left and right need the vertical centring
// added, while AlignCenter already covers both directions.
constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment C = Qt::AlignCenter;

// Nine columns for the user list in each edition. An edition drops a column by giving it width 0,
// not by leaving it out, so the indexes stay the same: Partner hides columns 1 and 6 this way.
QList<ColumnLook> UserColumns(LobbyColumns columns)
{
    if (columns == LobbyColumns::Wide)
        return {{18, L}, {60, L}, {100, L}, {65, R}, {45, R}, {45, R}, {55, R}, {70, L}, {250, L}};
    if (columns == LobbyColumns::Partner)
        return {{18, L}, {0, L}, {96, L}, {65, R}, {40, R}, {40, R}, {0, R}, {70, L}, {250, L}};
    return {{18, L}, {60, L}, {90, L}, {60, R}, {38, R}, {38, R}, {54, R}, {60, L}, {250, L}};
}

// Twelve columns for the room list in each edition. Wide hides column 3, Partner hides columns 2
// and 3, and the remaining layout shows all twelve.
QList<ColumnLook> RoomColumns(LobbyColumns columns)
{
    if (columns == LobbyColumns::Wide)
        return {{18, L},  {37, L}, {60, C}, {0, R},  {105, L}, {60, R},
                {105, L}, {60, R}, {40, C}, {50, R}, {50, R},  {350, L}};
    if (columns == LobbyColumns::Partner)
        return {{18, L}, {37, L}, {0, C},  {0, R},  {96, L}, {60, R},
                {96, L}, {60, R}, {40, C}, {40, R}, {40, R}, {450, L}};
    return {{18, L}, {37, L}, {48, C}, {48, R}, {90, L}, {60, R},
            {90, L}, {60, R}, {37, C}, {37, R}, {37, R}, {350, L}};
}

// A column of width 0 is hidden, so it can't be dragged open.
void ApplyColumnLooks(QTableView* list, LobbyIconDelegate* delegate, const QList<ColumnLook>& looks)
{
    // The header ignores indexes beyond the columns of its model, so the list must already have
    // its model when this runs.
    QList<Qt::Alignment> alignments;
    for (int i = 0; i < looks.size(); ++i) {
        // Called for visible columns too, so applying another set of looks brings back a column
        // that was hidden before.
        list->setColumnHidden(i, looks[i].width == 0);
        if (looks[i].width > 0)
            list->setColumnWidth(i, looks[i].width);
        // Added for hidden columns as well. Skipping them would shift every later alignment one
        // column to the left.
        alignments << looks[i].alignment;
    }
    delegate->setColumnAlignments(alignments);
}

} // namespace

// Makes a tree widget that is used as a flat table of halls. The number, kind and class columns
// are hidden but stay part of every item, so their contents can still be read by column index.
QTreeWidget* TfrmWaitRoom::NewHallMenu(const QString& name, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    // The column count comes first, since the widths and the hiding below only work on columns
    // that exist.
    list->setColumnCount(HallColumns);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(IconColumn, 18);
    list->setColumnWidth(NameColumn, 300);
    for (int column : {NumberColumn, KindColumn, ClassColumn})
        list->setColumnHidden(column, true);
    return list;
}

// Builds the left column (title bar, current-room row, room list) and puts the fixed-width menu
// panel beside it. pnlWaitRoom and m_rooms must exist beforehand, and this has to run before
// BuildUserHalf, which adds a button to pnlMessRoom. Many captions stay blank until ApplyTexts
// fills them.
void TfrmWaitRoom::BuildRoomHalf()
{
    pnlRoomBack = new QWidget(pnlWaitRoom);
    pnlRoomBack->setObjectName(QStringLiteral("pnlRoomBack"));
    // Created without a parent; addLayout at the end of the method hands it to the layout of
    // pnlRoomBack.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);

    pnlRoomTop = new QWidget(pnlRoomBack);
    pnlRoomTop->setObjectName(QStringLiteral("pnlRoomTop"));
    auto* top = new QHBoxLayout(pnlRoomTop);
    top->setContentsMargins(0, 0, 0, 0);
    lbTitle = new QLabel(pnlRoomTop);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setTextFormat(Qt::PlainText);
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    lbRoomUser = new QLabel(pnlRoomTop);
    lbRoomUser->setObjectName(QStringLiteral("lbRoomUser"));
    lbRoomUser->setTextFormat(Qt::PlainText);
    ibtnAll1 = new QPushButton(QStringLiteral("*"), pnlRoomTop);
    ibtnAll1->setObjectName(QStringLiteral("ibtnAll1"));
    ibtnAll1->setToolTip(QStringLiteral("누르면 대국실 목록 전체보기"));
    ibtnAll1->setFixedWidth(25);
    lbGrade1 = new QPushButton(pnlRoomTop);
    lbGrade1->setObjectName(QStringLiteral("lbGrade1"));
    lbGrade1->setFlat(true);
    // At most 133 pixels, less when the row is crowded, never less than the caption.
    lbGrade1->setMaximumWidth(133);
    lbGrade1->setToolTip(QStringLiteral("대국실 목록 선택해서 보기"));
    pnlSeclct10 = NewModePanel(QStringLiteral("pnlSeclct10"), 11580058, pnlRoomTop);
    pnlSeclct11 = NewModePanel(QStringLiteral("pnlSeclct11"), 9355462, pnlRoomTop);
    pnlSeclct12 = NewModePanel(QStringLiteral("pnlSeclct12"), 15969156, pnlRoomTop);
    pnlSeclct13 = NewModePanel(QStringLiteral("pnlSeclct13"), 6579370, pnlRoomTop);
    pmmuSelect11 = new QMenu(this);
    pmmuSelect11->setObjectName(QStringLiteral("pmmuSelect11"));
    // Pointers to the member fields, so that one loop can create the actions and store each in its
    // own field.
    QAction** items[] = {&pmmuSelect11_1, &pmmuSelect11_2, &pmmuSelect11_3, &pmmuSelect11_4};
    for (int i = 0; i < 4; ++i) {
        QAction* item = pmmuSelect11->addAction(QString());
        item->setObjectName(QStringLiteral("pmmuSelect11_%1").arg(i + 1));
        item->setCheckable(true);
        // The handler receives 1 to 4, the same number as in the object name. The index is
        // captured by value because the loop variable is gone when the action fires.
        connect(item, &QAction::triggered, this, [this, i] { pmmuSelect11Click(i + 1); });
        *items[i] = item;
    }
    btnReRoomList = new QPushButton(pnlRoomTop);
    btnReRoomList->setObjectName(QStringLiteral("btnReRoomList"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbTitle, lbRoomUser, ibtnAll1, lbGrade1, pnlSeclct10,
                                         pnlSeclct11, pnlSeclct12, pnlSeclct13})
        top->addWidget(w);
    // Everything added before the stretch keeps to the left; the refresh and new-room buttons
    // added after it move to the right edge.
    top->addStretch();
    top->addWidget(btnReRoomList);
    // This caption is read here once; ApplyTexts does not set it again.
    ibtnNewRoom = new QPushButton(MessageText(MakeRoomText), pnlRoomTop);
    ibtnNewRoom->setObjectName(QStringLiteral("ibtnNewRoom"));
    ibtnNewRoom1 = new QPushButton(pnlRoomTop);
    ibtnNewRoom1->setObjectName(QStringLiteral("ibtnNewRoom1"));
    ibtnNewRoom1->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    top->addWidget(ibtnNewRoom);
    top->addWidget(ibtnNewRoom1);
    Button2 = new QPushButton(QStringLiteral("0"), pnlRoomTop);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->hide();
    top->addWidget(Button2);

    connect(ibtnAll1, &QPushButton::clicked, this, &TfrmWaitRoom::ibtnAll1Click);
    connect(lbGrade1, &QPushButton::clicked, this, &TfrmWaitRoom::lbGrade1Click);
    connect(pnlSeclct10, &QPushButton::clicked, this, &TfrmWaitRoom::pnlSeclct10Click);
    connect(pnlSeclct11, &QPushButton::clicked, this, &TfrmWaitRoom::pnlSeclct11Click);
    connect(pnlSeclct12, &QPushButton::clicked, this, &TfrmWaitRoom::pnlSeclct12Click);
    connect(pnlSeclct13, &QPushButton::clicked, this, &TfrmWaitRoom::pnlSeclct13Click);

    pnlMessRoom = new QWidget(pnlRoomBack);
    pnlMessRoom->setObjectName(QStringLiteral("pnlMessRoom"));
    auto* rooms = new QHBoxLayout(pnlMessRoom);
    rooms->setContentsMargins(0, 0, 0, 0);
    lbView = new QLabel(MessageText(CurrentRoomText), pnlMessRoom);
    lbView->setObjectName(QStringLiteral("lbView"));
    rooms->addWidget(lbView);
    // Again pointers to fields, filled in by the loop as each button is made.
    QPushButton** buttons[] = {&btnView1, &btnView2, &btnView3};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(MessageText(FreeButtonText), pnlMessRoom);
        button->setObjectName(QStringLiteral("btnView%1").arg(i + 1));
        // The tag says which window the button stands for and starts at 0, together with the
        // "free" caption.
        button->setProperty(TagProperty, 0);
        // The tag is read at the moment of the click, not when the connection is made, so a tag
        // changed later sends the restore message to the new target without reconnecting.
        connect(button, &QPushButton::clicked, this, [button] {
            Windows().Deliver(Tag(button), RestoreWindowCode, 0, QByteArrayLiteral("WindowNormal"));
        });
        rooms->addWidget(button);
        *buttons[i] = button;
    }
    // Keeps the three buttons at the left. BuildUserHalf later appends the chat's show button
    // after this stretch, which puts it at the right end of the row.
    rooms->addStretch();

    lvRoomList = NewList(QStringLiteral("lvRoomList"), pnlRoomBack);
    lvRoomList->setModel(m_rooms);
    // The server's changes come in bursts: the list lays out once per burst.
    m_rooms->setRowChangesBatched(true);
    new ListPaintPacer(lvRoomList);
    // ApplyColumns casts this delegate back with static_cast, so it must remain a
    // LobbyIconDelegate.
    lvRoomList->setItemDelegate(new LobbyIconDelegate(RoomListModel::IconIndexRole, lvRoomList));
    connect(lvRoomList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmWaitRoom::lvRoomListColumnClick);

    left->addWidget(pnlRoomTop);
    left->addWidget(pnlMessRoom);
    // Only the list has a stretch factor, so it takes the spare height and the two rows above keep
    // their own.
    left->addWidget(lvRoomList, 1);

    // Creates pnlMenu, which is added to the layout below, and needs pnlRoomBack as its parent;
    // hence its place between the two.
    BuildMenuPanel();
    auto* layout = new QHBoxLayout(pnlRoomBack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addWidget(pnlMenu);
}

// Builds the panel at the right of the room list: three tabs with a hall menu each, and a second
// set of tabs under them. BuildRoomHalf calls it and places the finished pnlMenu.
void TfrmWaitRoom::BuildMenuPanel()
{
    pnlMenu = new QWidget(pnlRoomBack);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu->setFixedWidth(250);
    auto* layout = new QVBoxLayout(pnlMenu);
    layout->setContentsMargins(0, 0, 0, 0);

    pgcMenu = new QTabWidget(pnlMenu);
    pgcMenu->setObjectName(QStringLiteral("pgcMenu"));
    QWidget** pages[] = {&pgtMenu1, &pgtMenu2, &pgtMenu3};
    QTreeWidget** lists[] = {&lvMenu1, &lvMenu2, &lvMenu3};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pgcMenu);
        page->setObjectName(QStringLiteral("pgtMenu%1").arg(i + 1));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        QTreeWidget* list = NewHallMenu(QStringLiteral("lvMenu%1").arg(i + 1), page);
        // The clicked item is ignored; only the menu's number, 1 to 3, is passed on, and
        // EnterSelectedHall works from that.
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                [this, i](QTreeWidgetItem*, int) { EnterSelectedHall(i + 1); });
        pageLayout->addWidget(list);
        pgcMenu->addTab(page, MessageText(MenuTabTexts[i]));
        *lists[i] = list;
        *pages[i] = page;
    }
    pgcMenu->setCurrentIndex(0);

    pgcMenuInfo = new QTabWidget(pnlMenu);
    pgcMenuInfo->setObjectName(QStringLiteral("pgcMenuInfo"));
    QWidget** infoPages[] = {&pgtMenuInfo1, &pgtMenuInfo2, &pgtMenuInfo3};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(pgcMenuInfo);
        page->setObjectName(QStringLiteral("pgtMenuInfo%1").arg(i + 1));
        pgcMenuInfo->addTab(page, MessageText(MenuInfoTabTexts[i]));
        *infoPages[i] = page;
    }
    // A hidden tab keeps its index, so the other two remain 1 and 2 and the loop in ApplyTexts can
    // go on setting all three texts.
    pgcMenuInfo->setTabVisible(0, false);
    pgcMenuInfo->setCurrentIndex(1);
    // Connected last, so that adding the tabs and choosing the first page do not call the handler
    // while the form is still being built.
    connect(pgcMenuInfo, &QTabWidget::currentChanged, this, &TfrmWaitRoom::pgcMenuInfoChange);

    // The hall tabs take the spare height; the info tabs below get only what they ask for.
    layout->addWidget(pgcMenu, 1);
    layout->addWidget(pgcMenuInfo);
}

// Builds the title bar with its filters and banner, then a splitter with the user list and the
// chat. BuildRoomHalf must have run, because pnlMessRoom and its layout are used here.
void TfrmWaitRoom::BuildUserHalf()
{
    pnlUserBack = new QWidget(pnlWaitRoom);
    pnlUserBack->setObjectName(QStringLiteral("pnlUserBack"));
    pnlUserTop = new QWidget(pnlUserBack);
    pnlUserTop->setObjectName(QStringLiteral("pnlUserTop"));
    auto* top = new QHBoxLayout(pnlUserTop);
    top->setContentsMargins(0, 0, 0, 0);
    // The row fits the lobby at the main window's smallest width: the
    // banner gives way first.
    top->setSpacing(4);
    lbUserCnt = new QLabel(pnlUserTop);
    lbUserCnt->setObjectName(QStringLiteral("lbUserCnt"));
    lbUserCnt->setTextFormat(Qt::PlainText);
    lbTotalCount = new QLabel(pnlUserTop);
    lbTotalCount->setObjectName(QStringLiteral("lbTotalCount"));
    lbTotalCount->setTextFormat(Qt::PlainText);
    // Hidden from the start, though ApplyTexts still gives it a text.
    lbTotalCount->hide();
    ibtnAll2 = new QPushButton(QStringLiteral("*"), pnlUserTop);
    ibtnAll2->setObjectName(QStringLiteral("ibtnAll2"));
    ibtnAll2->setToolTip(QStringLiteral("누르면 대기실 목록 전체보기"));
    ibtnAll2->setFixedWidth(25);
    lbGrade2 = new QPushButton(pnlUserTop);
    lbGrade2->setObjectName(QStringLiteral("lbGrade2"));
    lbGrade2->setFlat(true);
    // At most 104 pixels, less when the row is crowded, never less than the caption.
    lbGrade2->setMaximumWidth(104);
    lbGrade2->setToolTip(QStringLiteral("대기실 목록 선택해서 보기"));
    pnlSeclct20 = NewModePanel(QStringLiteral("pnlSeclct20"), 11580058, pnlUserTop);
    pnlSeclct21 = NewModePanel(QStringLiteral("pnlSeclct21"), 9355462, pnlUserTop);
    pnlSeclct22 = NewModePanel(QStringLiteral("pnlSeclct22"), 10074267, pnlUserTop);
    pnlSeclct23 = NewModePanel(QStringLiteral("pnlSeclct23"), 8503509, pnlUserTop);
    ibtnDno = new QPushButton(pnlUserTop);
    ibtnDno->setObjectName(QStringLiteral("ibtnDno"));
    ibtnDyes = new QPushButton(pnlUserTop);
    ibtnDyes->setObjectName(QStringLiteral("ibtnDyes"));
    fbtnYenGame = new QPushButton(pnlUserTop);
    fbtnYenGame->setObjectName(QStringLiteral("fbtnYenGame"));
    fbtnYenGame->hide();

    pnlBanner = new QWidget(pnlUserTop);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    pnlBanner->setMaximumWidth(285);
    // With the Ignored policy the row disregards the banner's width hint and may squeeze it as far
    // as needed, while the maximum above limits its growth to 285 pixels.
    pnlBanner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* banner = new QVBoxLayout(pnlBanner);
    banner->setContentsMargins(0, 0, 0, 0);
    wbBanner = new WebPageView(pnlBanner);
    wbBanner->setObjectName(QStringLiteral("wbBanner"));
    // A click on a link must not replace the banner with the linked page inside this small view.
    wbBanner->setOpenLinks(false);
    wbBanner->setFixedHeight(50);
    wbBanner->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alMsg = new QLabel(pnlBanner);
    alMsg->setObjectName(QStringLiteral("alMsg"));
    alMsg->setTextFormat(Qt::PlainText);
    alMsg->hide();
    pnlVoice = new QWidget(pnlBanner);
    pnlVoice->setObjectName(QStringLiteral("pnlVoice"));
    auto* voice = new QVBoxLayout(pnlVoice);
    voice->setContentsMargins(0, 0, 0, 0);
    voice->setSpacing(2);
    // Loops over the addresses of the two fields, so the same body can create each gauge, store
    // it, and pick its object name by comparing addresses.
    for (QProgressBar** gauge : {&gagMike, &gagSpeaker}) {
        *gauge = new QProgressBar(pnlVoice);
        (*gauge)->setObjectName(gauge == &gagMike ? QStringLiteral("gagMike")
                                                  : QStringLiteral("gagSpeaker"));
        (*gauge)->setRange(0, 100);
        (*gauge)->setValue(0);
        (*gauge)->setTextVisible(false);
        (*gauge)->setFixedSize(60, 7);
        // palette() gives read access only, so a copy is changed and set back. The value 10736598
        // is 0xA3D3D6, that is red 214, green 211, blue 163.
        QPalette palette = (*gauge)->palette();
        palette.setColor(QPalette::Base, WindowsColour(10736598));
        (*gauge)->setPalette(palette);
        voice->addWidget(*gauge);
    }

    // The gauges stand beside the banner, inside its share of the bar; where
    // the bar is short the banner gives way, never the gauges.
    wbBanner->setMinimumWidth(1);
    auto* bannerRow = new QHBoxLayout;
    bannerRow->setContentsMargins(0, 0, 0, 0);
    bannerRow->addWidget(wbBanner, 1);
    bannerRow->addWidget(pnlVoice);
    banner->addLayout(bannerRow);
    banner->addWidget(alMsg);

    // The order of this list is the order in the bar. The multi-view button follows it, then the
    // stretch, which pushes the banner to the right edge.
    for (QWidget* w : std::initializer_list<QWidget*>{lbUserCnt, lbTotalCount, ibtnAll2, lbGrade2,
                                                      pnlSeclct20, pnlSeclct21, pnlSeclct22,
                                                      pnlSeclct23, ibtnDno, ibtnDyes, fbtnYenGame})
        top->addWidget(w);
    btnMView = RoomActions::BuildMultiViewButton(pnlUserTop, m_edition);
    top->addWidget(btnMView);
    top->addStretch();
    top->addWidget(pnlBanner);

    connect(ibtnAll2, &QPushButton::clicked, this, &TfrmWaitRoom::ibtnAll2Click);
    connect(lbGrade2, &QPushButton::clicked, this, &TfrmWaitRoom::lbGrade2Click);
    connect(pnlSeclct20, &QPushButton::clicked, this, &TfrmWaitRoom::pnlSeclct20Click);
    // The three panels share one handler and differ only in the number passed: panel 21 sends 2,
    // panel 22 sends 3 and panel 23 sends 4.
    connect(pnlSeclct21, &QPushButton::clicked, this, [this] { pnlSeclctUserClick(2); });
    connect(pnlSeclct22, &QPushButton::clicked, this, [this] { pnlSeclctUserClick(3); });
    connect(pnlSeclct23, &QPushButton::clicked, this, [this] { pnlSeclctUserClick(4); });

    auto* lists = new QSplitter(Qt::Horizontal, pnlUserBack);
    lists->setObjectName(QStringLiteral("FlatSplitter3"));
    lvUserList = NewList(QStringLiteral("lvUserList"), lists);
    lvUserList->setModel(m_users);
    // As with the rooms, bursts of changes are gathered so that the list lays out once for each
    // burst.
    m_users->setRowChangesBatched(true);
    new ListPaintPacer(lvUserList);
    lvUserList->setItemDelegate(new LobbyIconDelegate(UserListModel::IconIndexRole, lvUserList));
    connect(lvUserList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmWaitRoom::lvUserListColumnClick);
    // Kept ahead of the lines below, which place fbtnChatShow and pnlRoomChat; this method does
    // not create those two itself.
    lobbyChat = new LobbyChat(m_state, *this, lists);
    // The chat's show button stands in the current-room row, beside the rooms.
    if (auto* rooms = qobject_cast<QHBoxLayout*>(pnlMessRoom->layout()))
        rooms->addWidget(fbtnChatShow);
    // Widgets that already are children of the splitter are moved to the end by addWidget, so
    // these two calls fix the order: list at 0, chat at 1. The stretch factors below rely on those
    // indexes.
    lists->addWidget(lvUserList);
    lists->addWidget(pnlRoomChat);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(pnlUserBack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlUserTop);
    layout->addWidget(lists, 1);
}

// Fills in the captions from the catalogue and fits the form to the edition. Both halves must be
// built first, as their widgets are used without checks. It sets the count labels back to zero, so
// running it later would overwrite counts already shown.
void TfrmWaitRoom::ApplyTexts()
{
    setWindowTitle(MessageText(WindowText));
    btnReRoomList->setText(MessageText(165));
    lbGrade1->setText(MessageText(1570));
    lbGrade2->setText(MessageText(1570));
    // Both halves take their "mode" captions from the same catalogue entries. What is an item of
    // pmmuSelect11 on the room side is a button of its own on the user side: 1601 serves
    // pmmuSelect11_1 and pnlSeclct21, 1602 and 1603 the next two pairs.
    pnlSeclct10->setText(MessageText(1600));
    pnlSeclct20->setText(MessageText(1600));
    pnlSeclct11->setText(MessageText(2069));
    pmmuSelect11_1->setText(MessageText(1601));
    pnlSeclct21->setText(MessageText(1601));
    pmmuSelect11_2->setText(MessageText(1602));
    pnlSeclct22->setText(MessageText(1602));
    pmmuSelect11_3->setText(MessageText(1603));
    pnlSeclct23->setText(MessageText(1603));
    pmmuSelect11_4->setText(MessageText(2070));
    pnlSeclct12->setText(MessageText(2020));
    pnlSeclct13->setText(MessageText(2071));
    lbView->setText(MessageText(CurrentRoomText));
    for (int i = 0; i < 3; ++i) {
        pgcMenuInfo->setTabText(i, MessageText(MenuInfoTabTexts[i]));
        pgcMenu->setTabText(i, MessageText(MenuTabTexts[i]));
    }
    ibtnDyes->setText(MessageText(259));
    ibtnDno->setText(MessageText(260));
    fbtnYenGame->setText(MessageText(1904));

    // Two zeros for the two arguments of the count texts, shown until real numbers are set.
    const MessageArgs none{QStringLiteral("0"), QStringLiteral("0")};
    lbRoomUser->setText(MessageText(1576, none));
    lbUserCnt->setText(MessageText(1575, none));
    lbTotalCount->setText(MessageText(1577, none));

    // These two tests only hide. Nothing here shows the panel or the tab again if the edition were
    // to change afterwards.
    if (!m_edition.betting)
        pnlSeclct13->hide();
    // The first info tab is already hidden, so without the third one only the middle tab, which
    // was made current, is left.
    if (!m_edition.thirdInfoTab)
        pgcMenuInfo->setTabVisible(2, false);
    // Done last, when the lists have their models and delegates from the two builders.
    ApplyColumns();
}

// Gives the three hall menus and the two lists their captions, then applies the widths and
// alignments of the edition. Captions come from the catalogue but the looks from the tables above,
// so a changed column set has to be changed in both places.
void TfrmWaitRoom::ApplyColumns()
{
    // The hall set is read with the normal field separator in every edition; only the user and
    // room sets follow commaCaptions.
    const QStringList halls = ColumnCaptions(931, false);
    for (QTreeWidget* menu : {lvMenu1, lvMenu2, lvMenu3})
        menu->setHeaderLabels(halls);
    m_users->setColumnCaptions(ColumnCaptions(932, m_edition.commaCaptions));
    m_rooms->setColumnCaptions(ColumnCaptions(933, m_edition.commaCaptions));
    // The cast is unchecked and relies on the delegates installed in BuildUserHalf and
    // BuildRoomHalf.
    ApplyColumnLooks(lvUserList, static_cast<LobbyIconDelegate*>(lvUserList->itemDelegate()),
                     UserColumns(m_edition.columns));
    ApplyColumnLooks(lvRoomList, static_cast<LobbyIconDelegate*>(lvRoomList->itemDelegate()),
                     RoomColumns(m_edition.columns));
}

// Starts the download and returns at once; the page appears when the reply finishes. The early
// return leaves the banner untouched.
void TfrmWaitRoom::OpenBanner()
{
    // The banner comes from the service's web host, a deployment setting;
    // without one (or with another scheme) the banner stays empty.
    const QString& page = m_edition.bannerPage;
    // Host and page are joined without a separator, so one of them must bring the slash. With an
    // empty host the result normally has no scheme, and the test below then stops the request.
    const QUrl url(m_state.Deploy.ServiceWebHost + page);
    const QString scheme = url.scheme().toLower();
    if (page.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    // Owned by the form, because the request outlives this method and a local manager would take
    // the reply down with it.
    auto* network = new QNetworkAccessManager(this);
    QNetworkReply* reply = network->get(QNetworkRequest(url));
    // Passing the form as context drops the connection when the form is destroyed, so the lambda
    // can't run with a dead this.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // A reply must not be deleted directly inside its own signal. deleteLater waits for the
        // event loop, so readAll below still works, and calling it first covers the error case
        // too.
        reply->deleteLater();
        // On an error the banner keeps what it had and no message is shown. The body is decoded as
        // UTF-8 whatever charset the server names.
        if (reply->error() == QNetworkReply::NoError)
            wbBanner->SetPage(QString::fromUtf8(reply->readAll()));
    });
}
