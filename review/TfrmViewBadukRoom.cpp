/*
 * Shows the watched games as small boards beside one large board that mirrors the selected slot.
 * Messages come in through OnCopyData and go to m_room, whose signals lead back to refreshSlot,
 * SelectSlot, the stone sound and askQuestion. A load button swaps the left side from the main
 * board to the room picker, and OK or Cancel swaps it back. These steps share m_pickerSlot, the
 * load button's caption and the room's selected slot. InitRoom gives the room its hall, its kind,
 * the window's handle and the user. Slot numbers start at 1 and the widget arrays at 0, hence the
 * n - 1 throughout.
 */
#include "TfrmViewBadukRoom.h"

#include "BarColours.h"
#include "BoardConstants.h"
#include "Catalogue.h"
#include "LobbyIcons.h"
#include "ObserverListView.h"
#include "ServicePage.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmPass.h"
#include "dispatch/WindowRegistry.h"
#include "model/RoomRequests.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "services/DialogService.h"
#include "services/LobbyButtons.h"
#include "services/LobbyHallInfo.h"
#include "services/LobbyRoomList.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "windows/CaptionFit.h"
#include "windows/WebPageView.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The constants ending in Text are text numbers, looked up through MessageText or MessageCaption.
constexpr int CaptionText = 2080;
constexpr int CloseText = 9;
constexpr int LoadText = 155;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int SmallBoardSide = 200;
constexpr int TitleBarHeight = 25;
constexpr int PlainMode = 2048;
constexpr int CountingMode = 32770;
constexpr int ObserverCountText = 1013;
const QColor kTitleColour(214, 211, 163);
const QColor kNoticeColour(0, 128, 128);

} // namespace

