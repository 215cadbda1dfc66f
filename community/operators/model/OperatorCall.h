#pragma once

#include <QString>
#include <QStringList>

// An operator call as the call window keeps it (the body of (1,16)), and what
// the operator's answers send or open from it.
struct OperatorCall
{
    int hall = 0; // 0: the call came from the caller's main window
    int room = 0;
    QString password;
    QString language; // the reason's two-letter prefix
    int kind = 0;     // 1 a game judgment, 0 a one-to-one talk
    QString callerId;
    QString callerName;
    QString callerKey;

    static OperatorCall Parse(const QString& body);

    bool Korean() const { return language == QLatin1String("kr"); }
    // The caller's user record as the one-to-one window reads it: id field 1,
    // nickname field 2, key field 8.
    QString CallerRecord() const;
    // The greeting line with its kind character, in the caller's language.
    QString Greeting() const;
    // The lines that ask the caller to wait, in his language.
    QStringList WaitLines() const;
    // What the wait button sends: each line closed by CR LF.
    QString WaitAnswer() const;
};
