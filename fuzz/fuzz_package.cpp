#include "FuzzHelpers.h"
#include "PackageInstaller.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <zip.h>

namespace {

constexpr int kSites[] = {1, 11, 15};

// The target of a name that passed the checks stays inside the program folder.
void CheckTarget(const QString& name, PackageInstaller::Layout layout)
{
    QString reason;
    const QString target = PackageInstaller::TargetName(name, layout, &reason);
    FuzzCheck(target.isEmpty() == !reason.isEmpty());
    if (target.isEmpty())
        return;
    const QString folder = QStringLiteral("/program");
    const QString resolved = QDir::cleanPath(folder + QLatin1Char('/') + target);
    FuzzCheck(resolved.startsWith(folder + QLatin1Char('/')));
    FuzzCheck(resolved == folder + QLatin1Char('/') + target);
    FuzzCheck(!target.contains(QLatin1Char('\\')) && !target.contains(QLatin1Char(':')));
    FuzzCheck(std::none_of(target.begin(), target.end(),
                           [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; }));
    FuzzCheck(!target.startsWith(QLatin1String(".quib-update"), Qt::CaseInsensitive));
    if (layout == PackageInstaller::Layout::Flat)
        FuzzCheck(!target.contains(QLatin1Char('/')));
}

// Every entry below a folder, with a file's bytes and a link's target.
QStringList Listing(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString line = QDir(folder).relativeFilePath(path);
        if (info.isSymLink()) {
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (info.isFile()) {
            QFile file(path);
            line += QStringLiteral(" = ") + QString::fromLatin1(file.open(QIODevice::ReadOnly)
                                                                    ? file.readAll().toHex()
                                                                    : "unreadable");
        }
        out << line;
    }
    out.sort();
    return out;
}

// root/outside/ holds what no package may touch; root/outside/program is the
// program folder, with a link in it that leads back out.
struct Sandbox
{
    QTemporaryDir root;
    QString program;
    QStringList outside;

    Sandbox()
    {
        program = root.path() + QStringLiteral("/outside/program");
        QDir().mkpath(program);
        QFile canary(root.path() + QStringLiteral("/outside/canary"));
        FuzzCheck(canary.open(QIODevice::WriteOnly) && canary.write("canary") == 6);
        canary.close();
        outside = OutsideListing();
    }

    QStringList OutsideListing() const
    {
        QStringList all = Listing(root.path());
        all.removeIf(
            [](const QString& line) { return line.startsWith(QLatin1String("outside/program/")); });
        return all;
    }

    void Reset()
    {
        QDir(program).removeRecursively();
        QDir().mkpath(program);
        QFile program(this->program + QStringLiteral("/QuibBaduk"));
        FuzzCheck(program.open(QIODevice::WriteOnly) && program.write("old") == 3);
        program.close();
        FuzzCheck(QFile::link(QStringLiteral("../.."), this->program + QStringLiteral("/up")));
    }
};

// Writes a package of the entries the lines describe, so that names, modes
// and kinds of entry reach the installer's checks without the fuzzer having
// to find an archive's checksums. A line: a byte of flags (1 the name's bytes
// unmarked, 2 a folder entry), two bytes of the Unix mode, then the name, a
// tab and the contents.
bool MakePackage(const QString& path, const QByteArray& lines)
{
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    static const quint32 kinds[] = {0, 0100000, 0040000, 0120000, 0020000, 0010000};
    for (const QByteArray& line : lines.split('\n')) {
        if (line.size() < 4)
            continue;
        const int flags = static_cast<unsigned char>(line.at(0));
        const quint32 bits = quint32(static_cast<unsigned char>(line.at(1))) << 8 |
                             static_cast<unsigned char>(line.at(2));
        const quint32 mode = kinds[(bits >> 12) % 6] | (bits & 07777);
        const qsizetype tab = line.indexOf('\t', 3);
        const QByteArray name = line.mid(3, tab < 0 ? -1 : tab - 3);
        const QByteArray contents = tab < 0 ? QByteArray() : line.mid(tab + 1);
        const zip_flags_t encoding = (flags & 1) ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_GUESS;
        zip_int64_t index = -1;
        if (flags & 2) {
            index = zip_dir_add(archive, name.constData(), encoding);
        } else {
            // A copy that the archive frees: the line goes before the archive is
            // written. An empty file needs no buffer (libzip keeps none of length 0).
            void* copy = nullptr;
            if (!contents.isEmpty()) {
                copy = std::malloc(size_t(contents.size()));
                std::memcpy(copy, contents.constData(), size_t(contents.size()));
            }
            zip_source_t* source =
                zip_source_buffer(archive, copy, zip_uint64_t(contents.size()), copy ? 1 : 0);
            index = zip_file_add(archive, name.constData(), source, encoding | ZIP_FL_OVERWRITE);
            if (index < 0)
                zip_source_free(source);
        }
        if (index >= 0 && mode)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             mode << 16);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        return false;
    }
    return true;
}

} // namespace

// Input: a byte that chooses the mode and the code page; then entry names,
// one a line, a whole package, or the lines of a package to write.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static Sandbox sandbox;
    const int mode = data[0] % 5;
    const QByteArray rest = FuzzBytes(data + 1, size - 1);
    if (mode == 0) {
        for (const QByteArray& line : rest.split('\n')) {
            for (const QString& name : {QString::fromUtf8(line), QString::fromLatin1(line)}) {
                CheckTarget(name, PackageInstaller::Layout::Flat);
                CheckTarget(name, PackageInstaller::Layout::Nested);
            }
        }
        return 0;
    }
    sandbox.Reset();
    const QString archive = sandbox.root.path() + QStringLiteral("/package.zip");
    if (mode >= 3) {
        if (!MakePackage(archive, rest))
            return 0;
    } else {
        QFile file(archive);
        FuzzCheck(file.open(QIODevice::WriteOnly) && file.write(rest) == rest.size());
    }
    PackageInstaller installer(sandbox.program);
    installer.setSite(kSites[(data[0] / 5) % 3]);
    installer.setEvents({[](const QString& name, const QString&) {
                             CheckTarget(name, PackageInstaller::Layout::Nested);
                         },
                         {},
                         {},
                         {}});
    const auto layout =
        mode % 2 ? PackageInstaller::Layout::Flat : PackageInstaller::Layout::Nested;
    const PackageInstaller::Result result = installer.Install(archive, layout);
    QFile::remove(archive);
    FuzzCheck(result.Installed == 0 || result.Error.isEmpty());
    FuzzCheck(sandbox.OutsideListing() == sandbox.outside);
    // No working file is left, and the link stays the one we made.
    for (const QString& line : Listing(sandbox.program)) {
        FuzzCheck(!line.startsWith(QLatin1String(".quib-update")));
        if (line.contains(QLatin1String(" -> ")))
            FuzzCheck(line.startsWith(QLatin1String("up -> ")));
    }
    return 0;
}
