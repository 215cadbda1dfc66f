#include "Catalogue.h"

#include "Sites.h"

QString MsgParam1, MsgParam2, MsgParam3, MsgParam4, MsgParam5, MsgParam6, MsgParam7, MsgParam8;

void GetMessageText(int, QString& text)
{
    text.clear();
}

QString MessageText(int number)
{
    QString t;
    GetMessageText(number, t);
    return t;
}

void GetMessageText2(int number, QString& text)
{
    if (number == 1)
        text = QStringLiteral("The program already is in the process of executing.");
}

QString MessageText2(int number)
{
    QString t;
    GetMessageText2(number, t);
    return t;
}

void GetServerErrorText(const QString&, QString&) {}
