/*
 * Builds and drives the board part of a lecture room window: the main board, a narrow copy board
 * beside it, the lecturer's menu, the navigation row and a room list that lies over the board.
 * Clicks and menu choices go to the LectureBoard model in m_board, which talks to the server
 * through the BoardSender defined here. What the model decides comes back as an Outcome, and
 * receiveBoard turns it into widget changes. refreshBoardControls then works out the button states
 * afresh from the model and m_room. buildBoard needs m_board, pnlSponsor and the window's layout
 * to exist, and must run before the methods that touch the widgets it creates.
 */
#include "BoardPanel.h"
#include "Catalogue.h"
#include "TPlomarc.h"
#include "TfrmPass.h"
#include "TfrmVoiceTeachRoom.h"
#include "dispatch/WindowRegistry.h"
#include "model/CountResult.h"
#include "model/LectureBoard.h"
#include "model/RoomPicker.h"
#include "model/RoomPlay.h"
#include "model/TeachingBoard.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/GameRecordText.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/LobbyRoomList.h"
#include "services/RelayPickers.h"
#include "services/ReviewRoomHandles.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/Sounds.h"
#include "windows/RoomWindows.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Numbers ending in Text2 are looked up with MessageText2, while kRecordMenuText goes to
// MessageText; keep each number with its own lookup.
constexpr int kTeachingOpenText2 = 54;
constexpr int kOpponentPassedText2 = 200;
constexpr int kReviewRefusedText2 = 221;
constexpr int kReviewAskedText2 = 222;
constexpr int kReviewHostText2 = 223;
constexpr int kQuestionSeconds = 10;
constexpr int kRankQuestionText2 = 89;
constexpr int kBoardErrorText2 = 90;
constexpr int kRecordMenuText = 155;
constexpr int kNavigationMode = 2048;
// A flag added to a game mode, not a mode of its own. Navigation mode with numbers on is 2048 |
// 4096 = 6144, and clearing the bit gives 2048 again.
constexpr int kMoveNumbersBit = 0x1000;
constexpr int kCopyPanelWidth = 210;
constexpr int kSponsorHeight = 60;

QPushButton* MenuButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Runs when the copy board is built and again whenever showCopyPanel shows it, so each showing
// starts from a reset display in navigation mode. The reset comes first and the settings are
// applied after it.
void SetUpCopyBoard(TPlomarc* board, int language)
{
    board->ResetDisplay();
    board->SetGameLanguage(language);
    board->SetUserColor(2);
    board->SetGameMode(kNavigationMode);
    board->SetInput(0);
}

} // namespace

// The lecture board's messages go out with the room's key.
class TfrmVoiceTeachRoom::BoardSender : public LectureSender
{
public:
    // Keeps a plain reference to the window, so the sender must not outlive it.
    explicit BoardSender(TfrmVoiceTeachRoom& w) : m_w(w) {}
    void Move(const QString& stone, const QString& time) override
    {
        // A move is dropped without notice when registerRoom() returns false.
        if (m_w.registerRoom())
            SendMove(k(), hall(), room(), stone, time);
    }
    void ReviewStone(const QString& stone) override { SendReviewStone(k(), hall(), room(), stone); }
    void LoadGibo(const QString& body) override { SendLoadGibo(k(), body); }
    void BoardMode(int sourceRoom, int mode) override
    {
        SendLectureBoardMode(m_w.handle(), k(), hall(), room(), sourceRoom, mode);
    }
    void ReviewNext() override { SendReviewNext(k(), hall(), room()); }
    void ReviewPrevious() override { SendReviewPrevious(k(), hall(), room()); }
    void ReviewRedraw() override { SendReviewRedraw(k(), hall(), room()); }
    void ReviewGoTo(int move) override { SendReviewGoTo(k(), hall(), room(), move); }
    void HeaderRequest() override { SendGameHeaderRequest(m_w.replyRoute(), k(), hall(), room()); }
    // The result tells the model whether a request went out. HeaderRequest itself sends without
    // the registerRoom() check, so this wrapper makes the check first.
    bool JoinHeaderRequest() override
    {
        if (!m_w.registerRoom())
            return false;
        HeaderRequest();
        return true;
    }
    bool MoveListRequest() override
    {
        if (!m_w.registerRoom())
            return false;
        SendMoveListRequest(m_w.replyRoute(), k(), hall(), room());
        return true;
    }
    // Sends nothing by itself: it only starts m_roomStatePause, and only once registerRoom() has
    // succeeded.
    void RoomStateRequest() override
    {
        if (m_w.registerRoom())
            m_w.m_roomStatePause->start();
    }
    void SeatStateRequest() override { SendSeatStateRequest(m_w.handle(), k(), hall(), room()); }

private:
    // Kind, hall and room are read from the window at each send rather than stored, so messages
    // carry the room's current numbers even if m_room was filled after the sender was made.
    int k() const { return m_w.kind(); }
    int hall() const { return m_w.m_room.Info.Channel; }
    int room() const { return m_w.m_room.Info.RoomNo; }
    TfrmVoiceTeachRoom& m_w;
};

