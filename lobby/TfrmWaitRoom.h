#pragma once

#include "dispatch/WindowRegistry.h"
#include "services/LobbyService.h"

#include <QWidget>

class QLabel;
class QPushButton;
class RoomActions;
class QTabWidget;
class QTreeWidget;

// The lobby: halls, room and user lists, hall chat. The window itself is
// never shown; its panel pnlWaitRoom is one of the main window's screens.
class TfrmWaitRoom : public QWidget, public LobbyService, public CopyDataReceiver
{
    Q_OBJECT
public:
    explicit TfrmWaitRoom(QWidget* parent = nullptr);
    ~TfrmWaitRoom() override;

    QWidget* pnlWaitRoom = nullptr;
    QLabel* lbTitle = nullptr;
    QTabWidget* pgcMenu = nullptr;
    QWidget* pgtMenu1 = nullptr;
    QWidget* pgtMenu2 = nullptr;
    QWidget* pgtMenu3 = nullptr;
    QTreeWidget* lvMenu1 = nullptr;
    QTreeWidget* lvMenu2 = nullptr;
    QTreeWidget* lvMenu3 = nullptr;
    QLabel* lbView = nullptr;
    QPushButton* btnView1 = nullptr;
    QPushButton* btnView2 = nullptr;
    QPushButton* btnView3 = nullptr;
    QLabel* lbUserCnt = nullptr;
    QLabel* lbTotalCount = nullptr;
    QPushButton* ibtnNewRoom = nullptr;
    QPushButton* ibtnNewRoom1 = nullptr;
    QPushButton* btnMView = nullptr;
    // Entering and creating rooms, the room menu and the observation-room button.
    RoomActions* roomActions = nullptr;

    // The window handle a quick-switch button stands for, 0 when free.
    static qint32 Tag(const QPushButton* button);

    // LobbyService
    qint32 LobbyWindow() const override { return m_handle; }
    int CurrentHallKind() const override { return m_hallKind; }
    int CurrentHall() const override { return m_hall; }
    QWidget* ContentPanel() override { return pnlWaitRoom; }
    void EnterHall(int hall, int kind, int gradeClass) override;
    void RequestHallLists(int hall, int kind, int gradeClass) override;
    void AddHall(int hall, int kind, int gradeClass, const QString& title,
                 const QString& letter) override;
    void ClearHallMenus() override;
    void SetHallMenuTabVisible(int menu, bool visible) override;
    void SendMyStatus(int mode) override;
    void ShowTotalLabel() override;
    void MoveWaitingCountLabel(int left) override;
    bool AssignRoomButton(qint32 window, const QString& caption) override;
    void ReleaseRoomButton(qint32 window, const QString& caption) override;

    // CopyDataReceiver: the room pages (6) and notices (777) come with the lists.
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

private:
    QList<QPushButton*> roomButtons() const;
    QTreeWidget* hallMenu(int menu) const;

    qint32 m_handle = 0;
    int m_hall = 0;
    int m_hallKind = 0;
    int m_hallClass = 0;
};
