#pragma once

#include "services/MenuDialogs.h"

#include <QDialog>
#include <QList>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;
struct ClientState;

// The voice partner picker of a game room: the room's other players and its
// observers, to offer a voice chat to or to end the one that runs.
class TfrmMatchVoice : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMatchVoice(ClientState& state, QWidget* parent = nullptr);

    void Fill(const QList<VoicePartnerRow>& rows);

    QTreeWidget* lvUserList = nullptr;
    QPushButton* ibtnConn = nullptr;
    QPushButton* ibtnDConn = nullptr;
    QPushButton* ibtnCancel = nullptr;
    QMenu* pmnuVoice = nullptr;
    QAction* pmnuSVoice = nullptr;
    QAction* pmnuSVoice1 = nullptr;

    void ibtnConnClick();
    void ibtnDConnClick();

private:
    ClientState& m_state;
};
