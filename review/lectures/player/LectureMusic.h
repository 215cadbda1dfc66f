#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAudioOutput;
class QMediaPlayer;

// The lecture room's background-music library: loaded by the room, its
// entries looked up by name and called. The built-in one plays mp3 files
// through QMediaPlayer; tests install a scripted one through SetFactory.
class LectureMusic : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LectureMusic() override;

    // False when the library could not be loaded.
    virtual bool Load();
    // Whether the library exports the entry ("Initialize", "BGStart",
    // "BGPause", "BGStop", "Destory").
    virtual bool HasEntry(const QString& name) const;
    virtual void Initialize(const QString& localAddress);
    // Non-zero while the file plays.
    virtual int BGStart(const QString& fileName);
    // Toggles the pause.
    virtual void BGPause();
    virtual void BGStop();
    virtual void Destory();

    using Factory = std::function<LectureMusic*(QObject* parent)>;
    static LectureMusic* Create(QObject* parent);
    static void SetFactory(Factory factory);

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};
