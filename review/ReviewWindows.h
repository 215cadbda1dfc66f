#pragma once

#include "model/RoomRouter.h"
#include "services/LectureRoomMaker.h"
#include "services/RecordScreens.h"
#include "services/RelayPickers.h"
#include "services/ReviewRoomHandles.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "services/TeachingRooms.h"
#include "services/TryOutBoardOpener.h"

#include <QPointer>

struct ClientState;
class TfrmAlone;
class TfrmGibo;
class TfrmTeachBadukRoom;
class TfrmViewBadukRoom;
class TfrmVoiceTeachRoom;

// The watching, teaching and record windows behind the core's review
// services. Each window of this subsystem is reached through here as it is
// built; what is not built yet keeps the services' silent defaults.
class ReviewWindows
    : public Services::Provides<LectureRoomMaker, RecordScreens, RelayPickers, ReviewRoomHandles,
                                TeachingDialogs, TeachingRooms, TryOutBoardOpener>
{
public:
    // The games of the lecture, the observation and the teaching windows are
    // routed by router; the windows and dialogs it makes are given state.
    ReviewWindows(ClientState& state, TfrmGibo* recordLibrary, RoomRouter& router);

    // The record library, whose panel is one of the main window's screens.
    TfrmGibo* RecordLibrary() const;

    // The observation window: created on its first opening, then shown again.
    qint32 ObservationWindow() const override;
    bool ObservationOpen() const override;
    void OpenObservationWindow() override;
    TfrmViewBadukRoom* ObservationRoom() const;

    // The teaching window, created on its first opening; its boards and
    // their replies, and the teaching dialogs of the game room.
    qint32 TeachingWindow() const override;
    bool TeachingOpen() const override;
    void OpenTeachingWindow() override;
    void ShowTeachBoard(int board) override;
    void ReceiveTeachingGameHeader(qint32 route, const QString& body) override;
    void ReceiveTeachingMoveList(qint32 route, const QString& body) override;
    std::optional<int> AskTeachingRating(QWidget* room) override;
    std::optional<int> ChooseRecognisedGrade(QWidget* room, int listIndex) override;
    TfrmTeachBadukRoom* TeachingRoom() const;

    // The voice-lecture room: one at a time, made for the core's opener.
    RoomWindow* CreateVoiceLectureRoom(const RoomOpening& room) override;
    qint32 VoiceLectureWindow() const override;
    TfrmVoiceTeachRoom* VoiceLectureRoom() const;

    // The try-out board: modal and freed after closing from the main menu;
    // from a game room not modal, and while one is open it is only raised.
    void RunTryOutBoard(int left, int top, int width, int height) override;
    void ShowTryOutBoard(const TryOutBoardSetup& setup) override;
    TfrmAlone* TryOutBoard() const;

    // The member picker of a room's invitation.
    std::optional<InvitationChoice>
    RunInviteTeach(const InviteTeachSetup& setup,
                   const std::function<void(qint32)>& created) override;

    // Record viewer: a new window for every record, several at once.
    void OpenRecordViewer(const QString& caption, const QString& fileName) override;

    // The record library's panel over the main window: open, or on a member's records.
    void ShowRecordLibrary() override;
    void ClearRecordLibraryList() override;
    void ShowUserGibo(const QString& userId) override;
    // The record pickers, modal over the room. The load-a-record picker
    // lists ownId's records, or all records from the first page when ownId is empty.
    std::optional<RelayChoice> RunRelayPicker(const QRect& room, int handicap,
                                              const QString& handicapStones) override;
    std::optional<QString> RunRelayGiboPicker(const QRect& room, int handicap,
                                              const QString& handicapStones,
                                              const QString& ownId) override;

private:
    ClientState* m_state;
    QPointer<TfrmGibo> m_recordLibrary;
    QPointer<TfrmViewBadukRoom> m_observation;
    QPointer<TfrmTeachBadukRoom> m_teaching;
    QPointer<TfrmVoiceTeachRoom> m_lecture;
    QPointer<TfrmAlone> m_tryOut;
    RoomRouter* m_router;
};
