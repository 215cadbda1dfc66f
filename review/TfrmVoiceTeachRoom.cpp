/*
 * Shows a voice lecture room and ties together the lecture, which takes server messages and holds
 * the room's data, the player, which handles sound, picture and questions, and the widgets.
 * Messages enter at OnCopyData, are decoded and passed to the lecture, and come back as signals
 * whose handlers redraw from m_room. User clicks on player controls go to m_player, which answers
 * with signals of its own. Role 1 marks the lecturer and decides which buttons can be used.
 * Widgets are built before the signals are wired, and closing tears the room down once, guarded by
 * m_closed.
 */
#include "TfrmVoiceTeachRoom.h"

#include "Catalogue.h"
#include "Codec.h"
#include "ObserverListView.h"
#include "Sites.h"
#include "dispatch/WindowRegistry.h"
#include "model/LectureBoard.h"
#include "model/RoomChat.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/HallScreens.h"
#include "services/LoginService.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/CaptionFit.h"
#include "windows/ChatListView.h"
#include "windows/RoomWindows.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int DisconnectedText2 = 88;
constexpr int GameStartText2 = 241;
constexpr int CountText = 1013;
constexpr int RoomStatePauseMs = 1000;
// Left edges of the picture area inside the player panel. RefreshRoomInfo moves it between the two
// as the lecturer comes and goes.
constexpr int PresentPlayerLeft = 8;
constexpr int AbsentPlayerLeft = 200;
// Wide enough for the lecture player's row of buttons.
constexpr int InfoColumnWidth = 364;

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The object name matters beyond lookup: buildWindow picks out the greeting buttons by their
// "fbtnCh" prefix.
QPushButton* Button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel* Label(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Names and texts come from the server and other members.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A read-only table with whole-row, single selection, so currentRow() is enough to tell which
// entry was picked.
QTableWidget* List(const QString& name, int columns, QWidget* parent)
{
    auto* t = new QTableWidget(0, columns, parent);
    t->setObjectName(name);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The lecturer's colour by his member type; other types keep the colour.
std::optional<QColor> LecturerColour(int memberType)
{
    switch (memberType) {
    case 1:
    case 4:
    case 5:
        return QColor(254, 198, 184);
    case 2:
    case 7:
        return QColor(245, 254, 86);
    case 3:
        return QColor(229, 230, 225);
    // With no value RefreshRoomInfo leaves the label alone, so it keeps the colour it last had,
    // which may be the black set while the lecturer was away.
    default:
        return std::nullopt;
    }
}

// The light class colours can only be read on a dark plate; black gets a light one.
void SetNameColour(QLabel* label, const QColor& colour)
{
    // A QLabel does not paint its Window colour by itself, so the fill has to be switched on for
    // the background to show.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Window, NameBackground(*RoomThemeColours(1), colour));
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// The width a button needs for the widest of the captions it takes in turn.
int WidestCaption(QPushButton* b, const QStringList& captions)
{
    // The button is measured with each caption in turn, then gets its own text back. With 60
    // pixels for the present caption and 72 for another the result is 72, and it is never less
    // than the present caption needs.
    const QString shown = b->text();
    int width = CaptionFit::Width(b);
    for (const QString& caption : captions) {
        b->setText(caption);
        width = std::max(width, CaptionFit::Width(b));
    }
    b->setText(shown);
    return width;
}

// Joins the room's address with the member's own identity. It runs in the constructor's
// initialiser list, before the window has any child widgets.
RoomGame::Setup LectureSetup(const RoomOpening& room, const TMyInfo& me)
{
    RoomGame::Setup setup;
    setup.hall = room.hall;
    setup.room = room.room;
    setup.kind = room.kind;
    setup.ownId = me.UserId;
    setup.ownKey = me.DisplayKey;
    return setup;
}

// A link-local address is one a host gives itself when no DHCP server answers, and it does not
// work beyond the local link. The player then gets the unspecified address instead.
QString LocalAddressForPlayer()
{
    const QString address = GetLocalAddress();
    return address.startsWith(QLatin1String("169.254.")) ? QStringLiteral("0.0.0.0") : address;
}

} // namespace

// m_lecture is built from m_sender, and m_room and m_board are taken from m_lecture. C++
// initialises members in the order the class declares them, not in the order of this list, so the
// declarations must keep that order too.
TfrmVoiceTeachRoom::TfrmVoiceTeachRoom(ClientState& state, const RoomOpening& room,
                                       const LectureEdition& edition, QWidget* parent)
    : QWidget(parent), m_state(state), m_opening(room), m_edition(edition), m_kind(room.kind),
      m_sender(makeSender(*this)),
      m_lecture(std::make_unique<Lecture>(LectureSetup(room, state.MyInfo), *m_sender)),
      m_room(m_lecture->Room()), m_board(&m_lecture->Board()),
      m_player(new LecturePlayerControl(this)), m_roomStatePause(new QTimer(this))
{
    setObjectName(QStringLiteral("frmVoiceTeachRoom"));
    ApplySiteFonts(this);
    // handle() finds the window through this registry, so registering comes before the wiring and
    // before any request that carries the handle.
    Windows().Register(this, WindowKind::VoiceLecture);
    buildWindow();
    buildBoard();
    buildObserverMenu();
    wirePlayer();
    wireLecture();
    // The room information follows a second after the moves; the window
    // goes on taking messages meanwhile, and the timer goes with it.
    m_roomStatePause->setSingleShot(true);
    m_roomStatePause->setInterval(RoomStatePauseMs);
    connect(m_roomStatePause, &QTimer::timeout, this, [this] {
        SendRoomStateRequest(handle(), kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    });
    // The player has its room before anything can start it. startPlayer sets the room again, then
    // with the number from the room state.
    m_player->SetRoom(
        {m_state.MyInfo.UserId, m_state.VoiceServerAddress, LocalAddressForPlayer(), room.room});
    RefreshRoomInfo();
}

// m_musicFlagHeld tells that this window set the shared flag. A window that loaded no music
// library must leave the flag as it is.
TfrmVoiceTeachRoom::~TfrmVoiceTeachRoom()
{
    // The music library goes with the window's player.
    if (m_musicFlagHeld)
        m_state.LectureMusicLib = false;
}

// The kind is kept in two places, here and in the room information, and both must change together.
void TfrmVoiceTeachRoom::SetRoomKind(int kind)
{
    m_kind = kind;
    m_room.Info.Kind = kind;
}

qint32 TfrmVoiceTeachRoom::handle() const
{
    return Windows().HandleOf(this);
}

// The game's route is set to this window's handle on each call, so a request built with the result
// has its answer sent back here through OnCopyData.
qint32 TfrmVoiceTeachRoom::replyRoute()
{
    RoomGame& game = m_lecture->Game();
    game.SetRoute(handle());
    return game.Route();
}

// The information column is filled from top to bottom, and the order of the add calls near the end
// is the order on screen. Some widgets come from helper methods: buildChat must run before
// mmTeachChat and the greeting buttons are adjusted, and buildQuestionPanels before its two panels
// are added.
void TfrmVoiceTeachRoom::buildWindow()
{
    // The board column takes what the information column leaves.
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);
    auto* info = new QWidget(this);
    info->setObjectName(QStringLiteral("pnlInfo"));
    info->setFixedWidth(InfoColumnWidth);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    top->addWidget(info);

    pnlHello = new QWidget(info);
    pnlHello->setObjectName(QStringLiteral("pnlHello"));
    auto* hello = new QHBoxLayout(pnlHello);
    hello->setContentsMargins(0, 0, 0, 0);
    imgLecturer = Label(QStringLiteral("imgLecturer"), pnlHello);
    imgLecturer->setFixedSize(48, 48);
    lbLecturer = Label(QStringLiteral("lbLecturer"), pnlHello);
    lbLecturer->setMargin(2);
    lbGrade = Label(QStringLiteral("lbGrade"), pnlHello);
    lbCount = Label(QStringLiteral("lbCount"), pnlHello);
    lbInOut = Label(QStringLiteral("lbInOut"), pnlHello);
    auto* lecturer = new QGridLayout;
    lecturer->addWidget(lbLecturer, 0, 0);
    lecturer->addWidget(lbGrade, 0, 1);
    lecturer->addWidget(lbCount, 1, 0);
    lecturer->addWidget(lbInOut, 1, 1);
    lecturer->setColumnStretch(0, 1);
    lecturer->setColumnStretch(1, 1);
    hello->addWidget(imgLecturer);
    hello->addLayout(lecturer, 1);
    column->addWidget(pnlHello);

    lbBlackboard = Label(QStringLiteral("lbBlackboard"), info);
    lbBlackboard->setWordWrap(true);
    lbBlackboard->setMinimumHeight(44);
    lbBlackboard->setFrameShape(QFrame::Box);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    fbtnQuestion = Button(QStringLiteral("fbtnQuestion"), Text("질문하기"), info);
    fbtnBlackboard = Button(QStringLiteral("fbtnBlackboard"), Text("칠판쓰기"), info);
    fbtnRoomChange = Button(QStringLiteral("fbtnRoomChange"), Text("방상태변경"), info);
    fbtnLecturerChat = Button(QStringLiteral("fbtnLecturerChat"), Text("해설"), info);
    fbtnLectureMenu = Button(QStringLiteral("fbtnLectureMenu"), Text("강의"), info);
    fbtnRecord = Button(QStringLiteral("fbtnRecord"), Text("기보"), info);
    fbtnReference = Button(QStringLiteral("fbtnReference"), Text("참고도"), info);
    fbtnExit = Button(QStringLiteral("fbtnExit"), Text("나가기"), info);
    // This button changes caption with the member's role, so it gets room for the wider of the
    // two. The loop below leaves it out of the shrinking for the same reason.
    fbtnQuestion->setMinimumWidth(WidestCaption(fbtnQuestion, {Text("질문받기")}));
    int place = 0;
    for (QPushButton* b : {fbtnQuestion, fbtnBlackboard, fbtnRoomChange, fbtnLecturerChat,
                           fbtnLectureMenu, fbtnRecord, fbtnReference, fbtnExit}) {
        if (b != fbtnQuestion)
            CaptionFit::ShrinkToCaption(b);
        // Four buttons to a row: the sixth has place 5 and lands in row 1, column 1.
        buttons->addWidget(b, place / 4, place % 4);
        ++place;
    }
    // These start in the listener's state; RefreshRoomInfo enables the one and shows the other for
    // the lecturer.
    fbtnReference->setEnabled(false);
    fbtnLectureMenu->hide();
    // Leaving is ignored until the first room state has been seen. The button is disabled before
    // closing, so a second click cannot start another close.
    connect(fbtnExit, &QPushButton::clicked, this, [this] {
        if (!m_room.RoomStateSeen)
            return;
        fbtnExit->setEnabled(false);
        close();
    });
    connect(fbtnQuestion, &QPushButton::clicked, m_player, &LecturePlayerControl::QuestionClicked);

    // The observer list opens in front of the chat. Lines from the server are
    // laid out only as far as they are in view, so that no line of any
    // length holds up the room.
    auto* chat = new QGridLayout;
    chat->setContentsMargins(0, 0, 0, 0);
    memoChat = new ChatListView(info);
    memoChat->setObjectName(QStringLiteral("memoChat"));
    memoChat->setMinimumHeight(60);
    chat->addWidget(memoChat, 0, 0);
    lvObserver = new ObserverListView(info);
    lvObserver->setObjectName(QStringLiteral("lvObserver"));
    lvObserver->SetColumns({{Text("이름"), ObserverListModel::Field::Name},
                            {Text("급수"), ObserverListModel::Field::Grade}},
                           {110, 60});
    lvObserver->Model().SetColour(
        [](const TObserver& o) { return ObserverColour(QString::number(o.MemberClass)); });
    chat->addWidget(lvObserver, 0, 0);
    lvObserver->hide();

    auto* lecturerChat = new QVBoxLayout;
    lecturerChat->setSpacing(2);
    auto* roomChat = new QVBoxLayout;
    roomChat->setSpacing(2);
    roomChat->addLayout(chat, 1);
    buildChat(roomChat, lecturerChat);
    mmTeachChat->setMaximumHeight(96);
    // The greeting bar holds eleven buttons in the column's width.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // buildChat made these buttons, so they are found by name. A push button's default policy
        // does not let a layout squeeze it below its size hint; Preferred does, which lets the
        // whole row fit the column.
        if (b == bbtnHelloM || b->objectName().startsWith(QLatin1String("fbtnCh"))) {
            CaptionFit::ShrinkToCaption(b);
            b->setSizePolicy(QSizePolicy::Preferred, b->sizePolicy().verticalPolicy());
        }
    }

    column->addLayout(lecturerChat);
    column->addWidget(lbBlackboard);
    column->addLayout(buttons);
    column->addLayout(roomChat, 1);

    buildQuestionPanels(info);
    column->addWidget(chpnlQuestion);
    column->addWidget(chpnlQuestionTeach);
    // The sponsor page's panel goes to the board column with the lecture menu.
    pnlSponsor = new QWidget(this);
    pnlSponsor->setObjectName(QStringLiteral("pnlSponsor"));
    pnlSponsor->hide();
    buildRoomActions(column);

    // The member is assigned before buildPlayerPanel installs the event filter, because
    // eventFilter recognises the panel by comparing with it.
    pnlQorm = new QWidget(info);
    pnlQorm->setObjectName(QStringLiteral("pnlQorm"));
    pnlQorm->setFixedSize(InfoColumnWidth, 210);
    buildPlayerPanel(pnlQorm);
    column->addWidget(pnlQorm);

    // Gives the count label its text before the first room state arrives.
    showCount();
}

// The controls are placed by coordinates, not by a layout, because the picture area moves sideways
// and the sliders float above their buttons. Signals are connected last, so setting the sliders'
// first values sends nothing to the player.
void TfrmVoiceTeachRoom::buildPlayerPanel(QWidget* panel)
{
    Qorm_Main = new QWidget(panel);
    Qorm_Main->setObjectName(QStringLiteral("Qorm_Main"));
    Qorm_Main->setGeometry(AbsentPlayerLeft, 8, 150, 112);
    Qorm_Main->setAutoFillBackground(true);
    QPalette p = Qorm_Main->palette();
    p.setColor(QPalette::Window, Qt::black);
    Qorm_Main->setPalette(p);

    fbtnQormAudio = Button(QStringLiteral("fbtnQormAudio"), Text("음성시작"), panel);
    fbtnQormVideo = Button(QStringLiteral("fbtnQormVideo"), Text("영상시작"), panel);
    fbtnQormTest = Button(QStringLiteral("fbtnQormTest"), Text("테스트"), panel);
    fbtnQormBG = Button(QStringLiteral("fbtnQormBG"), Text("배경음악"), panel);
    fbtnMike = Button(QStringLiteral("fbtnMike"), Text("마이크"), panel);
    fbtnSpeaker = Button(QStringLiteral("fbtnSpeaker"), Text("스피커"), panel);
    fbtnMike->setToolTip(Text("마이크 볼륨"));
    fbtnSpeaker->setToolTip(Text("스피커 볼륨"));
    // Each button as wide as its caption needs, 56 pixels at least.
    int x = 8;
    for (QPushButton* b :
         {fbtnQormAudio, fbtnQormVideo, fbtnQormTest, fbtnQormBG, fbtnMike, fbtnSpeaker}) {
        // The start buttons turn into stop buttons.
        const QStringList captions = b == fbtnQormAudio   ? QStringList{Text("음성종료")}
                                     : b == fbtnQormVideo ? QStringList{Text("영상종료")}
                                                          : QStringList{};
        // Wide enough for both the start and the stop caption. If the first button needs 56 pixels
        // or less, it takes 56 and the next one begins at 8 + 56 + 2 = 66.
        const int width = std::max(56, WidestCaption(b, captions));
        b->setGeometry(x, 170, width, 30);
        // The music button is hidden below, so it does not move x on and the microphone button
        // takes its place.
        if (b != fbtnQormBG)
            x += width + 2;
    }
    // The music button is not offered, so neither is its menu.
    fbtnQormBG->hide();
    for (QSlider** slider : {&rxsldMike, &rxsldSpeaker}) {
        *slider = new QSlider(Qt::Vertical, panel);
        (*slider)->setRange(1, 15);
        (*slider)->setValue(10);
        (*slider)->resize(24, 100);
        (*slider)->hide();
    }
    panel->installEventFilter(this);
    rxsldMike->setObjectName(QStringLiteral("rxsldMike"));
    rxsldSpeaker->setObjectName(QStringLiteral("rxsldSpeaker"));

    pmnuTQormTest = new QMenu(this);
    pmnuTQormTest->setObjectName(QStringLiteral("pmnuTQormTest"));
    pmnuTQormBG = new QMenu(this);
    pmnuTQormBG->setObjectName(QStringLiteral("pmnuTQormBG"));
    // The number is the command handed to MenuItemClicked and also picks the menu: 31 and 32 go to
    // the test menu, 41 to 43 to the music menu.
    const QList<QPair<int, QString>> items{{31, Text("음성 테스트")},
                                           {32, Text("영상 테스트")},
                                           {41, Text("배경음악 시작")},
                                           {42, Text("배경음악 일시중지")},
                                           {43, Text("배경음악 종료")}};
    for (const auto& item : items) {
        const int tag = item.first;
        QAction* a = (tag < 40 ? pmnuTQormTest : pmnuTQormBG)->addAction(item.second);
        a->setData(tag);
        connect(a, &QAction::triggered, m_player, [this, tag] { m_player->MenuItemClicked(tag); });
    }
    connect(fbtnQormTest, &QPushButton::clicked, this,
            [this] { pmnuTQormTest->popup(fbtnQormTest->mapToGlobal(QPoint(60, 0))); });
    connect(fbtnQormBG, &QPushButton::clicked, this,
            [this] { pmnuTQormBG->popup(fbtnQormBG->mapToGlobal(QPoint(15, 15))); });
    connect(fbtnQormAudio, &QPushButton::clicked, m_player, &LecturePlayerControl::AudioClicked);
    connect(fbtnQormVideo, &QPushButton::clicked, m_player, &LecturePlayerControl::VideoClicked);
    connect(fbtnMike, &QPushButton::clicked, this, [this] { toggleSlider(rxsldMike, fbtnMike); });
    connect(fbtnSpeaker, &QPushButton::clicked, this,
            [this] { toggleSlider(rxsldSpeaker, fbtnSpeaker); });
    connect(rxsldMike, &QSlider::valueChanged, m_player, &LecturePlayerControl::SetMikeVolume);
    connect(rxsldSpeaker, &QSlider::valueChanged, m_player,
            &LecturePlayerControl::SetSpeakerVolume);
    // A slider disappears when the mouse lets go of it. Changes by wheel or keyboard do not emit
    // sliderReleased, so after those it stays until its button is clicked again.
    connect(rxsldMike, &QSlider::sliderReleased, rxsldMike, &QWidget::hide);
    connect(rxsldSpeaker, &QSlider::sliderReleased, rxsldSpeaker, &QWidget::hide);
}

// With the panel 210 high and buttons 30 high, they move from 170 to 210 - 5 - 30 = 175. The event
// is passed on afterwards, so the panel still handles its own resize.
bool TfrmVoiceTeachRoom::eventFilter(QObject* watched, QEvent* event)
{
    // The volume buttons keep 5 pixels above the player panel's bottom edge.
    if (watched == pnlQorm && event->type() == QEvent::Resize)
        for (QPushButton* b : {fbtnMike, fbtnSpeaker})
            b->move(b->x(), pnlQorm->height() - 5 - b->height());
    return QWidget::eventFilter(watched, event);
}

// The slider stands directly on top of its button: with the button at 175 and a slider 100 high,
// it starts at 75. It is raised because it may overlap the picture area.
void TfrmVoiceTeachRoom::toggleSlider(QSlider* slider, QPushButton* button)
{
    slider->move(button->x(), button->y() - slider->height());
    slider->setVisible(!slider->isVisible());
    slider->raise();
}

// Builds one panel for listeners and one for the lecturer, both hidden. Their buttons, including
// the close buttons, just tell the player what was clicked; refreshPlayerControls then shows or
// hides the panels from the player's state.
void TfrmVoiceTeachRoom::buildQuestionPanels(QWidget* parent)
{
    chpnlQuestion = new QFrame(parent);
    chpnlQuestion->setObjectName(QStringLiteral("chpnlQuestion"));
    auto* asks = new QHBoxLayout(chpnlQuestion);
    fbtnQSuc1 = Button(QStringLiteral("fbtnQSuc1"), Text("질문 요청"), chpnlQuestion);
    fbtnQSuc2 = Button(QStringLiteral("fbtnQSuc2"), Text("질문 취소"), chpnlQuestion);
    fbtnQSuc3 = Button(QStringLiteral("fbtnQSuc3"), Text("질문 완료"), chpnlQuestion);
    fbtnQClose = Button(QStringLiteral("fbtnQClose"), Text("닫기"), chpnlQuestion);
    for (QPushButton* b : {fbtnQSuc1, fbtnQSuc2, fbtnQSuc3, fbtnQClose})
        asks->addWidget(b);
    chpnlQuestion->hide();
    connect(fbtnQSuc1, &QPushButton::clicked, m_player, &LecturePlayerControl::AskClicked);
    connect(fbtnQSuc2, &QPushButton::clicked, m_player, &LecturePlayerControl::WithdrawClicked);
    connect(fbtnQSuc3, &QPushButton::clicked, m_player, &LecturePlayerControl::FinishClicked);
    connect(fbtnQClose, &QPushButton::clicked, m_player,
            &LecturePlayerControl::ListenerPanelClosed);

    chpnlQuestionTeach = new QFrame(parent);
    chpnlQuestionTeach->setObjectName(QStringLiteral("chpnlQuestionTeach"));
    auto* teach = new QVBoxLayout(chpnlQuestionTeach);
    // The columns are name, grade, member class and id. The last two are hidden but still hold
    // data, since the accept button reads the id from column 3.
    lvQuestion = List(QStringLiteral("lvQuestion"), 4, chpnlQuestionTeach);
    lvQuestion->setHorizontalHeaderLabels({Text("질문자"), Text("급수"), QString(), QString()});
    lvQuestion->hideColumn(2);
    lvQuestion->hideColumn(3);
    teach->addWidget(lvQuestion);
    auto* answers = new QHBoxLayout;
    fbtnQTSuc = Button(QStringLiteral("fbtnQTSuc"), Text("질문 수락"), chpnlQuestionTeach);
    fbtnQTSucC = Button(QStringLiteral("fbtnQTSucC"), Text("질문수락 취소"), chpnlQuestionTeach);
    fbtnQTClose = Button(QStringLiteral("fbtnQTClose"), Text("닫기"), chpnlQuestionTeach);
    for (QPushButton* b : {fbtnQTSuc, fbtnQTSucC, fbtnQTClose})
        answers->addWidget(b);
    teach->addLayout(answers);
    chpnlQuestionTeach->hide();
    // With no row selected the player is still called, with an empty id.
    connect(fbtnQTSuc, &QPushButton::clicked, this, [this] {
        const int row = lvQuestion->currentRow();
        const QTableWidgetItem* id = row >= 0 ? lvQuestion->item(row, 3) : nullptr;
        m_player->AcceptClicked(id ? id->text() : QString());
    });
    connect(fbtnQTSucC, &QPushButton::clicked, m_player,
            &LecturePlayerControl::CancelAcceptClicked);
    connect(fbtnQTClose, &QPushButton::clicked, m_player,
            &LecturePlayerControl::LecturerPanelClosed);
}

// The player does not reach into the window. It gets two callbacks, for finding a listener and for
// choosing a music file, and reports the rest through signals.
void TfrmVoiceTeachRoom::wirePlayer()
{
    m_player->SetListenerLookup([this](const QString& id) { return m_room.FindListener(id); });
    m_player->SetMusicFileChooser([this] {
        QFileDialog dialog(this, QString(), m_state.ProgramDir, QStringLiteral("mp3 File(*.mp3)"));
        dialog.setDefaultSuffix(QStringLiteral("mp3"));
        dialog.selectFile(QStringLiteral("*.mp3"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Cancelling gives an empty path, which is how the player learns that no file was chosen.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });
    connect(m_player, &LecturePlayerControl::notice, this, &TfrmVoiceTeachRoom::showNotice);
    connect(m_player, &LecturePlayerControl::message, this, [](const QString& text) {
        ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk, 0, 0, 3);
    });
    connect(m_player, &LecturePlayerControl::plainMessage, this, [](const QString& text) {
        ShowMessageDialog(MessageBox::KindConfirm, text, MessageBox::ButtonsOk);
    });
    // Text the player wants said goes to the server as room chat; nothing is added to the chat
    // list at this point.
    connect(m_player, &LecturePlayerControl::roomChat, this, [this](const QString& text) {
        SendRoomChat(kind(), m_room.Info.Channel, m_room.Info.RoomNo, text);
    });
    // Room and player each hold the role. This brings a change made by the player back to the
    // room, while receiveRoomState passes the room's role to the player.
    connect(m_player, &LecturePlayerControl::roleChanged, this,
            [this](int role) { m_room.Role = role; });
    connect(m_player, &LecturePlayerControl::questionButtonCaption, fbtnQuestion,
            &QPushButton::setText);
    connect(m_player, &LecturePlayerControl::controlsChanged, this,
            &TfrmVoiceTeachRoom::refreshPlayerControls);
}

// The notice is placed at the window's right edge, 100 pixels above the greeting panel: if that
// panel begins at 300 on the screen, the notice's top is 200.
void TfrmVoiceTeachRoom::showNotice(const QString& text, int seconds)
{
    const int top = pnlHello->mapToGlobal(QPoint(0, 0)).y() - 100;
    ShowRoomMessageDialog(MessageBox::KindInformation, text, MessageBox::ButtonsOk,
                          frameGeometry().right(), top, seconds);
}

// What comes by the window's handle (the replies it asked for, the board's
// own codes) and what the router did not take goes to the lecture.
void TfrmVoiceTeachRoom::OnCopyData(int code, int, const QByteArray& body)
{
    // Messages can still be delivered between closing and deletion, and the room has been left by
    // then, so they are dropped.
    if (m_closed)
        return;
    // Two codes concern the window itself and are handled without reading the body. Everything
    // else is decoded and given to the lecture, whose signals lead back to the receive methods.
    switch (code) {
    case DataCode::Restore:
        // raise() does not bring back a minimised window, so that is done first.
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
        return;
    case DataCode::Close:
        close();
        return;
    default:
        m_lecture->Receive(code, Codec::Decode(body));
        return;
    }
}

// Events that need several steps have signals of their own; the remaining messages arrive through
// delivered as one variant and are sorted out in receive.
void TfrmVoiceTeachRoom::wireLecture()
{
    Lecture* lecture = m_lecture.get();
    connect(lecture, &Lecture::entryReceived, this, &TfrmVoiceTeachRoom::receiveEntry);
    connect(lecture, &Lecture::leaveReceived, this, &TfrmVoiceTeachRoom::receiveLeave);
    connect(lecture, &Lecture::roomStateReceived, this, &TfrmVoiceTeachRoom::receiveRoomState);
    connect(lecture, &Lecture::boardReceived, this, &TfrmVoiceTeachRoom::receiveBoard);
    connect(lecture, &Lecture::reviewHostChanged, this, &TfrmVoiceTeachRoom::receiveReviewHost);
    connect(lecture, &Lecture::gameStarted, this, [this] {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(GameStartText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        RefreshRoomInfo();
    });
    connect(lecture, &Lecture::delivered, this, &TfrmVoiceTeachRoom::receive);
}

void TfrmVoiceTeachRoom::receive(const LectureMessages::Received& in)
{
    using namespace RoomMessages;
    // The last, generic handler takes the message types not named above it and drops them;
    // std::visit would not compile without a handler for each type. A named handler wins over it
    // when both match equally well, so a new one should also take its message by const reference.
    std::visit(
        LectureMessages::Overloaded{
            [this](const ChatLine& m) { receiveChat(m); },
            [this](const ChatRestriction& m) { receiveChatRestriction(m); },
            [this](const ChatBan& m) { receiveChatBan(m); },
            [this](const Avatar& m) { receiveAvatar(m); },
            [this](const RoomMessages::JumpChance& m) { receiveJumpChance(m); },
            [this](const LectureMessages::TitleChange&) { showTitle(); },
            [this](const LectureMessages::SeatState& m) { lbBlackboard->setText(m.blackboard); },
            [this](const LectureMessages::Blackboard& m) { lbBlackboard->setText(m.text); },
            [this](const ReviewQuestion&) { receiveReviewQuestion(); },
            [this](const RankRecognition& m) { receiveRankRecognition(m); },
            [](const auto&) {},
        },
        in.message);
}

// A false result means the disconnect is already queued, so the caller must stop there, as
// receiveRoomState does.
bool TfrmVoiceTeachRoom::registerRoom()
{
    const TCurRoomInfo& info = m_room.Info;
    if (m_state.RoomInfo.RegisterRoomWindow(handle(), info.Channel, info.RoomNo, info.RoomState,
                                            info.OwnRole))
        return true;
    registrationFailed();
    return false;
}

void TfrmVoiceTeachRoom::registrationFailed()
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(DisconnectedText2),
                      MessageBox::ButtonsOk, 0, 0, 3);
    // Disconnecting closes every room window, this one too, so it waits until
    // the handler that called it has returned.
    QTimer::singleShot(0, [] { Services::Get<LoginService>().Disconnect(2); });
}

// A new listener changes the list and the count, while an arriving lecturer changes the name,
// colours and buttons and needs the full refresh, which includes the count.
void TfrmVoiceTeachRoom::receiveEntry(const LectureRoom::EntryOutcome& in)
{
    if (in.listenerAdded) {
        refreshListeners();
        showCount();
    }
    if (in.lecturerArrived)
        RefreshRoomInfo();
    trimChatMemo();
    if (in.announced)
        lbInOut->setText(in.name + QStringLiteral(" ->"));
}

void TfrmVoiceTeachRoom::receiveLeave(const LectureRoom::LeaveOutcome& out)
{
    if (out.ignored)
        return;
    // A listener's open question panel is closed through the player before the refresh, so that
    // RefreshRoomInfo already draws the controls without it.
    if (out.lecturer) {
        if (m_room.Role != 1 && m_player->PlayerControls().listenerPanel)
            m_player->ListenerPanelClosed();
        RefreshRoomInfo();
    } else {
        refreshListeners();
        showCount();
    }
    trimChatMemo();
    lbInOut->setText(QStringLiteral("<- ") + out.name);
}

// Brings the whole window in line with a room state, which may arrive more than once. The player
// learns the role first because RefreshRoomInfo later draws from the player's controls. If
// registering fails, the remaining steps are skipped and the player is not started.
void TfrmVoiceTeachRoom::receiveRoomState(const LectureRoom::StateOutcome& out)
{
    const TCurRoomInfo& info = m_room.Info;
    m_player->SetRole(m_room.Role);
    // An id can occur more than once in the list; a, b, a leads to two requests, not three.
    QStringList asked;
    for (const QString& id : out.avatars) {
        if (asked.contains(id))
            continue;
        asked << id;
        SendAvatarRequest(replyRoute(), id);
    }
    refreshListeners();
    showTitle();
    boardAfterRoomState();
    // The window is registered before the review state is requested.
    if (out.reviewState) {
        if (!registerRoom())
            return;
        SendReviewStateRequest(kind(), info.Channel, info.RoomNo);
    }
    // This flag is shared by the whole client, so closeEvent clears it again.
    if (LectureRoom::IsMatchRoom(info.RoomType))
        m_state.NoRecordFlag = true;
    RefreshRoomInfo();
    m_state.MyInfo.SilentRoom = false;
    // A wait of 5 seconds adds the line "### 5초에 한마디 상태". Operator editions show it to everyone;
    // otherwise it takes own role 0 and an edition that tells listeners.
    if (info.ChatWaitSeconds > 0) {
        const QString line = QStringLiteral("### ") + QString::number(info.ChatWaitSeconds) +
                             Text("초에 한마디 상태");
        if (m_edition.operatorTools || (info.OwnRole == 0 && m_edition.chatWaitToListeners))
            memoChat->AddText(line);
    }
    if (m_room.Role == 2)
        showSponsorPage();
    // A later room state must not start a player that is already running.
    if (m_player->PlayerState().ready != 1)
        startPlayer();
    if (out.relayGoTo)
        m_board->Last();
}

// Uses the room number from the room state, and has to set it before StartPlayer.
void TfrmVoiceTeachRoom::startPlayer()
{
    m_player->SetRoom({m_state.MyInfo.UserId, m_state.VoiceServerAddress, LocalAddressForPlayer(),
                       m_room.Info.RoomNo});
    m_player->StartPlayer();
    // The shared flag is raised just when a library was really loaded. m_musicFlagHeld records
    // that this window did it, so closeEvent and the destructor know whether to clear it.
    if (m_player->MusicLoaded()) {
        m_state.LectureMusicLib = true;
        m_musicFlagHeld = true;
    }
}

void TfrmVoiceTeachRoom::refreshListeners()
{
    lvObserver->Model().SetRows(m_room.Listeners);
}

void TfrmVoiceTeachRoom::showCount()
{
    lbCount->setText(MessageText(CountText, {QString::number(m_room.Info.ObserverCount)}));
}

// Redraws the lecturer's name and grade, the count and the role-dependent buttons from the room's
// present data. It keeps no state of its own, so it can be called after any change. When
// ShowsRecordBlack() is true, the name and the grade both come from the record's black player
// instead of the lecturer.
void TfrmVoiceTeachRoom::RefreshRoomInfo()
{
    const TCurRoomInfo& info = m_room.Info;
    const bool recordBlack = m_room.ShowsRecordBlack();
    lbLecturer->setText(recordBlack
                            ? GetDisplayName(m_state.MyInfo.DisplayKey, info.RecordBlackId,
                                             info.RecordBlackNick, info.RecordBlackKey)
                            : GetDisplayName(m_state.MyInfo.DisplayKey, m_room.Lecturer.Id,
                                             m_room.Lecturer.Nick, m_room.Lecturer.DisplayKey));
    if (m_room.Lecturer.Present) {
        if (const std::optional<QColor> colour = LecturerColour(info.White.MemberClass))
            SetNameColour(lbLecturer, *colour);
        imgLecturer->show();
        Qorm_Main->move(PresentPlayerLeft, Qorm_Main->y());
    } else {
        // The name goes back to black while the lecturer is away, so the previous class colour
        // does not linger.
        SetNameColour(lbLecturer, Qt::black);
        Qorm_Main->move(AbsentPlayerLeft, Qorm_Main->y());
    }
    lbGrade->setText(GetGradeText(recordBlack ? info.RecordBlackGrade : m_room.Lecturer.Grade));
    showCount();
    // FindEntry gives 0 when the room is not in the client's table; otherwise the state stored
    // there is kept equal to the room's.
    if (const int entry = m_state.RoomInfo.FindEntry(info.Channel, info.RoomNo))
        m_state.RoomInfo.RoomState[std::size_t(entry)] = info.RoomState;

    const bool lecturer = m_room.Role == 1;
    for (QPushButton* b : {fbtnBlackboard, fbtnRoomChange, fbtnLecturerChat, fbtnQormAudio,
                           fbtnQormVideo, fbtnQormTest, fbtnQormBG})
        b->setEnabled(lecturer);
    edTeachChat->setEnabled(lecturer);
    if (lecturer) {
        fbtnQuestion->setText(Text("질문받기"));
        fbtnQuestion->setEnabled(true);
        fbtnReference->setEnabled(true);
    } else {
        fbtnQuestion->setText(Text("질문하기"));
        // A listener's button depends on whether the player offers questions, while the lecturer's
        // is always enabled.
        fbtnQuestion->setEnabled(m_player->PlayerControls().questionsOffered);
    }
    pnlSponsor->setVisible(!lecturer && m_room.Role == 2);
    fbtnLectureMenu->setVisible(lecturer);
    fbtnRecord->setVisible(lecturer);
    refreshPlayerControls();
    refreshBoardControls();
}

// Copies the player's controls into the widgets. It runs whenever the player reports a change and
// as part of RefreshRoomInfo, so the visibility of both question panels is decided here.
void TfrmVoiceTeachRoom::refreshPlayerControls()
{
    const LecturePlayerControl::Controls& c = m_player->PlayerControls();
    // The tag decides the caption: 12 for sound and 22 for picture show the stop text, and any
    // other value shows the start text.
    fbtnQormAudio->setText(c.audioTag == 12 ? Text("음성종료") : Text("음성시작"));
    fbtnQormVideo->setText(c.videoTag == 22 ? Text("영상종료") : Text("영상시작"));
    fbtnMike->setEnabled(c.mikeEnabled);
    fbtnSpeaker->setEnabled(c.speakerEnabled);
    {
        // setValue would emit valueChanged, which is connected to the player's volume setters, and
        // the player would be told its own value again. The block ends with this scope, so the
        // user's moves still get through.
        const QSignalBlocker mike(rxsldMike);
        const QSignalBlocker speaker(rxsldSpeaker);
        rxsldMike->setValue(c.mikeVolume);
        rxsldSpeaker->setValue(c.speakerVolume);
    }
    fbtnQSuc1->setEnabled(c.askEnabled);
    fbtnQSuc2->setEnabled(c.withdrawEnabled);
    fbtnQSuc3->setEnabled(c.finishEnabled);
    chpnlQuestion->setVisible(c.listenerPanel);
    chpnlQuestionTeach->setVisible(c.lecturerPanel);
    if (c.lecturerPanel)
        chpnlQuestionTeach->raise();
    // The lecturer's question button is left alone here, since RefreshRoomInfo keeps it enabled.
    if (m_room.Role != 1)
        fbtnQuestion->setEnabled(c.questionsOffered);

    const QList<TObserver>& questions = m_player->Questions();
    if (lvQuestion->rowCount() == questions.size())
        return;
    // Emptying the table also drops the current row, so after a rebuild the lecturer has to pick a
    // question again before accepting.
    lvQuestion->setRowCount(0);
    for (const TObserver& q : questions) {
        const int row = lvQuestion->rowCount();
        lvQuestion->insertRow(row);
        // The order must match the columns set up in buildQuestionPanels, with the id last,
        // because the accept button reads it from column 3.
        const QStringList cells{q.Name, q.RankText, QString::number(q.MemberClass), q.Id};
        for (int column = 0; column < cells.size(); ++column)
            lvQuestion->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

// Tells the server first, then takes the room out of the client's table. Both use the channel and
// number in m_room, so the lecture must still exist.
void TfrmVoiceTeachRoom::leaveRoom()
{
    SendLeaveRoom(kind(), m_room.Info.Channel, m_room.Info.RoomNo);
    m_state.RoomInfo.RemoveRoomWindow(m_room.Info.Channel, m_room.Info.RoomNo);
}

// The teardown runs on the first close; later close events are just accepted. m_closed is set
// before anything else, so messages arriving during the teardown are ignored. The timer stops
// next, so that no room state is requested for a room being left.
void TfrmVoiceTeachRoom::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        m_closed = true;
        m_roomStatePause->stop();
        m_player->ClosePlayer();
        // The check comes after ClosePlayer because closing may unload the library. If it is still
        // loaded, the flag stays raised until the destructor clears it.
        if (m_musicFlagHeld && !m_player->MusicLoaded()) {
            m_state.LectureMusicLib = false;
            m_musicFlagHeld = false;
        }
        m_lecture->Leave();
        leaveRoom();
        // Needs the window's handle, so it must run while the window is still registered.
        RoomWindows::ReleaseRoomButton(handle());
        SendUserInfoRequest(0, m_state.MyInfo.UserId, 2);
        Services::Get<HallScreens>().ResendLobbyStatus(1);
        // Undoes what receiveRoomState set for a match room. The flag is shared: the observation
        // window, for one, passes it on when it opens a try-out board.
        m_state.NoRecordFlag = false;
    }
    event->accept();
}
