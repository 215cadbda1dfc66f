#include "HallGames.h"
#include "HallLectureRelay.h"
#include "HallNoticePage.h"
#include "HallServer.h"
#include "system/Editions.h"

#include <utility>

namespace {

// Every edition's entry, at the version it runs, so no client is sent to
// update, or at a newer version given; codes that begin another code come
// first, as on the real server. notice is the notice page's field.
QString EditionList(const QString& newerVersion, const QString& notice)
{
    static const char* const names[] = {
        "quibbaduk",     "tulvaq",          "quibeng",       "grosteval",       "rudmasel",
        "falmudrine",    "quibjapan",       "quibai",        "quibaieng",       "quibcha",
        "quibtesterkor", "quibtesterteach", "quibtestereng", "quibtesterjapan", "quibtestercha"};
    QString out;
    for (const char* name : names) {
        const QString site = QString::fromLatin1(name);
        const QString code = Editions::ProductCodeFor(site);
        if (code.isEmpty() || out.contains(QLatin1Char('|') + code + QLatin1Char('|')))
            continue;
        if (newerVersion.isEmpty())
            out += code + QLatin1Char('|') + Editions::VersionFor(site) + QLatin1Char('|') +
                   notice + QStringLiteral("||127.0.0.1|||update|0|");
        else
            out += code + QLatin1Char('|') + newerVersion +
                   QStringLiteral("|||127.0.0.1|||/quibupgrade/|0|");
    }
    return out;
}

// Hello, the login and the requests that follow the login, answered with
// plausible replies; options (1,17) and keep-alive (0,3) are not answered.
void SetUpLogin(HallServer& hall)
{
    hall.on(0, 1, [](HallServer&, const HallRequest& r) {
        r.client.memberId = r.field(3);
        r.answer(0, 1, QStringLiteral("|OK|"));
    });
    hall.on(0, 2, [](HallServer&, const HallRequest& r) {
        r.answer(0, 2, QStringLiteral("|127.0.0.1|guest|guest|data|"));
    });
    hall.on(1, 1, [](HallServer& hall, const HallRequest& r) {
        r.client.memberId = r.field(1);
        const QString record = QStringLiteral("|%1|35|1|0|0|%2||%1|1|||")
                                   .arg(r.client.memberId, HallDemoClubOf(r.client.memberId));
        const QString newer = std::exchange(hall.load.newerVersionOnce, QString());
        if (!newer.isEmpty())
            hall.log(r.client.memberId + QStringLiteral(" is told of version ") + newer);
        QString voice;
        if (hall.lectureRelay)
            voice =
                QStringLiteral("VoiceServerIP|") + hall.lectureRelay->address() + QLatin1Char('|');
        r.answer(1, 1, record + EditionList(newer, HallNoticePage::LoginField(hall)) + voice);
    });
    // Clubs: none; memos are HallMemos.cpp's, friends and blacklist HallFriends.cpp's.
    hall.on(1, 40,
            [](HallServer&, const HallRequest& r) { r.answer(1, 40, QStringLiteral("|0|")); });
    hall.on(7, 4, [](HallServer&, const HallRequest& r) {
        r.answer(7, 4, QStringLiteral("|%1|1|").arg(r.client.memberId));
    });
    // Greeting and chat macros: the member id and twelve empty texts.
    for (qint32 minor : {9, 16})
        hall.on(7, minor, [](HallServer&, const HallRequest& r) {
            r.answer(7, r.minor, QStringLiteral("|") + QStringLiteral("|").repeated(12));
        });
}

const HallServer::Registration registration(SetUpLogin);

} // namespace

QString HallClubOf(const QString& memberId)
{
    return memberId.startsWith(QLatin1String("ai")) ? QStringLiteral("146") : QStringLiteral("0");
}
