#pragma once

#include <QString>

// The memo list reply (1,4): the count the server gives, how many of its
// twelve-field memos came, and the body the memo list reads them from.
struct MemoListReply
{
    int count = 0;
    int received = 0;
    QString body;
};
MemoListReply ReadMemoList(const QString& body);

// A memo arrived for the member (1,6): who sent it.
struct MemoArrival
{
    QString senderId;
    QString senderName;
    QString senderKey;
};
MemoArrival ReadMemoArrival(const QString& body);
