/*
 * Holds one loaded record and steps through it. Both loaders go through load, which fills the
 * header and move list, hands the list to the replay board and then updates the times. Steps that
 * move the position end in stepped, which recomputes the times before it emits changed, so
 * listeners read matching values.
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
    // Set after load, which clears both the text and the file bytes. At most one of them is
    // therefore filled, and SavedBytes can tell the source by it.
    if (refusal == RecordRefusal::None)
        m_text = text;
    return refusal;
}

RecordRefusal GiboViewer::LoadFile(const QString& path)
{
    // A missing file is not a refusal and changes nothing, so None alone does not prove that a
    // record was read.
    if (!QFile::exists(path))
        return RecordRefusal::None;
    QByteArray bytes;
    const RecordRefusal refusal = load(ReadRecordFile(path, &bytes), 0, kFileDefaultDate);
    if (refusal == RecordRefusal::None)
        m_fileBytes = bytes;
    return refusal;
}

RecordRefusal GiboViewer::load(const TRecordRead& read, int recordNumber,
                               const QString& defaultDate)
{
    // Returns before any member is touched, so a refused record leaves the earlier one in place.
    if (read.Refusal != RecordRefusal::None)
        return read.Refusal;
    m_info = TCurGiboInfo::FromRecord(read, recordNumber, defaultDate);
    TMoveList list;
    const QList<TSgfMove> entries = read.Setup + read.Record.Moves;
    for (const TSgfMove& m : entries) {
        // Count grows by one with each stored entry, so it tells whether the entry at hand is
        // still a set-up stone. Those carry the full main time.
        const bool setup = list.Count < read.Setup.size();
        if (!list.Store(list.Count + 1, m.Column, m.Row, m.Colour,
                        setup ? m_info.MainTime : m.Time))
            break;
    }
    // The smaller value counts if storing stopped before all set-up stones were in.
    list.HandicapCount = std::min<int>(read.Setup.size(), list.Count);
    m_loaded = true;
    m_text.clear();
    m_fileBytes.clear();
    m_replay.Load(list);
    // The captures shown are the whole game's, whichever move is shown later.
    m_info.WhiteDead = Board().Position().StonesTaken(Stone::White);
    m_info.BlackDead = Board().Position().StonesTaken(Stone::Black);
    stepped();
    return RecordRefusal::None;
}

void GiboViewer::showTimes()
{
    const TMoveList& list = Moves();
    m_info.WhiteTimeLeft = m_info.BlackTimeLeft = m_info.MainTime;
    // Walks from the start each time because a step may go backwards; the last entry of each
    // colour wins. With 600 seconds and moves Black 590, White 580, Black 570, the second move
    // shows Black 590 and White 580.
    for (int entry = list.HandicapCount + 1; entry <= list.Current; ++entry) {
        if (list.Color[entry] == kSgfWhite)
            m_info.WhiteTimeLeft = list.Seconds[entry];
        else if (list.Color[entry] == kSgfBlack)
            m_info.BlackTimeLeft = list.Seconds[entry];
    }
}

void GiboViewer::stepped()
{
    showTimes();
    emit changed();
}

void GiboViewer::First()
{
    if (!StepsEnabled())
        return;
    m_replay.First();
    stepped();
}

void GiboViewer::Previous()
{
    // Not guarded by StepsEnabled, because this is also how tried stones are taken back.
    if (m_replay.Previous())
        stepped();
}

void GiboViewer::GoTo(int n)
{
    if (!StepsEnabled())
        return;
    m_replay.GoTo(n);
    stepped();
}

bool GiboViewer::Next()
{
    if (!m_replay.Next())
        return false;
    stepped();
    return true;
}

void GiboViewer::End()
{
    if (!StepsEnabled())
        return;
    m_replay.End();
    stepped();
}

void GiboViewer::Redraw()
{
    m_replay.Redraw();
    stepped();
}

bool GiboViewer::TryStone(int row, int column, int colour)
{
    if (!m_loaded || !m_replay.AddTried(row, column, colour, false))
        return false;
    // The record's current move has not changed, so the times need no update.
    emit changed();
    return true;
}

TMoveList GiboViewer::AnalysisMoves() const
{
    return m_replay.AnalysisList();
}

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result needs no check here: QSaveFile remembers a write error and commit then fails,
    // leaving an existing file as it was.
    file.write(SavedBytes());
    return file.commit() ? QString() : file.errorString();
}

QString GiboViewer::DefaultSaveName(const QString& ownKey, const QDateTime& now) const
{
    return DefaultRecordFileName(GiboTexts::WhiteLabel(ownKey, m_info),
                                 GiboTexts::BlackLabel(ownKey, m_info), now);
}

QStringList GiboViewer::PrintHeader(const QString& gameKind) const
{
    const QString komi = GiboTexts::KomiText(m_info);
    // Without a game kind, 18 spaces fill the place of the kind and the gaps around it.
    const QString tail = gameKind.isEmpty()
                             ? QString(18, QLatin1Char(' ')) + komi
                             : QStringLiteral("     ") + gameKind + QStringLiteral("   ") + komi;
    return {m_info.BlackId + QStringLiteral(" (") + m_info.BlackGrade + QLatin1Char(')') + tail,
            SecondsToHMS(m_info.MainTime - m_info.WhiteTimeLeft),
            m_info.WhiteId + QStringLiteral(" (") + m_info.WhiteGrade + QLatin1Char(')'),
            SecondsToHMS(m_info.MainTime - m_info.BlackTimeLeft),
            GiboTexts::ResultText(m_info.Result)};
}
