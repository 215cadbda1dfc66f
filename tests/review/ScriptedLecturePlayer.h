#pragma once

#include "player/LectureMusic.h"
#include "player/LecturePlayer.h"

#include <QHash>
#include <QStringList>

// One log of what the room called, on the player ("16 host,14000,50") and
// on the music library ("BGStart a.mp3"), in the order it called.
inline QStringList& LecturePlayerCalls()
{
    static QStringList calls;
    return calls;
}

// A lecture player that answers each dispatch id as the test scripts it
// (0 for ids it does not script) and logs every call.
class ScriptedLecturePlayer : public LecturePlayer
{
public:
    using LecturePlayer::LecturePlayer;
    int Invoke(int method, const QStringList& args = {}) override
    {
        QString call = QString::number(method);
        if (!args.isEmpty())
            call += QLatin1Char(' ') + args.join(QLatin1Char(','));
        LecturePlayerCalls() << call;
        if (method == VoiceTest || method == PictureTest)
            properties[ErrorCode] = results.value(method);
        return results.value(method);
    }
    int Property(int index) const override { return properties.value(index); }
    void SetProperty(int index, int value) override
    {
        LecturePlayerCalls() << QStringLiteral("set %1=%2").arg(index).arg(value);
        properties[index] = value;
    }

    // The results of the dispatch ids; for the tests, the error code they leave.
    QHash<int, int> results;
    QHash<int, int> properties;

    // The last one made, and what the next one made answers.
    static ScriptedLecturePlayer*& Last()
    {
        static ScriptedLecturePlayer* last = nullptr;
        return last;
    }
    static QHash<int, int>& NextResults()
    {
        static QHash<int, int> next;
        return next;
    }
    static void Install()
    {
        LecturePlayerCalls().clear();
        SetFactory([](QObject* parent) {
            auto* p = new ScriptedLecturePlayer(parent);
            p->results = NextResults();
            Last() = p;
            return p;
        });
    }
};

// A music library with the entries a test leaves it; it plays whatever it is given.
class ScriptedLectureMusic : public LectureMusic
{
public:
    using LectureMusic::LectureMusic;
    bool Load() override { return loads; }
    bool HasEntry(const QString& name) const override { return !missing.contains(name); }
    void Initialize(const QString& address) override
    {
        log(QStringLiteral("Initialize ") + address);
    }
    int BGStart(const QString& file) override
    {
        log(QStringLiteral("BGStart ") + file);
        return 1;
    }
    void BGPause() override { log(QStringLiteral("BGPause")); }
    void BGStop() override { log(QStringLiteral("BGStop")); }
    void Destory() override { log(QStringLiteral("Destory")); }

    bool loads = true;
    QStringList missing;

    static void Install(bool loads = true, const QStringList& missing = {})
    {
        SetFactory([loads, missing](QObject* parent) {
            auto* m = new ScriptedLectureMusic(parent);
            m->loads = loads;
            m->missing = missing;
            return m;
        });
    }

private:
    static void log(const QString& call) { LecturePlayerCalls() << call; }
};
