#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <functional>

class QCheckBox;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTextBrowser;

// The service's notice page after login. The page is fetched over http or
// https only, up to a bound on its size, its wait has a time-out, and the
// window, sized from the page's marks, stays inside the screen. OK stores whether the member wants
// it only once a day (in User.ini of the data folder of the program folder
// given); the page's own close link closes without storing.
class TfrmNotice : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNotice(const QString& programDir, QWidget* parent = nullptr);
    ~TfrmNotice() override;

    static constexpr int DefaultLoadTimeoutMs = 20000;
    static constexpr int WidthExtra = 10;
    static constexpr int HeightExtra = 50;
    // The service's notice pages are small; a larger one shows nothing.
    static constexpr qint64 MaxPageBytes = 1024 * 1024;

    // Loads the address into the view; a close link closes the window with OK.
    void Navigate(const QUrl& address);
    // Resizes the window, inside the screen.
    void SetWindowSize(const QSize& size);
    void SetLoadTimeout(int ms) { m_timeoutMs = ms; }
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }
    // Whether a page (or its failure) has been shown.
    bool PageDone() const { return m_done; }

    void ibtnOKClick();

    QTextBrowser* wbNotice = nullptr;
    QCheckBox* chkGongji = nullptr;
    QPushButton* ibtnOK = nullptr;

signals:
    void pageDone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void linkClicked(const QUrl& link);
    void checkSize(QNetworkReply* reply);
    void finished(QNetworkReply* reply);

    const QString m_programDir;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_address;
    int m_timeoutMs = DefaultLoadTimeoutMs;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
    bool m_done = false;
    bool m_tooLarge = false;
};
