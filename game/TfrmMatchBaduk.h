#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/ConditionDefaults.h"
#include "model/Negotiation.h"
#include "model/RoomEdition.h"
#include "services/MatchPlayer.h"
#include "services/MatchWindows.h"

#include <QDialog>
#include <QStringList>

struct ClientState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Ticker;

// The bet or teaching points of the negotiation; they outlive the dialog,
// so a class whose send does not set them sends the last negotiation's.

// The modal dialog in which two members settle the conditions of their game
// by proposal, counter-proposal, acceptance or refusal, with a chat beside
// it. The stage lives in Negotiation and is always shown in the three
// message lines; the conditions' rules are the model's functions.
class TfrmMatchBaduk : public QDialog, public CopyDataReceiver
{
    Q_OBJECT
public:
    TfrmMatchBaduk(ClientState& state, const NegotiationSetup& setup, const RoomEdition& edition,
                   QWidget* parent = nullptr);
    ~TfrmMatchBaduk() override;

    // Stage 1 the member's own first proposal, 2 waiting for the opponent's,
    // 0 a received proposal or answer.
    void SetupStage(int stage);
    void ShowOpponentRecord(const QString& body);
    void ShowOpponentProfile(const QString& body);
    void OnCopyData(int code, int wparam, const QByteArray& body) override;
    void OnUserMessage() override { ResumeAfterError(); }
    void ResumeAfterError();

    const Negotiation& State() const { return m_negotiation; }
    QString Placement() const { return m_placement; }
    // The waits of the engine editions' refusal and of an acceptance.
    Ticker* EngineTimer() const { return m_engineTimer; }
    Ticker* AcceptTimer() const { return m_acceptTimer; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillLists();
    void applyStage();
    void setMessageLines(int first);
    void setGroupsEnabled(bool on);

    void selectClass(ClassButton button);
    void onClassClicked(ClassButton button);
    void defaultCondition();
    void classDefaults();
    void applyFixedPairing();
    void setGameType(GameType type);
    void onGameTypeClicked(GameType type);
    void onKomiGiven();
    void onSubClass(int index);
    void onStoneCount();
    void onRankBox();
    void setBattleTime(bool battleTime);
    void readBattle(const ReceivedConditions& c);
    void recomputePlacement();
    void showRPChange();
    void changed(ConditionChange change);

    void receiveCondition(const QByteArray& body, int kind);
    void readReceived(const ReceivedConditions& c);
    ConditionChoice choice() const;
    OwnStone ownStone() const;
    void setOwnStone(OwnStone stone);
    GameType gameType() const;
    bool pointsAllowed();
    void sendCondition(NegotiationAction action);
    void onSend();
    void onAccept();
    void onCancel();
    void finish();
    void onChat();
    void onRecord();
    // The point class mark of these points on imgPoint, drawn one pixel down
    // on white; site 11 shows its own mark and no points.
    void showPointMark(qint64 points);
    void saveTimes();
    void loadTimes();
    void openPlacement();
    void onAcceptWait();
    void refuse(int text2, const QStringList& args = {});

    const MatchPlayer& member() const;
    const MatchPlayer& opponent() const;
    bool memberIsRequester() const;
    NegotiationParties parties() const;
    bool pcPlayer() const;

    ClientState& m_state;
    NegotiationSetup m_setup;
    const RoomEdition m_edition;
    Negotiation m_negotiation;
    QString m_gameClass = QStringLiteral("1");
    QString m_roomType;
    QString m_roomPassword;
    int m_roomNumber = -1;
    QString m_rankRecognition;
    QString m_placement;
    int m_placementStones = 0;
    int m_myPosition = 0;
    int m_opponentPosition = 0;
    int m_recognitionGrade = 0;
    QString m_captureCount;
    bool m_ready = false;
    bool m_loading = false;
    qint32 m_handle = 0;

    QGroupBox* gbGameClass;
    QRadioButton* rdoGameClass[kClassButtons + 1] = {};
    QGroupBox* gbGameSubClass;
    QComboBox* cbxSubClass;
    QLabel* lbGameSubClass4;
    QComboBox* cbxGameSubClass4;
    QPushButton* fbtnSelHandi;
    QGroupBox* gbxCond1;
    QRadioButton* rbtnType[3] = {};
    QComboBox* cbxAdvPoint;
    QComboBox* cbxHandiCnt;
    QGroupBox* gbxCond11;
    QRadioButton* rbtnKomi[3] = {};
    QComboBox* cbxKomi;
    QGroupBox* gbxCond2;
    QRadioButton* rbtnBlack;
    QRadioButton* rbtnWhite;
    QRadioButton* rbtnAuto;
    QGroupBox* gbxCond3;
    QLineEdit* edWRP;
    QLineEdit* edLRP;
    QGroupBox* gbxCond4;
    QLabel* lbBatting;
    QComboBox* cbxBatPoint;
    QLabel* lbPoint;
    QLabel* lbBangnae;
    QGroupBox* gbxCond5;
    QComboBox* cbxTotalTime;
    QComboBox* cbxRestTime;
    QComboBox* cbxRestCnt;
    QPushButton* fbtnTimeSave;
    QPushButton* fbtnTimeLoad;
    QGroupBox* gbxCond6;
    QCheckBox* cbRankReco;
    QComboBox* cbxRankReco;
    QGroupBox* gbxCond7;
    QLineEdit* edTitle;
    QLineEdit* edPassword;
    QGroupBox* GroupBox2;
    QLineEdit* edID1;
    QLineEdit* edID11;
    QLineEdit* edGrade1;
    QLineEdit* edPoint1;
    // The opponent's point class mark.
    QLabel* imgPoint;
    QLineEdit* edNat1;
    QLineEdit* edName;
    QLabel* imgAbata;
    QPushButton* fbtnSearch;
    QGroupBox* gbYenseng;
    QLabel* stYenseng;
    QPlainTextEdit* mmChat;
    QLineEdit* edChat;
    QLabel* lbMsg[3] = {};
    QPushButton* fbtnSend;
    QPushButton* fbtnOk;
    QPushButton* fbtnCancel;
    QGroupBox* gbGunDisp1;
    QRadioButton* rdoGunGameClass1;
    QRadioButton* rdoGunGameClass2;
    QLabel* lbGundispGae;
    QGroupBox* gbGunDisp2;
    QGroupBox* gbGunDisp21;
    QComboBox* cbxGunTime;
    QComboBox* cbxGunTime1;
    QGroupBox* gbGunDisp22;
    QComboBox* cbxGunTotalTime;
    QComboBox* cbxGunRestTime;
    QComboBox* cbxGunRestCnt;
    QRadioButton* rdoGunGameBang1;
    QRadioButton* rdoGunGameBang2;
    QLabel* StaticText2;
    Ticker* m_engineTimer;
    Ticker* m_acceptTimer;
    bool m_memberIsRequester;
};
