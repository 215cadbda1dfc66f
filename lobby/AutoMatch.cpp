/*
 * Picks the members worth challenging out of the lobby's rows and asks them one after another. The
 * static functions filter the rows; StartOrdinary or StartStreak takes the resulting list and
 * sends the first request, and each later call of RequestNext moves the run on by one. The run
 * flags and the list position live in the shared ClientState, where StreakRequestRunning decides
 * which kind of run RequestNext continues. The list, the asked name and the progress are kept here
 * and announced through signals.
 */
#include "AutoMatch.h"

#include "Catalogue.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr int RequestingText = 1817;
constexpr int DeclineText = 1818;
constexpr int MaxTicks = 20;
// 18 ticks of 5 take the bar to 90, where it waits.
constexpr int BarTicks = 18;
constexpr int BarStep = 5;
// The mark a streak run leaves on a candidate so that he is not asked twice.
const QString Asked = QStringLiteral("1");

class QtAutoMatchTimer : public AutoMatchTimer
{
public:
    QtAutoMatchTimer() { m_timer.setInterval(AutoMatch::TickMs); }
    void start(std::function<void()> tick) override
    {
        // Without this every start would add one more connection, and a single timeout would then
        // tick several times.
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, std::move(tick));
        m_timer.start();
    }
    void stop() override { m_timer.stop(); }
    bool active() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// Both ends belong to the range and may come in either order. A grade code of 0 is in no range.
bool InRange(int gradeCode, int from, int to)
{
    if (gradeCode == 0)
        return false;
    const int position = GradeCodeToPos(gradeCode);
    return position >= qMin(from, to) && position <= qMax(from, to);
}

bool Available(int icon)
{
    return icon == 8 || icon == 10 || icon == 69;
}

// The state stays empty, which means not asked yet.
AutoCandidate CandidateOf(const MemberRow& row, bool withCountry)
{
    AutoCandidate c;
    c.displayName = row.displayName;
    c.gradeText = row.gradeText;
    c.memberClass = row.memberClass;
    c.id = row.id;
    if (withCountry)
        c.country = row.country;
    return c;
}

} // namespace

AutoMatch::AutoMatch(ClientState& state, Requester requester, QObject* parent)
    : QObject(parent), m_state(state), m_requester(std::move(requester)),
      m_random([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); }),
      m_timer(std::make_unique<QtAutoMatchTimer>())
{
}

AutoMatch::~AutoMatch() = default;

void AutoMatch::setTimer(std::unique_ptr<AutoMatchTimer> timer)
{
    m_timer = std::move(timer);
}

QList<AutoCandidate> AutoMatch::OrdinaryCandidates(const TMyInfo& me, const QList<MemberRow>& rows,
                                                   int from, int to)
{
    const QString japan = GetCountryName(QStringLiteral("jp"));
    QList<AutoCandidate> out;
    for (const MemberRow& row : rows) {
        const bool own = row.displayName == me.UserId;
        // Being exempt skips the grade check only. The member's own row falls out at the next
        // test, so the exemption matters for names with this prefix, whatever their grade.
        const bool exempt = own || row.displayName.startsWith(QStringLiteral("운영자"));
        if (!exempt && !InRange(row.gradeCode, from, to))
            continue;
        if (!Available(row.icon) || own || row.country.isEmpty())
            continue;
        if (row.memberClass == 3 && row.country == japan)
            continue;
        out << CandidateOf(row, true);
    }
    return out;
}

QList<AutoCandidate> AutoMatch::StreakCandidates(const TMyInfo& me, const QList<MemberRow>& rows,
                                                 bool backwards)
{
    // The first character of the member's own class picks the icon to look for: 12 for '1',
    // otherwise 29.
    const int icon = me.MemberClass.startsWith(QLatin1Char('1')) ? 12 : 29;
    QList<AutoCandidate> out;
    for (int i = 0; i < rows.size(); ++i) {
        const MemberRow& row = rows.at(backwards ? rows.size() - 1 - i : i);
        if (row.icon == icon && row.id != me.UserId)
            out << CandidateOf(row, false);
    }
    return out;
}

// One position either side, cut off at the ends of the scale: position 0 gives 0 to 1, and the
// last position gives the last two.
void AutoMatch::EqualRange(int ownPosition, int& from, int& to)
{
    from = qMax(0, ownPosition - 1);
    to = qMin(kGradeCount - 1, ownPosition + 1);
}

bool AutoMatch::running() const
{
    return m_state.AutoMatchRunning || m_state.StreakRequestRunning;
}

void AutoMatch::begin(const QList<AutoCandidate>& candidates)
{
    m_candidates = candidates;
    emit listReset();
    m_state.AutoMatchRunning = true;
    m_state.AutoRequestPermit = true;
    // requestNextOrdinary steps forward before it asks, so -1 makes row 0 the first and leaves no
    // earlier row to mark as declined.
    m_state.AutoMatchIndex = -1;
}

