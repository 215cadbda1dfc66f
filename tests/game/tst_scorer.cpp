#include "EngineTestSupport.h"
#include "Scorer.h"

#include <QTest>

namespace {

QString Letters(int column, int row)
{
    return QString(QChar(u'a' + column)) + QChar(u'a' + row);
}

// Every point of one column, from the top row down.
QStringList Column(char letter, int fromRow = 0)
{
    QStringList points;
    for (int row = fromRow; row < 19; ++row)
        points << Letters(letter - 'a', row);
    return points;
}

QStringList Points(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Both sides' stones as alternating moves, the side with fewer passing.
QStringList Alternating(const QStringList& first, const QStringList& second)
{
    QStringList moves;
    for (qsizetype i = 0; i < qMax(first.size(), second.size()); ++i)
        moves << first.value(i, QStringLiteral("tt")) << second.value(i, QStringLiteral("tt"));
    return moves;
}

// A black wall down column j and a white one down column k: 171 points of
// black's territory to the left, 152 of white's to the right.
const QStringList kBlackWall = Column('j');
const QStringList kWhiteWall = Column('k');

// Black's lead of a result text, "RE[V]" 0.
double LeadOf(const QString& result)
{
    if (result == QLatin1String("RE[V]"))
        return 0;
    const double margin = result.mid(5, result.size() - 6).toDouble();
    return result.startsWith(QLatin1String("RE[B+")) ? margin : -margin;
}

// The points of GNU Go's vertex list "A19 T1 ...": letters without I, row 1
// at the bottom.
QStringList PointsOfVertices(const QString& vertices)
{
    static const QString columns = QStringLiteral("ABCDEFGHJKLMNOPQRST");
    QStringList points;
    for (const QString& v :
         vertices.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const int column = int(columns.indexOf(v.at(0).toUpper()));
        const int row = 19 - v.mid(1).toInt();
        if (column >= 0 && row >= 0 && row < 19)
            points << Letters(column, row);
    }
    return points;
}

// A record as the room keeps it: the handicap stones, then the moves, a
// pass put in where one side played twice so that the colours alternate.
ScoreInput InputOfRecord(const QString& file)
{
    TGameRecord header;
    const QList<TSgfMove> all = RecordMoves(file, &header);
    const qsizetype handicap = HandicapStones(header).size();
    ScoreInput input;
    input.komi = header.Komi;
    int next = handicap > 0 ? kSgfWhite : kSgfBlack;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const TSgfMove& m = all[i];
        const QString letters =
            m.Column == kSgfPass ? QStringLiteral("tt") : Letters(m.Column, m.Row);
        if (i < handicap) {
            input.handicap += QLatin1Char('[') + letters + QLatin1Char(']');
            continue;
        }
        if (m.Colour != next)
            input.moves << QStringLiteral("tt");
        input.moves << letters;
        next = m.Colour == kSgfBlack ? kSgfWhite : kSgfBlack;
    }
    return input;
}

} // namespace

// The hall server's own scorer of counted games.
class TestScorer : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void gridIsWrittenColumnByColumn();
    void agreesWithFinalScore_data();
    void agreesWithFinalScore();
};

void TestScorer::figures_data()
{
    QTest::addColumn<QString>("handicap");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("dead");
    QTest::addColumn<QStringList>("seki");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("komiGiven");
    QTest::addColumn<QList<int>>("expected"); // territories, then prisoners: black, white
    QTest::addColumn<QString>("result");

    const QStringList walls = Alternating(kBlackWall, kWhiteWall);
    const QStringList none;
    QTest::newRow("walls only") << QString() << walls << none << none << "6.5"
                                << "0" << QList<int>{171, 152, 0, 0} << "RE[B+12.5]";
    QTest::newRow("a dead mark on an empty point is nothing")
        << QString() << walls << Points("cc") << none << "6.5"
        << "0" << QList<int>{171, 152, 0, 0} << "RE[B+12.5]";

    const QStringList invader = Alternating(kBlackWall, kWhiteWall + Points("cc"));
    QTest::newRow("dead white stone inside black's territory")
        << QString() << invader << Points("cc") << none << "6.5"
        << "0" << QList<int>{171, 152, 1, 0} << "RE[B+13.5]";
    QTest::newRow("the same stone not marked dead leaves the region to nobody")
        << QString() << invader << none << none << "6.5"
        << "0" << QList<int>{0, 152, 0, 0} << "RE[W+158.5]";
    QTest::newRow("dead black stone inside white's territory")
        << QString() << Alternating(kBlackWall + Points("pp"), kWhiteWall) << Points("pp") << none
        << "6.5"
        << "0" << QList<int>{171, 152, 0, 1} << "RE[B+11.5]";
    // White throws in at ba and Black takes it with bb.
    QTest::newRow("a stone captured in play")
        << QString() << Alternating(Points("aa ca bb") + kBlackWall, Points("ba") + kWhiteWall)
        << none << none << "6.5"
        << "0" << QList<int>{168, 152, 1, 0} << "RE[B+10.5]";

    const QStringList neutral = Alternating(Column('i'), kWhiteWall);
    QTest::newRow("a neutral column between the colours")
        << QString() << neutral << none << none << "6.5"
        << "0" << QList<int>{152, 152, 0, 0} << "RE[W+6.5]";
    QTest::newRow("equal figures without komi are a draw")
        << QString() << neutral << none << none << "0"
        << "0" << QList<int>{152, 152, 0, 0} << "RE[V]";
    QTest::newRow("komi given to white in a game without komi")
        << QString() << neutral << none << none << "0.0"
        << "-0.5" << QList<int>{152, 152, 0, 0} << "RE[W+0.5]";
    QTest::newRow("komi given to black in a game without komi")
        << QString() << neutral << none << none << "0"
        << "3.5" << QList<int>{152, 152, 0, 0} << "RE[B+3.5]";
    QTest::newRow("komi given counts nothing beside a komi")
        << QString() << neutral << none << none << "6.5"
        << "3.5" << QList<int>{152, 152, 0, 0} << "RE[W+6.5]";

    // White's ia-ib and Black's ka-kb share the liberties ja and jb, each
    // inside the other's wall: neither can take the other.
    const QStringList sekiBlack = Points("ha hb hc ic") + Column('j', 2) + Points("ka kb");
    const QStringList sekiWhite = Points("ia ib la lb lc") + Column('k', 2);
    QTest::newRow("seki with no territory inside")
        << QString() << Alternating(sekiBlack, sekiWhite) << none << none << "6.5"
        << "0" << QList<int>{165, 149, 0, 0} << "RE[B+9.5]";
    QTest::newRow("the same seki with its liberties marked")
        << QString() << Alternating(sekiBlack, sekiWhite) << none << Points("ja jb") << "6.5"
        << "0" << QList<int>{165, 149, 0, 0} << "RE[B+9.5]";
    QTest::newRow("seki points count for nobody, a seki mark on a stone is nothing")
        << QString() << walls << none << Points("aa ab ja") << "6.5"
        << "0" << QList<int>{169, 152, 0, 0} << "RE[B+10.5]";

    QTest::newRow("handicap stones, then White first")
        << "[dd][pp]" << Alternating(kWhiteWall, kBlackWall) << Points("pp") << none << "0"
        << "0" << QList<int>{170, 152, 0, 1} << "RE[B+17]";
}

