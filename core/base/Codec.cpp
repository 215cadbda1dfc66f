/*
 * Converts between QString and the bytes of a site's code page. CodePageName picks the page for
 * both directions, so what is encoded for a site is decoded with the same table. The overloads
 * without a site ask CurrentSite() on each call, so their results, and the byte lengths built on
 * them, follow a change of site.
 */
#include "Codec.h"

#include "Sites.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <optional>
#include <utility>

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
    // Opening a code page's converter costs more than decoding a frame's
    // text: each thread keeps one per code page, set back after each text so
    // that no text carries over into the next.
    const char* const name = CodePageName(site);
    // Three slots suffice for the three names CodePageName can return; being its literals, they
    // are compared by pointer.
    thread_local std::array<std::pair<const char*, std::optional<QStringDecoder>>, 3> decoders;
    for (auto& [held, decoder] : decoders) {
        if (!held) {
            held = name;
            decoder.emplace(name);
        }
        if (held == name) {
            QString text = decoder->decode(bytes);
            decoder->resetState();
            return text;
        }
    }
    QStringDecoder decoder(name);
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
    // The round trip catches a character that was changed without an error being reported.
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
        // Stops at the first character that doesn't fit: with maxBytes 3, two characters of two
        // bytes each keep only the first, as 2 + 2 > 3.
        if (used + len > maxBytes)
            break;
        out += ch;
        used += len;
        i += n - 1;
    }
    return out;
}

} // namespace Codec
