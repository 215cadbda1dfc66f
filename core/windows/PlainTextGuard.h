#pragma once

#include <QObject>

// Text from the server or another member is shown as plain text in every
// window, through this one guard on the application rather than label by
// label: a label still at Qt's guessing default (Qt::AutoText) is made plain
// when it is polished, before it is first laid out or painted, and a widget's
// tooltip is shown escaped. Markup would otherwise be honoured, and an
// <img src> naming a file would make the client read it. A label that the
// client fills with markup of its own says so by setting Qt::RichText itself.
class PlainTextGuard : public QObject
{
    Q_OBJECT
public:
    // Installs the guard on the application; a second call does nothing.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
