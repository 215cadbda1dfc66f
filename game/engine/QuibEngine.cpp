#include "engine/QuibEngine.h"

#include "engine/GtpClient.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <memory>

Q_LOGGING_CATEGORY(lcEngine, "quib.engine")

namespace {

// GTP writes columns A to T without I, and rows 1 to 19 from the bottom.
const QString kGtpColumns = QStringLiteral("ABCDEFGHJKLMNOPQRST");

QString GtpColour(int colour)
{
    return colour == kEngineBlack ? QStringLiteral("black") : QStringLiteral("white");
}

int LevelOfMode(int mode)
{
    return mode == 2 ? 10 : 1;
}

QList<EngineMove> ParseVertexList(const QString& text)
{
    QList<EngineMove> moves;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        if (const std::optional<EngineMove> move = ParseGtpVertex(word);
            move && !IsEnginePass(*move))
            moves.append(*move);
    }
    return moves;
}

// Every stone in its own colour's area, every empty point neutral.
AreaGrid StonesOwnArea(const std::array<Stone, kBoardPoints>& stones)
{
    AreaGrid area{};
    for (int i = 0; i < kBoardPoints; ++i) {
        const Stone stone = stones[PointIndex(PointFromColumnMajorIndex(i))];
        area[i] = stone == Stone::Empty ? 0 : (stone == Stone::White ? kEngineWhite : kEngineBlack);
    }
    return area;
}

int GridIndex(EngineMove move)
{
    return EngineMoveColumn(move) * kBoardSize + EngineMoveRow(move);
}

} // namespace

QString GtpVertex(EngineMove move)
{
    if (IsEnginePass(move))
        return QStringLiteral("pass");
    return kGtpColumns.at(EngineMoveColumn(move) % kBoardSize) +
           QString::number(kBoardSize - EngineMoveRow(move) % kBoardSize);
}

std::optional<EngineMove> ParseGtpVertex(const QString& text)
{
    const QString vertex = text.trimmed().toUpper();
    if (vertex == QLatin1String("PASS") || vertex == QLatin1String("RESIGN"))
        return kEnginePass;
    if (vertex.size() < 2)
        return std::nullopt;
    const int column = int(kGtpColumns.indexOf(vertex.at(0)));
    bool ok = false;
    const int number = vertex.mid(1).toInt(&ok);
    if (column < 0 || !ok || number < 1 || number > kBoardSize)
        return std::nullopt;
    return MakeEngineMove(column, kBoardSize - number);
}

std::optional<AreaGrid> AreaFromInfluence(const QString& text,
                                          const std::array<Stone, kBoardPoints>& stones)
{
    const QStringList values =
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (values.size() != kBoardPoints)
        return std::nullopt;
    AreaGrid area{};
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            bool ok = false;
            const double value = values[row * kBoardSize + column].toDouble(&ok);
            if (!ok)
                return std::nullopt;
            // At least half the point's value decides its owner.
            int owner = value >= 0.5 ? kEngineWhite : (value <= -0.5 ? kEngineBlack : 0);
            const Stone stone = stones[PointIndex({row, column})];
            if (stone != Stone::Empty && owner == 0)
                owner = stone == Stone::White ? kEngineWhite : kEngineBlack;
            area[column * kBoardSize + row] = quint8(owner);
        }
    }
    return area;
}

QuibEngine::QuibEngine(const EngineOptions& options, QObject* parent)
    : QObject(parent), m_options(options)
{
    newClient();
}

QuibEngine::~QuibEngine() = default;

qint64 QuibEngine::ProcessId() const
{
    return m_gtp->ProcessId();
}

void QuibEngine::send(const QString& command, std::function<void(const QString&)> done)
{
    sendChecked(command, [command, done = std::move(done)](bool ok, const QString& text) {
        if (!ok) {
            qCWarning(lcEngine) << "engine refused" << command << ":" << text;
            return;
        }
        if (done)
            done(text);
    });
}

void QuibEngine::sendChecked(const QString& command, std::function<void(bool, const QString&)> done)
{
    const int timeout = command.startsWith(QLatin1String("reg_genmove"))
                            ? m_options.MoveTimeoutMs
                            : m_options.CommandTimeoutMs;
    m_gtp->Send(command, timeout,
                [this, command, done = std::move(done)](const GtpClient::Result& r) {
                    if (m_failed)
                        return;
                    if (r.timedOut) {
                        // An engine that stops answering is of no more use to the game.
                        fail(QStringLiteral("no reply to \"%1\"").arg(command));
                        return;
                    }
                    if (done)
                        done(r.ok, r.text);
                });
}

void QuibEngine::fail(const QString& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_gtp->Stop();
    qCDebug(lcEngine) << "engine failed:" << reason;
    emit Failed(reason);
}

void QuibEngine::newClient()
{
    m_gtp = new GtpClient(this);
    connect(m_gtp, &GtpClient::Died, this, &QuibEngine::fail);
}

void QuibEngine::startProcess()
{
    m_started = true;
    QStringList arguments{QStringLiteral("--mode"), QStringLiteral("gtp"),
                          QStringLiteral("--never-resign")};
    if (m_options.Seed)
        arguments << QStringLiteral("--seed") << QString::number(*m_options.Seed);
    m_gtp->Start(m_options.Program, arguments);
}

void QuibEngine::QE_CreateEngine()
{
    if (m_started)
        return;
    startProcess();
    send(QStringLiteral("protocol_version"), [this](const QString&) { emit Ready(); });
}

