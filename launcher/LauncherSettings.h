#pragma once

#include <QString>

// The launcher's deployment settings, section [UPDATE] of "Server.ini" in the
// program folder: the default update host, the host text that means HTTP
// only, the anonymous FTP password, the ports, and the seconds after which a
// connection attempt or a stalled transfer gives up.
struct LauncherSettings
{
    QString DefaultHost = QStringLiteral("127.0.0.1");
    QString HttpOnlyHost; // empty: no host is HTTP only
    QString AnonymousPassword = QStringLiteral("guest@example.com");
    int FtpPort = 21;
    int HttpPort = 80;
    int ConnectTimeout = 15;
    int StallTimeout = 30;

    // A missing file or key keeps that default.
    static LauncherSettings Read(const QString& path);
};
