#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/ObserverPicks.h"

#include <QDialog>
#include <array>

class QTreeWidget;
struct ClientState;

// The teacher's pick among the observers of the selected game, to offer
// one a game. The caller asks for the room's state with this dialog's
// handle and reads PickedId and the picked row's level on OK.
class TfrmInviteMatch : public QDialog, public CopyDataReceiver
{
    Q_OBJECT
public:
    explicit TfrmInviteMatch(ClientState& state, QWidget* parent = nullptr);

    qint32 Handle() const { return m_handle; }
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    QString PickedId() const { return m_pickedId; }
    // The member type of the picked row, as the caller reads it.
    QString PickedLevel() const;

    void lvUserListColumnClick(int column);
    void btnOKClick();

    QTreeWidget* lvUserList = nullptr;

private:
    void fill();

    ClientState& m_state;
    qint32 m_handle = 0;
    QList<ObserverPicks::Row> m_rows;
    // 1 ascending, 2 descending, for columns 1 to 3.
    std::array<int, 3> m_directions{2, 2, 2};
    QString m_pickedId;
};
