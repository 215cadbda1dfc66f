#include "AnimationControl.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMovie>

AnimationControl::AnimationControl(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
}

AnimationControl::~AnimationControl() = default;

bool AnimationControl::CanPlay(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    return reader.canRead() && QMovie::supportedFormats().contains(reader.format());
}

void AnimationControl::SetMovie(const QString& path)
{
    m_path = path;
    setMovie(nullptr);
    delete m_movie;
    m_movie = nullptr;
    if (!CanPlay(path))
        return;
    m_movie = new QMovie(path, QByteArray(), this);
    connect(m_movie, &QMovie::finished, this, [this] { onFinished(); });
    // Without Loop the control stands on the last frame, as a one-run movie does.
    connect(m_movie, &QMovie::frameChanged, this, [this](int frame) {
        if (!m_loop && m_movie->frameCount() > 0 && frame + 1 >= m_movie->frameCount())
            m_movie->setPaused(true);
    });
    setMovie(m_movie);
    m_movie->jumpToFrame(0);
}

void AnimationControl::SetPlaying(bool playing)
{
    if (playing)
        Play();
    else
        Stop();
}

bool AnimationControl::Playing() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void AnimationControl::Play()
{
    if (!m_movie)
        return;
    if (m_movie->state() == QMovie::Paused)
        m_movie->setPaused(false);
    else if (m_movie->state() == QMovie::NotRunning)
        m_movie->start();
}

void AnimationControl::Stop()
{
    if (m_movie && m_movie->state() == QMovie::Running)
        m_movie->setPaused(true);
}

int AnimationControl::TotalFrames() const
{
    return m_movie ? qMax(0, m_movie->frameCount()) : 0;
}

int AnimationControl::FrameNum() const
{
    return m_movie ? qMax(0, m_movie->currentFrameNumber()) : 0;
}

bool AnimationControl::PlayLooped(const QString& path)
{
    SetMovie(path);
    if (!m_movie)
        return false;
    SetLoop(true);
    show();
    Play();
    return true;
}

void AnimationControl::onFinished()
{
    if (m_loop && m_movie)
        m_movie->start();
}