void QuibEngine::replaceProcess(int dropLeading)
{
    GtpClient* old = m_gtp;
    QList<GtpClient::Queued> queued = old->TakeQueued();
    queued.remove(0, std::min<qsizetype>(dropLeading, queued.size()));
    old->disconnect(this);
    old->Stop();
    old->deleteLater();
    qCDebug(lcEngine) << "engine replaced after a late exact count";
    newClient();
    startProcess();
    for (const QString& command : std::as_const(m_history))
        send(command, {});
    for (GtpClient::Queued& q : queued)
        m_gtp->Send(q.text, q.timeoutMs, std::move(q.done));
}

void QuibEngine::QE_Initialize(int colour, int mode)
{
    m_colour = colour == kEngineBlack ? kEngineBlack : kEngineWhite;
    m_lastMover = 0;
    m_history = {QStringLiteral("boardsize %1").arg(kBoardSize), QStringLiteral("clear_board"),
                 QStringLiteral("level %1").arg(LevelOfMode(mode))};
    for (const QString& command : std::as_const(m_history))
        send(command, {});
}

void QuibEngine::QE_PlaceStone(EngineMove move, int colour, PlaceDone done)
{
    const int mover = colour == kEngineBlack ? kEngineBlack : kEngineWhite;
    m_lastMover = mover;
    const QString play = QStringLiteral("play %1 %2").arg(GtpColour(mover), GtpVertex(move));
    if (IsEnginePass(move)) {
        sendChecked(play, [this, play, done](bool ok, const QString&) {
            if (ok)
                m_history.append(play);
            if (done)
                done(ok, {});
        });
        return;
    }
    const QString opponent =
        QStringLiteral("list_stones %1")
            .arg(GtpColour(mover == kEngineBlack ? kEngineWhite : kEngineBlack));
    auto before = std::make_shared<QList<EngineMove>>();
    auto accepted = std::make_shared<bool>(false);
    send(opponent, [before](const QString& text) { *before = ParseVertexList(text); });
    sendChecked(play, [this, accepted, play](bool ok, const QString& text) {
        *accepted = ok;
        if (ok)
            m_history.append(play);
        else
            qCDebug(lcEngine) << "engine refused" << play << ":" << text;
    });
    send(opponent, [before, accepted, done](const QString& text) {
        if (!done)
            return;
        if (!*accepted) {
            done(false, {});
            return;
        }
        const QList<EngineMove> after = ParseVertexList(text);
        const QSet<EngineMove> left(after.begin(), after.end());
        QList<EngineMove> captured;
        for (EngineMove stone : std::as_const(*before)) {
            if (!left.contains(stone))
                captured.append(stone);
        }
        done(true, captured);
    });
}

void QuibEngine::QE_FindMove(int moveCount, MoveDone done)
{
    Q_UNUSED(moveCount);
    send(QStringLiteral("reg_genmove %1").arg(GtpColour(m_colour)), [done](const QString& text) {
        const std::optional<EngineMove> move = ParseGtpVertex(text);
        if (!move)
            qCWarning(lcEngine) << "engine move not understood:" << text;
        if (done)
            done(move.value_or(kEnginePass));
    });
}

void QuibEngine::QE_AreaGridRead(AreaDone done, int exactTimeoutMs)
{
    struct Reading
    {
        std::array<Stone, kBoardPoints> stones{};
        AreaGrid influence{};
        AreaGrid exact{};
        bool abandoned = false;
    };
    auto reading = std::make_shared<Reading>();
    for (const int colour : {kEngineBlack, kEngineWhite}) {
        send(QStringLiteral("list_stones %1").arg(GtpColour(colour)),
             [reading, colour](const QString& text) {
                 for (EngineMove stone : ParseVertexList(text))
                     reading->stones[PointIndex({EngineMoveRow(stone), EngineMoveColumn(stone)})] =
                         colour == kEngineBlack ? Stone::Black : Stone::White;
             });
    }
    const int toMove = m_lastMover == kEngineBlack ? kEngineWhite : kEngineBlack;
    send(QStringLiteral("initial_influence %1 territory_value").arg(GtpColour(toMove)),
         [reading](const QString& text) {
             const std::optional<AreaGrid> area = AreaFromInfluence(text, reading->stones);
             if (area) {
                 reading->influence = *area;
                 return;
             }
             qCWarning(lcEngine) << "influence grid not understood";
             reading->influence = StonesOwnArea(reading->stones);
         });
    // The territory lists follow the dead stones at once, so they read the
    // same position; the first of the three is the slow one.
    m_gtp->Send(QStringLiteral("final_status_list dead"),
                exactTimeoutMs > 0 ? exactTimeoutMs : m_options.ExactAreaTimeoutMs,
                [this, reading, done](const GtpClient::Result& r) {
                    if (m_failed)
                        return;
                    if (r.timedOut || !r.ok) {
                        qCDebug(lcEngine) << "exact status not available, influence used";
                        reading->abandoned = true;
                        if (r.timedOut)
                            replaceProcess(2);
                        if (done)
                            done(reading->influence, false);
                        return;
                    }
                    reading->exact = StonesOwnArea(reading->stones);
                    for (EngineMove stone : ParseVertexList(r.text)) {
                        quint8& owner = reading->exact[GridIndex(stone)];
                        owner = owner == kEngineWhite ? kEngineBlack : kEngineWhite;
                    }
                });
    for (const int owner : {kEngineWhite, kEngineBlack}) {
        const QString list = owner == kEngineWhite ? QStringLiteral("white_territory")
                                                   : QStringLiteral("black_territory");
        send(QStringLiteral("final_status_list ") + list,
             [reading, owner, done](const QString& text) {
                 if (reading->abandoned)
                     return;
                 for (EngineMove point : ParseVertexList(text))
                     reading->exact[GridIndex(point)] = quint8(owner);
                 if (owner == kEngineBlack && done)
                     done(reading->exact, true);
             });
    }
}
