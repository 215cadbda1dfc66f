#pragma once

#include "dispatch/LoginSession.h"
#include "engine/QuibEngine.h"
#include "model/RoomEdition.h"
#include "model/RoomGame.h"
#include "model/TMoveList.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

struct ClientState;
class QLabel;
class QPushButton;
class TAR;
class TPlomarc;

// What the opener tells the estimate window about the game. Only the komi and
// the bonus change what it shows: captures are recounted from the game.
struct TCurViewInfo
{
    QString KomiText = QStringLiteral("0.0");
    // A leading '-' gives the bonus to white, otherwise it is black's.
    QString BonusText = QStringLiteral("0.0");
    int OwnSeat = 0;
    QString WhiteId;
    int BlackTaken = 0; // black stones captured, white's prisoners
    QString BlackId;
    int WhiteTaken = 0; // white stones captured, black's prisoners
};

// How an estimate window reaches its engine and its closing timer; tests
// replace both.
struct ResultViewOptions
{
    EngineOptions Engine;
    TimerFactory Timers;
};

// The territory estimate: shows the position of a game loaded from the moves, asks
// an engine of its own for each side's area without waiting on it, marks the
// owners and writes who leads. One exists at a time; it closes itself after
// two minutes, and an answer that comes after it closed is never shown.
class TfrmResultView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCloseAfterMs = 120000;

    // The estimate of the moves (handicap stones first), shown on top of
    // parent; modal for the try-out board and the record viewer. Nothing,
    // and nullptr, while an estimate window is open.
    static TfrmResultView* Open(ClientState& state, const RoomEdition& edition,
                                const TMoveList& moves, const TCurViewInfo& info, bool modal,
                                QWidget* parent = nullptr, const ResultViewOptions& options = {});

    // Open is the one maker, and hands on its opener's edition.
    TfrmResultView(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr,
                   const ResultViewOptions& options = {});
    ~TfrmResultView() override;

    // Loads the moves into the shown game and starts the engine's estimate of them.
    void AnalysePosition(const TMoveList& moves);
    // Marks the owners and writes the lines from "|white|black|361 digits|".
    void ShowResult(const QString& body);

    TCurViewInfo CurViewInfo;

    QWidget* pnlBaduk;
    TPlomarc* bpnlMain;
    QWidget* pnlMenu;
    QLabel* lbResultView;
    QLabel* lbResultViewMsg;
    QPushButton* ibtnCloseReplay;
    QPushButton* ibtnOrder;
    std::unique_ptr<SessionTimer> tmClose;

    // The estimate still waiting for the engine; empty once it answered,
    // failed or the window closed.
    TAR* PendingEstimate() const { return m_estimate; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormResize();
    void pnlBadukResize();
    void pnlMenuResize();
    void EndEstimate();

    ClientState& m_state;
    const RoomEdition m_edition;
    ResultViewOptions m_options;
    RoomGame m_game;
    QPointer<TAR> m_estimate;
    bool m_closed = false;
};