// The caller owns the sender and sees only the LectureSender interface.
std::unique_ptr<LectureSender> TfrmVoiceTeachRoom::makeSender(TfrmVoiceTeachRoom& window)
{
    return std::make_unique<BoardSender>(window);
}

void TfrmVoiceTeachRoom::buildBoard()
{

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBoard"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* boards = new QHBoxLayout;
    boards->setContentsMargins(0, 0, 0, 0);
    boards->setSpacing(4);
    chpnlBadukCopy = new QFrame(panel);
    chpnlBadukCopy->setObjectName(QStringLiteral("chpnlBadukCopy"));
    // The copy panel has a fixed width and the main panel takes the stretch, so hiding the copy
    // gives its 210 pixels back to the main board.
    chpnlBadukCopy->setFixedWidth(kCopyPanelWidth);
    auto* copy = new QVBoxLayout(chpnlBadukCopy);
    copy->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(chpnlBadukCopy);
    caption->setObjectName(QStringLiteral("lbCopyCaption"));
    copy->addWidget(caption);
    auto* copyPanel = new BoardPanel(chpnlBadukCopy);
    copyPanel->setObjectName(QStringLiteral("pnlBadukCopy"));
    bpnlMainCopy = new TPlomarc(copyPanel);
    bpnlMainCopy->setObjectName(QStringLiteral("bpnlMainCopy"));
    // The view is given the address of a board that belongs to m_board, as is the main view below.
    bpnlMainCopy->ShowBoard(&m_board->Copy());
    SetUpCopyBoard(bpnlMainCopy, m_state.BoardLanguage);
    copyPanel->SetBoard(bpnlMainCopy);
    copy->addWidget(copyPanel, 1);
    chpnlBadukCopy->hide();
    boards->addWidget(chpnlBadukCopy);

    auto* mainPanel = new BoardPanel(panel);
    mainPanel->setObjectName(QStringLiteral("pnlBaduk"));
    bpnlMain = new TPlomarc(mainPanel);
    bpnlMain->setObjectName(QStringLiteral("bpnlMain"));
    bpnlMain->ShowBoard(&m_board->Main());
    bpnlMain->SetGameLanguage(m_state.BoardLanguage);
    bpnlMain->SetUserColor(2);
    bpnlMain->SetGameMode(kNavigationMode);
    mainPanel->SetBoard(bpnlMain);
    boards->addWidget(mainPanel, 1);
    column->addLayout(boards, 1);
    connect(bpnlMain, &TPlomarc::OnPosition, this, &TfrmVoiceTeachRoom::boardClicked);
    // A coordinate the member points at goes into his chat line.
    connect(bpnlMain, &TPlomarc::OnCoordinate, this, [this](const QString& xText, int y) {
        if (!edChat)
            return;
        // Appends to what is already typed: pointing at D, 4 turns "look" into "look(D,4)".
        edChat->setText(edChat->text() + QLatin1Char('(') + xText + QLatin1Char(',') +
                        QString::number(y) + QLatin1Char(')'));
        // Puts the cursor behind the new text without selecting anything, so the next key typed
        // does not overwrite the line.
        edChat->end(false);
    });
    connect(bpnlMain, &TPlomarc::OnMarkToggle, this,
            [this](int row, int column) { m_board->Main().ToggleMark(row, column); });
    connect(bpnlMain, &TPlomarc::OnErrorEvent, this, &TfrmVoiceTeachRoom::boardError);

    pnlTeachMenu = new QWidget(panel);
    pnlTeachMenu->setObjectName(QStringLiteral("pnlTeachMenu"));
    auto* menu = new QHBoxLayout(pnlTeachMenu);
    fbtnTeachPlay =
        MenuButton(QStringLiteral("fbtnTeachPlay"), QStringLiteral("새바둑판"), pnlTeachMenu);
    ibtnGiboView =
        MenuButton(QStringLiteral("ibtnGiboView"), MessageText(kRecordMenuText), pnlTeachMenu);
    fbtnTeachRead =
        MenuButton(QStringLiteral("fbtnTeachRead"), QStringLiteral("대국 중계"), pnlTeachMenu);
    fbtnTeachView =
        MenuButton(QStringLiteral("fbtnTeachView"), QStringLiteral("참고도 놓기"), pnlTeachMenu);
    fbtnTeachViewClose = MenuButton(QStringLiteral("fbtnTeachViewClose"),
                                    QStringLiteral("참고도 닫기"), pnlTeachMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b :
         {fbtnTeachPlay, ibtnGiboView, fbtnTeachRead, fbtnTeachView, fbtnTeachViewClose})
        menu->addWidget(b);
    column->addWidget(pnlTeachMenu);
    pnlTeachMenu->hide();
    // Listeners see the sponsor page in place of the lecture menu.
    pnlSponsor->setParent(panel);
    // The sponsor panel was created earlier and is only moved into this column. It starts hidden,
    // and refreshBoardControls switches the lecture menu but leaves this panel alone.
    pnlSponsor->setFixedHeight(kSponsorHeight);
    column->addWidget(pnlSponsor);
    pnlSponsor->hide();
    pmnuGiboView = new QMenu(this);
    pmnuGiboView->setObjectName(QStringLiteral("pmnuGiboView"));
    QAction* stored = pmnuGiboView->addAction(MessageText(kRecordMenuText));
    stored->setObjectName(QStringLiteral("pmnuGibo"));
    QAction* file = pmnuGiboView->addAction(QStringLiteral("Baduk File(*.sgf)"));
    file->setObjectName(QStringLiteral("pmnuOpen"));
    connect(stored, &QAction::triggered, this, &TfrmVoiceTeachRoom::openStoredRecord);
    connect(file, &QAction::triggered, this, &TfrmVoiceTeachRoom::openRecordFile);
    connect(ibtnGiboView, &QPushButton::clicked, this, [this] {
        // While a teaching room is reported open, the member gets a notice instead of the record
        // menu.
        if (Services::Get<ReviewRoomHandles>().TeachingOpen()) {
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(kTeachingOpenText2),
                              MessageBox::ButtonsOk, 0, 0, 3);
            return;
        }
        // popup() returns at once; the choice arrives later through the two triggered connections
        // above.
        pmnuGiboView->popup(ibtnGiboView->mapToGlobal(QPoint(72, 0)));
    });
    connect(fbtnTeachPlay, &QPushButton::clicked, this, [this] {
        bpnlMain->SetGameLanguage(m_state.BoardLanguage);
        bpnlMain->SetUserColor(2);
        setMainGameMode(kNavigationMode);
        m_board->NewBoard();
        resetMoveNumbersButton();
        refreshBoardControls();
    });
    connect(fbtnTeachRead, &QPushButton::clicked, this, &TfrmVoiceTeachRoom::openRoomPicker);
    connect(fbtnTeachView, &QPushButton::clicked, this, [this] {
        m_board->ReferenceOn();
        refreshBoardControls();
    });
    connect(fbtnTeachViewClose, &QPushButton::clicked, this, [this] {
        m_board->ReferenceOff();
        refreshBoardControls();
    });

    auto* nav = new QHBoxLayout;
    ibtnFirst = MenuButton(QStringLiteral("ibtnFirst"), QStringLiteral("|<"), panel);
    ibtnPriv = MenuButton(QStringLiteral("ibtnPriv"), QStringLiteral("<"), panel);
    ibtnRedraw = MenuButton(QStringLiteral("ibtnRedraw"), QStringLiteral("O"), panel);
    ibtnNext = MenuButton(QStringLiteral("ibtnNext"), QStringLiteral(">"), panel);
    ibtnLast = MenuButton(QStringLiteral("ibtnLast"), QStringLiteral(">|"), panel);
    // This list also fixes the order on screen: first, redraw, previous, next, last. The second
    // number is the message used as tooltip.
    const QList<QPair<QPushButton*, int>> hints{
        {ibtnFirst, 16}, {ibtnRedraw, 17}, {ibtnPriv, 18}, {ibtnNext, 20}, {ibtnLast, 21}};
    for (const auto& h : hints) {
        h.first->setToolTip(MessageText(h.second));
        nav->addWidget(h.first);
    }
    // Pairs each button with the model method it runs, so one handler serves all five.
    const QList<QPair<QPushButton*, void (LectureBoard::*)()>> steps{
        {ibtnFirst, &LectureBoard::First},
        {ibtnPriv, &LectureBoard::Previous},
        {ibtnRedraw, &LectureBoard::Redraw},
        {ibtnNext, &LectureBoard::Next},
        {ibtnLast, &LectureBoard::Last}};
    for (const auto& s : steps) {
        // The method pointer is copied so that the handler holds its own value; the list and its
        // loop variable are gone by the time a button is clicked.
        const auto step = s.second;
        connect(s.first, &QPushButton::clicked, this, [this, step] {
            (m_board->*step)();
            // The click took the focus; giving it back lets the member go on typing in the chat
            // line.
            if (edChat)
                edChat->setFocus();
        });
    }
    fbtnOrder = MenuButton(QStringLiteral("fbtnOrder"), QStringLiteral("수순표시"), panel);
    fbtnOrder->setCheckable(true);
    fbtnPanXY = MenuButton(QStringLiteral("fbtnPanXY"), QStringLiteral("좌표보기"), panel);
    nav->addWidget(fbtnOrder);
    nav->addWidget(fbtnPanXY);
    // Changes only the numbers bit and keeps the rest of the mode: 2048 becomes 6144 and then 2048
    // again. It listens to toggled, so a setChecked() from code triggers it too, unless signals
    // are blocked.
    connect(fbtnOrder, &QPushButton::toggled, this, [this](bool on) {
        const int mode = bpnlMain->GameMode();
        bpnlMain->SetGameMode(on ? (mode | kMoveNumbersBit) : (mode & ~kMoveNumbersBit));
    });
    connect(fbtnPanXY, &QPushButton::clicked, bpnlMain, [this] { bpnlMain->ToggleCoordinates(); });
    column->addLayout(nav);

    // The picker is a child of the main board's panel and is in no layout, which lets it cover the
    // board.
    buildRoomPicker(mainPanel);
    // The window must already have a box layout. Index 0 with stretch 1 puts the board first and
    // gives it the spare room.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, panel, 1);
    // Has to come last, because it touches the menu, navigation and copy widgets made above.
    refreshBoardControls();
}

