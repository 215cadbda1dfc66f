#include "HallRecords.h"
#include "HallServer.h"

#include <QTimer>

// Members of every hall's user list that are not connections: each answers a
// game request as its name says, the streak bots carry a class letter, and
// the error bots answer the request with an error reply of their code.
namespace {

enum class Reply
{
    Answer,  // the outcome given by answer, after the bot's delay
    TimeOut, // the offer runs out: no answer (2), after the time-out
    Error,   // an error reply with the code
};

struct Bot
{
    QString id;
    int grade = 35;
    QString letter;
    Reply reply = Reply::Answer;
    int answer = 0; // 1 accept, 0 refuse, -1 not playing, -2 busy
    QString code;   // of an error reply
};

const QList<Bot>& Bots()
{
    static const QList<Bot> bots{
        {"bot-refuse1", 35, {}, Reply::Answer, 0, {}},
        {"bot-refuse2", 35, {}, Reply::Answer, 0, {}},
        {"bot-refuse3", 35, {}, Reply::Answer, 0, {}},
        {"bot-timeout", 34, {}, Reply::TimeOut, 2, {}},
        {"bot-accept", 33, {}, Reply::Answer, 1, {}},
        {"bot-busy", 36, {}, Reply::Answer, -2, {}},
        {"bot-noplay", 36, {}, Reply::Answer, -1, {}},
        {"bot-err414", 71, {}, Reply::Error, 0, "414"},
        {"bot-err300", 72, {}, Reply::Error, 0, "300"},
        {"bot-err999", 73, {}, Reply::Error, 0, "999"},
        {"bot-streak1a", 35, "1", Reply::Answer, 0, {}},
        {"bot-streak1b", 35, "1", Reply::Answer, 0, {}},
        {"bot-streak1c", 35, "1", Reply::Answer, 0, {}},
        {"bot-streak1d", 35, "1", Reply::Answer, 0, {}},
        {"bot-streak1e", 35, "1", Reply::Answer, 0, {}},
        {"bot-streak2a", 35, "2", Reply::Answer, 0, {}},
        {"bot-streak2b", 35, "2", Reply::Answer, 0, {}},
    };
    return bots;
}

const Bot* FindBot(const QString& id)
{
    for (const Bot& bot : Bots())
        if (bot.id == id)
            return &bot;
    return nullptr;
}

QStringList Block(const QString& id, int grade, const QString& letter)
{
    return {
        id,     id,   QString(), QString::number(grade), QString(), "2", QString(), "KR", id, "0",
        letter, "PC", "0"};
}

} // namespace

namespace HallRecords {

QList<QStringList> BotRecords()
{
    QList<QStringList> out;
    for (const Bot& b : Bots())
        out << QStringList{b.id, b.id,      QString(), QString::number(b.grade),
                           "0",  "2",       "0",       "KR",
                           b.id, "0",       b.letter,  QString(),
                           "0",  QString(), "Yes-",    QString(),
                           "0",  "0"};
    return out;
}

bool AnswerBotRequest(HallServer& hall, const HallRequest& r)
{
    const Bot* bot = FindBot(r.field(2));
    if (!bot)
        return false;
    hall.log(QStringLiteral("%1 asks %2").arg(r.client.memberId, bot->id));
    if (bot->reply == Reply::Error) {
        r.refuse(bot->code, QStringLiteral("error %1 on demand").arg(bot->code));
        return true;
    }
    const int room = r.fieldInt(3);
    QStringList f{r.field(1)};
    f << Block(r.client.memberId, 35, QString()) << Block(bot->id, bot->grade, bot->letter)
      << QString::number(bot->answer) << QString::number(room > 0 ? room : -1) << QString()
      << QString(10, QLatin1Char(' ')) << QString() << QString();
    const QString body = Body(f);
    const qint32 major = hall.majorOfHall(r.fieldInt(1));
    const QString requester = r.client.memberId;
    const int delay = bot->reply == Reply::TimeOut ? hall.load.botTimeoutMs : hall.load.botDelayMs;
    QTimer::singleShot(delay, &hall, [&hall, requester, major, body] {
        if (const HallClient* c = hall.client(requester))
            c->send(major, 14, body);
    });
    return true;
}

} // namespace HallRecords
