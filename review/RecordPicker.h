#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/RelayMoves.h"
#include "model/ReplayBoard.h"
#include "model/RoomEdition.h"

#include <QDialog>

struct ClientState;
class QLabel;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class TPlomarc;
struct TGiboEntry;

// What the two record pickers share: the list of records with its columns,
// the preview board of the record or game chosen, the move store, the
// loading text and the OK check. Replies reach it by its handle while it is
// open; one that arrives after it closed is dropped.
class RecordPicker : public QDialog, public CopyDataReceiver
{
    Q_OBJECT
public:
    qint32 Handle() const { return m_handle; }
    void OnCopyData(int code, int wparam, const QByteArray& body) final;

    // The room's handicap and its handicap points ("[xy]" groups).
    void SetRoomHandicap(int handicap, const QString& points);
    const RelayMoves& Store() const { return m_store; }

    // Shown modally, centred over the rectangle; true on OK.
    bool RunCentredOver(const QRect& over);

    QTreeWidget* lvGibo = nullptr;
    TPlomarc* bpnlBoard = nullptr;
    QLabel* lbLoading = nullptr;
    QPushButton *ibtnOrder, *ibtnOK, *ibtnCancel;

protected:
    // name and caption of the form; the player columns' width.
    RecordPicker(ClientState& state, const QString& name, const QString& caption, int playerWidth,
                 const RoomEdition& edition, QWidget* parent);

    // Controls of the picker's own above the list.
    QVBoxLayout* Controls() const { return m_controls; }
    virtual void Receive(int code, const QString& body) = 0;
    // OK once a move follows the handicap stones.
    virtual void Accept() = 0;

    int RoomHandicap() const { return m_handicap; }
    const QString& RoomHandicapPoints() const { return m_handicapPoints; }
    // A list row of a stored record; its moves count the room's handicap.
    void AddRecordRow(const TGiboEntry& entry, const QString& white, const QString& black);
    // The record number of the row chosen, 0 without one.
    int ChosenNumber() const;
    void SetLoading(bool shown);
    // A record (reply 3) shown on the board.
    void ShowRecord(const QString& body);
    // True when a move follows the handicap stones; else the notice.
    bool CheckMoves() const;
    // The short notice box of the second table.
    static void Notice(int text2);
    // Called after a record or move list was shown on the board.
    virtual void StoreShown() {}
    void ShowStore();
    RelayMoves m_store;
    ClientState& m_state;
    const RoomEdition m_edition;

private:
    qint32 m_handle = 0;
    int m_handicap = 0;
    QString m_handicapPoints;
    ReplayBoard m_board;
    QVBoxLayout* m_controls = nullptr;
};