void TfrmVoiceTeachRoom::buildRoomPicker(QWidget* parent)
{
    m_roomPicker = new RoomPicker(this);
    m_roomPicker->SetCaptions(RoomPicker::ColumnCaptions(m_edition.commaCaptions));
    pnlRoomList = new QWidget(parent);
    pnlRoomList->setObjectName(QStringLiteral("pnlRoomList"));
    pnlRoomList->setAutoFillBackground(true);
    lvRoomListView = new QTableView(pnlRoomList);
    lvRoomListView->setObjectName(QStringLiteral("lvRoomListView"));
    lvRoomListView->setModel(m_roomPicker);
    lvRoomListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRoomListView->setSelectionMode(QAbstractItemView::SingleSelection);
    lvRoomListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRoomListView->verticalHeader()->hide();
    // A width of 0 means the column is hidden for this site. value(c) also gives 0 past the end of
    // the list, so a short list hides the remaining columns.
    const QList<int> widths = RoomPicker::ColumnWidths(m_edition.site);
    for (int c = 0; c < RoomPicker::kShownColumns; ++c) {
        lvRoomListView->setColumnWidth(c, widths.value(c));
        lvRoomListView->setColumnHidden(c, widths.value(c) == 0);
    }
    ibtnRoomOK = MenuButton(QStringLiteral("ibtnOK"), QStringLiteral("확인"), pnlRoomList);
    ibtnRoomCancel = MenuButton(QStringLiteral("ibtnCancel"), QStringLiteral("취소"), pnlRoomList);
    connect(lvRoomListView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_roomPicker->SortBy(column, 0); });
    // A double click and the OK button share one slot, which reads the table's current row instead
    // of an index passed to it.
    connect(lvRoomListView, &QTableView::doubleClicked, this, &TfrmVoiceTeachRoom::roomPicked);
    connect(ibtnRoomOK, &QPushButton::clicked, this, &TfrmVoiceTeachRoom::roomPicked);
    connect(ibtnRoomCancel, &QPushButton::clicked, pnlRoomList, &QWidget::hide);
    pnlRoomList->hide();
}

