/*
 * Chooses, at each creation, between an installed factory and the default audio device, for
 * capture and playback separately. An empty factory stands for the real device.
 */
#include "system/SoundDevices.h"

#include "system/DeviceSoundSink.h"
#include "system/DeviceSoundSource.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

SoundDevices::SourceFactory& sourceFactory()
{
    // Built at the first call, so the order in which files initialize their statics doesn't
    // matter.
    static SoundDevices::SourceFactory f;
    return f;
}

SoundDevices::SinkFactory& sinkFactory()
{
    static SoundDevices::SinkFactory f;
    return f;
}

} // namespace

namespace SoundDevices {

QAudioFormat Format()
{
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

SoundSource* CreateSource(QObject* parent)
{
    // The device object gets the same Format() as the sink, so captured sound can be played
    // without conversion.
    return sourceFactory() ? sourceFactory()(parent) : new DeviceSoundSource(Format(), parent);
}

SoundSink* CreateSink(QObject* parent)
{
    return sinkFactory() ? sinkFactory()(parent) : new DeviceSoundSink(Format(), parent);
}

void SetFactories(SourceFactory source, SinkFactory sink)
{
    sourceFactory() = std::move(source);
    sinkFactory() = std::move(sink);
}

bool InputAvailable()
{
    // An installed factory counts as an input even on a machine without a microphone.
    return sourceFactory() || !QMediaDevices::defaultAudioInput().isNull();
}

bool OutputAvailable()
{
    return sinkFactory() || !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace SoundDevices
