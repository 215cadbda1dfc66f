#pragma once

#include <QListView>

class QStringListModel;

// A list of chat lines, each one a fragment of the chat markup drawn as rich
// text; emoticon pictures are the program's own.
class ChatList : public QListView
{
    Q_OBJECT
public:
    explicit ChatList(QWidget* parent = nullptr);

    int lineCount() const;
    QString line(int row) const;
    void addLine(const QString& html);
    void removeFirst(int count);
    void clearLines();
    // Selects the last line, which scrolls to it.
    void selectLast();

private:
    QStringListModel* m_lines;
};
