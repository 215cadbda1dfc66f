#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The lines of a chat list, oldest first, each one line of chat markup.
// Lines only ever leave from the front (trimming, the bound) or all at once,
// so a line keeps its running number for as long as it is held.
class ChatLines
{
public:
    // The most lines held whatever a window trims; past it the oldest goes.
    static constexpr int kMaxLines = 2000;

    int Count() const { return m_lines.size(); }
    // The markup of a line; empty outside the list.
    QString Line(int index) const;
    // The line as text (ChatMarkupToText).
    QString PlainLine(int index) const;
    // The running number of line 0: how many lines have left so far.
    qint64 FirstNumber() const { return m_dropped; }

    void AddLine(const QString& html);
    // Plain text shown as typed; every line break starts a new line, as in a memo.
    void AddText(const QString& text);
    // When more than `above` lines are held, drops the `count` oldest; gives how many went.
    int TrimOldest(int above, int count);
    void Clear();
    // All lines as text, each with its CR LF, in bytes of the site's code page.
    int TextByteLength() const;
    // All lines as text, in characters, each with one line break, as a memo counts them.
    qsizetype TextLength() const;
    QStringList PlainLines() const;

private:
    void Append(const QString& html);
    int DropOldest(int count);

    QList<QString> m_lines;
    qint64 m_dropped = 0;
};

// The text a line of chat markup reads as: every '<' up to and including the
// next '>' removed (an unclosed '<' takes the rest), then the character
// references of the escaping (&lt; &gt; &amp; &quot;) decoded.
QString ChatMarkupToText(const QString& html);

// What a list shows of a line: the markup cut, with an ellipsis, after 3,000
// characters of text (as the message box cuts its text) or 200 tags (pictures
// and markup), never inside a tag or a character reference, so that no line
// takes long to lay out. The line itself is kept whole.
QString ChatMarkupShown(const QString& html);
