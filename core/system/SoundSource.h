#pragma once

#include <QByteArray>
#include <QObject>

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