void TfrmVoiceTeachRoom::openRoomPicker()
{
    // The panel lies over the lecture board.
    const QWidget* board = bpnlMain->parentWidget();
    // Placed anew at each opening, from the size the board's panel has then. For a 600 by 600
    // panel the list is 584 by 550 at 8, 8, and the buttons stand at y 570, with cancel at x 520
    // and OK at x 440.
    pnlRoomList->setGeometry(0, 0, board->width(), board->height());
    lvRoomListView->setGeometry(8, 8, board->width() - 16, board->height() - 50);
    // The sizes must be set before the moves, since both x positions are computed from the button
    // widths.
    ibtnRoomCancel->resize(70, 24);
    ibtnRoomOK->resize(70, 24);
    ibtnRoomCancel->move(board->width() - 10 - ibtnRoomCancel->width(), board->height() - 30);
    ibtnRoomOK->move(ibtnRoomCancel->x() - 10 - ibtnRoomOK->width(), board->height() - 30);
    // The rows are taken from the lobby list at each opening, so the picker offers the rooms shown
    // there now.
    m_roomPicker->FillGames(Services::Get<LobbyRoomList>().ShownRoomRows());
    pnlRoomList->show();
    pnlRoomList->raise();
}

void TfrmVoiceTeachRoom::roomPicked()
{
    const QModelIndex current = lvRoomListView->currentIndex();
    // With no row selected, or with a pick the model does not accept, the list stays open for
    // another choice.
    if (!current.isValid())
        return;
    // The model decides whether the row may be relayed; it gets a test for rooms that already have
    // a view slot here and the member's own id.
    const RoomPicker::Pick pick = m_roomPicker->Choose(
        current.row(), [this](int room) { return m_state.ViewBadukRoom.FindViewSlot(room) > 0; },
        m_state.MyInfo.UserId);
    if (!pick.accepted)
        return;
    // The password is only asked: the relay needs no entry into the room.
    const bool send = !pick.locked || !TfrmPass::Ask().isEmpty();
    // The same message that BoardSender::BoardMode sends, with the picked room as the source and
    // mode 1.
    if (send)
        SendLectureBoardMode(handle(), kind(), m_room.Info.Channel, m_room.Info.RoomNo, pick.room,
                             1);
    pnlRoomList->hide();
    m_board->RelayChosen();
    refreshBoardControls();
}

