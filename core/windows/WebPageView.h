#pragma once

#include <QTextBrowser>

// The view of the service's web pages (banners, the web menu, a room's
// message page). A page's HTML comes from the network, so the resources it
// names are never read by the view itself: an <img src> naming a local file
// (or a device that never ends) would otherwise be opened by the client.
// Pages are shown as text and pictures of our own resources only.
class WebPageView : public QTextBrowser
{
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override;
};
