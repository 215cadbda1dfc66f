#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

// The memo list and the memo editor, as the member services and the
// messengers reach them. The default does nothing and has no list.
class MemoBox
{
public:
    virtual ~MemoBox() = default;
    // The memo list, created on demand. Mode 1 starts a new list with the
    // memos kept in the member's file, mode 2 adds to the shown one.
    virtual bool MemoListExists() const { return false; }
    virtual void AddMemos(int count, const QString& body, int mode)
    {
        Q_UNUSED(count);
        Q_UNUSED(body);
        Q_UNUSED(mode);
    }
    virtual QSize MemoListSize() const { return {}; }
    virtual void ShowMemoList(const QPoint& topLeft) { Q_UNUSED(topLeft); }
    // The memo editor, modal: false when it was not closed with OK; on OK
    // recipient and text hold what the member entered.
    virtual bool RunMemoEditor(QString& recipient, QString& text)
    {
        Q_UNUSED(recipient);
        Q_UNUSED(text);
        return false;
    }
};
