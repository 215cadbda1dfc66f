#pragma once

#include <QList>
#include <QString>

// The memos of the memo list: those the server delivers in its (1,4) reply
// and those the member keeps in his own file ([MEMO]), with the rule that
// limits how many can be kept.
namespace MemoBook {

struct Memo
{
    bool keep = true;
    QString date;        // as shown: yyyy.mm.dd hh:mm:ss
    QString name;        // the sender as shown, or as kept
    QString text;        // may hold line breaks
    bool stored = false; // read from the member's file
};

// The memo list window holds this many memos at most, kept ones included.
constexpr int MaxListed = 1000;

// The memos of a (1,4) body |count|record|record|..., twelve fields each, in
// their order, the first `most` of them; a record cut short gives what is
// there.
QList<Memo> Received(const QString& ownKey, int count, const QString& body, int most = MaxListed);
// "yyyy.mm.dd hh:mm:ss" of 14 digits; a shorter field gives the parts it
// holds, each with the separator before it.
QString DateText(const QString& digits);
// Memos of the point and event administrators are not kept unless the member ticks them.
bool KeptByDefault(const QString& senderId, const QString& senderNick);

// [MEMO] NO, DATE<n>, ID<n> and DATA<n> of the member's file (in the data
// folder of the program folder given), MaxListed at most.
QList<Memo> LoadKept(const QString& programDir, const QString& userId);
// Writes the memos that are ticked, in their order, and NO, no more than the
// site keeps (KeptAtMost): beyond it the stored memos stay and the last new
// ones are left out. False when the file could not be written.
bool SaveKept(const QString& programDir, const QString& userId, const QList<Memo>& memos, int site);
// Line breaks as the file keeps them: CR as "$", LF as "%".
QString Encoded(const QString& text);
QString Decoded(const QString& stored);

// On sites 1 to 90 at most this many memos are kept.
constexpr int KeptLimit = 100;
bool TooManyToKeep(int site, int ticked);
// KeptLimit on sites 1 to 90, else all the list holds.
int KeptAtMost(int site);

} // namespace MemoBook
