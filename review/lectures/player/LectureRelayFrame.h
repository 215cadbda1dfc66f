#pragma once

#include <QByteArray>
#include <optional>

// One message between a lecture player and the lecture relay: a 32-bit
// big-endian length of what follows, a kind byte, and the payload (text as
// UTF-8 fields joined by '|', or PCM for sound).
struct LectureRelayFrame
{
    enum Kind : quint8
    {
        // player to relay
        Join = 1,     // role|member id|room
        Leave = 2,    //
        Sound = 3,    // PCM; both ways
        Ask = 4,      //
        Withdraw = 5, //
        Finish = 6,   //
        Accept = 7,   // member id
        CancelAccepted = 8,
        // relay to player
        JoinRefused = 20,
        Elected = 21,
        Discharged = 22,
        Quited = 23,
        QuestionRecv = 24,   // member id
        QuestionCancel = 25, // member id
        QuestionAccept = 26,
        QuestionReject = 27,
        QuestionFinish = 28,
        QuestionExit = 29
    };
    // Longer payloads are refused: a relay or player that sends one is broken.
    static constexpr int MaxPayload = 1 << 16;

    Kind kind = Leave;
    QByteArray payload;

    static QByteArray Encode(Kind kind, const QByteArray& payload = {});

    // Cuts whole frames out of the bytes received so far.
    class Reader
    {
    public:
        void Append(const QByteArray& bytes) { m_buffer += bytes; }
        // The next whole frame; nothing while it is incomplete or the stream is broken.
        std::optional<LectureRelayFrame> Next();
        bool Broken() const { return m_broken; }

    private:
        QByteArray m_buffer;
        bool m_broken = false;
    };
};
