#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The lecture player that a voice-lecture room carries: called by dispatch
// id with text arguments, read and set by property index, and reporting
// through its events. The built-in one is RelayLecturePlayer; tests install
// a scripted one through SetFactory.
class LecturePlayer : public QObject
{
    Q_OBJECT
public:
    enum Method
    {
        Initialise = 9,      // member id, local address, role (1 or 2); 1 = ready
        Close = 11,          //
        JoinLecturer = 12,   // server address, port, room; 1 = joined
        StartPicture = 13,   // 1 = on, else no camera
        StartVoice = 14,     // 1 = on, else no sound card or microphone
        StopVoice = 15,      //
        JoinListener = 16,   // server address, port, room; 1 = joined
        LeaveGroup = 17,     // room
        PictureState = 18,   // the lecturer's picture is on
        ReceiveVoice = 19,   // 1 = on
        PictureTest = 22,    // then ErrorCode
        VoiceTest = 23,      // then ErrorCode
        StopPicture = 26,    //
        AskQuestion = 27,    // non-zero = asked
        AcceptQuestion = 28, // member id; non-zero = accepted
        WithdrawQuestion = 29,
        FinishQuestion = 30,
        CancelAccepted = 31
    };
    enum PropertyIndex
    {
        ErrorCode = 4,
        VideoFrame = 6,
        MikeVolume = 7,
        SpeakerVolume = 8
    };
    static constexpr int NoCamera = 20011;
    static constexpr int NoSoundCard = 20015;
    // The lecture server's port.
    static constexpr int Port = 14000;

    using QObject::QObject;

    virtual int Invoke(int method, const QStringList& args = {}) = 0;
    virtual int Property(int index) const = 0;
    virtual void SetProperty(int index, int value) = 0;

    // A new player owned by parent: the built-in one, or the factory's while one is set.
    using Factory = std::function<LecturePlayer*(QObject* parent)>;
    static LecturePlayer* Create(QObject* parent);
    static void SetFactory(Factory factory);

signals:
    void OnElected();
    void OnDischarged();
    void OnErrorDisconnect(int code);
    void OnQuited();
    void OnQuestionRecv(const QString& userId);
    void OnQuestionCancel(const QString& userId);
    void OnQuestionAccept();
    void OnQuestionReject();
    void OnQuestionFinish();
    void OnQuestionExit();
    void OnBGFinished();
};
