/*
 * Plays one background file at a time through a QMediaPlayer and its QAudioOutput, both made in
 * Initialize and deleted in Destory. Between those two calls BGStart, BGPause and BGStop act on
 * the player; outside them they find a null pointer and do nothing. Create hands out the factory's
 * object instead while a factory is set.
 */
#include "player/LectureMusic.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// The static sits inside a function so that it is built on first use, whichever of Create and
// SetFactory runs first.
LectureMusic::Factory& factory()
{
    static LectureMusic::Factory f;
    return f;
}

} // namespace

LectureMusic::~LectureMusic() = default;

LectureMusic* LectureMusic::Create(QObject* parent)
{
    return factory() ? factory()(parent) : new LectureMusic(parent);
}

void LectureMusic::SetFactory(Factory f)
{
    factory() = std::move(f);
}

bool LectureMusic::Load()
{
    return true;
}

bool LectureMusic::HasEntry(const QString& name) const
{
    static const QStringList entries{QStringLiteral("Initialize"), QStringLiteral("BGStart"),
                                     QStringLiteral("BGPause"), QStringLiteral("BGStop"),
                                     QStringLiteral("Destory")};
    return entries.contains(name);
}

void LectureMusic::Initialize(const QString& localAddress)
{
    Q_UNUSED(localAddress);
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
}

int LectureMusic::BGStart(const QString& fileName)
{
    // Without a speaker, or a file to play, nothing plays and the room is told so.
    if (!m_player || !QFileInfo(fileName).isFile() || QMediaDevices::audioOutputs().isEmpty())
        return 0;
    m_player->setSource(QUrl::fromLocalFile(fileName));
    m_player->play();
    return 1;
}

void LectureMusic::BGPause()
{
    if (!m_player)
        return;
    if (m_player->playbackState() == QMediaPlayer::PausedState)
        m_player->play();
    else if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
}

void LectureMusic::BGStop()
{
    if (m_player)
        m_player->stop();
}

void LectureMusic::Destory()
{
    // The player goes first, as it still refers to the output. The nulls let a later Initialize
    // build both anew.
    delete m_player;
    delete m_output;
    m_player = nullptr;
    m_output = nullptr;
}
