#include "model/BoardPosition.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

namespace {

const QString kGnuGo = QStringLiteral("/usr/games/gnugo");

struct SgfProperty
{
    QString ident;
    QStringList values;
};

using SgfNode = QList<SgfProperty>;

// Reads the main line of a record: the nodes of each sequence and then the
// first variation, as an engine loading the record plays it.
class MainLineReader
{
public:
    explicit MainLineReader(const QString& text) : m_text(text) {}

    // Text before the first "(" that opens a node is not part of the record.
    QList<SgfNode> Read()
    {
        static const QRegularExpression start(QStringLiteral("\\(\\s*;"));
        m_at = m_text.indexOf(start);
        if (m_at >= 0)
            tree(true);
        return m_nodes;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace())
            ++m_at;
    }

    QString value()
    {
        QString v;
        ++m_at;
        while (m_at < m_text.size() && m_text.at(m_at) != QLatin1Char(']')) {
            if (m_text.at(m_at) == QLatin1Char('\\'))
                ++m_at;
            if (m_at < m_text.size())
                v += m_text.at(m_at++);
        }
        ++m_at;
        return v;
    }

    SgfNode node()
    {
        SgfNode n;
        ++m_at;
        for (skipBlanks(); m_at < m_text.size() && m_text.at(m_at).isLetter(); skipBlanks()) {
            SgfProperty p;
            while (m_at < m_text.size() && m_text.at(m_at).isLetter())
                p.ident += m_text.at(m_at++);
            for (skipBlanks(); m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('[');
                 skipBlanks())
                p.values << value();
            n << p;
        }
        return n;
    }

    void tree(bool mainLine)
    {
        ++m_at;
        bool firstChild = true;
        for (skipBlanks(); m_at < m_text.size(); skipBlanks()) {
            const QChar c = m_text.at(m_at);
            if (c == QLatin1Char(';')) {
                const SgfNode n = node();
                if (mainLine)
                    m_nodes << n;
            } else if (c == QLatin1Char('(')) {
                tree(mainLine && firstChild);
                firstChild = false;
            } else if (c == QLatin1Char(')')) {
                ++m_at;
                return;
            } else {
                ++m_at;
            }
        }
    }

    QString m_text;
    qsizetype m_at = 0;
    QList<SgfNode> m_nodes;
};

QString DecodeRecord(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16(bytes);
    }
    return QString::fromLatin1(bytes);
}

QString RootValue(const QList<SgfNode>& nodes, const char* ident, const char* absent)
{
    for (const SgfProperty& p : nodes.value(0)) {
        if (p.ident == QLatin1String(ident) && !p.values.isEmpty())
            return p.values.first();
    }
    return QString::fromLatin1(absent);
}

std::optional<Point> SgfPoint(const QString& letters)
{
    if (letters.size() != 2)
        return std::nullopt;
    const Point p{letters.at(1).toLatin1() - 'a', letters.at(0).toLatin1() - 'a'};
    return OnBoard(p) ? std::optional<Point>(p) : std::nullopt;
}

// Setup points may be compressed into rectangles, "aa:cc".
QList<Point> SetupPoints(const QString& value)
{
    const QStringList corners = value.split(QLatin1Char(':'));
    const std::optional<Point> from = SgfPoint(corners.first());
    const std::optional<Point> to = SgfPoint(corners.last());
    QList<Point> points;
    if (!from || !to)
        return points;
    for (int row = std::min(from->row, to->row); row <= std::max(from->row, to->row); ++row) {
        for (int col = std::min(from->col, to->col); col <= std::max(from->col, to->col); ++col)
            points << Point{row, col};
    }
    return points;
}

