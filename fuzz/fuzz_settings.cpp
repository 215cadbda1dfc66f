#include "Codec.h"
#include "FuzzHelpers.h"
#include "IniFile.h"
#include "Sites.h"
#include "UpdateFiles.h"

#include <cstdint>

namespace {

// An edition of each code page: CP949, CP932, CP936.
struct Edition
{
    const char* name;
    int site;
};
constexpr Edition kEditions[] = {{"quibbaduk", 1}, {"quibjapan", 11}, {"quibcha", 15}};

// Sections and keys the programs write, with values that come from outside
// (a member's texts, the server's).
const QString kSections[] = {QStringLiteral("USER"), QStringLiteral("MEMO"),
                             QStringLiteral("UPDATEFILE"), QStringLiteral("INTEGRITY")};
const QString kKeys[] = {QStringLiteral("WAITMEMO"), QStringLiteral("DATA1"),
                         QStringLiteral("FILE1"), QStringLiteral("REASON")};

// Every value of the file, by section and key as the program reads them.
QStringList Values(const IniFile& ini)
{
    QStringList out;
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section))
            out << section + QLatin1Char('/') + key + QLatin1Char('=') +
                       ini.readString(section, key);
    return out;
}

void FuzzIni(const QByteArray& bytes, const QString& value, int choice, int site)
{
    IniFile ini(QString(), site);
    ini.setSaveOnDestroy(false);
    ini.fromBytes(bytes);
    // What is written reads back alike, so a save never changes the file's meaning.
    const QByteArray written = ini.toBytes();
    IniFile again(QString(), site);
    again.setSaveOnDestroy(false);
    again.fromBytes(written);
    FuzzCheck(again.toBytes() == written);
    const QStringList before = Values(again);
    FuzzCheck(Values(ini) == before);

    // A value from outside changes its own key and nothing else.
    const QString section = kSections[choice % 4];
    const QString key = kKeys[(choice / 4) % 4];
    QString expected = Codec::Decode(Codec::Encode(value, site), site);
    expected.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    ini.writeString(section, key, value);
    IniFile reread(QString(), site);
    reread.setSaveOnDestroy(false);
    reread.fromBytes(ini.toBytes());
    for (const IniFile* file : {&ini, &reread}) {
        FuzzCheck(file->readString(section, key) == expected);
        QStringList others = Values(*file);
        others.removeIf([&](const QString& v) {
            return v.startsWith(section + QLatin1Char('/') + key + QLatin1Char('='),
                                Qt::CaseInsensitive);
        });
        QStringList kept = before;
        kept.removeIf([&](const QString& v) {
            return v.startsWith(section + QLatin1Char('/') + key + QLatin1Char('='),
                                Qt::CaseInsensitive);
        });
        FuzzCheck(others == kept);
        FuzzCheck(file->valueExists(section, key));
    }
    ini.readInt(section, key, 7);
    ini.deleteKey(section, key);
    ini.eraseSection(section);
}

void FuzzVersionList(const QByteArray& bytes, const QString& version)
{
    const VersionList list = VersionList::FromBytes(bytes);
    FuzzCheck(list.Entries(true).size() <= VersionList::UpdateKeys + VersionList::AvatarKeys);
    for (const VersionEntry& e : list.NewerEntries(version, true)) {
        FuzzCheck(!e.Package.isEmpty());
        FuzzCheck(VersionIsOlder(version, e.Version));
        if (const auto check = list.Check(e.Package)) {
            FuzzCheck(check->Size >= 0);
            FuzzCheck(check->Sha256.size() == 64);
        }
        IsPlainFileName(e.Package);
        IsProgramName(e.Package, e.Library);
    }
    list.Check(list.UpdateFile());
}

} // namespace

// Input: a byte that chooses the edition and the key written, then the
// file; its last line is also the value written and the current version.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Edition& edition = kEditions[data[0] % 3];
    SiteName = QString::fromLatin1(edition.name);
    const QByteArray bytes = FuzzBytes(data + 1, size - 1);
    const QString lastLine = Codec::Decode(bytes.mid(bytes.lastIndexOf('\n') + 1), edition.site);
    FuzzIni(bytes, lastLine, data[0] / 3, edition.site);
    FuzzVersionList(bytes, lastLine);
    return 0;
}
