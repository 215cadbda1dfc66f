#pragma once

#include "system/SoundDevices.h"

class QAudioSource;
class QIODevice;

// The default microphone through QAudioSource.
class DeviceSoundSource : public SoundSource
{
    Q_OBJECT
public:
    using SoundSource::SoundSource;
    bool Start() override;
    void Stop() override;
    void SetVolume(double volume) override;

private:
    QAudioSource* m_audio = nullptr;
    QIODevice* m_device = nullptr;
    double m_volume = 1.0;
};
