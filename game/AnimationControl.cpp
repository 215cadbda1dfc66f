#include "AnimationControl.h"

#include <QFileInfo>

namespace {

class UnavailablePlayer : public AnimationPlayer
{
public:
    bool Load(const QString&) override { return false; }
    int TotalFrames() const override { return 0; }
    int FrameNum() const override { return 0; }
    void Play() override {}
    void Stop() override {}
};

AnimationControl::PlayerFactory& Factory()
{
    static AnimationControl::PlayerFactory factory;
    return factory;
}

std::unique_ptr<AnimationPlayer> NewPlayer()
{
    if (Factory())
        return Factory()();
    return std::make_unique<UnavailablePlayer>();
}

} // namespace

AnimationControl::AnimationControl(QWidget* parent) : QWidget(parent), m_player(NewPlayer())
{
    hide();
}

AnimationControl::~AnimationControl() = default;

void AnimationControl::SetPlayerFactory(PlayerFactory factory)
{
    Factory() = std::move(factory);
}

bool AnimationControl::CanPlay(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    return NewPlayer()->Load(file);
}

void AnimationControl::SetMovie(const QString& file)
{
    m_movie = file;
    m_playing = false;
    m_player = NewPlayer();
    m_loaded = QFileInfo(file).isFile() && m_player->Load(file);
}

void AnimationControl::SetPlaying(bool playing)
{
    if (!playing)
        Stop();
    else
        Play();
}

void AnimationControl::Play()
{
    if (!m_loaded)
        return;
    m_playing = true;
    m_player->Play();
}

void AnimationControl::Stop()
{
    m_playing = false;
    if (m_loaded)
        m_player->Stop();
}

int AnimationControl::TotalFrames() const
{
    return m_loaded ? m_player->TotalFrames() : 0;
}

int AnimationControl::FrameNum() const
{
    return m_loaded ? m_player->FrameNum() : 0;
}
