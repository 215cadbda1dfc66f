#pragma once

#include "ObservationFrames.h"
#include "dispatch/WindowRegistry.h"
#include "model/ObservationRoom.h"
#include "model/RoomEdition.h"
#include "model/RoomPicker.h"
#include "windows/FunctionKeys.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>

struct ClientState;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTextBrowser;
class QTextEdit;
class ObserverListView;
class TPlomarc;

// The observation room: four watched games of the current hall, each on a
// small board with its labels, the selected one also on the main board,
// and the room picker from which an empty slot takes its game. The slots
// and their routing are the ObservationRoom's; the window shows them, asks
// the selected slot's questions and plays its stones.
class TfrmViewBadukRoom : public QWidget, public CopyDataReceiver, public FunctionKeyReceiver
{
    Q_OBJECT
public:
    // The slots' games are routed by router.
    TfrmViewBadukRoom(ClientState& state, RoomRouter& router, const RoomEdition& edition,
                      QWidget* parent = nullptr);
    ~TfrmViewBadukRoom() override;

    qint32 Handle() const { return m_handle; }
    // False from the accepted closing on, while the window waits to be deleted.
    bool IsOpen() const { return !m_closed; }
    // Boards, slots and the sponsor page reset for the lobby's current hall.
    void InitRoom();
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    // F1 to F12 send the greeting macros to the selected slot's room; with
    // Shift they do nothing.
    bool FunctionKey(int n, Qt::KeyboardModifiers modifiers) override;

    const ObservationRoom& Room() const { return m_room; }
    const RoomPicker& Picker() const { return m_picker; }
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

    // The shared parts that follow the selected slot.
    QTextEdit* mmChat = nullptr;
    QLineEdit* edChat = nullptr;
    QLabel* pnlChatSharp = nullptr;
    QLabel* lbObserver = nullptr;
    QLabel* lbInUser = nullptr;
    std::array<ObserverListView*, ObservationRoom::Slots> lvObserver{};
    QMenu* pmnuObserver = nullptr;
    QMenu* pmnuTMessen = nullptr;
    QWidget* pnlBetting = nullptr;
    QPushButton* fbtnBetting = nullptr;
    QProgressBar* fpbB = nullptr;
    QProgressBar* fpbW = nullptr;
    QLabel* stBView = nullptr;
    QLabel* stWView = nullptr;
    QLabel* pnlBettingBL = nullptr;
    // The menu bar's tools, by their names.
    QPushButton* Tool(const QString& name) const;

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

    // Chat, observers and the member menus; the window kind under which the
    // chat-ban items are built.
    static constexpr int BanMenuKind = 5;
    QWidget* buildSubBottom(QWidget* parent);
    void buildObserverMenu();
    void sendTypedLine();
    void pnlChatSharpClick();
    void showSharpPanel(int n);
    void fillObserverList(int n);
    void observerMenuAction(const QString& item);
    void chatBanItemClick(int tag);
    void playerLabelClick(int n, bool white);

    // Betting and the menu bar's tools.
    QWidget* buildBettingPanel(QWidget* parent);
    void buildTools();
    void showBettingFigures(int n);
    void updateBettingPanel(int n);
    // A blind betting game shows its figures once its move 71 is played or it ended.
    void hideBlindNotice(int n);
    void fbtnBettingClick();
    void fBtnResultViewClick();
    void fbtnDrawClick();
    void fbtnOrderClick();
    void fbtnPanXYClick();
    void fbtnNewClick();
    void fbtnSetClick();
    void fbtnMemoClick();
    int boardMode(int n) const;

    ClientState& m_state;
    const RoomEdition m_edition;
    ObservationFrames m_frames;
    ObservationRoom m_room;
    RoomPicker m_picker;
    qint32 m_handle = 0;
    bool m_closed = false;
    std::function<QString()> m_askPassword;
    // The slot whose load button opened the picker; 0 while it is hidden.
    int m_pickerSlot = 0;
    QHash<QString, QPushButton*> m_tools;
};
