/*
 * Runs the window in which a teacher plays on several boards at once, with small boards at the
 * side and the selected one large in the middle. TeachingRoom holds the games and handles the
 * messages; the window passes it clicks, chat and received data and redraws on its signals.
 * Buttons act on the selected board, after a question where the play needs one. InitRoom has to
 * come before boards are added, ShowBoardPanel then gives a board its room, and SelectBoard works
 * only for a board that has one. Closing asks about the running games before leaving them.
 */
#include "TfrmTeachBadukRoom.h"

#include "BarColours.h"
#include "BoardConstants.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmInviteMatch.h"
#include "TfrmInviteTeach.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "model/CountResult.h"
#include "model/TeachingChat.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/LobbyButtons.h"
#include "services/LobbyHallInfo.h"
#include "services/MatchWindows.h"
#include "services/MenuDialogs.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "services/WaitingList.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/Sounds.h"
#include "windows/DialogForm.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

using namespace BoardNumbers;

namespace {

constexpr int CaptionText = 535;
constexpr int CloseQuestionText2 = 242;
constexpr int AlreadyFinishedText2 = 254;
constexpr int CountText = 59;
constexpr int ContinueText = 63;
constexpr int InviteText = 56;
constexpr int GameRequestText = 167;
constexpr int ChatChoiceText = 930;
constexpr int ChatLabelText = 1517;
constexpr int SendDeadText = 65;
constexpr int SendSekiText = 64;
constexpr int NoBoardText2 = 243;
// Serves as the panel's width and as both sides of the square board in it.
constexpr int SmallBoardSide = 160;
constexpr int TitleHeight = 23;
// The board state in which Button4 offers to continue instead of to count, and the one state in
// which finishMarking does anything.
constexpr int CountedState = 4;
// The number is 0xA3D3D6 in hexadecimal; its lowest byte is red, which gives D6, D3, A3.
const QColor kTitleColour(0xD6, 0xD3, 0xA3); // 10736598 as blue-green-red
const QColor kAttentionColour(0, 128, 128);

} // namespace

