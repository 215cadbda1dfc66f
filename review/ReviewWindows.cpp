/*
 * Builds the observation, teaching, voice-lecture, try-out and record windows on demand and passes
 * the core's calls on to them. The long-lived ones are held in QPointers, which turn null when the
 * window is destroyed, so a test of the pointer tells whether there is a window to call. Modal
 * dialogs live on the stack of the method that runs them and hand back an optional that is empty
 * when nothing was chosen. The windows made here share one client state, and the room windows get
 * the router or are registered with it.
 */
#include "ReviewWindows.h"

#include "TfrmAlone.h"
#include "TfrmGibo.h"
#include "TfrmGiboData.h"
#include "TfrmGive.h"
#include "TfrmInviteTeach.h"
#include "TfrmRankReco.h"
#include "TfrmRelay.h"
#include "TfrmRelayGibo.h"
#include "TfrmTeachBadukRoom.h"
#include "TfrmViewBadukRoom.h"
#include "TfrmVoiceTeachRoom.h"
#include "dispatch/WindowRegistry.h"
#include "windows/Placement.h"

#include <QGuiApplication>
#include <QScreen>

ReviewWindows::ReviewWindows(ClientState& state, TfrmGibo* recordLibrary, RoomRouter& router)
    : m_state(&state), m_recordLibrary(recordLibrary), m_router(&router)
{
}

TfrmGibo* ReviewWindows::RecordLibrary() const
{
    return m_recordLibrary;
}

qint32 ReviewWindows::ObservationWindow() const
{
    // Zero stands for no window, both before the first opening and after the window has been
    // destroyed.
    return m_observation ? m_observation->Handle() : 0;
}

bool ReviewWindows::ObservationOpen() const
{
    return m_observation && m_observation->IsOpen();
}

TfrmViewBadukRoom* ReviewWindows::ObservationRoom() const
{
    return m_observation;
}

void ReviewWindows::OpenObservationWindow()
{
    // InitRoom and the centring run only for a new window, so a later call brings back the same
    // room where the user left it.
    if (!m_observation) {
        m_observation = new TfrmViewBadukRoom(*m_state, *m_router, RoomEdition::Current());
        m_observation->InitRoom();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            Placement::CentreOn(m_observation, screen->availableGeometry());
    }
    m_observation->show();
    m_observation->raise();
}

qint32 ReviewWindows::TeachingWindow() const
{
    return m_teaching ? m_teaching->Handle() : 0;
}

bool ReviewWindows::TeachingOpen() const
{
    return m_teaching && m_teaching->IsOpen();
}

TfrmTeachBadukRoom* ReviewWindows::TeachingRoom() const
{
    return m_teaching;
}

void ReviewWindows::OpenTeachingWindow()
{
    if (!m_teaching) {
        m_teaching = new TfrmTeachBadukRoom(*m_state, *m_router, RoomEdition::Current());
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            Placement::CentreOn(m_teaching, screen->availableGeometry());
    }
    // Unlike the observation window, the teaching room is initialised again on every opening,
    // before it is shown; only creating and centring it are done once.
    m_teaching->InitRoom();
    m_teaching->show();
    m_teaching->raise();
}

void ReviewWindows::ShowTeachBoard(int board)
{
    // A board request does not create the teaching window; without one it is dropped.
    if (!m_teaching)
        return;
    m_teaching->ShowBoardPanel(board);
    m_teaching->ShowBoardInfo(board);
}

void ReviewWindows::ReceiveTeachingGameHeader(qint32 route, const QString& body)
{
    if (m_teaching)
        m_teaching->ReceiveGameHeader(route, body);
}

void ReviewWindows::ReceiveTeachingMoveList(qint32 route, const QString& body)
{
    if (m_teaching)
        m_teaching->ReceiveMoveList(route, body);
}

std::optional<int> ReviewWindows::AskTeachingRating(QWidget* room)
{
    return TfrmGive::Ask(room, TfrmGive::GameRoomPreset);
}

std::optional<int> ReviewWindows::ChooseRecognisedGrade(QWidget* room, int listIndex)
{
    return TfrmRankReco::Choose(room, listIndex);
}

