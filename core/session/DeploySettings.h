#pragma once

#include <QString>

// The settings of a deployment, kept next to the program in "Server.ini":
// [SERVER] the server addresses (missing ones reach a server on this
// machine) and the partner login password (no default); [SERVICE] the
// service's own values that texts carry; [ENGINE] the Go engine program.
struct DeploySettings
{
    QString DefaultAddress = QStringLiteral("127.0.0.1");
    QString PartnerAddress = QStringLiteral("127.0.0.1");  // site 6
    QString FallbackAddress = QStringLiteral("127.0.0.1"); // first reconnect target
    QString SecondAddress = QStringLiteral("127.0.0.1");   // second reconnect target
    QString PartnerPassword;                               // site 2's login-string logins
    QString RadioChannel;    // the internet radio channel of the music-broadcast menu
    QString HomePageAddress; // the service's home page, named in a refusal of the login
    // Web hosts of the membership pages (with scheme, e.g. "https://host"); an
    // empty host opens nothing.
    QString ServiceWebHost, Partner2WebHost, Partner7WebHost;
    // The partner edition's (site 5) web menu page after the hall list.
    QString Partner5MenuPage;
    // The chat rooms' music broadcast: its host with scheme ("https://host"),
    // which serves "/listen.pls" and "/guest.cgi", and the guestbook's board.
    QString MusicHost, MusicBoard;
    // The Go engine of the engine editions and the estimates, an absolute path.
    QString EngineProgram = QStringLiteral("/usr/games/gnugo");

    // Gives the texts of the catalogue and the message box the service's values.
    void Apply() const;

    static QString FileName() { return QStringLiteral("Server.ini"); }
    // A missing file or key keeps that default.
    static DeploySettings Read(const QString& path);
};