TfrmTeachBadukRoom::TfrmTeachBadukRoom(ClientState& state, RoomRouter& router,
                                       const RoomEdition& edition, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_edition(edition),
      m_room(m_state, m_frames, router)
{
    setObjectName(QStringLiteral("TfrmTeachBadukRoom"));
    // An accepted close deletes the window, so it has to be created with new and not used
    // afterwards. A close refused in closeEvent leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    // InitRoom hands this handle to the room, so the window is registered before that.
    m_handle = Windows().Register(this, this);
    setWindowTitle(MessageText(CaptionText));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pnlMainBack = new QWidget(this);
    pnlMainBack->setObjectName(QStringLiteral("pnlMainBack"));
    auto* main = new QVBoxLayout(pnlMainBack);
    main->setContentsMargins(2, 2, 2, 2);
    pnlMainTitle = new QLabel(QStringLiteral(" "), pnlMainBack);
    pnlMainTitle->setObjectName(QStringLiteral("pnlMainTitle"));
    // A label otherwise guesses its format, and a title that looks like markup would be rendered
    // instead of shown as written.
    pnlMainTitle->setTextFormat(Qt::PlainText);
    pnlMainTitle->setFixedHeight(31);
    main->addWidget(pnlMainTitle);
    pnlMain = new QWidget(pnlMainBack);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    // pnlMain has no layout, so placeMainBoard sets this board's place and size by hand.
    bpMain = new TPlomarc(pnlMain);
    bpMain->setObjectName(QStringLiteral("bpMain"));
    bpMain->hide();
    main->addWidget(pnlMain, 1);
    auto* pnlMenu = new QWidget(pnlMainBack);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    auto* menu = new QGridLayout(pnlMenu);
    menu->setContentsMargins(2, 2, 2, 2);
    Button8 = addButton(pnlMenu, "Button8", 61);
    Button3 = addButton(pnlMenu, "Button3", 62);
    Button2 = addButton(pnlMenu, "Button2", 57);
    Button1 = addButton(pnlMenu, "Button1", 58);
    Button4 = addButton(pnlMenu, "Button4", CountText);
    Button5 = addButton(pnlMenu, "Button5", SendDeadText);
    Button7 = addButton(pnlMenu, "Button7", 66);
    FlatButton2 = addButton(pnlMenu, "FlatButton2", SendSekiText);
    FlatButton3 = addButton(pnlMenu, "FlatButton3", 60);
    FlatButton4 = addButton(pnlMenu, "FlatButton4", 53);
    Button9 = addButton(pnlMenu, "Button9", 166);
    FlatButton1 = addButton(pnlMenu, "FlatButton1", 165);
    FlatButton7 = addButton(pnlMenu, "FlatButton7", 168);
    FlatButton5 = addButton(pnlMenu, "FlatButton5", InviteText);
    FlatButton6 = addButton(pnlMenu, "FlatButton6", GameRequestText);
    ibtnClose = addButton(pnlMenu, "ibtnClose", 9);
    const QList<QPushButton*> buttons{Button8,     Button3,     Button2,     Button1,  Button4,
                                      Button7,     FlatButton3, FlatButton4, Button9,  FlatButton1,
                                      FlatButton7, FlatButton5, FlatButton6, ibtnClose};
    // Fourteen buttons make two rows of seven: index 6 ends the first row and index 7,
    // FlatButton4, begins the second.
    for (int i = 0; i < buttons.size(); ++i)
        menu->addWidget(buttons[i], i / 7, i % 7);
    // Appears when the room's resumeShown signal says so.
    FlatButton4->hide();
    // Sending the dead stones and the seki points has no button of its own:
    // finishing the marks sends both, so these two keep their captions hidden.
    Button5->hide();
    FlatButton2->hide();
    main->addWidget(pnlMenu);
    layout->addWidget(pnlMainBack, 1);

    auto* pnlSub = new QWidget(this);
    pnlSub->setObjectName(QStringLiteral("pnlSub"));
    pnlSub->setFixedWidth(326);
    auto* column = new QVBoxLayout(pnlSub);
    column->setContentsMargins(2, 2, 2, 2);
    auto* pnlSubBack = new QWidget(pnlSub);
    pnlSubBack->setObjectName(QStringLiteral("pnlSubBack"));
    auto* grid = new QGridLayout(pnlSubBack);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // Boards are numbered from 1 and laid out in two columns, so board 3 goes to row 1, column 0.
    // The widgets are stored from index 0.
    for (int n = 1; n <= TeachingRoom::Boards; ++n) {
        buildBoard(n, pnlSubBack);
        grid->addWidget(boardWidgets[std::size_t(n - 1)].panel, (n - 1) / 2, (n - 1) % 2,
                        Qt::AlignTop);
    }
    column->addWidget(pnlSubBack);
    mmChat = new QPlainTextEdit(pnlSub);
    mmChat->setObjectName(QStringLiteral("mmChat"));
    mmChat->setReadOnly(true);
    column->addWidget(mmChat, 1);
    auto* choiceRow = new QHBoxLayout;
    lbChat = new QLabel(MessageText(ChatLabelText), pnlSub);
    lbChat->setObjectName(QStringLiteral("lbChat"));
    choiceRow->addWidget(lbChat);
    rdgChat = new QWidget(pnlSub);
    rdgChat->setObjectName(QStringLiteral("rdgChat"));
    auto* items = new QHBoxLayout(rdgChat);
    items->setContentsMargins(0, 0, 0, 0);
    m_chatChoice = new QButtonGroup(this);
    const QStringList choices = MessageList(ChatChoiceText);
    for (int i = 0; i < choices.size(); ++i) {
        auto* item = new QRadioButton(choices[i], rdgChat);
        item->setObjectName(QStringLiteral("rdgChat%1").arg(i));
        // The position in the list becomes the button's id, which ChatChoice returns and sendChat
        // compares with 0.
        m_chatChoice->addButton(item, i);
        items->addWidget(item);
    }
    // Has to follow the loop, since SetChatChoice finds the button through the group and does
    // nothing if it is not there.
    SetChatChoice(0);
    choiceRow->addWidget(rdgChat, 1);
    column->addLayout(choiceRow);
    edChat = new QLineEdit(pnlSub);
    edChat->setObjectName(QStringLiteral("edChat"));
    column->addWidget(edChat);
    layout->addWidget(pnlSub);

    // The plays go through play(), which asks before anything is sent.
    connect(Button8, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Pass); });
    connect(Button3, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Undo); });
    connect(Button2, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Resign); });
    connect(Button1, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Cancel); });
    connect(Button4, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Count); });
    connect(FlatButton3, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Pause); });
    connect(FlatButton4, &QPushButton::clicked, this, [this] { play(TeachingRoom::Play::Resume); });
    connect(Button7, &QPushButton::clicked, this, &TfrmTeachBadukRoom::finishMarking);
    connect(Button9, &QPushButton::clicked, this, [this] { m_room.ToggleNumbers(); });
    connect(FlatButton1, &QPushButton::clicked, this, [this] { m_room.Refresh(); });
    connect(FlatButton7, &QPushButton::clicked, this, [this] { m_room.MakeRoom(); });
    connect(ibtnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(bpMain, &TPlomarc::OnPosition, this,
            [this](int row, int column, int colour) { m_room.PlayAt(row, column, colour); });
    connect(bpMain, &TPlomarc::OnMarkToggle, this, [this](int row, int column) {
        // With no board selected the number is 0, and the null pointer then makes the click do
        // nothing.
        if (GameBoard* board =
                m_room.Selected() != 0 ? m_room.Board(m_room.Selected()).Board() : nullptr)
            board->ToggleMark(row, column);
    });
    connect(bpMain, &TPlomarc::OnErrorEvent, this, [this](int code) {
        // Other codes are ignored here. This one means that the marks on the large board changed,
        // and they belong to the selected game.
        if (code == kErrorMarksChanged && m_room.Selected() != 0)
            m_room.Board(m_room.Selected()).SendMarks();
    });
    connect(&m_room, &TeachingRoom::boardChanged, this, &TfrmTeachBadukRoom::ShowBoardInfo);
    connect(&m_room, &TeachingRoom::resumeShown, FlatButton4, &QWidget::setVisible);
    // chatLine does not supply the second argument of AddChatLine, and a direct connection would
    // not use its default, so a lambda stands between. chatReceived passes both arguments itself.
    connect(&m_room, &TeachingRoom::chatLine, this,
            [this](const QString& line) { AddChatLine(line); });
    connect(&m_room, &TeachingRoom::chatReceived, this, &TfrmTeachBadukRoom::AddChatLine);
    connect(edChat, &QLineEdit::returnPressed, this, &TfrmTeachBadukRoom::edChatKeyPress);
    connect(FlatButton5, &QPushButton::clicked, this, &TfrmTeachBadukRoom::FlatButton5Click);
    connect(FlatButton6, &QPushButton::clicked, this, &TfrmTeachBadukRoom::FlatButton6Click);
    connect(&m_room, &TeachingRoom::headerRead, this,
            [] { Services::Get<WaitingList>().LeaveWaitingList(); });
    // Stones on the other boards are silent, and so are those of the selected board when the user
    // has turned the sound off.
    connect(&m_room, &TeachingRoom::stonePlayed, this, [this](int n, bool) {
        if (n == m_room.Selected() && m_state.MyInfo.StoneSound)
            Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
    });
    // Asked from the event loop, not inside the board's handling of the
    // message: a box's loop may deliver messages that change the board.
    connect(&m_room, &TeachingRoom::asked, this, &TfrmTeachBadukRoom::askQuestion,
            Qt::QueuedConnection);
    connect(&m_room, &TeachingRoom::rankAsked, this, &TfrmTeachBadukRoom::askRank,
            Qt::QueuedConnection);
    ApplySiteFonts(this);
    resize(981, 676);
}