void Replay(BoardPosition& position, const QList<SgfNode>& nodes)
{
    int number = 0;
    for (const SgfNode& n : nodes) {
        for (const SgfProperty& p : n) {
            const Stone colour =
                p.ident == QLatin1String("B") || p.ident == QLatin1String("AB")
                    ? Stone::Black
                    : (p.ident == QLatin1String("W") || p.ident == QLatin1String("AW")
                           ? Stone::White
                           : Stone::Empty);
            if (colour == Stone::Empty)
                continue;
            if (p.ident.size() == 2) {
                for (const QString& v : p.values) {
                    for (const Point point : SetupPoints(v))
                        position.Place(point, colour, ++number);
                }
                continue;
            }
            const std::optional<Point> point = SgfPoint(p.values.value(0));
            if (point)
                QVERIFY2(position.Place(*point, colour, ++number), qPrintable(p.values.value(0)));
            else
                position.Pass(colour, ++number);
        }
    }
}

QString Vertex(Point p)
{
    const char letter = char('A' + p.col + (p.col >= 8 ? 1 : 0));
    return QLatin1Char(letter) + QString::number(kBoardSize - p.row);
}

QString StonesOf(const BoardPosition& position, Stone colour)
{
    QStringList vertices;
    for (int i = 0; i < kBoardPoints; ++i) {
        if (position.At(PointFromIndex(i)) == colour)
            vertices << Vertex(PointFromIndex(i));
    }
    vertices.sort();
    return vertices.join(QLatin1Char(' '));
}

// The engine's answers to loadsgf, list_stones and captures, in order; an
// empty list when it refused the record.
QStringList EngineAnswers(const QString& path)
{
    QProcess engine;
    engine.start(kGnuGo, {QStringLiteral("--mode"), QStringLiteral("gtp")});
    if (!engine.waitForStarted())
        return {};
    engine.write(QStringLiteral("loadsgf %1\nlist_stones black\nlist_stones white\n"
                                "captures black\ncaptures white\nquit\n")
                     .arg(path)
                     .toLocal8Bit());
    engine.closeWriteChannel();
    if (!engine.waitForFinished(120000))
        return {};
    QStringList answers;
    for (const QString& block : QString::fromLatin1(engine.readAllStandardOutput())
                                    .split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        if (!block.startsWith(QLatin1String("= ")) && block != QLatin1String("="))
            return {};
        answers << block.mid(2).trimmed();
    }
    return answers;
}

QString SortedVertices(const QString& text)
{
    QStringList vertices = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    vertices.sort();
    return vertices.join(QLatin1Char(' '));
}

} // namespace

class TestBoardRecords : public QObject
{
    Q_OBJECT

private slots:
    void replayMatchesTheEngine_data();
    void replayMatchesTheEngine();
};

void TestBoardRecords::replayMatchesTheEngine_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(QUIB_SHARED_DIR "/testdata/sgf"));
    if (!folder.exists())
        QSKIP("the shared record files are not beside this source tree");
    if (!QFile::exists(kGnuGo))
        QSKIP("GNU Go is not installed");
    for (const QString& name : folder.entryList({QStringLiteral("*.sgf")}, QDir::Files))
        QTest::newRow(qPrintable(name)) << folder.filePath(name);
}

void TestBoardRecords::replayMatchesTheEngine()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<SgfNode> nodes = MainLineReader(DecodeRecord(file.readAll())).Read();
    if (RootValue(nodes, "GM", "1") != QLatin1String("1"))
        QSKIP("not a record of Go");
    if (RootValue(nodes, "SZ", "19").toInt() != kBoardSize)
        QSKIP("not a 19x19 record");
    const QStringList answers = EngineAnswers(path);
    if (answers.size() != 6)
        QSKIP("the engine does not read this record");

    BoardPosition position;
    Replay(position, nodes);
    QCOMPARE(StonesOf(position, Stone::Black), SortedVertices(answers.at(1)));
    QCOMPARE(StonesOf(position, Stone::White), SortedVertices(answers.at(2)));
    QCOMPARE(position.StonesTaken(Stone::White), answers.at(3).toInt());
    QCOMPARE(position.StonesTaken(Stone::Black), answers.at(4).toInt());
}

QTEST_GUILESS_MAIN(TestBoardRecords)
#include "tst_board_records.moc"
