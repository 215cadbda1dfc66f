#pragma once

#include "system/SoundSink.h"
#include "system/SoundSource.h"

#include <QAudioFormat>
#include <functional>
#include <memory>

// The sources and sinks the lecture player and the voice chat open: the default audio devices
// through QAudioSource and QAudioSink, or what a test installs.
namespace SoundDevices {

// 16 kHz mono 16-bit: speech, small enough to relay.
QAudioFormat Format();

using SourceFactory = std::function<SoundSource*(QObject* parent)>;
using SinkFactory = std::function<SoundSink*(QObject* parent)>;
SoundSource* CreateSource(QObject* parent);
SoundSink* CreateSink(QObject* parent);
// Empty factories put the devices back.
void SetFactories(SourceFactory source, SinkFactory sink);
// Whether a source would have something to capture from.
bool InputAvailable();
// Whether a sink would have something to play on.
bool OutputAvailable();

} // namespace SoundDevices
