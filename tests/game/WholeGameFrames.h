#pragma once

#include <QFile>
#include <QList>
#include <QString>

struct Frame
{
    int code = 0;
    QString body;
};

// The frames one member's room received in the whole-game test, in order:
// the data code, a tab, the body.
inline QList<Frame> Frames(const QString& member)
{
    QFile file(QStringLiteral(QUIB_SOURCE_DIR "/tests/game/data/wholegame-%1.frames").arg(member));
    QList<Frame> frames;
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int tab = int(line.indexOf('\t'));
        if (tab > 0)
            frames.append({line.left(tab).toInt(), QString::fromUtf8(line.mid(tab + 1))});
    }
    return frames;
}
