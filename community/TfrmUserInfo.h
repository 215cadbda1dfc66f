#pragma once

#include "model/CommunityEdition.h"

#include <QDate>
#include <QWidget>
#include <functional>

struct ClientState;

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The one window that shows a member's record and profile: created at start,
// shown by the core's replies and hidden, never destroyed, when closed. The
// member changes his own password in it; operators see personal data and cut
// a member's connection.
class TfrmUserInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmUserInfo(ClientState& state, QWidget* parent = nullptr);

    // Before the window becomes visible: its saved place, a white point-class
    // mark and the kingdom league hidden.
    void PrepareWindow();
    // A (7,1) reply; the expiry's days are counted from today.
    void ShowUserRecord(const QString& body, const QDate& today = QDate::currentDate());
    // A (7,2) reply.
    void ShowUserProfile(const QString& body);

    // Opens the RP-range legend at a point of the screen; the legend's window
    // lives elsewhere, so its opener is given.
    using RpLegendOpener = std::function<void(const QPoint& topLeft)>;
    void SetRpLegendOpener(RpLegendOpener opener) { m_rpLegend = std::move(opener); }

    QTabWidget* pcUserInfo = nullptr;
    QWidget* UserInfo1 = nullptr;
    QWidget* UserInfo2 = nullptr;
    QWidget* UserInfo3 = nullptr;

    QLabel* imgAbata = nullptr;
    QLineEdit* edID = nullptr;
    QLineEdit* edGrade = nullptr;
    QLineEdit* edDate = nullptr;
    QLineEdit* edPoint = nullptr;
    QLabel* stPoint = nullptr;
    QLabel* imgPoint = nullptr;
    QLineEdit* edNat = nullptr;
    QLineEdit* edBelong = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edSeqNo1 = nullptr;
    QLineEdit* edSeqNo2 = nullptr;
    QLineEdit* edTelNo1 = nullptr;
    QLabel* lbGrade = nullptr;
    QLineEdit* edGun1 = nullptr;
    QPushButton* btnDisCon = nullptr;

    QLineEdit* edHigher = nullptr;
    QLineEdit* edEqual = nullptr;
    QLineEdit* edLower = nullptr;
    QLineEdit* edSum = nullptr;
    QLineEdit* edRp = nullptr;
    QPushButton* pnlRpShow = nullptr;
    QLineEdit* edTotal = nullptr;
    QGroupBox* gbxGun = nullptr;
    QLineEdit* edGun = nullptr;
    QLabel* lbStopNo = nullptr;
    QLineEdit* edStopNo = nullptr;
    QLabel* lbUserLast = nullptr;

    QLineEdit* edPass = nullptr;
    QLineEdit* edPassChk = nullptr;
    QLineEdit* edTelNo = nullptr;
    QLineEdit* edZipNo = nullptr;
    QLineEdit* edAddress = nullptr;
    QLineEdit* edMailAd = nullptr;
    QPushButton* ibtnChg = nullptr;
    QPushButton* ibtnSave = nullptr;

    QGroupBox* gbxStreakTotal = nullptr;
    QLineEdit* edStreakTotal = nullptr;
    QLineEdit* edBestStreak = nullptr;
    QGroupBox* gbxLatestRun = nullptr;
    QLineEdit* edLatestRun = nullptr;
    QLineEdit* edRp2 = nullptr;

    QPushButton* ibtnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_state;
    QWidget* buildHeader();
    QWidget* buildRecordTab();
    QWidget* buildOwnInfoTab();
    QWidget* buildStreakTab();
    void loadCaptions();
    void setTabShown(QWidget* tab, bool shown);
    void setPointMark(int image);
    void setPointsShown(bool shown);
    void setEditing(bool editing);
    void ibtnChgClick();
    void ibtnSaveClick();
    void openRpLegend();

    // The window has one maker, the program's start, so it takes the running edition.
    const CommunityEdition m_edition = CommunityEdition::Current();
    QLabel* m_pointsLabel = nullptr;
    // Whose profile is shown, and the password it carried.
    QString m_profileId;
    QString m_password;
    RpLegendOpener m_rpLegend;
};
