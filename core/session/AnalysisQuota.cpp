#include "session/AnalysisQuota.h"

#include "Catalogue.h"
#include "Codec.h"
#include "IniFile.h"
#include "services/DialogService.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QSet>
#include <filesystem>
#include <system_error>

namespace {

const QString Section = QStringLiteral("RVIEW");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
constexpr int PremierOnlyText2 = 75;

QString useKey(int room)
{
    return QStringLiteral("RVa") + QString::number(room);
}

QString timeKey(int room)
{
    return QStringLiteral("RVb") + QString::number(room);
}

QString restore(const QByteArray& stored)
{
    return Codec::Decode(ShiftText(stored, 1));
}

QByteArray shifted(const QString& value)
{
    return ShiftText(Codec::Encode(value), 2);
}

// The keys of the section as the member's file held them when this process
// last read or wrote it, with the file's size and time then. Games end in the
// lobby many times a minute and the file rarely holds their rooms: a look at
// the file's size and time tells whether it has to be read at all.
struct KnownKeys
{
    QString path;
    qint64 size = -1;
    qint64 modified = 0;
    QSet<QString> keys; // lower case: the file's keys compare without case
};

KnownKeys& Known()
{
    static KnownKeys known;
    return known;
}

// The file's size and modification time as the file system keeps them: no
// conversion to local time (which looks at the zone file each time).
std::pair<qint64, qint64> StampOf(const QString& path)
{
    std::error_code error;
    const std::filesystem::path file = path.toStdU16String();
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return {qint64(-1), qint64(0)};
    const auto modified = std::filesystem::last_write_time(file, error);
    return {qint64(size), error ? qint64(0) : qint64(modified.time_since_epoch().count())};
}

void Remember(const IniFile& ini)
{
    KnownKeys& known = Known();
    known.path = ini.path();
    std::tie(known.size, known.modified) = StampOf(ini.path());
    known.keys.clear();
    for (const QString& key : ini.keys(Section))
        known.keys.insert(key.toLower());
}

// False only when the file is as last seen and holds no key of the room.
bool MayHold(const QString& path, int room)
{
    const KnownKeys& known = Known();
    if (known.path != path || StampOf(path) != std::pair{known.size, known.modified})
        return true;
    return known.keys.contains(useKey(room).toLower()) ||
           known.keys.contains(timeKey(room).toLower());
}

} // namespace

AnalysisQuota::AnalysisQuota(const QString& programDir, const TMyInfo& me, Clock clock)
    : m_programDir(programDir), m_me(me), m_clock(std::move(clock))
{
}

QDateTime AnalysisQuota::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool AnalysisQuota::Check(int room, const QString& whiteId, const QString& blackId)
{
    if (m_me.MemberType != 3)
        return true;
    const QString path = MemberSettings::MemberFilePath(m_programDir, m_me.UserId);
    if (path.isEmpty())
        return true;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    const QString players = whiteId + blackId;
    const QDateTime current = now();
    auto count = [&](int uses) {
        ini.writeBytes(Section, useKey(room), shifted(QString::number(uses) + players));
        ini.writeBytes(Section, timeKey(room), shifted(current.toString(TimeFormat)));
        ini.save();
        Remember(ini);
        return true;
    };

    const QString record = restore(ini.readBytes(Section, useKey(room)));
    // A record that does not start with a count can't be read; it starts again.
    if (record.isEmpty() || !record.at(0).isDigit() || record.at(0).unicode() > '9')
        return count(1);
    const int uses = record.at(0).unicode() - '0';
    if (uses < FreeUses)
        return count(uses + 1);
    if (record.mid(1) != players)
        return count(1);
    const QDateTime last =
        QDateTime::fromString(restore(ini.readBytes(Section, timeKey(room))), TimeFormat);
    if (last.isValid() && last.secsTo(current) < WaitSeconds) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(PremierOnlyText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return false;
    }
    return count(FreeUses + 1);
}

void AnalysisQuota::Clear(int room)
{
    const QString path = MemberSettings::MemberFilePath(m_programDir, m_me.UserId);
    if (path.isEmpty() || !MayHold(path, room))
        return;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    ini.deleteKey(Section, useKey(room));
    ini.deleteKey(Section, timeKey(room));
    ini.save();
    Remember(ini);
}

void ClearAnalysisQuota(const QString& programDir, const TMyInfo& me, int, int, int room)
{
    AnalysisQuota(programDir, me).Clear(room);
}
