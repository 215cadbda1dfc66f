#pragma once

#include <QList>
#include <QString>

// The two replies that reach the betting window: the member's own betting
// status and the bettors of one side.
namespace BettingReplies {

constexpr int BettorCapacity = 3000;
constexpr int BettorFields = 6;

struct MyBettingStatus
{
    QString blackWins, blackLosses, whiteWins, whiteLosses;
    qint64 points = 0;
    QString successRate;
    int side = 0; // 1 black, 2 white, other none
    qint64 amount = 0;

    bool HasBet() const { return side == 1 || side == 2; }
};
MyBettingStatus ParseBettingStatus(const QString& body);

struct BettorRow
{
    QString name;
    QString grade;
    QString amountText; // with thousands separators
    QString rawAmount;
    int gradeCode = 0;
};
// At most the list's capacity and never more records than the body holds,
// whatever count the server names; largest amount first.
QList<BettorRow> ParseBettorList(const QString& ownKey, const QString& body);

enum class Column
{
    Name = 0,
    Grade = 1,
    Amount = 2
};
// direction 1 ascending, 2 descending; ascending grades are strongest first.
void SortBettors(QList<BettorRow>& rows, Column column, int direction);

} // namespace BettingReplies
