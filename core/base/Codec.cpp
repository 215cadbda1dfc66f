#include "Codec.h"

#include "Sites.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Codec {

const char* CodePageName(int site)
{
    switch (site) {
    case 11:
        return "windows-31j";
    case 15:
        return "windows-936";
    default:
        return "windows-949";
    }
}

QByteArray Encode(const QString& text, int site)
{
    QStringEncoder encoder(CodePageName(site));
    return encoder.encode(text);
}

QString Decode(const QByteArray& bytes, int site)
{
    QStringDecoder decoder(CodePageName(site));
    return decoder.decode(bytes);
}

QByteArray Encode(const QString& text)
{
    return Encode(text, CurrentSite());
}

QString Decode(const QByteArray& bytes)
{
    return Decode(bytes, CurrentSite());
}

int ByteLength(const QString& text)
{
    return int(Encode(text).size());
}

bool CanEncode(const QString& text, int site)
{
    QStringEncoder encoder(CodePageName(site));
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    return Decode(bytes, site) == text;
}

QString TruncateToBytes(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return {};
    if (ByteLength(text) <= maxBytes)
        return text;
    QString out;
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
        int n = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            n = 2;
        const QString ch = text.mid(i, n);
        const int len = ByteLength(ch);
        if (used + len > maxBytes)
            break;
        out += ch;
        used += len;
        i += n - 1;
    }
    return out;
}

} // namespace Codec
