/*
 * Fetches one web page asynchronously and puts its HTML into a text browser, which keeps the last
 * requested address in a dynamic property so that a repeated request returns early.
 */
#include "ServicePage.h"

#include "session/DeploySettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>
#include <QUrl>

void OpenServicePage(QTextBrowser* view, const QString& host, const QString& page)
{
    if (!view || page.isEmpty())
        return;
    // Without a host setting (or with another scheme) the view stays empty.
    const QUrl url(host + page);
    if (view->property("address").toString() == url.toString())
        return;
    view->setProperty("address", url.toString());
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    // The view is the manager's parent and the connection's context, so destroying the view drops
    // a running request and the lambda is not called.
    auto* network = new QNetworkAccessManager(view);
    QNetworkReply* reply = network->get(QNetworkRequest(url));
    QObject::connect(reply, &QNetworkReply::finished, view, [view, reply, network] {
        reply->deleteLater();
        network->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            view->setHtml(QString::fromUtf8(reply->readAll()));
    });
}