// m_edition and m_frames are declared before m_room in the class, so both exist when the room is
// built from them; keep that order in the header.
TfrmViewBadukRoom::TfrmViewBadukRoom(ClientState& state, RoomRouter& router,
                                     const RoomEdition& edition, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_edition(edition),
      m_room(m_state.ViewBadukRoom, m_edition, m_frames, router), m_askPassword(&TfrmPass::Ask)
{
    setObjectName(QStringLiteral("TfrmViewBadukRoom"));
    // Closing deletes the window, so it has to be created with new and no pointer to it may be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The handle is kept because InitRoom passes it on to the room.
    m_handle = Windows().Register(this, this);
    setWindowTitle(MessageText(CaptionText));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* leftColumn = new QVBoxLayout;
    leftColumn->setContentsMargins(0, 0, 0, 0);
    // Two pages share this stack, the main board and the room picker. The part from buildSubBottom
    // lies below the stack, so it stays visible with either page.
    pnlLeft = new QStackedWidget(this);
    leftColumn->addWidget(pnlLeft, 1);
    leftColumn->addWidget(buildSubBottom(this));
    layout->addLayout(leftColumn, 1);

    pnlMainBack = new QWidget(pnlLeft);
    pnlMainBack->setObjectName(QStringLiteral("pnlMainBack"));
    auto* main = new QVBoxLayout(pnlMainBack);
    main->setContentsMargins(2, 2, 2, 2);
    pnlMenu = new QWidget(pnlMainBack);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    auto* menu = new QHBoxLayout(pnlMenu);
    menu->setContentsMargins(0, 0, 5, 0);
    // Each tool's caption is field 1 of its text.
    for (const auto& [name, text] : {std::pair{"fbtnDraw", 30},
                                     {"fbtnOrder", 31},
                                     {"fbtnPanXY", 32},
                                     {"fbtnSet", 33},
                                     {"fbtnNew", 35},
                                     {"fbtnMemoList", 37},
                                     {"fbtnMemo", 39},
                                     {"fBtnResultView", 42}}) {
        auto* button = new QPushButton(MessageCaption(text), pnlMenu);
        button->setObjectName(QLatin1String(name));
        // Kept by name as well, so that a tool can be found later without a member of its own.
        m_tools.insert(QLatin1String(name), button);
        menu->addWidget(button);
    }
    menu->addStretch();
    ibtnClose = new QPushButton(MessageText(CloseText), pnlMenu);
    ibtnClose->setObjectName(QStringLiteral("ibtnClose"));
    menu->addWidget(ibtnClose);
    main->addWidget(pnlMenu);
    pnlMainTitle = new QLabel(QStringLiteral(" "), pnlMainBack);
    pnlMainTitle->setObjectName(QStringLiteral("pnlMainTitle"));
    // Titles carry text from the games; as plain text, a character such as < is shown and not read
    // as markup.
    pnlMainTitle->setTextFormat(Qt::PlainText);
    main->addWidget(pnlMainTitle);
    pnlMain = new QWidget(pnlMainBack);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    // The main board is in no layout: placeMainBoard sets its geometry by hand to keep it square.
    bpMain = new TPlomarc(pnlMain);
    bpMain->setObjectName(QStringLiteral("bpMain"));
    main->addWidget(pnlMain, 1);
    wbSponsor = new WebPageView(pnlMainBack);
    wbSponsor->setObjectName(QStringLiteral("wbSponsor"));
    wbSponsor->setFixedHeight(60);
    // The browser does not follow a clicked link by itself, so the page stays in place.
    wbSponsor->setOpenLinks(false);
    main->addWidget(wbSponsor);
    // A stacked widget shows the first page added to it, so the main board has to be added before
    // buildPicker adds the picker.
    pnlLeft->addWidget(pnlMainBack);
    buildPicker();

    auto* slotPanel = new QWidget(this);
    auto* grid = new QGridLayout(slotPanel);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int n = 1; n <= ObservationRoom::Slots; ++n) {
        buildSlot(n, slotPanel);
        // Fills the grid two to a row: slot 2 gives row 0, column 1, and slot 3 gives row 1,
        // column 0.
        grid->addWidget(slotWidgets[std::size_t(n - 1)].panel, (n - 1) / 2, (n - 1) % 2);
    }
    layout->addWidget(slotPanel);

    connect(ibtnClose, &QPushButton::clicked, this, &QWidget::close);
    buildObserverMenu();
    buildTools();
    // A change in the room reaches the screen through this signal, so code that changes a slot
    // through the room need not touch the widgets.
    connect(&m_room, &ObservationRoom::slotChanged, this, &TfrmViewBadukRoom::refreshSlot);
    connect(&m_room, &ObservationRoom::selectWanted, this, &TfrmViewBadukRoom::SelectSlot);
    // Only the selected slot's stones are heard, and only with the member's stone sound on; a pass
    // makes no sound.
    connect(&m_room, &ObservationRoom::stonePlayed, this, [this](int n, bool pass) {
        if (n == m_room.Selected() && m_state.MyInfo.StoneSound && !pass)
            Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
    });
    // Asked from the event loop, not inside the slot's handling of the
    // message: the box's loop may deliver messages that free the slot.
    connect(&m_room, &ObservationRoom::questionAsked, this, &TfrmViewBadukRoom::askQuestion,
            Qt::QueuedConnection);
    // Fonts come before the shrinking below, which goes by the captions and so needs the font they
    // are shown in.
    ApplySiteFonts(this);
    // The tools' row needs no more than their captions, so the window keeps its size.
    for (QPushButton* b : pnlMenu->findChildren<QPushButton*>())
        CaptionFit::ShrinkToCaption(b);
    resize(981, 681);
}

TfrmViewBadukRoom::~TfrmViewBadukRoom()
{
    // An empty handler takes the place of the one held for this window's kind, so that no later
    // menu choice calls into a destroyed window.
    SetChatBanHandler(BanMenuKind, {});
    // The slots' games go before the boards that show them.
    bpMain->ShowBoard(nullptr);
    // m_room is destroyed after this body, but the child widgets only later, in QWidget's
    // destructor. Without this step the boards would for that time still refer to games that are
    // gone.
    for (SlotWidgets& w : slotWidgets)
        w.board->ShowBoard(nullptr);
}

