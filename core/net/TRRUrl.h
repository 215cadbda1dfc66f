#pragma once

#include <QByteArray>
#include <QMetaType>

// One received frame: the five header fields and the raw body bytes.
struct TRRUrl
{
    qint32 Route = 0;
    qint32 BodyLen = 0; // as the sender counted it; never used to cut
    qint32 Major = 0;
    qint32 Minor = 0;
    qint32 Status = 0;
    QByteArray Body;
};
using PRRUrl = const TRRUrl*;

Q_DECLARE_METATYPE(TRRUrl)
