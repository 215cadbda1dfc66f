/*
 * Steps through a game record on a board and lets stones be tried on top of the shown move.
 * Loading turns the record into m_moves, with the setup stones as its first entries, and plays it
 * to the end. First, GoTo and End replay from an empty board through rebuild, while Next and
 * Previous change one stone. Tried stones are kept apart in m_tried, numbered on from
 * m_moves.Current, and a rebuild drops them. The source is kept as text or as bytes for Save.
 */
#include "model/GiboViewer.h"

#include "Codec.h"
#include "Fields.h"
#include "model/GiboTexts.h"

#include <QFile>
#include <QSaveFile>

namespace {

// A record file from disk without a date counts as one with grade codes.
const QString kFileDefaultDate = QStringLiteral("20020718070001");

} // namespace

GiboViewer::GiboViewer(QObject* parent) : QObject(parent) {}

RecordRefusal GiboViewer::LoadText(const QString& text, int recordNumber)
{
    const RecordRefusal refusal = load(ReadRecordText(text), recordNumber, QString());
    // Set only after load, which clears both m_text and m_fileBytes; so one source is held at a
    // time, and a refused record leaves the earlier one in place.
    if (refusal == RecordRefusal::None)
        m_text = text;
    return refusal;
}

RecordRefusal GiboViewer::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RecordRefusal::None;
    // Checked before reading, so an oversized file is never pulled into memory.
    if (file.size() > kMaxRecordFileBytes)
        return RecordRefusal::TooLarge;
    const QByteArray bytes = file.readAll();
    const RecordRefusal refusal =
        load(ReadRecordText(DecodeRecordBytes(bytes)), 0, kFileDefaultDate);
    if (refusal == RecordRefusal::None)
        m_fileBytes = bytes;
    return refusal;
}

RecordRefusal GiboViewer::load(const TRecordRead& read, int recordNumber,
                               const QString& defaultDate)
{
    if (read.Refusal != RecordRefusal::None)
        return read.Refusal;
    m_info = TCurGiboInfo::FromRecord(read, recordNumber, defaultDate);
    m_moves = TMoveList();
    const QList<TSgfMove> entries = read.Setup + read.Record.Moves;
    for (const TSgfMove& m : entries) {
        // Count is the number stored so far: with 2 setup stones it is 0 and 1 for them and 2 for
        // the first real move. Setup stones use no time, so they carry the full main time. When
        // Store refuses an entry, the rest of the record is left out.
        const bool setup = m_moves.Count < read.Setup.size();
        if (!m_moves.Store(m_moves.Count + 1, m.Column, m.Row, m.Colour,
                           setup ? m_info.MainTime : m.Time))
            break;
    }
    m_moves.HandicapCount = std::min<int>(read.Setup.size(), m_moves.Count);
    m_loaded = true;
    m_text.clear();
    m_fileBytes.clear();
    rebuild(m_moves.Count);
    // The captures shown are the whole game's, whichever move is shown later.
    m_info.WhiteDead = m_board.Position().StonesTaken(Stone::White);
    m_info.BlackDead = m_board.Position().StonesTaken(Stone::Black);
    emit changed();
    return RecordRefusal::None;
}

// With 2 setup stones and 100 moves this is entry 3; a record of setup stones alone gives its last
// entry.
int GiboViewer::FirstMove() const
{
    return std::min(m_moves.HandicapCount + 1, m_moves.Count);
}

void GiboViewer::place(int entry)
{
    // X holds the column and Y the row, while PlaceStone takes the row first.
    m_board.PlaceStone(m_moves.Y[entry], m_moves.X[entry], entry, m_moves.Color[entry]);
    setTime(entry);
}

void GiboViewer::setTime(int entry)
{
    if (entry < 1 || entry > m_moves.Count)
        return;
    if (m_moves.Color[entry] == kSgfWhite)
        m_info.WhiteTimeLeft = m_moves.Seconds[entry];
    else
        m_info.BlackTimeLeft = m_moves.Seconds[entry];
}

// Replays entries 1 to n from an empty board, so captures and clocks come out right for any jump.
// A number outside the record is clamped to 0 or to the last entry.
void GiboViewer::rebuild(int n)
{
    forgetTried();
    m_board.Clear();
    m_info.WhiteTimeLeft = m_info.BlackTimeLeft = m_info.MainTime;
    n = std::clamp(n, 0, m_moves.Count);
    for (int entry = 1; entry <= n; ++entry)
        place(entry);
    m_moves.Current = n;
}

void GiboViewer::forgetTried()
{
    m_tried = TMoveList();
    m_triedCount = 0;
}

void GiboViewer::First()
{
    if (!StepsEnabled())
        return;
    rebuild(FirstMove());
    emit changed();
}

