#pragma once

#include "services/MenuDialogs.h"

#include <QDialog>
#include <QList>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidget;

// The voice partner picker of a game room: the room's other players and its
// observers, to offer a voice chat to or to end the one that runs.
class TfrmMatchVoice : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMatchVoice(QWidget* parent = nullptr);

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
};
