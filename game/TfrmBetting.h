#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/BetSlip.h"
#include "model/BettingReplies.h"
#include "records/Betting.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

struct ClientState;
class AnimationControl;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

// The modal betting window: both sides' pools, odds and bettors, the
// prediction, the member's own status, and the one bet the member places.
// It keeps its own copy of the game, taken when it opens and on every
// refresh of its room; the bet itself is sent by the core when it ends with OK.
struct RoomEdition;

class TfrmBetting : public QDialog, public CopyDataReceiver
{
public:
    TfrmBetting(ClientState& state, const BettingSetup& setup, int memberClass,
                const RoomEdition& edition, QWidget* parent = nullptr);

    // The open window, nullptr when none is shown.
    static TfrmBetting* Current();

    // A refresh from the game room's betting message: the figures, the class
    // and blind characters, the move number and the room state (not the move
    // number of the limits). A room other than the window's is ignored.
    void Refresh(const TBettInfo& fromRoom);
    void ShowBettInfo();
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    BetChoice Choice() const;
    qint64 BetAmount() const { return m_slip.Amount(); }
    qint64 MaxBet() const { return m_slip.MaxBet(); }

    // Draws each side's variant in a covered blind game; tests fix it.
    void SetBlindDraw(std::function<int()> draw) { m_blindDraw = std::move(draw); }

    // The bet buttons in their order: 100, 1000, 10000, 100000 and 1000000 points.
    static constexpr std::array<qint64, 5> Steps = {100, 1000, 10000, 100000, 1000000};

private:
    void buildControls();
    void applySetup(const BettingSetup& setup);
    void showSide(bool white);
    void showBettingStatus(const QString& body);
    void showBettorList(const QString& body);
    void fillBettorList();
    void showAmount();
    void addStep(qint64 step);
    void setHalf();
    void ibtnBettingClick();
    void btnCloseClick();
    void openList(bool white);
    void closeList();
    void openPrediction();
    void closePrediction();
    void columnClick(int column);

    ClientState& m_state;
    TBettInfo m_info;
    QString m_betKey;
    int m_room = 0;
    int m_memberClass = 0;
    // The edition's caption lists are separated by commas.
    bool m_commaCaptions = false;
    BetSlip m_slip;
    std::function<int()> m_blindDraw;
    QList<BettingReplies::BettorRow> m_rows;
    std::array<int, 3> m_sortDirection = {2, 2, 2};

    QWidget* m_main = nullptr; // everything the list and prediction panels disable
    QLabel *stWID, *stBID, *stWPec, *stBPec, *stWPoint, *stBPoint, *stWOdds, *stBOdds;
    QLabel *stWBettors, *stBBettors, *imgWAbata, *imgBAbata;
    QProgressBar *pbW, *pbB;
    AnimationControl *sfW, *sfB;
    QWidget *pnlBlind, *pnlPool;
    QLabel *stPool, *stPoolBettors, *lbMyBetting, *lbResults;
    QLabel *stBRecord, *stWRecord, *stMyPoint, *stSuccessRate, *stMaxChk, *imgPoint;
    QLabel* stBetAmount;
    QRadioButton *rbB, *rbW;
    std::array<QPushButton*, 5> m_stepButtons;
    QPushButton *fbtnBetHalf, *ibtnClear, *ibtnBetting, *ibtnClose;
    QPushButton *fbtnWList, *fbtnBList, *ibtnWwin, *bbtnWwin;
    QWidget* pnlList;
    QLabel *stListID, *imgListAbata;
    QTreeWidget* lvBettList;
    QPushButton* fbtnListClose;
    QWidget* pnlPrediction;
    QLabel *stPrediction, *stWDan, *stWKyu, *stWAverage, *stBDan, *stBKyu, *stBAverage;
    QProgressBar* pbPrediction;
    QPushButton* ibtnWwinClose;
};
