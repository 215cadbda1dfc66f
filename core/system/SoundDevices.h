#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

// Where live sound (a lecture, a voice chat) comes from: the microphone, or
// in tests a file. Captured PCM comes in the format of SoundDevices::Format().
class SoundSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // False when there is nothing to capture from.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // 0.0 to 1.0.
    virtual void SetVolume(double volume) = 0;

signals:
    void Captured(const QByteArray& pcm);
};

// Where live sound goes: the speaker, or in tests a recorder.
class SoundSink : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // False when there is nothing to play on.
    virtual bool Start() = 0;
    virtual void Play(const QByteArray& pcm) = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(double volume) = 0;
};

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
