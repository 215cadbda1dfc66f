/*
 * Runs the voice side of a lecture room as numbered commands over a player and a music library.
 * Click handlers run a command or call the player directly; results are kept in m_state, and
 * m_controls is adjusted to match. The player's events come back through the handlers set up in
 * wireEvents. Joining goes through ConnectPlayer, which a timer repeats after a failure. Role and
 * room data must be set before StartPlayer, because initialising and joining read them.
 */
#include "model/LecturePlayerControl.h"

#include "Ticker.h"
#include "player/LectureMusic.h"
#include "player/LecturePlayer.h"

namespace {

constexpr int FirstRetryMs = 5000;
constexpr int LaterRetryMs = 300000;
// The count starts at 1 when command 903 fails, so the ticks that make it 2 and 3 keep the 5
// second wait, and the tick that makes it 4 changes to 5 minutes.
constexpr int QuickRetries = 3;
constexpr int StartVolume = 10;
constexpr int NoticeSeconds = 3;

// The literals passed here must be UTF-8 bytes, since they are decoded as such whatever the system
// locale is.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The player and the timer are made here, but the music library only by command 901, so m_music is
// null until then.
LecturePlayerControl::LecturePlayerControl(QObject* parent)
    : QObject(parent), m_player(LecturePlayer::Create(this)), m_retry(Ticker::Create(this))
{
    connect(m_retry, &Ticker::Tick, this, &LecturePlayerControl::onTimer);
    wireEvents();
}

LecturePlayerControl::~LecturePlayerControl()
{
    // The retry timer goes with the room, never outliving it.
    m_retry->Stop();
}

// Called once, from the constructor; a second call would connect each handler twice and so double
// the notices and state changes.
void LecturePlayerControl::wireEvents()
{
    connect(m_player, &LecturePlayer::OnElected, this, [this] {
        SetRole(1);
        emit notice(Text("해설자로 임명되었습니다."), NoticeSeconds);
    });
    connect(m_player, &LecturePlayer::OnDischarged, this, [this] {
        SetRole(2);
        emit notice(Text("해설자 권한이 해제되었습니다."), NoticeSeconds);
    });
    // A lost connection runs the whole joining sequence again: up to two tries at once, then the
    // timer with its count back at 1.
    connect(m_player, &LecturePlayer::OnErrorDisconnect, this, [this](int) {
        m_state.joined = 0;
        PlayerCommand(903);
    });
    // Unlike a connection error, leaving the group starts no new join. With joined at 0 the voice,
    // picture and question clicks that need a connection return early.
    connect(m_player, &LecturePlayer::OnQuited, this, [this] {
        emit notice(Text("그룹에서 탈퇴되었습니다."), NoticeSeconds);
        m_state.joined = 0;
    });
    connect(m_player, &LecturePlayer::OnQuestionRecv, this, [this](const QString& id) {
        const TObserver* row = m_listener ? m_listener(id) : nullptr;
        if (!row)
            return;
        // The row is copied, so the waiting question stays valid when the listener list changes
        // afterwards. An asker the lookup does not find is dropped before this.
        m_questions.append(*row);
        emit controlsChanged();
    });
    connect(m_player, &LecturePlayer::OnQuestionCancel, this, [this](const QString& id) {
        emit notice(id + Text("님이 질문을 취소했습니다."), 1);
        for (qsizetype i = 0; i < m_questions.size(); ++i) {
            if (m_questions.at(i).Id == id) {
                m_questions.removeAt(i);
                emit controlsChanged();
                // Only the first row with this id goes, and the loop ends because the removal has
                // shifted the later indexes.
                break;
            }
        }
    });
    connect(m_player, &LecturePlayer::OnQuestionAccept, this, [this] {
        m_state.questionAccepted = 1;
        emit notice(Text("질문이 수락되었습니다."), NoticeSeconds);
        m_controls.askEnabled = false;
        m_controls.withdrawEnabled = false;
        // Once accepted, the listener can only finish the question; FinishClicked also tests
        // questionAccepted, which is set above.
        m_controls.finishEnabled = true;
        emit controlsChanged();
    });
    connect(m_player, &LecturePlayer::OnQuestionReject, this, [this] {
        m_state.questionAccepted = 0;
        emit notice(Text("질문수락이 취소되었습니다."), NoticeSeconds);
    });
    connect(m_player, &LecturePlayer::OnQuestionFinish, this, [this] {
        emit notice(Text("질문자가 질문을 종료했습니다."), NoticeSeconds);
        m_state.questionOpen = 0;
        // Command 42 is a toggle, so music that was paused for the question starts again here.
        if (m_state.musicPlaying)
            PlayerCommand(42);
    });
    connect(m_player, &LecturePlayer::OnQuestionExit, this, [this] {
        emit notice(Text("해설자의 접속이 끊겨 질문권한이 없어집니다."), NoticeSeconds);
        m_controls.listenerPanel = false;
        m_controls.askEnabled = true;
        m_controls.withdrawEnabled = true;
        m_controls.finishEnabled = false;
        emit controlsChanged();
    });
}

// The role is stored before the signal, so a slot that reads PlayerState already sees the new one.
// The player itself is told nothing here: the role counts at the next 901 or ConnectPlayer.
void LecturePlayerControl::SetRole(int role)
{
    m_state.role = role;
    emit roleChanged(role);
}

void LecturePlayerControl::SetQuestionsOffered(bool offered)
{
    m_controls.questionsOffered = offered;
    emit controlsChanged();
}

// Cases that end in break report controlsChanged at the bottom, even when starting voice or
// picture failed. Cases that return either change no control or, like 903, leave the signal to
// ConnectPlayer. A stop command whose flag is already 0 does nothing, so it may be sent without
// checking first.
void LecturePlayerControl::PlayerCommand(int code)
{
    State& s = m_state;
    switch (code) {
    case 11:
        s.audioOn = m_player->Invoke(LecturePlayer::StartVoice);
        if (s.audioOn == 1) {
            // The tag is the command the next click will run, so it moves to 12 only after the
            // voice has really started.
            m_controls.audioTag = 12;
            m_controls.mikeEnabled = m_controls.speakerEnabled = true;
        } else {
            emit message(Text("사운드 카드가 없거나 마이크가 없습니다."));
        }
        break;
    case 12:
        if (!s.audioOn)
            return;
        m_player->Invoke(LecturePlayer::StopVoice);
        s.audioOn = 0;
        m_controls.audioTag = 11;
        m_controls.mikeEnabled = m_controls.speakerEnabled = false;
        break;
    case 21:
        s.videoOn = m_player->Invoke(LecturePlayer::StartPicture);
        if (s.videoOn == 1)
            m_controls.videoTag = 22;
        else
            emit message(Text("카메라가 없습니다."));
        break;
    case 22:
        if (!s.videoOn)
            return;
        m_player->Invoke(LecturePlayer::StopPicture);
        s.videoOn = 0;
        m_controls.videoTag = 21;
        break;
    case 31:
        m_player->Invoke(LecturePlayer::VoiceTest);
        // The test's own return value is not used; a missing device is found from the error code
        // read straight after it.
        if (m_player->Property(LecturePlayer::ErrorCode) == LecturePlayer::NoSoundCard)
            emit message(Text("사운드 카드가 없거나 마이크가 없습니다."));
        return;
    case 32:
        m_player->Invoke(LecturePlayer::PictureTest);
        if (m_player->Property(LecturePlayer::ErrorCode) == LecturePlayer::NoCamera)
            emit message(Text("카메라가 없습니다."));
        return;
    case 41:
        // Without the library or its entry, musicPlaying keeps its former value.
        if (m_music && m_music->HasEntry(QStringLiteral("BGStart")))
            s.musicPlaying = m_music->BGStart(s.musicFile);
        s.musicPaused = 0;
        return;
    case 42:
        // The lecturer's music cannot be toggled while his voice is on. The role is part of the
        // test because a listener's audioOn means receiving voice, which does not block it.
        if (s.musicPlaying && !(s.role == 1 && s.audioOn))
            musicPause();
        return;
    case 43:
        if (!s.musicPlaying)
            return;
        if (m_music && m_music->HasEntry(QStringLiteral("BGStop")))
            m_music->BGStop();
        s.musicPlaying = 0;
        s.musicPaused = 0;
        return;
    // Initialises the player first, then loads a fresh music library. libraryReady becomes 1 only
    // when the load, the player and the library's Initialize entry have all succeeded.
    case 901: {
        m_player->SetProperty(LecturePlayer::VideoFrame, 4);
        s.ready =
            m_player->Invoke(LecturePlayer::Initialise, {m_room.ownId, m_room.localAddress,
                                                         QString::number(s.role == 1 ? 1 : 2)});
        // A repeated 901 replaces the library object; deleting null on the first run is harmless.
        delete m_music;
        m_music = LectureMusic::Create(this);
        if (!m_music->Load()) {
            delete m_music;
            // The pointer must be cleared with the delete, because MusicLoaded and the other
            // commands test it against null.
            m_music = nullptr;
            s.libraryReady = 0;
            emit plainMessage(QStringLiteral("dll load 에러"));
            return;
        }
        if (s.ready != 1)
            return;
        if (!m_music->HasEntry(QStringLiteral("Initialize"))) {
            emit plainMessage(QStringLiteral("Initialize dll 호출 에러"));
            return;
        }
        m_music->Initialize(m_room.localAddress);
        s.libraryReady = 1;
        return;
    }
    case 902:
        if (!s.ready)
            return;
        if (s.libraryReady) {
            // The library's own closing entry has to run before the object is deleted. The name is
            // looked up as text, so its spelling must stay as it is.
            if (m_music->HasEntry(QStringLiteral("Destory")))
                m_music->Destory();
            delete m_music;
            m_music = nullptr;
            s.libraryReady = 0;
        }
        m_player->Invoke(LecturePlayer::Close);
        return;
    case 903:
        ConnectPlayer();
        // One immediate second try comes before the timer is used.
        if (s.joined != 1)
            ConnectPlayer();
        if (s.joined != 1) {
            // Resets the count, which is why onTimer calls ConnectPlayer directly: going through
            // 903 would put the count back to 1 at each failure and the long wait would never be
            // reached.
            s.retries = 1;
            m_retry->Start(FirstRetryMs);
        } else {
            m_retry->Stop();
        }
        return;
    case 904:
        if (!s.joined)
            return;
        m_player->Invoke(LecturePlayer::LeaveGroup, {QString::number(m_room.room)});
        s.joined = 0;
        return;
    default:
        return;
    }
    emit controlsChanged();
}

// One library call serves both directions, and musicPaused flips with it: 0 to 1 on pausing, 1 to
// 0 on resuming. If the entry is missing, the flag stays unchanged.
void LecturePlayerControl::musicPause()
{
    if (!m_music || !m_music->HasEntry(QStringLiteral("BGPause"))) {
        emit plainMessage(QStringLiteral("BGPause dll 호출 에러"));
        return;
    }
    m_music->BGPause();
    m_state.musicPaused = m_state.musicPaused ? 0 : 1;
}

// Makes a single attempt and leaves its result in joined, which callers test for 1. A failed
// attempt returns without controlsChanged; a successful one stops the retry timer itself, whoever
// called.
void LecturePlayerControl::ConnectPlayer()
{
    State& s = m_state;
    const QStringList where{m_room.serverAddress, QString::number(LecturePlayer::Port),
                            QString::number(m_room.room)};
    if (s.role == 1) {
        s.joined = m_player->Invoke(LecturePlayer::JoinLecturer, where);
        if (s.joined != 1)
            return;
        m_retry->Stop();
        setVolumes();
        // The lecturer enables them by starting his voice.
        m_controls.mikeEnabled = m_controls.speakerEnabled = false;
    } else {
        s.joined = m_player->Invoke(LecturePlayer::JoinListener, where);
        if (s.joined != 1)
            return;
        m_retry->Stop();
        // For a listener audioOn holds the result of receiving voice, for the lecturer that of
        // sending it. The volume controls follow it here, since a listener has no start button to
        // enable them.
        s.audioOn = m_player->Invoke(LecturePlayer::ReceiveVoice);
        m_controls.mikeEnabled = m_controls.speakerEnabled = s.audioOn == 1;
        if (s.audioOn == 1)
            setVolumes();
        s.videoOn = m_player->Invoke(LecturePlayer::PictureState);
    }
    emit controlsChanged();
}

void LecturePlayerControl::setVolumes()
{
    m_player->SetProperty(LecturePlayer::MikeVolume, StartVolume);
    m_player->SetProperty(LecturePlayer::SpeakerVolume, StartVolume);
    // The controls take what the player reports back, not the constant that was just set.
    m_controls.mikeVolume = m_player->Property(LecturePlayer::MikeVolume);
    m_controls.speakerVolume = m_player->Property(LecturePlayer::SpeakerVolume);
}

void LecturePlayerControl::onTimer()
{
    // Counted before the attempt, so the longer wait is already set if this attempt fails too.
    ++m_state.retries;
    if (m_state.retries > QuickRetries)
        m_retry->Start(LaterRetryMs);
    ConnectPlayer();
    if (m_state.joined == 1)
        m_retry->Stop();
}

void LecturePlayerControl::StartPlayer()
{
    m_state.retries = 0;
    PlayerCommand(901);
    PlayerCommand(903);
}

void LecturePlayerControl::ClosePlayer()
{
    // Stopped before the test below, so that a room still trying to join also ends its retries.
    m_retry->Stop();
    if (m_state.ready != 1 || m_state.joined != 1)
        return;
    // The order matters: voice, picture and music stop while the player is still in the group, 904
    // then leaves it, and 902 closes the library and the player last.
    for (int code : {12, 22, 43, 904, 902})
        PlayerCommand(code);
}

// Voice and music take turns. With music playing, the first click pauses it and starts the voice;
// the next stops the voice and resumes the music.
void LecturePlayerControl::AudioClicked()
{
    const State& s = m_state;
    if (s.role == 2 || s.joined != 1)
        return;
    if (m_controls.audioTag == 11) {
        // The pause must come before 11, because 42 is refused once the lecturer's audioOn is set.
        // For the same reason 12 comes before 42 in the other branch.
        if (s.musicPlaying && !s.musicPaused)
            PlayerCommand(42);
        PlayerCommand(11);
    } else {
        PlayerCommand(12);
        if (s.musicPlaying && s.musicPaused)
            PlayerCommand(42);
    }
}

void LecturePlayerControl::VideoClicked()
{
    if (m_state.role == 2 || m_state.joined != 1)
        return;
    PlayerCommand(m_controls.videoTag == 21 ? 21 : 22);
}

void LecturePlayerControl::MenuItemClicked(int tag)
{
    if (m_state.ready != 1)
        return;
    // The device tests need only an initialised player; the music items below also need a joined
    // one and a role other than 2.
    if (tag == 31 || tag == 32) {
        PlayerCommand(tag);
        return;
    }
    if (m_state.role == 2 || m_state.joined != 1)
        return;
    if (tag == 41) {
        // The old name is dropped before the dialog, so cancelling leaves no file chosen, while
        // music already playing goes on.
        m_state.musicFile.clear();
        m_state.musicFile = m_chooseMusic ? m_chooseMusic() : QString();
        if (m_state.musicFile.isEmpty())
            return;
        PlayerCommand(12);
        PlayerCommand(41);
    } else if (tag == 42 || tag == 43) {
        PlayerCommand(tag);
    }
}

// The control takes the requested value directly and no controlsChanged is sent.
void LecturePlayerControl::SetMikeVolume(int value)
{
    m_player->SetProperty(LecturePlayer::MikeVolume, value);
    m_controls.mikeVolume = value;
}

void LecturePlayerControl::SetSpeakerVolume(int value)
{
    m_player->SetProperty(LecturePlayer::SpeakerVolume, value);
    m_controls.speakerVolume = value;
}

void LecturePlayerControl::QuestionClicked()
{
    if (m_state.role == 1) {
        if (m_state.questionPanelOpen)
            return;
        // The room line is the code followed by the id: "88abc" for the id "abc".
        // LectureRoom::ReadChatCode splits such a line again.
        emit roomChat(QStringLiteral("88") + m_room.ownId);
        m_controls.lecturerPanel = true;
        m_controls.listenerPanel = false;
        m_questions.clear();
        // Keeps a second click from sending "88" again and emptying the waiting questions;
        // LecturerPanelClosed sets it back to 0.
        m_state.questionPanelOpen = 1;
    } else {
        m_controls.listenerPanel = true;
    }
    emit controlsChanged();
}

void LecturePlayerControl::ListenerPanelClosed()
{
    m_controls.listenerPanel = false;
    emit controlsChanged();
}

void LecturePlayerControl::AskClicked()
{
    if (m_state.role == 1 || m_state.joined != 1 || !m_controls.questionsOffered)
        return;
    // questionOpen serves both sides: a listener sets it by asking, the lecturer by accepting in
    // AcceptClicked.
    m_state.questionOpen = m_player->Invoke(LecturePlayer::AskQuestion);
    m_controls.askEnabled = false;
    emit controlsChanged();
}

void LecturePlayerControl::WithdrawClicked()
{
    if (m_state.role == 1 || m_state.joined != 1 || !m_state.questionOpen ||
        !m_controls.questionsOffered)
        return;
    m_player->Invoke(LecturePlayer::WithdrawQuestion);
}

void LecturePlayerControl::FinishClicked()
{
    const State& s = m_state;
    if (s.role == 1 || s.joined != 1 || !s.questionOpen || !s.questionAccepted ||
        !m_controls.questionsOffered)
        return;
    m_player->Invoke(LecturePlayer::FinishQuestion);
    m_controls.askEnabled = false;
    m_controls.withdrawEnabled = true;
    m_controls.finishEnabled = false;
    emit controlsChanged();
}

void LecturePlayerControl::AcceptClicked(const QString& selectedId)
{
    if (m_state.role == 2 || m_state.joined != 1)
        return;
    if (selectedId.isEmpty()) {
        emit message(Text("네트워크 이상으로 접속을 해제합니다."));
        return;
    }
    m_state.questionerId = selectedId;
    // Pauses playing music for the question, provided the lecturer's voice is off; the 42 in
    // CancelAcceptClicked or in the OnQuestionFinish handler toggles it back.
    PlayerCommand(42);
    m_state.questionOpen = m_player->Invoke(LecturePlayer::AcceptQuestion, {selectedId});
}

void LecturePlayerControl::CancelAcceptClicked()
{
    if (m_state.role == 2 || m_state.joined != 1 || !m_state.questionOpen)
        return;
    m_player->Invoke(LecturePlayer::CancelAccepted);
    m_state.questionerId.clear();
    PlayerCommand(42);
}

void LecturePlayerControl::LecturerPanelClosed()
{
    emit roomChat(QStringLiteral("89") + m_room.ownId);
    m_controls.lecturerPanel = false;
    // Only the lecturer has the caption and the open flag to restore; the "89" line and the closed
    // panel apply to either role.
    if (m_state.role == 1) {
        emit questionButtonCaption(Text("질문받기"));
        m_state.questionPanelOpen = 0;
    }
    emit controlsChanged();
}