// m_room is destroyed after this body but before the base class deletes the child widgets. Without
// letting go here, the board widgets would for a while point at games that no longer exist.
TfrmTeachBadukRoom::~TfrmTeachBadukRoom()
{
    // The boards' games go before the widgets that show them.
    bpMain->ShowBoard(nullptr);
    for (BoardWidgets& w : boardWidgets)
        w.board->ShowBoard(nullptr);
}

QPushButton* TfrmTeachBadukRoom::addButton(QWidget* parent, const char* name, int text)
{
    auto* button = new QPushButton(MessageCaption(text), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Builds the title, small board and labels for board n, counted from 1, and leaves the panel
// hidden until ShowBoardPanel. Texts and game are filled in later by ShowBoardInfo.
void TfrmTeachBadukRoom::buildBoard(int n, QWidget* parent)
{
    BoardWidgets& w = boardWidgets[std::size_t(n - 1)];
    const QString number = QString::number(n);
    w.panel = new QWidget(parent);
    w.panel->setObjectName(QStringLiteral("pnlSub") + number);
    w.panel->setFixedWidth(SmallBoardSide);
    auto* v = new QVBoxLayout(w.panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    w.title = new QLabel(w.panel);
    w.title->setObjectName(QStringLiteral("pnlSub%1Title").arg(n));
    w.title->setTextFormat(Qt::PlainText);
    w.title->setAutoFillBackground(true);
    w.title->setFixedHeight(TitleHeight);
    SetBarColour(w.title, kTitleColour);
    v->addWidget(w.title);
    w.board = new TPlomarc(w.panel);
    w.board->setObjectName(QStringLiteral("bpSub") + number);
    w.board->setFixedSize(SmallBoardSide, SmallBoardSide);
    // eventFilter reads this number to learn which board was clicked. A widget without the
    // property gives 0, which is no board.
    w.board->setProperty("Tag", n);
    w.board->installEventFilter(this);
    v->addWidget(w.board);
    for (std::size_t i = 0; i < w.labels.size(); ++i) {
        w.labels[i] = new QLabel(w.panel);
        w.labels[i]->setObjectName(QStringLiteral("lbSub%1%2").arg(n).arg(i + 1));
        w.labels[i]->setTextFormat(Qt::PlainText);
        w.labels[i]->hide();
        v->addWidget(w.labels[i]);
    }
    w.panel->hide();
}

// Prepares the window for a fresh set of games. The room is set up first, because the loop at the
// end draws each panel from the room's new state.
void TfrmTeachBadukRoom::InitRoom()
{
    const LobbyHallInfo& lobby = Services::Get<LobbyHallInfo>();
    m_room.Init(lobby.CurrentHall(), lobby.CurrentHallKind(), m_handle, m_state.MyInfo.UserId);
    // closeEvent turns these buttons on again when the window is left.
    Services::Get<LobbyButtons>().SetCreateButtonsEnabled(false);
    bpMain->ShowBoard(nullptr);
    // The large board is emptied, reset and hidden until SelectBoard shows it again.
    bpMain->ResetDisplay();
    bpMain->hide();
    FlatButton4->hide();
    Button4->setText(MessageCaption(CountText));
    pnlMainTitle->setText(QStringLiteral(" "));
    for (int n = 1; n <= TeachingRoom::Boards; ++n) {
        boardWidgets[std::size_t(n - 1)].panel->hide();
        ShowBoardInfo(n);
    }
}

// Gives board n the room entered for it and shows its panel. RoomNo is indexed by n itself, while
// boardWidgets is indexed by n - 1.
void TfrmTeachBadukRoom::ShowBoardPanel(int n)
{
    if (n < 1 || n > TeachingRoom::Boards)
        return;
    // The core has put the board's room into the teaching table.
    m_room.AddBoard(n, m_state.BadukRoom.RoomNo[std::size_t(n)]);
    boardWidgets[std::size_t(n - 1)].panel->show();
}

// Shows the game of board n in the given widget. The small and the large board use the same game,
// and the flag main alone decides whether the widget takes input and shows detail and turn.
void TfrmTeachBadukRoom::applyBoard(TPlomarc* widget, int n, bool main)
{
    TeachingBoard& board = m_room.Board(n);
    widget->ShowBoard(board.Board());
    widget->SetGameLanguage(m_state.BoardLanguage);
    // The user counts as White here, as he does in the invitation made by FlatButton5Click.
    widget->SetUserColor(kColourWhite);
    widget->SetGameMode(board.GameMode());
    widget->SetNumOfAdvatage(board.Handicap());
    widget->SetInput(main);
    widget->SetDetail(main);
    widget->SetTurn(main);
    // Marking is possible on the large board alone; the small one stays in display mode even while
    // its game is being marked.
    widget->SetCountingMode(main && board.Marking() ? kCountingMarking : kCountingDisplay);
}

// Redraws the small panel of board n and, if that board is selected, the large one with its title
// and count button. It answers the room's boardChanged signal, so it has to cope with a board that
// has no room.
void TfrmTeachBadukRoom::ShowBoardInfo(int n)
{
    if (n < 1 || n > TeachingRoom::Boards)
        return;
    TeachingBoard& board = m_room.Board(n);
    BoardWidgets& w = boardWidgets[std::size_t(n - 1)];
    const TeachLabels labels = board.Labels();
    w.title->setText(board.Room() != 0 ? labels.titleBar : QString());
    w.panel->setToolTip(labels.labels.join(QLatin1Char('\n')));
    // value() gives an empty string for a missing entry, so fewer texts than labels clear the
    // remaining ones.
    for (std::size_t i = 0; i < w.labels.size(); ++i)
        w.labels[i]->setText(labels.labels.value(int(i)));
    SetBarColour(w.title, board.Attention() ? kAttentionColour : kTitleColour);
    applyBoard(w.board, n, false);
    // With nothing selected the number is 0, which equals no board, and the large board is left
    // alone.
    if (n != m_room.Selected())
        return;
    // Copies the small title, so it has to come after that title was set above.
    pnlMainTitle->setText(QStringLiteral("   ") + w.title->text());
    applyBoard(bpMain, n, true);
    Button4->setText(MessageCaption(board.State() == CountedState ? ContinueText : CountText));
}

// Finds the largest size of 17 wide to 18 high that fits the panel less 8 pixels each way. A panel
// of 508 by 508 leaves 500 by 500; 500 is less than 529.4, so the height stays and the width
// becomes 472. A panel of 348 by 508 leaves 340 by 500, and the height is cut to 360. A panel
// smaller than the margin gives 0, not a negative size.
QSize TfrmTeachBadukRoom::MainBoardSize(const QSize& panel)
{
    double height = panel.height() - 8;
    double width = panel.width() - 8;
    if (height >= width * 18 / 17)
        height = width * 18 / 17;
    else
        width = height * 17 / 18;
    return {int(std::nearbyint(qMax(0.0, width))), int(std::nearbyint(qMax(0.0, height)))};
}

void TfrmTeachBadukRoom::placeMainBoard()
{
    const QSize size = MainBoardSize(pnlMain->size());
    // Centres the board with at least 4 pixels around it. In a panel of 508 by 508 the board of
    // 472 by 500 goes to x 18 and y 4.
    bpMain->setGeometry((pnlMain->width() - size.width() - 8) / 2 + 4,
                        (pnlMain->height() - size.height() - 8) / 2 + 4, size.width(),
                        size.height());
}

// Makes board n the large one. A number out of range or a board without a room changes nothing.
void TfrmTeachBadukRoom::SelectBoard(int n)
{
    if (n < 1 || n > TeachingRoom::Boards || m_room.Board(n).Room() == 0)
        return;
    // The selection has to change first, because ShowBoardInfo fills the large board just for the
    // selected number. A notice that comes with the selection is kept until the board is visible.
    const TeachQuestion notice = m_room.Select(n);
    placeMainBoard();
    bpMain->show();
    ShowBoardInfo(n);
    if (notice.kind != TeachQuestion::None)
        askQuestion(n, notice);
}

// Screen height of the top of the chat memo, so that message boxes open level with it. Both parts
// are measured without the window frame.
int TfrmTeachBadukRoom::boxTop() const
{
    return geometry().top() + mmChat->mapTo(this, QPoint(0, 0)).y();
}

// Shows a notice or puts a question. A notice ends here even when it has Yes and No buttons; for a
// question, both Yes and No go back to the room with the question itself. The board number is not
// needed because q carries what the answer refers to.
void TfrmTeachBadukRoom::askQuestion(int, const TeachQuestion& q)
{
    const int right = frameGeometry().right();
    if (q.kind == TeachQuestion::Notice) {
        ShowRoomMessageDialog(MessageBox::KindConfirm, q.text,
                              q.yesNoNotice ? MessageBox::ButtonsYesNo : MessageBox::ButtonsOk,
                              right, boxTop(), 3);
        return;
    }
    // Hall and room as the question came: the answer goes to that game.
    const bool yes = ShowRoomMessageDialog(MessageBox::KindSelection, q.text,
                                           MessageBox::ButtonsYesNo, right, boxTop(), 0);
    m_room.Answer(q, yes);
}

// No to the first box sends nothing. On Yes, the grade is either the next stronger one, taken
// directly, or one picked from a list.
void TfrmTeachBadukRoom::askRank(int, const RankQuestion& q)
{
    if (!ShowMessageDialog(MessageBox::KindSelection, q.text, MessageBox::ButtonsYesNo))
        return;
    if (!q.choose) {
        m_room.SendRankRecognition(q, CountResult::NextStrongerGrade(q.gradeCode));
        return;
    }
    // The present grade is turned into a list index for the chooser, and the index picked is
    // turned back into a grade. Without a pick nothing is sent.
    const std::optional<int> index = Services::Get<TeachingDialogs>().ChooseRecognisedGrade(
        this, CountResult::RecognitionListIndex(q.gradeCode));
    if (index)
        m_room.SendRankRecognition(q, CountResult::GradeOfRecognitionIndex(*index));
}

void TfrmTeachBadukRoom::play(TeachingRoom::Play play)
{
    // A text of 0 means that there is nothing to ask, and then nothing is sent either.
    const int text = m_room.QuestionOf(play);
    if (text == 0)
        return;
    // The room selected now is the one the answer acts on.
    const int room = m_room.Board(m_room.Selected()).Room();
    // The room number was read before the box opened, so the answer keeps to that room even if
    // another board is selected meanwhile.
    if (ShowRoomMessageDialog(MessageBox::KindSelection, MessageText2(text),
                              MessageBox::ButtonsYesNo, frameGeometry().right(), boxTop(), 0))
        m_room.Send(play, room);
}

// Ends the marking on the selected board. It does nothing without a selection or outside the
// counted state.
void TfrmTeachBadukRoom::finishMarking()
{
    const int n = m_room.Selected();
    if (n == 0 || m_room.Board(n).State() != CountedState)
        return;
    // A false result means that the marking was finished before, and the user is told so in a box
    // 100 pixels above the usual height.
    if (!m_room.Board(n).FinishMarking())
        ShowRoomMessageDialog(MessageBox::KindInformation, MessageText2(AlreadyFinishedText2),
                              MessageBox::ButtonsOk, frameGeometry().right(), boxTop() - 100, 3);
}

void TfrmTeachBadukRoom::OnCopyData(int code, int, const QByteArray& body)
{
    // Restore concerns the window itself: it is brought back from the task bar if needed and put
    // in front. Other codes go to the room with their body unread.
    if (code == DataCode::Restore) {
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return;
    }
    m_room.Receive(code, body);
}

void TfrmTeachBadukRoom::ReceiveGameHeader(int room, const QString& body)
{
    m_room.ReceiveHeader(room, body);
}

void TfrmTeachBadukRoom::ReceiveMoveList(int room, const QString& body)
{
    m_room.ReceiveMoveList(room, body);
}

// Asks once for each running game and leaves them together after the last Yes. A No at any point
// keeps the window and all games, because nothing is left before the loop has ended.
void TfrmTeachBadukRoom::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        // Every game in progress needs its own Yes.
        for (int n : m_room.RunningBoards()) {
            Q_UNUSED(n);
            if (!ShowRoomMessageDialog(MessageBox::KindSelection, MessageText2(CloseQuestionText2),
                                       MessageBox::ButtonsYesNo, frameGeometry().right(), boxTop(),
                                       0)) {
                event->ignore();
                return;
            }
        }
        // Set before the calls below, so that another close event neither asks again nor leaves
        // the games twice.
        m_closed = true;
        Services::Get<LobbyButtons>().SetCreateButtonsEnabled(true);
        m_room.LeaveAll(m_state.MyInfo.WaitMemo);
    }
    QWidget::closeEvent(event);
}

void TfrmTeachBadukRoom::resizeEvent(QResizeEvent* event)
{
    // The large board is outside any layout, so it has to be placed again whenever the window
    // changes size.
    QWidget::resizeEvent(event);
    placeMainBoard();
}

// Turns a press on a small board into a selection. A press on the board already selected goes on
// to the widget, whose input applyBoard has turned off.
bool TfrmTeachBadukRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const int n = watched->property("Tag").toInt();
        // A small board's click selects it and places no stone.
        if (n >= 1 && n <= TeachingRoom::Boards && n != m_room.Selected()) {
            // The press is consumed even if SelectBoard refuses the board because it has no room.
            SelectBoard(n);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the position of the checked choice, or -1 if none is checked.
int TfrmTeachBadukRoom::ChatChoice() const
{
    return m_chatChoice->checkedId();
}

void TfrmTeachBadukRoom::SetChatChoice(int item)
{
    if (QAbstractButton* button = m_chatChoice->button(item))
        button->setChecked(true);
}

void TfrmTeachBadukRoom::AddChatLine(const QString& line, bool sizeChecked)
{
    if (sizeChecked) {
        const QTextDocument* memo = mmChat->document();
        // An empty document still counts one block, so it is reported as 0 lines.
        const int lines = memo->isEmpty() ? 0 : memo->blockCount();
        // The memo is emptied before the new line is added, so that line survives the clearing.
        // Both the number of lines and the number of characters count towards the limit.
        if (TeachingChat::MustClear(lines, int(mmChat->toPlainText().size())))
            mmChat->clear();
    }
    mmChat->appendPlainText(line);
}

// Sends a line and, if it went out, shows it in the memo as the user's own. The first chat choice
// is passed to the room as true and the others as false.
void TfrmTeachBadukRoom::sendChat(const QString& text)
{
    // A line that went nowhere stays in the input and is not shown as said.
    if (!m_room.SendChat(text, ChatChoice() == 0))
        return;
    edChat->clear();
    // The user's own display key is given twice, since he is both the reader and the speaker of
    // this line.
    AddChatLine(
        TeachingChat::OwnLine(GetDisplayName(m_state.MyInfo.DisplayKey, m_state.MyInfo.UserId,
                                             m_state.MyInfo.NickName, m_state.MyInfo.DisplayKey),
                              text));
    edChat->setFocus();
}

void TfrmTeachBadukRoom::edChatKeyPress()
{
    // Spaces at both ends are dropped, so a line of nothing but spaces is not sent and stays in
    // the box.
    const QString text = edChat->text().trimmed();
    if (!text.isEmpty())
        sendChat(text);
}

// Sends the greeting stored for a function key. Tags run from 1 to 12 and index the macros
// directly, so entry 0 is not used. An empty macro goes out as a single space, unlike an empty
// line typed in edChat.
void TfrmTeachBadukRoom::N11Click(int tag)
{
    if (tag < 1 || tag > 12)
        return;
    const QString& macro = m_state.MyInfo.GreetingMacros[std::size_t(tag)];
    sendChat(macro.isEmpty() ? QStringLiteral(" ") : macro);
}

// Returns whether the key counts as handled. A plain key does even if N11Click ignores its number;
// a combination with Ctrl or Alt does not.
bool TfrmTeachBadukRoom::FunctionKey(int n, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::NoModifier)
        N11Click(n);
    // Shift with an F key has its menu item here, which does nothing.
    return modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier;
}

void TfrmTeachBadukRoom::notice(const QString& text)
{
    ShowRoomMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk,
                          frameGeometry().right(), boxTop(), 3);
}

