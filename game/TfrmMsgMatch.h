#pragma once

#include "model/OfferCountdown.h"

#include <QDialog>
#include <QPointer>

struct ClientState;
class QLabel;
class QProgressBar;
class QPushButton;
class Ticker;
struct MatchOfferWindow;

// The small window between a game request and the negotiation: on the
// offered side it shows who challenges and answers, by itself on the
// nineteenth tick; on the waiting side it withdraws the member's own request
// on the twenty-first. At most one exists; closing it frees the core's
// match flags.
class TfrmMsgMatch : public QDialog
{
    Q_OBJECT
public:
    // The offered side of a game offer (mode 1) or a rematch (mode 2),
    // centred over the main window; an open window is closed first.
    static TfrmMsgMatch* ShowOffer(ClientState& state, const MatchOfferWindow& offer);
    // The waiting side of the member's own request; an open window is reused.
    static TfrmMsgMatch* ShowWaiting(ClientState& state, int hall, int hallKind,
                                     const QString& otherId, int room);
    // Closes the open window without sending anything.
    static void CloseCurrent();
    static TfrmMsgMatch* Current();

    bool Waiting() const { return m_countdown.Waiting(); }
    int Mode() const { return m_mode; }
    Ticker* Timer() const { return m_timer; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TfrmMsgMatch(ClientState& state, bool waiting);
    void arm();
    void onTick();
    void answer(int answer);
    void withdraw(int room);
    void addMissedOfferLine();
    void finish();

    ClientState& m_state;
    OfferCountdown m_countdown;
    int m_mode = 0;
    int m_hall = 0;
    int m_hallKind = 0;
    QString m_otherId;
    int m_room = 0;
    QString m_otherName;
    int m_otherGrade = 0;
    QString m_otherClass;
    bool m_done = false;

    QLabel* m_lbMsg0;
    QLabel* m_lbMsg;
    QProgressBar* m_pb;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_cancelStop;
    Ticker* m_timer;
};
