/*
 * Checks web and mail addresses and passes the accepted ones as a QUrl to the opener in use, the
 * desktop's unless SetUrlOpener has installed another. A refused address returns false before
 * current() is asked, so no opener sees it.
 */
#include "system/UrlOpener.h"

#include <QDesktopServices>

namespace {

UrlOpener desktop;
UrlOpener* installed = nullptr;

UrlOpener& current()
{
    return installed ? *installed : desktop;
}

} // namespace

void UrlOpener::Open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

void SetUrlOpener(UrlOpener* opener)
{
    installed = opener;
}

bool OpenWebAddress(const QString& address)
{
    // StrictMode makes a malformed address invalid where the default mode would repair it;
    // "http:page" parses but has no host and fails below.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    current().Open(url);
    return true;
}

QUrl MailToUrl(const QString& address)
{
    const QString a = address.trimmed();
    // A mail address is one word with an '@'; anything that could add headers
    // or a second recipient is refused.
    if (a.isEmpty() || !a.contains(QLatin1Char('@')))
        return {};
    for (QChar c : a)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == QLatin1Char('?') ||
            c == QLatin1Char('&') || c == QLatin1Char(',') || c == QLatin1Char(';') ||
            c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('"'))
            return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes '%' literally, so "%3F" in the address cannot turn into a '?' that starts
    // mail headers.
    url.setPath(a, QUrl::DecodedMode);
    return url.isValid() ? url : QUrl();
}

bool OpenMailAddress(const QString& address)
{
    const QUrl url = MailToUrl(address);
    if (!url.isValid())
        return false;
    current().Open(url);
    return true;
}
