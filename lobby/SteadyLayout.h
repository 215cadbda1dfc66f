#pragma once

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QList>
#include <QTimer>
#include <functional>

// Widgets of the lobby whose texts change with every change of the lists,
// kept from laying out the lobby's rows of controls again each time.

// Sets a label's text; the label takes the size its text needs and keeps it
// while texts of the same size follow (a count going from 2999 to 3000 and
// back), so that its row of controls is laid out again only when the size
// changes.
void SetSteadyText(QLabel* label, const QString& text);

// Runs a call at most once a period, however often it is asked for: at once
// when it last ran a period ago or more, else once when the period ends. The
// lobby's counts follow every change of its lists this way, as the lists are
// painted, instead of measuring their texts at each change.
class PacedCall : public QObject
{
public:
    PacedCall(std::function<void()> call, QObject* parent, int periodMs = 250);
    void request();

private:
    void run();

    std::function<void()> m_call;
    QTimer m_timer;
    QElapsedTimer m_sinceRun;
    int m_periodMs;
};

// A list's column header whose size is measured again only when something it
// depends on changes: its captions, its sections, its font or style. Qt's own
// header forgets its size at every change of the rows, and a busy lobby list
// then measures every caption each time it lays out its rows.
class SteadyHeaderView : public QHeaderView
{
public:
    explicit SteadyHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    void forget() { m_hint = QSize(); }

    struct Shape
    {
        int sections = -1;
        int hidden = -1;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const { return {count(), hiddenSectionCount()}; }

    QList<QMetaObject::Connection> m_modelConnections;
    mutable QSize m_hint;
    mutable Shape m_shape;
};
