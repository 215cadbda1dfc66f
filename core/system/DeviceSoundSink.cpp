/*
 * Plays PCM on the default output by writing to the device QAudioSink hands out in push mode.
 * m_audio and m_device are set together by Start and cleared together by Stop, and Play does
 * nothing between the two.
 */
#include "system/DeviceSoundSink.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

DeviceSoundSink::DeviceSoundSink(const QAudioFormat& format, QObject* parent)
    : SoundSink(parent), m_format(format)
{
}

bool DeviceSoundSink::Start()
{
    if (m_audio)
        return true;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(m_format))
        return false;
    m_audio = new QAudioSink(output, m_format, this);
    m_audio->setVolume(m_volume);
    m_device = m_audio->start();
    if (!m_device) {
        // Clears m_audio as well, or the next Start would return true with no device.
        Stop();
        return false;
    }
    return true;
}

void DeviceSoundSink::Play(const QByteArray& pcm)
{
    // Sound that comes faster than the speaker plays is dropped, never queued up.
    if (m_device)
        m_device->write(pcm);
}

void DeviceSoundSink::Stop()
{
    if (!m_audio)
        return;
    m_audio->stop();
    delete m_audio;
    m_audio = nullptr;
    m_device = nullptr;
}

void DeviceSoundSink::SetVolume(double volume)
{
    // Kept so that a later Start applies it.
    m_volume = volume;
    if (m_audio)
        m_audio->setVolume(volume);
}
