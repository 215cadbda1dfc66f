#pragma once

#include <QObject>
#include <QString>

// The voice library: started and ended with the program, asked to host,
// join, quit and test, and reporting through its signals. This one carries
// no sound: it reports a usable audio platform whose audio set-up is not
// usable, and hosting and joining fail, so every step takes the failure path
// the member and the partner are told about. DirectVoiceLibrary carries it.
class VoiceLibrary : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The audio platform version that voice chat needs at least.
    static constexpr int RequiredVersion = 0x800;

    virtual void DVInit() {}
    virtual int DVGetDirectXVersion() const { return RequiredVersion; }
    // Non-zero when the audio set-up is usable.
    virtual int DVCheckAudioSetup() { return 0; }
    // Non-zero when the audio set-up test runs; zero when it cannot (no sound device).
    virtual int DVTestAudioSetup() { return 0; }
    virtual QString DVGetErrorString(int code) const;
    // Negative when hosting or joining failed. The host lets in partnerId alone.
    virtual int DVHost(const QString& ownId, const QString& partnerId)
    {
        Q_UNUSED(ownId);
        Q_UNUSED(partnerId);
        return -1;
    }
    virtual int DVJoin(const QString& ownId, const QString& hostAddress)
    {
        Q_UNUSED(ownId);
        Q_UNUSED(hostAddress);
        return -1;
    }
    virtual void DVQuit() {}
    virtual void DVExit() {}

signals:
    void Message8CE();
    void Message8CF();
    // The voice chat has ended.
    void VoiceEnded();
    // A host or join that had started did not connect after all.
    void ConnectFailed();
    void SpeakerLevel(int level);
    void MicLevel(int level);
};

// The library in use; tests install a scripted one. Not owned; nullptr puts
// the built-in one back.
VoiceLibrary& Voice();
void SetVoiceLibrary(VoiceLibrary* library);
