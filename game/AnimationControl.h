#pragma once

#include <QLabel>
#include <QString>

class QMovie;

// The avatar animation control of the betting, point-jump and game-room
// windows. It plays the animated image formats that Qt reads; a file that is
// missing, or in a format it cannot play (the service's own animation files
// among them), loads nothing: TotalFrames is 0 and Play does nothing, so the
// avatar picture beneath stays as it is.
class AnimationControl : public QLabel
{
public:
    explicit AnimationControl(QWidget* parent = nullptr);
    ~AnimationControl() override;

    // Whether the control can play the file at this path.
    static bool CanPlay(const QString& path);

    void SetMovie(const QString& path);
    QString Movie() const { return m_path; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool Loop() const { return m_loop; }
    void SetPlaying(bool playing);
    bool Playing() const;
    void Play();
    void Stop();
    int TotalFrames() const;
    int FrameNum() const;

    // The Part's steps for a window: when the file can be played it is
    // loaded, set to loop, shown and played; true when that happened.
    bool PlayLooped(const QString& path);

private:
    void onFinished();

    QString m_path;
    QMovie* m_movie = nullptr;
    bool m_loop = false;
};
