#pragma once

#include "model/ReviewRecord.h"
#include "model/RoomRecord.h"
#include "services/RoomOpening.h"
#include "services/RoomWindow.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QLineEdit;
class TPlomarc;
struct RoomView;
struct SeatView;

// The window of one game room: the board, the two seats, the observers, the
// room panel and the button rows. What it knows of its room comes in through
// OnCopyData and is kept in its RoomRecord; it shows the record and sends
// through the core's builders.
class TfrmBadukRoom : public QWidget, public RoomWindow
{
    Q_OBJECT
public:
    explicit TfrmBadukRoom(const RoomOpening& room);
    ~TfrmBadukRoom() override;

    QWidget* Widget() override { return this; }
    void SetRoomKind(int kind) override { m_room.Info.Kind = kind; }
    void HideButtonRows() override;
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    void RefreshRoomDisplay(bool withButtons);
    void ClearRoomDisplay();
    void LeaveRoom();
    bool IsObserverListed(const QString& id) const { return m_room.IsObserverListed(id); }

    const RoomRecord& Record() const { return m_room; }
    TPlomarc* Board() const { return m_board; }
    // The review host's id and shown name; empty when there is none.
    void SetReviewHost(const QString& id, const QString& name);
    // The expulsion by the room chat: the next close asks nothing.
    void SetForcedClose() { m_forcedClose = true; }
    int ColorTheme() const { return m_colorTheme; }
    void SaveColorTheme(int theme);

    const ReviewRecord& Review() const { return m_review; }
    void UpdateReviewButtons();
    void ibtnReplayClick();
    void ibtnFirstClick();
    void ibtnPrivClick();
    void ibtnNextClick();
    void ibtnLastClick();
    void ibtnRedrawClick();
    void ibtnGoClick();
    void ibtnUserClick();
    void ibtnCloseReplayClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    QWidget* buildLeftColumn();
    QWidget* buildInfoColumn();
    QWidget* buildButtonRows();
    QWidget* buildSeat(const QString& side);
    QPushButton* addButton(QWidget* row, const QString& name);
    QLabel* addLabel(QWidget* parent, const QString& name);
    void ApplyCaptions();
    void applyView(const RoomView& view);
    void applySeat(const QString& side, const SeatView& seat);
    void showSeatPictures();
    void applyChatToggle();
    void layOutBoard();
    void LoadColorTheme();

    qint32 handle() const;
    int kind() const { return m_room.Info.Kind; }
    bool registerRoom();
    void registrationFailed();
    void setCaptionFromEntry(const RoomEntry& entry);
    void showObserverCount();
    void addObserverRow(const TObserver& observer);
    void fillObserverList();
    void resetNumberToggle();
    void clearBoardKeeping(int gameMode, int userColour);
    void placeStones(const QList<RoomStone>& stones);

    void receiveEntry(const QString& body);
    void receiveLeave(const QString& body);
    void receiveGameHeader(const QString& body);
    void receiveMoveList(const QString& body);
    void sendRoomInfoRequest();
    void receiveRoomInfo(const QString& body);
    void receiveNewGame(int code);
    void receiveRoomType(const QString& body);
    void restoreWindow();
    void reloadMoves();
    void savePlacement();

    void connectReviewButtons();
    void receiveReview(int code, const QString& body);
    void receiveReviewStart(const QString& body);
    void receiveReviewHostChange(const QString& body);
    void receiveReviewEnd();
    void applyReviewBoard(const ReviewBoard& board);
    void setReviewHostFromRecord();
    void reviewBoardClick(int row, int column, int colour);
    void reviewSent();
    bool askInRoom(int kind, int text2, int timeoutSec);

    RoomRecord m_room;
    QString m_title;
    QString m_password;
    TPlomarc* m_board = nullptr;
    QWidget* m_pnlBaduk = nullptr;
    QTimer* m_roomInfoPause = nullptr;
    QTreeWidget* m_lvObserver = nullptr;
    QTextEdit* m_mmChat = nullptr;
    QLineEdit* m_edChat = nullptr;
    QWidget* m_pnlChat = nullptr;
    QWidget* m_pnlChatSharp = nullptr;
    QHash<QString, QLabel*> m_labels;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QWidget*> m_rows;
    QString m_pointStake; // without its sign
    QString m_reviewHostId;
    QString m_reviewHostName;
    bool m_forcedClose = false;
    bool m_numbersShown = false;
    bool m_shown = false;
    int m_colorTheme = 1;
    ReviewRecord m_review;
};