void TestScorer::figures()
{
    QFETCH(QString, handicap);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, dead);
    QFETCH(QStringList, seki);
    QFETCH(QString, komi);
    QFETCH(QString, komiGiven);
    QFETCH(QList<int>, expected);
    QFETCH(QString, result);

    ScoreInput input;
    input.handicap = handicap;
    input.moves = moves;
    input.dead = dead;
    input.seki = seki;
    input.komi = komi;
    input.komiGiven = komiGiven;
    const ScoreFigures f = ScoreGame(input);
    QCOMPARE((QList<int>{f.blackTerritory, f.whiteTerritory, f.blackPrisoners, f.whitePrisoners}),
             expected);
    QCOMPARE(f.result, result);
}

void TestScorer::gridIsWrittenColumnByColumn()
{
    ScoreInput input;
    input.moves = Alternating(kBlackWall, kWhiteWall + Points("cd"));
    input.dead = Points("cd");
    const ScoreFigures f = ScoreGame(input);
    // Nine columns of black's, the two walls nobody's, eight of white's; the
    // dead stone's point is black's like the territory around it.
    QCOMPARE(f.grid, QString(171, QLatin1Char('1')) + QString(38, QLatin1Char('0')) +
                         QString(152, QLatin1Char('2')));

    input.dead.clear();
    const ScoreFigures alive = ScoreGame(input);
    QCOMPARE(alive.grid.left(171), QString(171, QLatin1Char('0')));
}

void TestScorer::agreesWithFinalScore_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("even game, komi 6.5") << "gnugo-kisei28_g7.sgf";
    QTest::newRow("handicap two, komi 0.5") << "gnugo-wing-yuhiko-gnugo.sgf";
    QTest::newRow("nine stones, komi 6.5") << "gnugo-9handicap.sgf";
    QTest::newRow("close game, komi 5.5") << "gnugo-ego.sgf";
    QTest::newRow("komi 0.5") << "gnugo-tso_igobot_2006-01-16.sgf";
    QTest::newRow("many dead stones, komi 7.5") << "gnugo-indigobot-gnu.sgf";
    QTest::newRow("long game after a resignation") << "gnugo-gnugo-3.1.22-heeroy-200201252006.sgf";
    QTest::newRow("half a point, komi 7.5") << "pachi-2011-08-09-somrak-pachi2-2.sgf";
    QTest::newRow("large dead groups") << "gnugo-crazystone-gnu.sgf";
}

// GNU Go counts territory and prisoners by default, as the scorer does, so
// given GNU Go's own dead stones both margins agree where every boundary is
// closed. The records left out end with open boundaries or dame that GNU Go
// gives to a side by its own judgement, or with seki whose points it counts
// otherwise; the scorer counts a region only when one colour alone touches it.
void TestScorer::agreesWithFinalScore()
{
    REQUIRE_ENGINE();
    REQUIRE_RECORDS();
    QFETCH(QString, file);

    ScoreInput input = InputOfRecord(file);
    QVERIFY(!input.moves.isEmpty());
    const QStringList answers = GnuGoAnswers(
        file, {QStringLiteral("final_status_list dead"), QStringLiteral("final_score")});
    QCOMPARE(answers.size(), 2);
    const std::optional<double> blackLead = BlackLeadOf(answers[1]);
    QVERIFY2(blackLead, qPrintable(answers[1]));
    input.dead = PointsOfVertices(answers[0]);

    const ScoreFigures f = ScoreGame(input);
    QCOMPARE(LeadOf(f.result), *blackLead);
}

QTEST_GUILESS_MAIN(TestScorer)
#include "tst_scorer.moc"
