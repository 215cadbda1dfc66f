#pragma once

#include <QString>
#include <QUrl>

// Hands addresses to the desktop. Only http and https addresses and mail
// addresses built here are opened; tests install an opener that records.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void Open(const QUrl& url);
};

// Not owned; nullptr puts the desktop opener back.
void SetUrlOpener(UrlOpener* opener);

// Opens an address from the server, the URL file or a member; false, with
// nothing opened, for any scheme but http and https.
bool OpenWebAddress(const QString& address);
// Opens the mail program for a mail address; false when the address is
// empty or holds characters that have no place in one.
bool OpenMailAddress(const QString& address);
// The mailto address of a mail address; invalid when it can't be one.
QUrl MailToUrl(const QString& address);
