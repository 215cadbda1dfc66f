#pragma once

#include "dispatch/LoginSession.h"
#include "dispatch/WindowRegistry.h"
#include "model/JumpChance.h"

#include <QWidget>
#include <array>
#include <memory>

struct ClientState;
class AnimationControl;
class QLabel;
class QPushButton;

// The point-jump chance window: the winner's avatar, the points at stake,
// ten slots with the guesses so far, and odd, stop and even. It shows what
// PJumpInfo holds; every choice goes to the server and the next jump-chance
// message brings the result. Modeless; it frees itself when it closes.
class TfrmJumpChance : public QWidget, public CopyDataReceiver
{
public:
    // canPlay: the member is the winner and may guess.
    TfrmJumpChance(ClientState& state, bool canPlay, QWidget* parent = nullptr);

    // The open window, nullptr when none is shown.
    static TfrmJumpChance* Current();
    // The timers of windows made from now on; tests fire them by hand.
    static void SetTimerFactory(TimerFactory factory);

    void ShowJumpInfo();
    void ShowJumpResult(int roomNumber);
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    QString AnimationVariant() const { return m_variant; }
    int MarkerSlot() const { return m_markerSlot; }
    // The display timer, nullptr while none runs.
    SessionTimer* DisplayTimer() const { return m_tmDisp.get(); }

private:
    void buildControls();
    void showHeader();
    void playAnimation();
    void setMarker(int slot);
    void setButtons(bool odd, bool even, bool stop);
    void startDisplayTimer(int ms, int mode);
    void tmDispTimer();
    void choose(int choice);
    void ibtnCloseClick();
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    ClientState& m_state;
    bool m_canPlay;
    bool m_choiceMade = false;
    QString m_variant;
    int m_markerSlot = 1;
    int m_mode = 0;
    std::unique_ptr<SessionTimer> m_tmDisp;

    QLabel *stBID, *imgBAbata, *vrmtxPoint, *rximgCurrent;
    AnimationControl* sfB;
    std::array<QLabel*, JumpChance::Slots> m_slots;
    std::array<QLabel*, JumpChance::Slots> m_covers;
    std::array<QWidget*, JumpChance::Slots> m_cells;
    QPushButton *ibtnOdd, *ibtnClose, *ibtnEven;
    QLabel *pnlSucess, *pnlFail, *pnlPerfect;
};
