#pragma once

#include <QString>

// The server settings of a deployment, kept next to the program in
// "Server.ini" [SERVER]. Missing addresses reach a server on this machine;
// the partner login password has no default.
struct DeploySettings
{
    QString DefaultAddress = QStringLiteral("127.0.0.1");
    QString PartnerAddress = QStringLiteral("127.0.0.1");  // site 6
    QString FallbackAddress = QStringLiteral("127.0.0.1"); // first reconnect target
    QString SecondAddress = QStringLiteral("127.0.0.1");   // second reconnect target
    QString PartnerPassword;                               // site 2's login-string logins

    static QString FileName() { return QStringLiteral("Server.ini"); }
    // A missing file or key keeps that default.
    static DeploySettings Read(const QString& path);
};
