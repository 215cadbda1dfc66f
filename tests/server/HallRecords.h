#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class HallClient;
class HallServer;
struct HallRequest;
struct HallRoom;

// The wire records of the hall mode, shared by its handler files.
namespace HallRecords {

// "|f1|f2|...|".
QString Body(const QStringList& fields);
// A connected member's 18-field user record.
QStringList UserRecord(const HallClient& client);
// A room's 34-field record: no players, its members as observers.
QStringList RoomRecord(const HallRoom& room);
// One page of a list: page, last page, count, then the records.
QString Page(int page, int lastPage, const QList<QStringList>& records);

// The user records of the answering bots.
QList<QStringList> BotRecords();
// A game request to a bot: its answer, later, or an error reply; false when
// the target is no bot.
bool AnswerBotRequest(HallServer& hall, const HallRequest& request);

} // namespace HallRecords
