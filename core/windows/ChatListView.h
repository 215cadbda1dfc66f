#pragma once

#include <QAbstractScrollArea>
#include <memory>

class ChatLineDelegate;
class ChatLines;
class QTextDocument;

// A chat list: one line of chat markup per row, wrapped to the width, with
// the emoticon pictures of the chat text. A click on a link hands over the
// link target exactly as the markup's href holds it (never through a URL,
// which would rewrite a Korean id after ":;:").
class ChatListView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ChatListView(QWidget* parent = nullptr);
    ~ChatListView() override;

    const ChatLines& Lines() const { return *m_lines; }
    int Count() const;

    // Adds one line of chat markup.
    void AddLine(const QString& html);
    // Adds plain text shown as typed; every line break starts a new line.
    void AddText(const QString& text);
    // When more than `above` lines are held, deletes the `count` oldest.
    int TrimOldest(int above, int count);
    void Clear();

    // While on (the start), every new line scrolls the list to the last line.
    bool FollowNewLines() const { return m_follow; }
    void SetFollowNewLines(bool on) { m_follow = on; }
    void ScrollToLastLine();

    // Font size in points, and the least height of a row in pixels.
    int FontSize() const;
    void SetFontSize(int points);
    int ItemHeight() const;
    void SetItemHeight(int pixels);
    // Two points and two pixels more, unless the font is above 15 points;
    // less, unless it is 10 points or less. True when the size changed.
    bool FontLarger();
    bool FontSmaller();

    // A line's rectangle in viewport coordinates.
    QRect LineRect(int index) const;
    // The line and the raw link target under a point of the viewport; -1 and
    // empty where there is none.
    int LineAt(const QPoint& pos) const;
    QString LinkAt(const QPoint& pos) const;
    // What a line shows, laid out at the list's width.
    const QTextDocument* LineDocument(int index) const;

signals:
    // Any mouse button pressed in the list, with the line and link under it.
    void mouseDown(Qt::MouseButton button, int index, const QString& link, const QPoint& globalPos);
    // The left button pressed and released on the same link.
    void anchorClicked(int index, const QString& link, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void LinesChanged(bool added);
    void UpdateScrollRange();
    int Offset() const;

    std::unique_ptr<ChatLines> m_lines;
    std::unique_ptr<ChatLineDelegate> m_delegate;
    bool m_follow = true;
    QString m_pressedLink;
};