void TfrmVoiceTeachRoom::openStoredRecord()
{
    const TCurRoomInfo& info = m_room.Info;
    const std::optional<QString> text = Services::Get<RelayPickers>().RunRelayGiboPicker(
        frameGeometry(), info.Handicap, info.HandicapStones, QString());
    // No text means no record was chosen, and the board stays as it is.
    if (!text)
        return;
    m_board->LoadStoredRecord(*text);
    refreshBoardControls();
}

void TfrmVoiceTeachRoom::openRecordFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), RecordFolder(DataFolder::Path(m_state.ProgramDir)),
        QString::fromLatin1(kRecordFileFilter));
    // A cancelled file dialog gives an empty path, which is passed on like any other. The returned
    // text is the reason for a refusal; empty means there is nothing to report.
    const QString refusal = m_board->LoadRecordFile(path);
    if (!refusal.isEmpty())
        ShowMessageDialog(MessageBox::KindConfirm, refusal, MessageBox::ButtonsOk, 0, 0, 3);
}

// A cleared board starts without move numbers; the board keeps the mode the
// message gives it.
void TfrmVoiceTeachRoom::resetMoveNumbersButton()
{
    // Without the blocker, setChecked(false) would fire the toggled handler, which would clear the
    // numbers bit in the board's current mode.
    const QSignalBlocker quiet(fbtnOrder);
    fbtnOrder->setChecked(false);
}

void TfrmVoiceTeachRoom::boardClicked(int row, int column, int colour)
{
    // The window judges nothing about the click; the model gets the point, the colour and the
    // member's id and decides what follows.
    m_board->Click(row, column, colour, m_state.MyInfo.UserId);
}