RoomWindow* ReviewWindows::CreateVoiceLectureRoom(const RoomOpening& room)
{
    m_lecture = new TfrmVoiceTeachRoom(*m_state, room, LectureEdition::Current());
    // The router gets the lecture's game before the room is handed to the caller, so the game is
    // already registered when the caller starts using the room.
    m_router->Add(m_lecture->LectureModel().Game());
    return m_lecture;
}

qint32 ReviewWindows::VoiceLectureWindow() const
{
    // The handle comes from the window registry here, not from the room itself.
    return m_lecture ? Windows().HandleOf(m_lecture) : 0;
}

TfrmVoiceTeachRoom* ReviewWindows::VoiceLectureRoom() const
{
    return m_lecture;
}

void ReviewWindows::RunTryOutBoard(int left, int top, int width, int height)
{
    // exec returns only after the board has closed, so the local object lives just as long as it
    // is needed and m_tryOut is not touched.
    TfrmAlone board(*m_state, RoomEdition::Current());
    board.setGeometry(left, top, width, height);
    board.ClearBoard();
    board.exec();
}

void ReviewWindows::ShowTryOutBoard(const TryOutBoardSetup& setup)
{
    // The setup is applied only to a new board. A call while one is open leaves its moves and
    // stones alone and ignores the setup passed.
    if (!m_tryOut) {
        m_tryOut = new TfrmAlone(*m_state, RoomEdition::Current());
        m_tryOut->setAttribute(Qt::WA_DeleteOnClose);
        // deleteLater waits for the event loop, so the dialog can finish its own signal first.
        // m_tryOut then turns null and the next call builds a fresh board.
        QObject::connect(m_tryOut, &QDialog::finished, m_tryOut, &QObject::deleteLater);
        m_tryOut->Open(setup);
    }
    m_tryOut->show();
    m_tryOut->raise();
}

TfrmAlone* ReviewWindows::TryOutBoard() const
{
    return m_tryOut;
}

void ReviewWindows::OpenRecordViewer(const QString& caption, const QString& fileName)
{
    auto* viewer = new TfrmGiboData(*m_state, RoomEdition::Current());
    // The file is loaded before anything is shown, so a refused record never flashes up an empty
    // window.
    const RecordRefusal refusal = viewer->LoadGiboFile(fileName);
    if (refusal != RecordRefusal::None) {
        delete viewer;
        return;
    }
    viewer->setWindowTitle(caption);
    viewer->show();
    viewer->raise();
}

void ReviewWindows::ShowRecordLibrary()
{
    if (!m_recordLibrary)
        return;
    m_recordLibrary->OpenPanel(-2);
    m_recordLibrary->ClearList();
    m_recordLibrary->ShowPanel();
}

void ReviewWindows::ClearRecordLibraryList()
{
    if (m_recordLibrary)
        m_recordLibrary->ClearList();
}

void ReviewWindows::ShowUserGibo(const QString& userId)
{
    if (!m_recordLibrary)
        return;
    m_recordLibrary->ShowUserGibo(userId);
    m_recordLibrary->ClearList();
    m_recordLibrary->ShowPanel();
}

std::optional<RelayChoice> ReviewWindows::RunRelayPicker(const QRect& room, int handicap,
                                                         const QString& handicapStones)
{
    TfrmRelay picker(*m_state, RoomEdition::Current());
    picker.SetRoomHandicap(handicap, handicapStones);
    if (!picker.RunCentredOver(room))
        return std::nullopt;
    return picker.Choice();
}

std::optional<QString> ReviewWindows::RunRelayGiboPicker(const QRect& room, int handicap,
                                                         const QString& handicapStones,
                                                         const QString& ownId)
{
    TfrmRelayGibo picker(*m_state, RoomEdition::Current());
    // The handicap must be set before the picker runs, because its rows and its OK check count
    // moves against it.
    picker.SetRoomHandicap(handicap, handicapStones);
    // The list is chosen before RunCentredOver, which returns only once the picker has closed.
    if (ownId.isEmpty())
        picker.ShowAllGibo();
    else
        picker.ShowUserGibo(ownId);
    if (!picker.RunCentredOver(room))
        return std::nullopt;
    return picker.RecordText();
}

std::optional<InvitationChoice>
ReviewWindows::RunInviteTeach(const InviteTeachSetup& setup,
                              const std::function<void(qint32)>& created)
{
    return TfrmInviteTeach::RunInvitation(*m_state, setup, RoomEdition::Current(), created);
}
