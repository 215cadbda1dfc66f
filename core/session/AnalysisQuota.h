#pragma once

#include <QDateTime>
#include <functional>

struct TMyInfo;

// The ration of position analyses for restricted members, kept per room in
// the member's settings file: three uses of a game, then one every three
// hours. The values are stored shifted, as bytes of the site's code page.
// The member is the one of the record given, his file in the data folder of
// the program folder given.
class AnalysisQuota
{
public:
    using Clock = std::function<QDateTime()>;
    // Without a clock the local time is used.
    AnalysisQuota(const QString& programDir, const TMyInfo& me, Clock clock = {});

    // True when the member may analyse now, counting the use; a refusal
    // shows its box.
    bool Check(int room, const QString& whiteId, const QString& blackId);
    // Forgets the uses of a room.
    void Clear(int room);

    static constexpr int FreeUses = 3;
    static constexpr qint64 WaitSeconds = 3 * 60 * 60;

private:
    QDateTime now() const;
    QString m_programDir;
    const TMyInfo& m_me;
    Clock m_clock;
};

// Forgets the member's analysis uses of a room whose game ended; the lobby
// calls it for every room change of state 5.
void ClearAnalysisQuota(const QString& programDir, const TMyInfo& me, int hall, int kind, int room);
