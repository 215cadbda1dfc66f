#pragma once

#include <QByteArray>
#include <QObject>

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
