#pragma once

#include "system/SoundSource.h"

#include <QAudioFormat>

class QAudioSource;
class QIODevice;

// The default microphone through QAudioSource.
class DeviceSoundSource : public SoundSource
{
    Q_OBJECT
public:
    // Captures PCM in the format it is given.
    DeviceSoundSource(const QAudioFormat& format, QObject* parent);
    bool Start() override;
    void Stop() override;
    void SetVolume(double volume) override;

private:
    QAudioSource* m_audio = nullptr;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
    double m_volume = 1.0;
};
