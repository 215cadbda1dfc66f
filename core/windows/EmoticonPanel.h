#pragma once

#include <QFrame>
#include <QList>

class QTabWidget;
class QToolButton;

// The emoticon picker under a chat line, in the lobby and the chat room: one
// button a picture on four pages, 40 a page. A press beside the pictures, on
// the panel or a page, hides it; the tab headers only turn the page.
class EmoticonPanel : public QFrame
{
    Q_OBJECT
public:
    explicit EmoticonPanel(QWidget* parent = nullptr);

    QTabWidget* Pages() const { return m_pages; }
    // Shown right-aligned with the chat list and just above the input, or hidden when shown.
    void Toggle(const QWidget* chatList, const QWidget* input);

signals:
    // A picture was chosen; the panel has hidden itself.
    void picked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void addButton(int index);

    QTabWidget* m_pages;
    QList<QToolButton*> m_buttons; // in the order of the emoticons
    int m_top = 5;
    bool m_pictured = false;
};
