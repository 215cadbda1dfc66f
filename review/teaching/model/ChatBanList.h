#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// One member of the chat-ban list as the list shows him.
struct ChatBanRow
{
    QString id;
    QString end;
    QString start;
    QString setBy;
};

// The members banned from chat (kind 1) or held to one line per interval
// (kind 2), as code 49 lists them. Rows keep the server's order until a
// column is sorted, every column by the bytes of the edition's code page.
class ChatBanList
{
public:
    static constexpr int Columns = 8;

    // Code 49: the list is replaced; rows are read as far as the body holds
    // them, whatever the count claims.
    void Read(const QString& body);
    int Kind() const { return m_kind; }
    const QList<ChatBanRow>& Rows() const { return m_rows; }
    // A click on a column's caption: its direction switches and it sorts.
    void ColumnClick(int column);

    // A time of 14 digits as "yyyy.mm.dd-hh:mm:ss"; any other text as it came.
    static QString TimeText(const QString& digits);
    static std::array<int, Columns>& Directions();

private:
    int m_kind = 0;
    QList<ChatBanRow> m_rows;
};