void TfrmVoiceTeachRoom::boardError(int code)
{
    const TCurRoomInfo& info = m_room.Info;
    // The board uses one event for real errors and for the notice that marks have changed; only
    // the internal error shows a dialog.
    if (code == BoardNumbers::kErrorInternal) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(kBoardErrorText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    // Marks are sent only in room state 4 and only by a member with a seat; role 0 sends nothing.
    if (code != BoardNumbers::kErrorMarksChanged || info.RoomState != 4 || info.OwnRole == 0)
        return;
    // A seat marks the other side's dead stones, then the seki points.
    const int dead =
        info.OwnRole == 1 ? BoardNumbers::kMarkDeadWhite : BoardNumbers::kMarkDeadBlack;
    // The event does not say which marks changed, so both lists are read from the board and sent
    // each time.
    SendCountMarks(kind(), info.Channel, info.RoomNo,
                   RoomPlay::DeadMarksTail(bpnlMain->MarkedPointsText(dead)));
    SendCountMarks(kind(), info.Channel, info.RoomNo,
                   RoomPlay::SekiMarksTail(bpnlMain->MarkedPointsText(BoardNumbers::kMarkSeki)));
}

// Use this instead of calling SetGameMode on the main board when a new mode arrives: with the
// numbers button checked, 2048 is applied as 6144. The null test covers calls made before the
// button exists.
void TfrmVoiceTeachRoom::setMainGameMode(int mode)
{
    // The move numbers stay as the member set them.
    bpnlMain->SetGameMode(fbtnOrder && fbtnOrder->isChecked() ? (mode | kMoveNumbersBit) : mode);
}

// Brings the main view in line with the model after a room state. The numbers button is cleared
// before the mode is set, because setMainGameMode reads that button. A gameMode of 0 means the
// mode does not change.
void TfrmVoiceTeachRoom::boardAfterRoomState()
{
    const LectureBoard::StateView view = m_board->AfterRoomState();
    bpnlMain->SetTurn(m_board->Turn());
    if (view.markLast)
        bpnlMain->MarkLastMove(-2, -2);
    if (view.numbersOff)
        resetMoveNumbersButton();
    if (view.gameMode)
        setMainGameMode(view.gameMode);
}

void TfrmVoiceTeachRoom::showCopyPanel()
{
    // The label is found by the object name given in buildBoard, so the two names must match or
    // the caption silently stays empty. For relayed room 12 it reads "12번방 중계".
    if (auto* caption = chpnlBadukCopy->findChild<QLabel*>(QStringLiteral("lbCopyCaption")))
        caption->setText(QString::number(m_room.RelayedRoom) + QStringLiteral("번방 중계"));
    SetUpCopyBoard(bpnlMainCopy, m_state.BoardLanguage);
    chpnlBadukCopy->show();
}

// Carries out one decision of the model. The flags are independent and several can be set at once;
// a gameMode or countingMode of 0 means no change.
void TfrmVoiceTeachRoom::receiveBoard(const LectureBoard::Outcome& out)
{
    // Must come before the mode is set. With the button still checked, setMainGameMode would turn
    // 2048 into 6144 and bring the move numbers back.
    if (out.numbersReset)
        resetMoveNumbersButton();
    if (out.gameMode)
        setMainGameMode(out.gameMode);
    if (out.countingMode)
        bpnlMain->SetCountingMode(out.countingMode);
    if (out.leaveWaitingList)
        Services::Get<WaitingList>().LeaveWaitingList();
    if (out.copyShown)
        showCopyPanel();
    // The hiding lasts only if the room is no longer a relay: for a handled outcome with
    // LectureKind 3 and the room state seen, refreshBoardControls below shows the panel again.
    if (out.copyHidden)
        chpnlBadukCopy->hide();
    // The sound also depends on the member's own setting.
    if (out.stoneSound && m_state.MyInfo.StoneSound)
        Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
    if (out.opponentPassed)
        showNotice(MessageText2(kOpponentPassedText2), 3);
    if (out.reviewRefused)
        showNotice(MessageText2(kReviewRefusedText2), 3);
    if (out.captionChanged) {
        setWindowTitle(MessageText(2100, {QString::number(m_room.Info.RoomNo), m_room.Info.Title}) +
                       QStringLiteral(" - ") + m_room.ResultText());
    }
    if (out.refreshRoom && out.handled)
        RefreshRoomInfo();
    // The turn and the buttons are updated last, and only for handled outcomes, whereas most flags
    // above are acted on either way.
    if (out.handled) {
        bpnlMain->SetTurn(m_board->Turn());
        refreshBoardControls();
    }
}

void TfrmVoiceTeachRoom::receiveRankRecognition(const RoomMessages::RankRecognition& offer)
{
    const TCurRoomInfo& info = m_room.Info;
    // The first character of RoomText1 must be '1' for the offer to count. The next two say
    // whether the grade is chosen by hand: "100" means no, "105" means yes. A bare "1" also means
    // yes, since an empty text differs from "00".
    if (!info.RoomText1.startsWith(QLatin1Char('1')))
        return;
    const bool choose = info.RoomText1.mid(1, 2) != QLatin1String("00");
    // Without a free choice the offer goes on only if the fourth character of the result is B.
    if (!choose && info.Result.mid(3, 1) != QLatin1String("B"))
        return;
    const int grade = info.Black.Grade;
    // Without the black player's grade there is no rank to recognise from.
    const int current = TeachingBoard::CurrentRankCode(grade);
    if (current == 0)
        return;
    if (!ShowMessageDialog(MessageBox::KindSelection,
                           MessageText2(kRankQuestionText2, {info.Black.Id}),
                           MessageBox::ButtonsYesNo))
        return;
    // The next stronger grade is the default; a choice from the list replaces it, and cancelling
    // that list sends nothing.
    int recognised = CountResult::NextStrongerGrade(grade);
    if (choose) {
        const std::optional<int> index = Services::Get<TeachingDialogs>().ChooseRecognisedGrade(
            this, CountResult::RecognitionListIndex(grade));
        if (!index)
            return;
        recognised = CountResult::GradeOfRecognitionIndex(*index);
    }
    SendRankRecognition(kind(), info.Channel, info.RoomNo, offer.value, info.Black.Id, current,
                        recognised);
}

bool TfrmVoiceTeachRoom::askReview()
{
    // The question is placed by the window's right edge, 100 pixels above the top of pnlHello in
    // screen coordinates.
    const int top = pnlHello->mapToGlobal(QPoint(0, 0)).y() - 100;
    return ShowRoomMessageDialog(MessageBox::KindSelection, MessageText2(kReviewAskedText2),
                                 MessageBox::ButtonsYesNo, frameGeometry().right(), top,
                                 kQuestionSeconds);
}

void TfrmVoiceTeachRoom::receiveReviewQuestion()
{
    const TCurRoomInfo& info = m_room.Info;
    // An answer goes out in either case: 1 for yes, 0 for anything else.
    SendReviewAnswer(kind(), info.Channel, info.RoomNo, askReview() ? 1 : 0);
}

// Mode 0 is a refusal, mode 1 names the host and mode 2 asks this member; other values do nothing.
// In mode 1 only the named member sees the notice, but everyone's buttons are refreshed, as the
// right to navigate depends on the user id.
void TfrmVoiceTeachRoom::receiveReviewHost(int mode, const QString& id)
{
    const TCurRoomInfo& info = m_room.Info;
    if (mode == 0) {
        showNotice(MessageText2(kReviewRefusedText2), 3);
        refreshBoardControls();
    } else if (mode == 1) {
        if (id == m_state.MyInfo.UserId)
            showNotice(MessageText2(kReviewHostText2), 3);
        refreshBoardControls();
    } else if (mode == 2) {
        SendReviewHostChange(kind(), info.Channel, info.RoomNo, askReview() ? 1 : 0,
                             m_state.MyInfo.UserId);
    }
}

// Safe to repeat: it sets the states from the model and m_room and keeps none of its own. Call it
// after a change to the reference board, the role or the kind of lecture.
void TfrmVoiceTeachRoom::refreshBoardControls()
{
    if (!m_board)
        return;
    const bool lecturer = m_room.Role == 1;
    pnlTeachMenu->setVisible(lecturer);
    fbtnTeachView->setEnabled(m_board->ReferenceOnEnabled());
    fbtnTeachViewClose->setEnabled(m_board->ReferenceOffEnabled());
    const LectureBoard::Navigation n = m_board->NavigationEnabled(m_state.MyInfo.UserId);
    ibtnFirst->setEnabled(n.first);
    ibtnPriv->setEnabled(n.previous);
    ibtnNext->setEnabled(n.next);
    ibtnLast->setEnabled(n.last);
    ibtnRedraw->setEnabled(n.redraw);
    // Only a relay shows the copy board.
    if (m_room.LectureKind != 3)
        chpnlBadukCopy->hide();
    else if (!chpnlBadukCopy->isVisible() && m_room.RoomStateSeen)
        showCopyPanel();
}
