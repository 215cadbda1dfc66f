#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// What actually plays an animation file. The client knows of no player for the
// files its animations come in, so the default reports every file as not
// playable; tests install a scripted one.
class AnimationPlayer
{
public:
    virtual ~AnimationPlayer() = default;
    // False when the file can't be played; the control then shows nothing.
    virtual bool Load(const QString& file) = 0;
    virtual int TotalFrames() const = 0;
    virtual int FrameNum() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
};

// The animation control of the avatar panels: a movie file, looping or not,
// started and stopped by the window that owns it.
class AnimationControl : public QWidget
{
    Q_OBJECT
public:
    explicit AnimationControl(QWidget* parent = nullptr);
    ~AnimationControl() override;

    // Sets the file; a missing or unplayable file leaves the control without a movie.
    void SetMovie(const QString& file);
    QString Movie() const { return m_movie; }
    // A movie is loaded and can be played.
    bool HasMovie() const { return m_loaded; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    void SetPlaying(bool playing);
    bool Playing() const { return m_playing; }
    void Play();
    void Stop();
    int TotalFrames() const;
    int FrameNum() const;

    // Whether the file exists and the installed player can play it.
    static bool CanPlay(const QString& file);

    using PlayerFactory = std::function<std::unique_ptr<AnimationPlayer>()>;
    // Tests install a scripted player; an empty factory puts the default back.
    static void SetPlayerFactory(PlayerFactory factory);

private:
    std::unique_ptr<AnimationPlayer> m_player;
    QString m_movie;
    bool m_loaded = false;
    bool m_loop = false;
    bool m_playing = false;
};
