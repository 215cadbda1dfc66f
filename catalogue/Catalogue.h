#pragma once

#include <QString>

// Message parameters: a caller fills them right before it fetches a text
// that embeds them.
extern QString MsgParam1, MsgParam2, MsgParam3, MsgParam4, MsgParam5, MsgParam6, MsgParam7,
    MsgParam8;

// Main table: empties text first, then fills it in the current site's language.
void GetMessageText(int number, QString& text);
QString MessageText(int number);
// Second table: leaves text unchanged for a number without an entry.
void GetMessageText2(int number, QString& text);
QString MessageText2(int number);
// Server error texts: leaves text unchanged for a code without an entry.
void GetServerErrorText(const QString& code, QString& text);