// Builds the widgets of slot n, counted from 1, into slotWidgets[n - 1]. The number also ends the
// object names, so slot 2 has pnlSub2, fbtnLoad2 and bpSub2.
void TfrmViewBadukRoom::buildSlot(int n, QWidget* parent)
{
    SlotWidgets& w = slotWidgets[std::size_t(n - 1)];
    const QString number = QString::number(n);
    w.panel = new QWidget(parent);
    w.panel->setObjectName(QStringLiteral("pnlSub") + number);
    auto* v = new QVBoxLayout(w.panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    auto* bar = new QHBoxLayout;
    w.titleBar = new QLabel(w.panel);
    w.titleBar->setObjectName(QStringLiteral("pnlSubTitle") + number);
    w.titleBar->setTextFormat(Qt::PlainText);
    w.titleBar->setAutoFillBackground(true);
    w.titleBar->setFixedHeight(TitleBarHeight);
    SetBarColour(w.titleBar, kTitleColour);
    w.load = new QPushButton(MessageText(LoadText), w.panel);
    w.load->setObjectName(QStringLiteral("fbtnLoad") + number);
    bar->addWidget(w.titleBar, 1);
    bar->addWidget(w.load);
    v->addLayout(bar);
    w.board = new TPlomarc(w.panel);
    w.board->setObjectName(QStringLiteral("bpSub") + number);
    w.board->setFixedSize(SmallBoardSide, SmallBoardSide);
    // eventFilter reads this property to learn which slot was clicked, so it has to be the slot
    // number and the filter has to be installed on the same widget.
    w.board->setProperty("Tag", n);
    w.board->installEventFilter(this);
    v->addWidget(w.board);
    // The order has to match the texts array in refreshSlot, which fills the labels by index; a
    // change to one alone puts texts under the wrong labels.
    static const char* const names[] = {"lbWhite",     "lbBlackEat", "lbBlack", "lbWhiteEat",
                                        "lbCondition", "lbMoves",    "lbResult"};
    // Two labels to a row under the board, so two slots fit the window's height.
    auto* labels = new QGridLayout;
    labels->setContentsMargins(2, 0, 2, 0);
    labels->setVerticalSpacing(0);
    for (std::size_t i = 0; i < w.labels.size(); ++i) {
        w.labels[i] = new QLabel(w.panel);
        w.labels[i]->setObjectName(QLatin1String(names[i]) + number);
        w.labels[i]->setTextFormat(Qt::PlainText);
        // Label 4, lbCondition, lands in row 2, column 0; label 6, lbResult, stands alone in row
        // 3.
        labels->addWidget(w.labels[i], int(i / 2), int(i % 2));
    }
    v->addLayout(labels);
    v->addStretch();
    connect(w.load, &QPushButton::clicked, this, [this, n] { fbtnLoadClick(n); });
}

// Builds the picker page once. Its rows come later, from fbtnLoadClick, which fills the model each
// time the page is opened.
void TfrmViewBadukRoom::buildPicker()
{
    pnlRoomList = new QWidget(pnlLeft);
    pnlRoomList->setObjectName(QStringLiteral("pnlRoomList"));
    auto* v = new QVBoxLayout(pnlRoomList);
    v->setContentsMargins(8, 8, 8, 8);
    lvRoomListView = new QTableView(pnlRoomList);
    lvRoomListView->setObjectName(QStringLiteral("lvRoomListView"));
    lvRoomListView->setModel(&m_picker);
    lvRoomListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRoomListView->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRoomListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRoomListView->verticalHeader()->hide();
    // The lobby's small pictures: a locked room shows its lock.
    lvRoomListView->setItemDelegate(new LobbyIconDelegate(RoomPicker::kIconRole, lvRoomListView));
    v->addWidget(lvRoomListView, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ibtnOK = new QPushButton(MessageCaption(OkText), pnlRoomList);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnCancel = new QPushButton(MessageCaption(CancelText), pnlRoomList);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    buttons->addWidget(ibtnOK);
    buttons->addSpacing(20);
    buttons->addWidget(ibtnCancel);
    buttons->addSpacing(10);
    v->addLayout(buttons);
    pnlLeft->addWidget(pnlRoomList);

    m_picker.SetCaptions(RoomPicker::ColumnCaptions(m_edition.commaCaptions));
    const QList<int> widths = RoomPicker::ColumnWidths(m_edition.site);
    for (int c = 0; c < RoomPicker::kShownColumns; ++c) {
        // A column missing from the list gets width 0 from value() and is hidden, just like one
        // whose listed width is 0.
        const int width = widths.value(c);
        lvRoomListView->setColumnWidth(c, width);
        lvRoomListView->setColumnHidden(c, width == 0);
    }
    connect(lvRoomListView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmViewBadukRoom::lvRoomListViewColumnClick);
    // A double click takes the same path as OK, with all its checks.
    connect(lvRoomListView, &QTableView::doubleClicked, this, &TfrmViewBadukRoom::ibtnOKClick);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmViewBadukRoom::ibtnOKClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &TfrmViewBadukRoom::ibtnCancelClick);
}

void TfrmViewBadukRoom::showSponsorPage()
{
    OpenServicePage(wbSponsor, m_state.Deploy.ServiceWebHost,
                    RoomRequests::EditionSponsorPage(m_edition.site, true));
}

// Resets room and widgets together. The room is initialised first because refreshSlot reads the
// slots in the loop below.
void TfrmViewBadukRoom::InitRoom()
{
    const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    m_room.Init(lobby.CurrentHall(), lobby.CurrentHallKind(), m_handle, m_state.MyInfo.UserId,
                m_state.MyInfo.DisplayKey);
    // The create buttons stay disabled while this window is open; closeEvent enables them again.
    Services::Get<LobbyButtons>().SetCreateButtonsEnabled(false);
    bpMain->ShowBoard(nullptr);
    bpMain->ResetDisplay();
    for (int n = 1; n <= ObservationRoom::Slots; ++n) {
        SlotWidgets& w = slotWidgets[std::size_t(n - 1)];
        // The caption is more than a label: fbtnLoadClick reads it to tell an empty slot from a
        // loaded one, so it has to be reset with the slots.
        w.load->setText(MessageText(LoadText));
        w.board->SetGameLanguage(m_state.BoardLanguage);
        w.board->SetGameMode(PlainMode);
        w.board->SetUserColor(4);
        refreshSlot(n);
    }
    pnlMainTitle->setText(QStringLiteral(" "));
    // Drops a pick still in progress, so that a later OK cannot load a room into a slot of the
    // former hall.
    m_pickerSlot = 0;
    pnlLeft->setCurrentWidget(pnlMainBack);
    showSponsorPage();
}

// Copies the state of slot n to its small board and labels and, when n is the selected slot, to
// the main board, title and observer count as well. It sets everything anew from the slot, so it
// may be called at any time and repeatedly.
void TfrmViewBadukRoom::refreshSlot(int n)
{
    ObservationSlot& slot = m_room.Slot(n);
    SlotWidgets& w = slotWidgets[std::size_t(n - 1)];
    const SlotLabels labels = slot.Labels();
    // Room number 0 marks an empty slot, whose titles are left blank.
    const bool hasRoom = slot.Room() != 0;
    w.titleBar->setText(hasRoom ? labels.titleBar : QString());
    const QString texts[] = {labels.white,         labels.blackCaptures, labels.black,
                             labels.whiteCaptures, labels.conditions,    labels.moves,
                             labels.result};
    for (std::size_t i = 0; i < w.labels.size(); ++i)
        w.labels[i]->setText(texts[i]);
    SetBarColour(w.titleBar, slot.Highlighted() ? kNoticeColour : kTitleColour);
    w.board->ShowBoard(slot.Board());
    // Small boards only display: detail, input and turn are 0 here, while SelectSlot sets them to
    // 1 on the main board.
    w.board->SetDetail(0);
    w.board->SetInput(0);
    w.board->SetTurn(0);
    const int mode = boardMode(n);
    w.board->SetGameMode(mode);
    // A slot without a game has no info to read, so the handicap falls back to 0.
    w.board->SetNumOfAdvatage(slot.Game() ? slot.Game()->Info().Handicap : 0);
    if (n == m_room.Selected()) {
        pnlMainTitle->setText(QLatin1Char(' ') + (hasRoom ? labels.longTitle : QString()));
        bpMain->ShowBoard(slot.Board());
        bpMain->SetGameMode(mode);
        bpMain->SetNumOfAdvatage(w.board->NumOfAdvatage());
        lbObserver->setText(
            MessageText(ObserverCountText,
                        {QString::number(slot.Game() ? slot.Game()->Info().ObserverCount : 0)}));
        hideBlindNotice(n);
    }
}

// Derives the mode from the slot's two flags. The exclusive or flips the move-number setting
// against the base mode, and since it starts from the base mode on every call, repeated refreshes
// do not switch the numbers on and off.
int TfrmViewBadukRoom::boardMode(int n) const
{
    const ObservationSlot& slot = m_room.Slot(n);
    const int mode = slot.CountingMarks() ? CountingMode : PlainMode;
    return slot.NumbersShown() ? mode ^ BoardNumbers::kModeMoveNumbers : mode;
}

// Centres the largest square that leaves a margin of 4 on each side. A panel of 600 by 500 gives
// side 492, x = (600 - 492 - 8) / 2 + 4 = 54 and y = 4. For a panel smaller than 8 the side is
// held at 0 instead of going negative.
void TfrmViewBadukRoom::placeMainBoard()
{
    const int side = qMax(0, qMin(pnlMain->height() - 8, pnlMain->width() - 8));
    bpMain->setGeometry((pnlMain->width() - side - 8) / 2 + 4,
                        (pnlMain->height() - side - 8) / 2 + 4, side, side);
}

// Moves the main board and the shared parts to slot n; a number outside the slots is ignored.
void TfrmViewBadukRoom::SelectSlot(int n)
{
    if (n < 1 || n > ObservationRoom::Slots)
        return;
    pnlBetting->hide();
    // Has to come before refreshSlot below, which updates the main board only for the slot the
    // room calls selected.
    m_room.Select(n);
    updateBettingPanel(n);
    showSharpPanel(n);
    // Each slot has its own observer list; they take turns in the same window, so just the one of
    // slot n is visible.
    for (int i = 1; i <= ObservationRoom::Slots; ++i)
        lvObserver[std::size_t(i - 1)]->setVisible(i == n);
    lbInUser->clear();
    bpMain->SetDetail(1);
    bpMain->SetInput(1);
    bpMain->SetTurn(1);
    bpMain->SetUserColor(4);
    bpMain->SetGameLanguage(m_state.BoardLanguage);
    placeMainBoard();
    // Comes last, so that the slot's game, mode and handicap are put on a main board already set
    // up and placed.
    refreshSlot(n);
}

// One button with two jobs, told apart by its caption: with the close text it frees the slot, with
// any other it selects the slot and opens the picker for it.
void TfrmViewBadukRoom::fbtnLoadClick(int n)
{
    QPushButton* load = slotWidgets[std::size_t(n - 1)].load;
    if (load->text() != MessageText(CloseText)) {
        SelectSlot(n);
        int pin = Services::Get<LobbyRoomList>().RoomListPinMode();
        m_picker.Fill(Services::Get<LobbyRoomList>().ShownRoomRows(), pin);
        // The pin mode given to Fill is handed back to the lobby, so the lobby list and the picker
        // go on with the same value.
        Services::Get<LobbyRoomList>().SetRoomListPinMode(pin);
        m_pickerSlot = n;
        pnlLeft->setCurrentWidget(pnlRoomList);
        return;
    }
    // The caption goes back first, so the next click on this button opens the picker again.
    load->setText(MessageText(LoadText));
    m_room.Free(n);
    if (n == m_room.Selected())
        bpMain->ShowBoard(nullptr);
    refreshSlot(n);
}

void TfrmViewBadukRoom::ibtnOKClick()
{
    // The pick is for the slot whose load button opened the picker, even
    // when the member has selected another slot's board meanwhile.
    const int n = m_pickerSlot;
    const QModelIndex current = lvRoomListView->currentIndex();
    // Nothing happens without a chosen row, without a slot waiting for a room, or when that slot
    // has got a room in the meantime.
    if (!current.isValid() || n == 0 || m_room.Slot(n).Room() != 0)
        return;
    // The picker is told which rooms are already in a slot, through FindSlot returning nonzero, so
    // it can take that into account in its choice.
    const RoomPicker::Pick pick = m_picker.Choose(
        current.row(), [this](int room) { return m_room.FindSlot(room) != 0; },
        m_state.MyInfo.UserId);
    if (!pick.accepted)
        return;
    const QString password = pick.locked ? m_askPassword() : QString();
    // When the room cannot be loaded the picker stays open and m_pickerSlot is kept, so the member
    // can choose another row.
    if (!m_room.Load(n, pick.room))
        return;
    if (!pick.locked || !password.isEmpty())
        m_room.Enter(pick.room, password);
    m_pickerSlot = 0;
    pnlLeft->setCurrentWidget(pnlMainBack);
    // From now on the button's next click frees the slot.
    slotWidgets[std::size_t(n - 1)].load->setText(MessageText(CloseText));
}

void TfrmViewBadukRoom::ibtnCancelClick()
{
    // The slot's caption was not changed when the picker opened, so nothing else has to be undone;
    // the slot stays selected.
    m_pickerSlot = 0;
    pnlLeft->setCurrentWidget(pnlMainBack);
}

void TfrmViewBadukRoom::lvRoomListViewColumnClick(int column)
{
    // The pin mode is read from the lobby at each click, so a change made there counts for the
    // next sorting.
    m_picker.SortBy(column, Services::Get<LobbyRoomList>().RoomListPinMode());
}

// Puts a slot's question to the member and sends the answer. It runs from the event loop some time
// after the question came, so the slot has to be checked again first.
void TfrmViewBadukRoom::askQuestion(int n, const SlotQuestion& q)
{
    // The slot was freed, or took another game, since the question came.
    if (m_room.Slot(n).Room() != q.room)
        return;
    // Only the selected slot may open a box; another slot keeps the question as a notice.
    if (n != m_room.Selected()) {
        m_room.Slot(n).KeepNotice(q);
        return;
    }
    const int right = frameGeometry().right();
    const int top = geometry().top();
    // A refused undo is only reported: no answer is sent for it.
    if (q.kind == SlotQuestion::UndoRefused) {
        // Over the chat, where the member reads what happens in the game.
        ShowRoomMessageDialog(3, q.text, 2, right, top + mmChat->mapTo(this, QPoint(0, 0)).y(), 3);
        return;
    }
    // Hall and room as the question came: a box may outlive the slot's game.
    const int kind = m_room.Kind();
    // Accepting the box sends 1, anything else 0.
    const int answer = ShowRoomMessageDialog(4, q.text, 2, right, top, 0) ? 1 : 0;
    if (q.kind == SlotQuestion::Cancel)
        SendCancelGameAnswer(kind, q.hall, q.room, answer);
    else
        SendCountResultAnswer(kind, q.hall, q.room, answer);
}

// Handles the request to bring the window forward itself and passes every other code to the room.
void TfrmViewBadukRoom::OnCopyData(int code, int, const QByteArray& body)
{
    if (code == DataCode::Restore) {
        // showNormal is called only on a minimised window, so a maximised one keeps its size when
        // it is raised.
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return;
    }
    m_room.Receive(code, body);
}

void TfrmViewBadukRoom::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        // Set before LeaveAll, so IsOpen is already false for whatever leaving sets off, and a
        // second close event does not leave the rooms twice.
        m_closed = true;
        Services::Get<LobbyButtons>().SetCreateButtonsEnabled(true);
        m_room.LeaveAll();
    }
    QWidget::closeEvent(event);
}

// Showing the window turns input off on all boards; SelectSlot turns it on again for the main
// board.
void TfrmViewBadukRoom::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (SlotWidgets& w : slotWidgets)
        w.board->SetInput(0);
    bpMain->SetInput(0);
}

void TfrmViewBadukRoom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeMainBoard();
}

// A press on a small board selects its slot. A widget without the property gives 0 and is passed
// over, as is the slot already selected. The event is not consumed, so the board still receives
// the press.
bool TfrmViewBadukRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int n = watched->property("Tag").toInt();
        if (n >= 1 && n <= ObservationRoom::Slots && n != m_room.Selected())
            SelectSlot(n);
    }
    return QWidget::eventFilter(watched, event);
}
