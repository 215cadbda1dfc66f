#pragma once

#include "CommunityService.h"
#include "RoomOpening.h"

class RoomWindow;
class QWidget;

#include <QRect>
#include <QString>
#include <optional>

// What the record pickers of the game room hand back on OK: the chosen
// moves of an adjourned game ("|" then "B[pd]|" and the like) with the
// number of the record fetched last, or a stored record's text.
struct RelayChoice
{
    QString moveText;
    int lastRecord = 0;
};

// What the dispatch needs of the observation, teaching and voice-lecture
// rooms and of the record library. The default does nothing and has no
// windows, so an unwired service is silent.
class ReviewService
{
public:
    virtual ~ReviewService() = default;
    // Handles of the open windows, 0 while none is open.
    virtual qint32 ObservationWindow() const { return 0; }
    virtual qint32 TeachingWindow() const { return 0; }
    virtual qint32 VoiceLectureWindow() const { return 0; }
    // Whether the observation (multi-view) or the teaching window is open:
    // made and not yet closed, so false from its closing on.
    virtual bool ObservationOpen() const { return false; }
    virtual bool TeachingOpen() const { return false; }

    // The game header and move list of one teaching board; route is its room.
    virtual void ReceiveTeachingGameHeader(qint32 route, const QString& body)
    {
        Q_UNUSED(route);
        Q_UNUSED(body);
    }
    virtual void ReceiveTeachingMoveList(qint32 route, const QString& body)
    {
        Q_UNUSED(route);
        Q_UNUSED(body);
    }
    // A new voice-lecture window for the opener; nullptr while there is none.
    virtual RoomWindow* CreateVoiceLectureRoom(const RoomOpening& room)
    {
        Q_UNUSED(room);
        return nullptr;
    }
    virtual void ShowRecordLibrary() {}
    // Empties the record library's list before its screen is shown.
    virtual void ClearRecordLibraryList() {}
    // A record viewer for the file, not modal.
    virtual void OpenRecordViewer(const QString& caption, const QString& fileName)
    {
        Q_UNUSED(caption);
        Q_UNUSED(fileName);
    }
    // The try-out board at that place, cleared and shown modally.
    virtual void RunTryOutBoard(int left, int top, int width, int height)
    {
        Q_UNUSED(left);
        Q_UNUSED(top);
        Q_UNUSED(width);
        Q_UNUSED(height);
    }
    // The record panel with a member's records.
    virtual void ShowUserGibo(const QString& userId) { Q_UNUSED(userId); }
    // Creates the teaching window when there is none, resets its six boards
    // and the teaching table, and shows it.
    virtual void OpenTeachingWindow() {}
    // Shows a board of the teaching window with its labels from the table.
    virtual void ShowTeachBoard(int board) { Q_UNUSED(board); }
    // Creates the observation window when there is none, resets its four
    // slots and shows it.
    virtual void OpenObservationWindow() {}
    // The member-invitation dialog, centred on the opener and modal;
    // created(handle) runs before it is shown, so the member list can be
    // asked for that window. Nothing on Cancel, nor while none is available.
    virtual std::optional<InvitationChoice>
    RunInviteTeach(const InviteTeachSetup& setup, const std::function<void(qint32)>& created)
    {
        Q_UNUSED(setup);
        Q_UNUSED(created);
        return std::nullopt;
    }
    // The try-out board of a game room, not modal; an open one is kept and
    // no second one opens.
    virtual void ShowTryOutBoard(const TryOutBoardSetup& setup) { Q_UNUSED(setup); }
    // The adjourned-game picker, modal and centred on the room; nothing on
    // Cancel or while there is no picker.
    virtual std::optional<RelayChoice> RunRelayPicker(const QRect& room, int handicap,
                                                      const QString& handicapStones)
    {
        Q_UNUSED(room);
        Q_UNUSED(handicap);
        Q_UNUSED(handicapStones);
        return std::nullopt;
    }
    // The picker of the member's own stored records; the record text begins with "|".
    virtual std::optional<QString> RunRelayGiboPicker(const QRect& room, int handicap,
                                                      const QString& handicapStones,
                                                      const QString& ownId)
    {
        Q_UNUSED(room);
        Q_UNUSED(handicap);
        Q_UNUSED(handicapStones);
        Q_UNUSED(ownId);
        return std::nullopt;
    }
    // The teaching-satisfaction dialog, modal and centred on the room, with
    // its rating group at item 2: the chosen item (0 the best), or nothing
    // when it was cancelled or is not available.
    virtual std::optional<int> AskTeachingRating(QWidget* room)
    {
        Q_UNUSED(room);
        return std::nullopt;
    }
    // The rank-recognition dialog centred on the room with its grade list at
    // listIndex: the chosen index, or nothing.
    virtual std::optional<int> ChooseRecognisedGrade(QWidget* room, int listIndex)
    {
        Q_UNUSED(room);
        Q_UNUSED(listIndex);
        return std::nullopt;
    }
};
