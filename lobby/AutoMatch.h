#pragma once

#include "MemberRequests.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

struct ClientState;
struct TMyInfo;

// A member a run asks: a row of the automatic-request list.
struct AutoCandidate
{
    QString displayName;
    QString gradeText;
    QString state; // empty, "Requesting", "Decline", or "1" once a streak run asked him
    int memberClass = 0;
    QString id;
    QString country; // ordinary runs only
};

// The one-second timer of a run's progress bar; tests drive their own.
class AutoMatchTimer
{
public:
    virtual ~AutoMatchTimer() = default;
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

// The automatic runs of game requests: an ordinary run asks its candidates
// in list order, a streak run in random order; each waits for the outcome of
// its request (the core calls RequestNext) before it asks the next member.
class AutoMatch : public QObject
{
    Q_OBJECT
public:
    // Sends the run's request to a candidate; false when it was refused
    // before anything went out.
    using Requester = std::function<bool(const AutoCandidate&)>;
    // A number in 0 ... bound - 1.
    using Random = std::function<int(int bound)>;
    static constexpr int TickMs = 1000;
    static constexpr int MaxStreakDraws = 20000;

    AutoMatch(ClientState& state, Requester requester, QObject* parent = nullptr);
    ~AutoMatch() override;
    void setTimer(std::unique_ptr<AutoMatchTimer> timer);
    void setRandom(Random random) { m_random = std::move(random); }
    int draw(int bound) const { return m_random(bound); }

    // The candidates of an ordinary run among the rows, in their order:
    // graded in the range of positions (either order), available, not the
    // member himself, with a country, not a free member of the country of "jp".
    static QList<AutoCandidate> OrdinaryCandidates(const TMyInfo& me, const QList<MemberRow>& rows,
                                                   int from, int to);
    // The streak players of the own letter among the rows, walked forwards
    // or backwards.
    static QList<AutoCandidate> StreakCandidates(const TMyInfo& me, const QList<MemberRow>& rows,
                                                 bool backwards);
    // The range of "equal player" around the member's grade position.
    static void EqualRange(int ownPosition, int& from, int& to);

    // True when the run started (it has candidates).
    bool StartOrdinary(const QList<AutoCandidate>& candidates);
    bool StartStreak(const QList<AutoCandidate>& candidates);
    // Asks the next candidate, or ends the run after the last.
    void RequestNext();
    // "Cancel Challenge": a request already sent stays.
    void Stop();
    // The run ended from outside (acceptance, an ending error): the panel goes.
    void Ended();
    void Tick();

    const QList<AutoCandidate>& candidates() const { return m_candidates; }
    int ticks() const { return m_ticks; }
    int progress() const { return m_progress; }
    QString askedName() const { return m_askedName; }
    bool running() const;

signals:
    void listReset();
    void rowChanged(int row);
    void rowSelected(int row);
    void askedNameChanged(const QString& name);
    void progressChanged(int value);
    // The candidate panel is shown over the hall menus, or hidden again.
    void panelShown(bool shown);

private:
    void begin(const QList<AutoCandidate>& candidates);
    void requestNextOrdinary();
    void requestNextStreak();
    bool ask(int row);
    void setState(int row, const QString& state);
    void finish();

    ClientState& m_state;
    Requester m_requester;
    Random m_random;
    std::unique_ptr<AutoMatchTimer> m_timer;
    QList<AutoCandidate> m_candidates;
    int m_ticks = 0;
    int m_progress = 0;
    QString m_askedName;
};
