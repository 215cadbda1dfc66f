#include "HallServer.h"

#include "Codec.h"
#include "Fields.h"
#include "TestServer.h"
#include "system/Editions.h"

#include <QStringList>
#include <QTextStream>

namespace {

// Every edition's entry, at the version it runs, so no client is sent to
// update; codes that begin another code come first, as on the real server.
QString EditionList()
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
        out += code + QLatin1Char('|') + Editions::VersionFor(site) +
               QStringLiteral("|||127.0.0.1|||update|0|");
    }
    return out;
}

QByteArray Bytes(const QString& text)
{
    return Codec::Encode(text, 1);
}

} // namespace

HallServer::HallServer(TestServer* server, QObject* parent) : QObject(parent), m_server(server)
{
    connect(server, &TestServer::frameReceived, this, &HallServer::onFrame);
}

void HallServer::onFrame(TestConnection* connection, const RecordedFrame& frame)
{
    const TRRUrl& url = frame.url;
    const QString body = Codec::Decode(url.Body, 1);
    QTextStream(stdout) << "frame " << url.Route << '/' << url.Major << '/' << url.Minor << " body "
                        << url.Body.size() << " bytes\n";
    auto answer = [&](qint32 major, qint32 minor, const QString& text) {
        connection->sendFrame(qint32(url.Route), major, minor, 1, Bytes(text));
    };
    switch (url.Major * 100 + url.Minor) {
    case 1: // hello
        m_userId = GetField(body, 3);
        answer(0, 1, QStringLiteral("|OK|"));
        break;
    case 2: // upload server
        answer(0, 2, QStringLiteral("|127.0.0.1|guest|guest|data|"));
        break;
    case 101: { // login: the record, then the edition list
        m_userId = GetField(body, 1);
        const QString record = QStringLiteral("|%1|35|1|0|0|0||%1|1|||").arg(m_userId);
        answer(1, 1, record + EditionList());
        break;
    }
    case 104: // memo list
    case 110: // friends
    case 140: // clubs
    case 145: // blacklist
        answer(1, url.Minor, QStringLiteral("|0|"));
        break;
    case 201: // two halls, the first entered after login
        answer(2, 1, QStringLiteral("|2|1||2|1|Free-Hall 1||A|1|1|2||2|1|Free-Hall 2||A|0|1|"));
        break;
    case 701: // the member's own record
        answer(7, 1, QStringLiteral("|%1|%1|35|0|0|0|").arg(m_userId));
        break;
    case 704: // avatar
        answer(7, 4, QStringLiteral("|%1|1|").arg(m_userId));
        break;
    case 709: // greeting macros
    case 716: // chat macros
        answer(7, url.Minor, QStringLiteral("|") + QStringLiteral("|").repeated(12));
        break;
    default: // options (1,17) and keep-alive (0,3) are not answered
        break;
    }
}
