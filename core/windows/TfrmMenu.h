#pragma once

#include <QUrl>
#include <QWidget>

struct ClientState;
class QNetworkAccessManager;
class WebPageView;

// What the web menu does with an address it is about to open.
struct MenuLink
{
    enum class Action
    {
        Navigate,      // opened in the web view
        RecordLibrary, // the record library instead
        EnterHall,     // the hall instead
        Cancel         // a hall link whose number can't be read
    };
    Action action = Action::Navigate;
    int hall = 0;

    static MenuLink Parse(const QString& address);
};

// The web page menu: its panel shows a menu page of the service, whose links
// name halls. The window itself is never shown.
class TfrmMenu : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenu(ClientState& state, QWidget* parent = nullptr);

    // The link rule for an address; returns whether the web view goes on to
    // open it.
    bool wbMenuBeforeNavigate2(const QString& address);
    // Loads a page into the web view (http and https only).
    void Navigate(const QString& address);

    QWidget* pnlmenu = nullptr;
    WebPageView* wbMenu = nullptr;

private:
    // The hall table, for the kind of a hall that a link names.
    ClientState& m_state;
    QNetworkAccessManager* m_network = nullptr;
};
