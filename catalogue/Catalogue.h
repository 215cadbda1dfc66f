#pragma once

#include <QString>
#include <QStringList>

// Values of the deployment that texts carry; the application may replace them
// from its settings before the texts are fetched.
namespace CatalogueSettings {
// Name of the internet radio channel that the music-broadcast menu opens (text 347).
extern QString RadioChannel;
// Web address of the service's home page (the English text 1111).
extern QString HomePageAddress;
} // namespace CatalogueSettings

// The arguments of a text fill its slots 1 to 8 in order ("MsgParam1" to
// "MsgParam8" in the data files); a slot without an argument stays empty.
using MessageArgs = QStringList;

// Main table: empties text first, then fills it in the current site's language.
void GetMessageText(int number, QString& text, const MessageArgs& args = {});
QString MessageText(int number, const MessageArgs& args = {});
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
void GetMessageText2(int number, QString& text, const MessageArgs& args = {});
QString MessageText2(int number, const MessageArgs& args = {});
// Hint of the emoticon button with this index; other indexes leave text unchanged.
void GetEmoticonHint(int index, QString& text);
// Server error texts: leaves text unchanged for a code without an entry and
// for a code text that is not an integer.
void GetServerErrorText(const QString& code, QString& text);