// Invites someone to the selected board's game. The user is entered as White and the board's
// student as Black.
void TfrmTeachBadukRoom::FlatButton5Click()
{
    const int n = m_room.Selected();
    if (n == 0) {
        notice(MessageText2(NoBoardText2));
        return;
    }
    const TeachingBoard& board = m_room.Board(n);
    // Copied before the dialog runs, so the invitation goes to the room that was selected at the
    // click.
    const int room = board.Room();
    InviteTeachSetup setup;
    setup.whiteId = m_state.MyInfo.UserId;
    setup.blackId = board.StudentId();
    setup.mode = 0;
    setup.hall = m_room.Hall();
    setup.roomKind = m_room.Kind();
    // The callback receives the dialog's handle and requests the list in its name, so the answer
    // can reach the dialog while it is open. Without a choice nothing is sent.
    const auto choice =
        TfrmInviteTeach::RunInvitation(m_state, setup, m_edition, [this](qint32 dialog) {
            SendInviteListRequest(dialog, m_room.Kind(), m_room.Hall());
        });
    if (choice)
        DispatchHelpers::Invite(m_state, m_room.Hall(), room, QString(), choice->inviteeId,
                                choice->message, QString());
}

// Picks a person from the selected board's room and sends a game request. It needs a selected
// board with no game running on it.
void TfrmTeachBadukRoom::FlatButton6Click()
{
    const int n = m_room.Selected();
    if (n == 0) {
        notice(MessageText2(NoBoardText2));
        return;
    }
    if (m_room.Running(n))
        return;
    const int room = m_room.Board(n).Room();
    TfrmInviteMatch picker(m_state, this);
    // Sent before the picker runs, because the next call does not return until the picker is
    // closed. Its handle marks it as the receiver of the answer.
    SendRoomStateRequest(picker.Handle(), m_room.Kind(), m_room.Hall(), room);
    if (!DialogForm::RunCentredOn(&picker, this))
        return;
    const QString picked = picker.PickedId();
    // The refusal depends on the user's own member type and on the level of the person picked. A
    // level that is not a number counts as 0.
    const TeachingRoom::Refusal refusal =
        TeachingRoom::RequestRefusalOf(m_state.MyInfo.MemberType, picker.PickedLevel().toInt());
    if (refusal.kind == TeachingRoom::RequestRefusal::MembersOnly) {
        Dispatcher::ShowMembersOnlyGameNotice();
        return;
    }
    if (refusal.kind == TeachingRoom::RequestRefusal::Text2) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(refusal.text2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    // The board may have taken another room while the picker was open.
    if (m_room.Board(n).Room() != room)
        return;
    m_room.SendGameRequest(n, picked);
    // Opens the waiting window for the same person and room once the request has been handed over.
    Services::Get<MatchWindows>().ShowMatchWaiting(m_room.Hall(), m_room.Kind(), picked, room);
}
