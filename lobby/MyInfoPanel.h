#pragma once

#include "model/LobbyEdition.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QPushButton;
struct TMyInfo;

// The member's own record beside the hall menus, filled from the reply to
// the own-information request.
class MyInfoPanel : public QWidget
{
    Q_OBJECT
public:
    MyInfoPanel(TMyInfo& me, const LobbyEdition& edition, QWidget* parent = nullptr);

    // Fills the panel and the member's record; the expiry's days left are
    // counted from today.
    void ShowMyInfo(const QString& body, const QDate& today);

    // The win rate of the totals with at most one decimal, cut off; "0" for
    // no wins and no losses.
    static QString WinRate(qint64 wins, qint64 losses);
    // The main image list's index of the points tier icon on a site; -1 for none.
    static int PointImage(qint64 points, int site);
    // The tier icon's picture: white, with the image one pixel from the top;
    // only white for -1.
    static QPixmap PointPicture(int image);
    // The expiry text of a "yyyymmdd" field with the days left from today.
    static QString ExpiryText(const QString& field, const QDate& today);

    QLabel* edID = nullptr;
    QLabel* edGrade = nullptr;
    QLabel* ed10 = nullptr;
    QLabel* edPoint = nullptr;
    QLabel* imgPoint = nullptr;
    QLabel* imgAbata = nullptr;
    QLabel* edLastDate = nullptr;
    QLabel* edTotal = nullptr;
    QLabel* ed1 = nullptr;
    QLabel* ed2 = nullptr;
    QLabel* ed3 = nullptr;
    QLabel* ed4 = nullptr;
    QPushButton* fbtnClearRanking = nullptr;
    // The avatar picture name last shown; the picture stays when a reply
    // carries a code without one.
    QString avatarName;
    // The tier icon's image index last drawn on imgPoint, -1 for none;
    // negative points leave it as it was.
    int pointImage = -1;

private:
    TMyInfo& m_me;
    LobbyEdition m_edition;
};