void GiboViewer::Previous()
{
    // Tried stones come off before the record's own moves. At move 50 with stones tried as 51 and
    // 52, the first step back leaves m_tried.Count at 51, the second sets it to 0, and only the
    // third takes back move 50.
    if (m_triedCount > 0) {
        m_board.TakeBackLastStone();
        --m_triedCount;
        m_tried.Count = m_triedCount > 0 ? m_moves.Current + m_triedCount : 0;
        emit changed();
        return;
    }
    if (m_moves.Current <= m_moves.HandicapCount + 1)
        return;
    m_board.TakeBackLastStone();
    --m_moves.Current;
    // Only one move has been played here, so the other side's clock is full again; setTime then
    // sets the mover's own.
    if (m_moves.Current == m_moves.HandicapCount + 1)
        m_info.WhiteTimeLeft = m_info.BlackTimeLeft = m_info.MainTime;
    setTime(m_moves.Current);
    emit changed();
}

void GiboViewer::GoTo(int n)
{
    if (!StepsEnabled())
        return;
    // Setup stones always stay on the board: with 3 of them, GoTo(0) shows those 3 and no move.
    rebuild(std::max(n, m_moves.HandicapCount));
    emit changed();
}

bool GiboViewer::Next()
{
    if (!StepsEnabled() || m_moves.Current >= m_moves.Count)
        return false;
    ++m_moves.Current;
    place(m_moves.Current);
    emit changed();
    return true;
}

void GiboViewer::End()
{
    if (!StepsEnabled())
        return;
    rebuild(m_moves.Count);
    emit changed();
}

void GiboViewer::Redraw()
{
    rebuild(m_moves.Current);
    emit changed();
}

bool GiboViewer::TryStone(int row, int column, int colour)
{
    if (!m_loaded)
        return false;
    const int number = m_moves.Current + m_triedCount + 1;
    // The number is checked first, so a full list leaves the board untouched.
    if (!TMoveList::ValidEntry(number) || !m_board.PlaceStone(row, column, number, colour))
        return false;
    ++m_triedCount;
    m_tried.Store(number, column, row, colour);
    emit changed();
    return true;
}

// Joins the record up to the shown move and the tried stones into one list, as if the trial had
// been played: at move 50 with 2 tried stones it has 52 entries. The record's later moves are left
// out.
TMoveList GiboViewer::AnalysisMoves() const
{
    TMoveList list;
    list.HandicapCount = std::min(m_moves.HandicapCount, m_moves.Current);
    for (int entry = 1; entry <= m_moves.Current; ++entry)
        list.Store(entry, m_moves.X[entry], m_moves.Y[entry], m_moves.Color[entry]);
    for (int k = 1; k <= m_triedCount; ++k) {
        const int entry = m_moves.Current + k;
        list.Store(entry, m_tried.X[entry], m_tried.Y[entry], m_tried.Color[entry]);
    }
    list.Current = list.Count;
    return list;
}

// A record from a file is saved byte for byte as it was read; one loaded as text is encoded and
// ended with a line break.
QByteArray GiboViewer::SavedBytes() const
{
    if (!m_fileBytes.isEmpty())
        return m_fileBytes;
    return Codec::Encode(m_text) + "\r\n";
}

QString GiboViewer::Save(const QString& path) const
{
    if (!m_loaded)
        return QStringLiteral("no record");
    // QSaveFile replaces the target only on commit, so a failed write keeps an existing file. An
    // empty string means success.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(SavedBytes());
    return file.commit() ? QString() : file.errorString();
}

QString GiboViewer::DefaultSaveName(const QDateTime& now) const
{
    return DefaultRecordFileName(GiboTexts::WhiteLabel(m_info), GiboTexts::BlackLabel(m_info), now);
}

QStringList GiboViewer::PrintHeader(const QString& gameKind) const
{
    const QString komi = GiboTexts::KomiText(m_info);
    // A ten-character kind puts the komi in the same column as the 18 blanks do without one: 5 +
    // 10 + 3.
    const QString tail = gameKind.isEmpty()
                             ? QString(18, QLatin1Char(' ')) + komi
                             : QStringLiteral("     ") + gameKind + QStringLiteral("   ") + komi;
    return {m_info.BlackId + QStringLiteral(" (") + m_info.BlackGrade + QLatin1Char(')') + tail,
            SecondsToHMS(m_info.MainTime - m_info.WhiteTimeLeft),
            m_info.WhiteId + QStringLiteral(" (") + m_info.WhiteGrade + QLatin1Char(')'),
            SecondsToHMS(m_info.MainTime - m_info.BlackTimeLeft),
            GiboTexts::ResultText(m_info.Result)};
}
