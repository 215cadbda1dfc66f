#include "model/MemoReplyReaders.h"

#include "Fields.h"
#include "dispatch/DispatchHelpers.h"

#include <QtGlobal>

namespace {
constexpr int MemoFields = 12;
}

MemoListReply ReadMemoList(const QString& body)
{
    const int count = GetFieldInt(body, 1);
    // The count is the server's; the list reads only the memos that came.
    return {count, qBound(0, count, (DispatchHelpers::FieldCount(body) - 1) / MemoFields), body};
}

MemoArrival ReadMemoArrival(const QString& body)
{
    return {GetField(body, 1), GetField(body, 2), GetField(body, 4)};
}
