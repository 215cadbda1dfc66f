#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's text and the bytes of an edition's code
// page (the wire, ini files, record files). Every boundary goes through here.
namespace Codec {

// ICU name of the code page of a site: CP932 on 11, CP936 on 15, CP949 on all others.
const char* CodePageName(int site);

QByteArray Encode(const QString& text, int site);
QString Decode(const QByteArray& bytes, int site);
// The current site's code page.
QByteArray Encode(const QString& text);
QString Decode(const QByteArray& bytes);

// Length of a text in bytes of the current site's code page.
int ByteLength(const QString& text);
// True when every character of the text exists in the site's code page.
bool CanEncode(const QString& text, int site);
// The longest prefix of the text that fits in maxBytes bytes without
// cutting a double-byte character.
QString TruncateToBytes(const QString& text, int maxBytes);

} // namespace Codec
