#pragma once

#include <QLabel>
#include <QString>
#include <functional>
#include <memory>

// What actually plays an animation file. The default plays the animated image
// formats that Qt reads; the service's own animation files are not among
// them, so for those it reports the file as not playable. Tests install a
// scripted one.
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
    // Whether a run that reached its last frame starts again.
    virtual void SetLoop(bool loop) { Q_UNUSED(loop); }
};

// The avatar animation control of the game room, the betting and the
// point-jump windows: a movie file, looping or not, started and stopped by the
// window that owns it. A file that is missing or can't be played loads
// nothing: TotalFrames is 0, Play does nothing and the control stays hidden,
// so the avatar picture beneath stays as it is.
class AnimationControl : public QLabel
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
    void SetLoop(bool loop);
    bool Loop() const { return m_loop; }
    void SetPlaying(bool playing);
    bool Playing() const { return m_playing; }
    void Play();
    void Stop();
    int TotalFrames() const;
    int FrameNum() const;

    // The windows' steps: when the file can be played it is loaded, set to
    // loop, shown and played; true when that happened.
    bool PlayLooped(const QString& file);

    // Whether the file exists and the installed player can play it.
    static bool CanPlay(const QString& file);

    using PlayerFactory = std::function<std::unique_ptr<AnimationPlayer>(AnimationControl*)>;
    // Tests install a scripted player; an empty factory puts the default back.
    static void SetPlayerFactory(PlayerFactory factory);

private:
    std::unique_ptr<AnimationPlayer> m_player;
    QString m_movie;
    bool m_loaded = false;
    bool m_loop = false;
    bool m_playing = false;
};
