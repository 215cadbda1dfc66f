#pragma once

#include "system/SoundDevices.h"

class QAudioSink;
class QIODevice;

// The default speaker through QAudioSink.
class DeviceSoundSink : public SoundSink
{
    Q_OBJECT
public:
    using SoundSink::SoundSink;
    bool Start() override;
    void Play(const QByteArray& pcm) override;
    void Stop() override;
    void SetVolume(double volume) override;

private:
    QAudioSink* m_audio = nullptr;
    QIODevice* m_device = nullptr;
    double m_volume = 1.0;
};
