/*
 * Captures PCM from the default input and passes each non-empty read on through Captured. Start
 * opens the device and can be repeated without effect while it runs; Stop deletes it, so the next
 * Start picks the default input afresh.
 */
#include "system/DeviceSoundSource.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

DeviceSoundSource::DeviceSoundSource(const QAudioFormat& format, QObject* parent)
    : SoundSource(parent), m_format(format)
{
}

bool DeviceSoundSource::Start()
{
    if (m_audio)
        return true;
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull() || !input.isFormatSupported(m_format))
        return false;
    m_audio = new QAudioSource(input, m_format, this);
    m_audio->setVolume(m_volume);
    m_device = m_audio->start();
    if (!m_device) {
        // Clears m_audio as well, or the next Start would return true with no device.
        Stop();
        return false;
    }
    connect(m_device, &QIODevice::readyRead, this, [this] {
        const QByteArray pcm = m_device->readAll();
        if (!pcm.isEmpty())
            emit Captured(pcm);
    });
    return true;
}

void DeviceSoundSource::Stop()
{
    if (!m_audio)
        return;
    m_audio->stop();
    delete m_audio;
    m_audio = nullptr;
    m_device = nullptr;
}

void DeviceSoundSource::SetVolume(double volume)
{
    // Kept so that a later Start applies it.
    m_volume = volume;
    if (m_audio)
        m_audio->setVolume(volume);
}
