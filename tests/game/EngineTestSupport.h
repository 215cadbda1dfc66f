#pragma once

#include "engine/GtpClient.h"
#include "records/GameRecordText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <optional>

// What the tests over the real engine share: where GNU Go and the records
// are, and GNU Go's own score of a record.

inline const QString kGnuGo = QStringLiteral("/usr/games/gnugo");
inline const QString kRecords = QStringLiteral(QUIB_SHARED_DIR "/testdata/sgf/");
inline constexpr int kWait = 120000; // an engine on a loaded machine is slow, never this slow

#define REQUIRE_ENGINE()                                                                           \
    do {                                                                                           \
        if (!QFileInfo(kGnuGo).isExecutable())                                                     \
            QSKIP("GNU Go is not at /usr/games/gnugo; scripts/install-deps.sh installs it");       \
    } while (false)

#define REQUIRE_RECORDS()                                                                          \
    do {                                                                                           \
        if (!QDir(kRecords).exists())                                                              \
            QSKIP("no shared records; configure with -DQUIB_SHARED_DIR=<folder with testdata>");   \
    } while (false)

// A record's moves as the game room keeps them: handicap stones first.
inline QList<TSgfMove> RecordMoves(const QString& file, TGameRecord* header = nullptr)
{
    QFile f(kRecords + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const TGameRecord record = ReadGameRecord(QString::fromLatin1(f.readAll()));
    if (header)
        *header = record;
    return HandicapStones(record) + record.Moves;
}

// GNU Go's answers to GTP commands about the whole record, in order; empty
// when the engine did not answer them all.
inline QStringList GnuGoAnswers(const QString& file, const QStringList& commands)
{
    GtpClient reference;
    QStringList answers;
    reference.Start(kGnuGo, {QStringLiteral("--mode"), QStringLiteral("gtp")});
    reference.Send(QStringLiteral("loadsgf ") + QFileInfo(kRecords + file).absoluteFilePath(),
                   kWait);
    int answered = 0;
    for (const QString& command : commands)
        reference.Send(command, kWait, [&answers, &answered](const GtpClient::Result& r) {
            answers << r.text.trimmed();
            ++answered;
        });
    if (!QTest::qWaitFor([&] { return answered == commands.size(); }, kWait))
        return {};
    return answers;
}

// A score of GNU Go's, "B+3.5", "W+0.5" or "0", as black's lead.
inline std::optional<double> BlackLeadOf(const QString& score)
{
    if (score == QLatin1String("0"))
        return 0.0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(^([BW])\+([0-9.]+)$)")).match(score);
    if (!m.hasMatch())
        return std::nullopt;
    return (m.captured(1) == QLatin1String("B") ? 1 : -1) * m.captured(2).toDouble();
}

// GNU Go's final_score of the whole record as black's lead (negative when
// white leads); empty when it gives no score.
inline std::optional<double> GnuGoBlackLead(const QString& file)
{
    return BlackLeadOf(GnuGoAnswers(file, {QStringLiteral("final_score")}).value(0));
}
