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

    // The layout of nested tables costs about twice as much per level, and a
    // cell's spans make a grid of their product: deeper tables are shown as
    // the text in them, and spans are cut to this.
    static constexpr int MaxTableDepth = 6;
    static constexpr int MaxSpan = 100;

    // Shows a page from the network, as BoundedPage makes it.
    void SetPage(const QString& html);
    // The page with the table tags below MaxTableDepth left out and every
    // colspan and rowspan cut to MaxSpan; the rest as it came.
    static QString BoundedPage(const QString& html);

    QVariant loadResource(int type, const QUrl& name) override;
};