bool AutoMatch::StartOrdinary(const QList<AutoCandidate>& candidates)
{
    // The old list goes even when the new one is empty, so a start that fails still leaves the
    // display cleared.
    m_candidates.clear();
    emit listReset();
    if (candidates.isEmpty())
        return false;
    begin(candidates);
    emit panelShown(true);
    RequestNext();
    return true;
}

bool AutoMatch::StartStreak(const QList<AutoCandidate>& candidates)
{
    m_candidates.clear();
    emit listReset();
    if (candidates.isEmpty())
        return false;
    begin(candidates);
    // Must be set before RequestNext, which would otherwise take the ordinary way through the
    // list.
    m_state.StreakRequestRunning = true;
    m_state.AutoRequestCount = int(candidates.size());
    m_state.StreakRequestTries = 0;
    m_state.StreakRequestLeft = 0;
    RequestNext();
    return true;
}

void AutoMatch::RequestNext()
{
    if (m_state.StreakRequestRunning)
        requestNextStreak();
    else
        requestNextOrdinary();
}

void AutoMatch::requestNextOrdinary()
{
    // A candidate refused before anything was sent gets no outcome, so the
    // run goes straight on to the next one.
    for (;;) {
        // Coming back here means that the row asked last did not lead to a game or was refused
        // before sending, so it is marked before the next one is tried.
        if (m_state.AutoMatchIndex >= 0 && m_state.AutoMatchIndex < m_candidates.size())
            setState(m_state.AutoMatchIndex, MessageText(DeclineText));
        ++m_state.AutoMatchIndex;
        if (m_state.AutoMatchIndex >= m_candidates.size()) {
            finish();
            // The index goes back to the last row, so it stays valid: with 3 candidates it reaches
            // 3, the run ends, and it is left at 2.
            m_state.AutoMatchIndex = int(m_candidates.size()) - 1;
            return;
        }
        setState(m_state.AutoMatchIndex, MessageText(RequestingText));
        emit rowSelected(m_state.AutoMatchIndex);
        // The signals above may run slots at once, and one of them may have called Stop; then
        // nothing more is sent.
        if (!m_state.AutoMatchRunning)
            return;
        m_progress = 0;
        m_ticks = 0;
        emit progressChanged(0);
        m_timer->start([this] { Tick(); });
        if (ask(m_state.AutoMatchIndex))
            return;
    }
}

// Draws with replacement until an unasked candidate turns up. With one of three left, a draw hits
// him one time in three. The tries are counted over the whole run, and the run ends when everyone
// was asked or the count passes MaxStreakDraws.
void AutoMatch::requestNextStreak()
{
    while (m_state.StreakRequestRunning) {
        ++m_state.StreakRequestTries;
        m_state.StreakRequestLeft = 0;
        for (const AutoCandidate& c : m_candidates)
            if (c.state != Asked)
                m_state.StreakRequestLeft = 1;
        if (!m_state.StreakRequestLeft || m_state.StreakRequestTries > MaxStreakDraws) {
            finish();
            return;
        }
        const int row = m_random(int(m_candidates.size()));
        emit rowSelected(row);
        if (m_candidates.at(row).state == Asked)
            continue;
        setState(row, Asked);
        m_ticks = 0;
        // One request at a time: the next draw follows its outcome.
        if (ask(row))
            return;
    }
}

bool AutoMatch::ask(int row)
{
    // A copy, so that the requester's argument stays valid even if the list is replaced during the
    // call.
    const AutoCandidate candidate = m_candidates.at(row);
    // The permit is raised before the request goes out and withdrawn only if the requester
    // refuses.
    m_state.AutoRequestPermit = true;
    m_askedName = candidate.displayName;
    emit askedNameChanged(m_askedName);
    const bool sent = m_requester(candidate);
    if (!sent)
        m_state.AutoRequestPermit = false;
    return sent;
}

void AutoMatch::setState(int row, const QString& state)
{
    m_candidates[row].state = state;
    emit rowChanged(row);
}

// Also clears AutoRequestCount, which Stop leaves alone. Neither stops the timer; Tick does that
// itself.
void AutoMatch::finish()
{
    m_state.AutoMatchRunning = false;
    m_state.AutoRequestPermit = false;
    m_state.StreakRequestRunning = false;
    m_state.AutoRequestCount = 0;
    emit panelShown(false);
}

void AutoMatch::Stop()
{
    m_state.AutoMatchRunning = false;
    m_state.StreakRequestRunning = false;
    m_state.AutoRequestPermit = false;
    emit panelShown(false);
}

// Leaves AutoMatchRunning as it is, so running() can still be true after an ordinary run.
void AutoMatch::Ended()
{
    m_state.StreakRequestRunning = false;
    emit panelShown(false);
}

// Tick 1 shows 5 and tick 18 shows 90; ticks 19 and 20 change nothing, and tick 21 stops the
// timer.
void AutoMatch::Tick()
{
    ++m_ticks;
    if (m_ticks <= BarTicks) {
        m_progress = BarStep * m_ticks;
        emit progressChanged(m_progress);
    } else if (m_ticks > MaxTicks) {
        m_timer->stop();
    }
}
