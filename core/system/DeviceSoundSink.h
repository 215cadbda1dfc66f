#pragma once

#include "system/SoundSink.h"

#include <QAudioFormat>

class QAudioSink;
class QIODevice;

// The default speaker through QAudioSink.
class DeviceSoundSink : public SoundSink
{
    Q_OBJECT
public:
    // Plays PCM of the format it is given.
    DeviceSoundSink(const QAudioFormat& format, QObject* parent);
    bool Start() override;
    void Play(const QByteArray& pcm) override;
    void Stop() override;
    void SetVolume(double volume) override;

private:
    QAudioSink* m_audio = nullptr;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
    double m_volume = 1.0;
};
