#include "session/AnalysisQuota.h"

#include "Catalogue.h"
#include "Codec.h"
#include "IniFile.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/DialogService.h"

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

} // namespace

AnalysisQuota::AnalysisQuota(Clock clock) : m_clock(std::move(clock)) {}

QDateTime AnalysisQuota::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool AnalysisQuota::Check(int room, const QString& whiteId, const QString& blackId)
{
    if (MyInfo.MemberType != 3)
        return true;
    const QString path = MemberSettings::MemberFilePath(MyInfo.UserId);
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
    const QString path = MemberSettings::MemberFilePath(MyInfo.UserId);
    if (path.isEmpty())
        return;
    IniFile ini(path);
    ini.setSaveOnDestroy(false);
    ini.deleteKey(Section, useKey(room));
    ini.deleteKey(Section, timeKey(room));
    ini.save();
}

void ClearAnalysisQuota(int, int, int room)
{
    AnalysisQuota().Clear(room);
}
