#pragma once

#include "model/ReplayBoard.h"
#include "model/TCurGiboInfo.h"
#include "records/GameRecordText.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

// The record viewer's state: one record read once, replayed with the stones
// the member tries on it, and the times left and captures it shows. The move
// list holds the set-up stones first (the handicap entries), then the moves,
// 500 entries at most.
class GiboViewer : public QObject
{
    Q_OBJECT
public:
    explicit GiboViewer(QObject* parent = nullptr);

    // A stored record of the server with its number.
    RecordRefusal LoadText(const QString& text, int recordNumber);
    // A record file; a missing one leaves the viewer empty.
    RecordRefusal LoadFile(const QString& path);
    bool Loaded() const { return m_loaded; }

    const TCurGiboInfo& Info() const { return m_info; }
    const TMoveList& Moves() const { return m_replay.Moves(); }
    // Count is the number of the last tried stone, 0 when none.
    const TMoveList& Tried() const { return m_replay.Tried(); }
    int TriedCount() const { return m_replay.TriedCount(); }
    GameBoard& Board() { return m_replay.Board(); }
    const GameBoard& Board() const { return m_replay.Board(); }

    // While tried stones stand, only taking them back and redrawing step.
    bool StepsEnabled() const { return TriedCount() == 0; }
    void First();
    void Previous();
    // The position after entry n, n kept within the record.
    void GoTo(int n);
    // False, and nothing changes, at the last move.
    bool Next();
    void End();
    // The position of the move shown again, without tried stones.
    void Redraw();

    // A stone tried at a point, numbered after the move shown and the stones
    // tried before it; false when the point is taken or the list is full.
    bool TryStone(int row, int column, int colour);

    // The moves shown and the stones tried, for the position analysis.
    TMoveList AnalysisMoves() const;

    // What a save writes: a server record as received, a file as it was read.
    QByteArray SavedBytes() const;
    // Writes them; the reason when the file can't be written, else empty.
    QString Save(const QString& path) const;
    // The proposed name: white label, black label and the time.
    QString DefaultSaveName(const QString& ownKey, const QDateTime& now) const;
    // The five print-header texts; gameKind is the record library's cell,
    // empty when the record was not chosen there.
    QStringList PrintHeader(const QString& gameKind) const;

signals:
    // The position, times or captures changed.
    void changed();

private:
    RecordRefusal load(const TRecordRead& read, int recordNumber, const QString& defaultDate);
    // Each side's time left after the last of its moves shown.
    void showTimes();
    void stepped();

    TCurGiboInfo m_info;
    ReplayBoard m_replay;
    bool m_loaded = false;
    QString m_text;         // a server record's text
    QByteArray m_fileBytes; // a file's bytes
};
