#pragma once

#include "model/RoomRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class LectureMusic;
class LecturePlayer;
class Ticker;

// How the voice-lecture room drives its lecture player and music library:
// the operations by code, the connection with its retry timer, the
// lecturer's voice, picture, test and music controls, the volumes and the
// question flow, and the answers to the player's events. The window shows
// Controls() and passes its clicks here; what the room must show or send
// comes back as signals.
class LecturePlayerControl : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        int role = 0; // 1 lecturer, anything else a listener
        int ready = 0;
        int joined = 0;
        int retries = 0;
        int audioOn = 0;
        int videoOn = 0;
        int musicPlaying = 0;
        int musicPaused = 0;
        QString musicFile;
        int libraryReady = 0;
        int questionOpen = 0;
        int questionAccepted = 0;
        QString questionerId;
        int questionPanelOpen = 0;
    };
    // What the player's buttons and panels show.
    struct Controls
    {
        int audioTag = 11; // 11 start, 12 stop
        int videoTag = 21; // 21 start, 22 stop
        bool mikeEnabled = false;
        bool speakerEnabled = false;
        int mikeVolume = 10;
        int speakerVolume = 10;
        bool askEnabled = true;      // "질문 요청"
        bool withdrawEnabled = true; // "질문 취소"
        bool finishEnabled = false;  // "질문 완료"
        bool listenerPanel = false;
        bool lecturerPanel = false;
        // The listener's question button, enabled while questions are taken.
        bool questionsOffered = false;
    };
    struct Room
    {
        QString ownId;
        QString serverAddress;
        QString localAddress;
        int room = 0;
    };
    using ListenerLookup = std::function<const TObserver*(const QString& id)>;

    explicit LecturePlayerControl(QObject* parent = nullptr);
    ~LecturePlayerControl() override;

    void SetRoom(const Room& room) { m_room = room; }
    void SetRole(int role);
    // Where OnQuestionRecv finds the asker's row.
    void SetListenerLookup(ListenerLookup lookup) { m_listener = std::move(lookup); }
    // The file dialog of the music start; empty when cancelled.
    void SetMusicFileChooser(std::function<QString()> choose) { m_chooseMusic = std::move(choose); }
    // The listener's question button follows the lecturer's "88" and "89".
    void SetQuestionsOffered(bool offered);

    const State& PlayerState() const { return m_state; }
    const Controls& PlayerControls() const { return m_controls; }
    const QList<TObserver>& Questions() const { return m_questions; }
    LecturePlayer* Player() const { return m_player; }
    bool MusicLoaded() const { return m_music != nullptr; }

    void PlayerCommand(int code);
    void ConnectPlayer();
    // The room state arrived while the player is not ready: 901 and 903.
    void StartPlayer();
    // The window closes: 12, 22, 43, 904, 902 when the player is ready and joined.
    void ClosePlayer();

    void AudioClicked();
    void VideoClicked();
    // The items of the test and music menus, by tag.
    void MenuItemClicked(int tag);
    void SetMikeVolume(int value);
    void SetSpeakerVolume(int value);
    void QuestionClicked();
    void ListenerPanelClosed();
    void AskClicked();
    void WithdrawClicked();
    void FinishClicked();
    // selectedId is the member id of the selected question row, empty for none.
    void AcceptClicked(const QString& selectedId);
    void CancelAcceptClicked();
    void LecturerPanelClosed();

signals:
    // A room notice (kind 1, OK) that closes by itself after the seconds.
    void notice(const QString& text, int seconds);
    // The common message box (kind 3, OK, centred, 3 seconds).
    void message(const QString& text);
    // A plain message of the music library.
    void plainMessage(const QString& text);
    void roomChat(const QString& text);
    void roleChanged(int role);
    void controlsChanged();
    void questionButtonCaption(const QString& caption);

private:
    void onTimer();
    void setVolumes();
    void musicPause();
    void wireEvents();

    Room m_room;
    State m_state;
    Controls m_controls;
    QList<TObserver> m_questions;
    LecturePlayer* m_player;
    LectureMusic* m_music = nullptr;
    Ticker* m_retry;
    ListenerLookup m_listener;
    std::function<QString()> m_chooseMusic;
};
