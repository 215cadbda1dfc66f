#pragma once

#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SoundDevices.h"

#include <QFile>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QtEndian>
#include <cmath>

// A tone of the live sound format as a WAV file: the samples written
// after a 44-byte header.
inline QByteArray ToneSamples(int milliseconds)
{
    const QAudioFormat format = SoundDevices::Format();
    const int count = format.sampleRate() * milliseconds / 1000;
    QByteArray pcm(count * 2, '\0');
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440 * i / format.sampleRate())),
                                pcm.data() + 2 * i);
    return pcm;
}

inline bool WriteWav(const QString& path, const QByteArray& pcm)
{
    const QAudioFormat format = SoundDevices::Format();
    QByteArray h(44, '\0');
    char* d = h.data();
    memcpy(d, "RIFF", 4);
    qToLittleEndian<quint32>(quint32(36 + pcm.size()), d + 4);
    memcpy(d + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, d + 16);
    qToLittleEndian<quint16>(1, d + 20);
    qToLittleEndian<quint16>(1, d + 22);
    qToLittleEndian<quint32>(quint32(format.sampleRate()), d + 24);
    qToLittleEndian<quint32>(quint32(format.sampleRate() * 2), d + 28);
    qToLittleEndian<quint16>(2, d + 32);
    qToLittleEndian<quint16>(16, d + 34);
    memcpy(d + 36, "data", 4);
    qToLittleEndian<quint32>(quint32(pcm.size()), d + 40);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(h + pcm) == h.size() + pcm.size();
}

// A microphone that plays a WAV file's samples, in pieces as a device
// would, once it starts.
class WavSoundSource : public SoundSource
{
public:
    WavSoundSource(const QString& path, QObject* parent) : SoundSource(parent), m_path(path) {}
    bool Start() override
    {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray wav = f.readAll();
        const qsizetype data = wav.indexOf("data");
        if (data < 0)
            return false;
        m_pending = wav.mid(data + 8);
        QTimer::singleShot(0, this, [this] { next(); });
        return true;
    }
    void Stop() override { m_pending.clear(); }
    void SetVolume(double) override {}

private:
    void next()
    {
        if (m_pending.isEmpty())
            return;
        emit Captured(m_pending.left(3200));
        m_pending.remove(0, 3200);
        QTimer::singleShot(0, this, [this] { next(); });
    }
    QString m_path;
    QByteArray m_pending;
};

// A speaker that keeps what it was given; each one knows the member in
// place when it was made, its owner.
class RecordingSink : public SoundSink
{
public:
    RecordingSink(QObject* parent, const QString& ownerId) : SoundSink(parent), owner(ownerId)
    {
        Made().append(this);
    }
    bool Start() override { return true; }
    void Play(const QByteArray& pcm) override { recorded += pcm; }
    void Stop() override {}
    void SetVolume(double) override {}

    QString owner;
    QByteArray recorded;

    static QList<QPointer<RecordingSink>>& Made()
    {
        static QList<QPointer<RecordingSink>> made;
        return made;
    }
    // What the member's sinks got, all together.
    static QByteArray HeardBy(const QString& member)
    {
        QByteArray heard;
        for (const QPointer<RecordingSink>& s : Made())
            if (s && s->owner == member)
                heard += s->recorded;
        return heard;
    }
};
