#pragma once

#include <QString>
#include <QStringList>

// Message parameters: a caller fills them right before it fetches a text
// that embeds them.
extern QString MsgParam1, MsgParam2, MsgParam3, MsgParam4, MsgParam5, MsgParam6, MsgParam7,
    MsgParam8;

// The lobby and the room windows keep the comma-separated values of a channel
// notice here while they fill the message parameters from them.
extern QString NoticeValue1, NoticeValue2, NoticeValue3, NoticeValue4, NoticeValue5;

// Values of the deployment that texts carry; the application may replace them
// from its settings before the texts are fetched.
namespace CatalogueSettings {
// Name of the internet radio channel that the music-broadcast menu opens (text 347).
extern QString RadioChannel;
// Web address of the service's home page (the English text 1111).
extern QString HomePageAddress;
} // namespace CatalogueSettings

// Main table: empties text first, then fills it in the current site's language.
void GetMessageText(int number, QString& text);
QString MessageText(int number);
// The caption (field 1) and the hint (field 2) of a main-table text that
// holds '|' fields; a text without '|' is its own caption.
QString MessageCaption(int number);
QString MessageHint(int number);
// The items of a list text: its first field counts the fields that follow
// it ("3|one|two|three").
QStringList CountedItems(const QString& text);
// The items of the main-table list text of this number.
QStringList MessageList(int number);
// Second table: leaves text unchanged for a number without an entry.
void GetMessageText2(int number, QString& text);
QString MessageText2(int number);
// Hint of the emoticon button with this index; other indexes leave text unchanged.
void GetEmoticonHint(int index, QString& text);
// Server error texts: leaves text unchanged for a code without an entry and
// for a code text that is not an integer.
void GetServerErrorText(const QString& code, QString& text);
