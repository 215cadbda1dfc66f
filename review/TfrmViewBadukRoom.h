#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/ObservationRoom.h"
#include "model/RoomPicker.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTextBrowser;
class TPlomarc;

// The observation room: four watched games of the current hall, each on a
// small board with its labels, the selected one also on the main board,
// and the room picker from which an empty slot takes its game. The slots
// and their routing are the ObservationRoom's; the window shows them, asks
// the selected slot's questions and plays its stones.
class TfrmViewBadukRoom : public QWidget, public CopyDataReceiver
{
    Q_OBJECT
public:
    explicit TfrmViewBadukRoom(QWidget* parent = nullptr);
    ~TfrmViewBadukRoom() override;

    qint32 Handle() const { return m_handle; }
    // Boards, slots and the sponsor page reset for the lobby's current hall.
    void InitRoom();
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    const ObservationRoom& Room() const { return m_room; }
    const RoomPicker& Picker() const { return m_picker; }
    // The sponsor page of a site under the service's web host; empty for none.
    static QString SponsorPage(int site);
    // Where a locked room's password is asked; tests replace it. Empty when cancelled.
    void SetPasswordAsker(std::function<QString()> ask) { m_askPassword = std::move(ask); }

    void SelectSlot(int n);
    void fbtnLoadClick(int n);
    void ibtnOKClick();
    void ibtnCancelClick();
    void lvRoomListViewColumnClick(int column);

    struct SlotWidgets
    {
        QWidget* panel = nullptr;
        QLabel* titleBar = nullptr;
        QPushButton* load = nullptr;
        TPlomarc* board = nullptr;
        std::array<QLabel*, 7> labels{};
    };
    std::array<SlotWidgets, ObservationRoom::Slots> slotWidgets{};
    QStackedWidget* pnlLeft = nullptr;
    QWidget* pnlMainBack = nullptr;
    QWidget* pnlMenu = nullptr;
    QPushButton* ibtnClose = nullptr;
    QLabel* pnlMainTitle = nullptr;
    QWidget* pnlMain = nullptr;
    TPlomarc* bpMain = nullptr;
    QTextBrowser* wbSponsor = nullptr;
    QWidget* pnlRoomList = nullptr;
    QTableView* lvRoomListView = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSlot(int n, QWidget* parent);
    void buildPicker();
    void refreshSlot(int n);
    void placeMainBoard();
    void askQuestion(int n, const SlotQuestion& question);
    void showSponsorPage();

    ObservationRoom m_room;
    RoomPicker m_picker;
    qint32 m_handle = 0;
    bool m_closed = false;
    std::function<QString()> m_askPassword;
};
