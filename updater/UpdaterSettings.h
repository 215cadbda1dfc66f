#pragma once

#include <QString>

// The updater's deployment setting: the service's web host that the login
// string names, [SERVICE] WebHost of "Server.ini" in the program folder.
struct UpdaterSettings
{
    QString WebHost = QStringLiteral("127.0.0.1");

    // A missing file or key keeps the default.
    static UpdaterSettings Read(const QString& path);
};
