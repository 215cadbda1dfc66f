#include "AnimationControl.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>

namespace {

// Plays what QMovie reads, on the control it belongs to.
class MoviePlayer : public AnimationPlayer
{
public:
    explicit MoviePlayer(QLabel* label) : m_label(label) {}
    ~MoviePlayer() override
    {
        if (m_label && m_movie)
            m_label->setMovie(nullptr);
        delete m_movie;
    }

    bool Load(const QString& file) override
    {
        QImageReader reader(file);
        if (!reader.canRead() || !QMovie::supportedFormats().contains(reader.format()))
            return false;
        m_movie = new QMovie(file);
        QObject::connect(m_movie, &QMovie::finished, m_movie, [this] {
            if (m_loop)
                m_movie->start();
        });
        // Without Loop the control stands on the last frame, as a one-run movie does.
        QObject::connect(m_movie, &QMovie::frameChanged, m_movie, [this](int frame) {
            if (!m_loop && m_movie->frameCount() > 0 && frame + 1 >= m_movie->frameCount())
                m_movie->setPaused(true);
        });
        if (m_label)
            m_label->setMovie(m_movie);
        m_movie->jumpToFrame(0);
        return true;
    }
    int TotalFrames() const override { return m_movie ? qMax(0, m_movie->frameCount()) : 0; }
    int FrameNum() const override { return m_movie ? qMax(0, m_movie->currentFrameNumber()) : 0; }
    void Play() override
    {
        if (!m_movie)
            return;
        if (m_movie->state() == QMovie::Paused)
            m_movie->setPaused(false);
        else if (m_movie->state() == QMovie::NotRunning)
            m_movie->start();
    }
    void Stop() override
    {
        if (m_movie && m_movie->state() == QMovie::Running)
            m_movie->setPaused(true);
    }
    void SetLoop(bool loop) override { m_loop = loop; }

private:
    QLabel* m_label;
    QMovie* m_movie = nullptr;
    bool m_loop = false;
};

AnimationControl::PlayerFactory& Factory()
{
    static AnimationControl::PlayerFactory factory;
    return factory;
}

std::unique_ptr<AnimationPlayer> NewPlayer(AnimationControl* control)
{
    if (Factory())
        return Factory()(control);
    return std::make_unique<MoviePlayer>(control);
}

} // namespace

AnimationControl::AnimationControl(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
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
    return NewPlayer(nullptr)->Load(file);
}

void AnimationControl::SetMovie(const QString& file)
{
    m_movie = file;
    m_playing = false;
    m_player.reset();
    m_player = NewPlayer(this);
    m_player->SetLoop(m_loop);
    m_loaded = QFileInfo(file).isFile() && m_player->Load(file);
}

void AnimationControl::SetLoop(bool loop)
{
    m_loop = loop;
    if (m_player)
        m_player->SetLoop(loop);
}

void AnimationControl::SetPlaying(bool playing)
{
    if (playing)
        Play();
    else
        Stop();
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

bool AnimationControl::PlayLooped(const QString& file)
{
    SetMovie(file);
    if (!m_loaded)
        return false;
    SetLoop(true);
    show();
    Play();
    return true;
}
