/*
 * Runs one launcher job from start to end on the calling thread and reports it through the events.
 * An update goes from the registry key to the version list, the extra file, the packages and the
 * updater, and a step that fails ends the job with an outcome. FetchFile and DownloadFile choose
 * the target folder, the window that reports and whether FTP is tried; both end in fetch, which
 * tries FTP, then HTTP, by way of tryOne. The registry key has to be read before a fetch, since
 * the name checks use it.
 */
#include "LauncherRun.h"

#include "InstallJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

const QString UpdaterProgram = QStringLiteral("Velupdate");
const QString DefaultFolder = QStringLiteral("/quibupgrade/");

} // namespace

LauncherRun::LauncherRun(const LauncherJob& job, const LauncherSettings& settings,
                         const LauncherTexts& texts, const QString& programFolder,
                         LauncherEvents& events)
    : m_job(job), m_settings(settings), m_texts(texts), m_folder(programFolder), m_events(events),
      m_transfer(settings.ConnectTimeout, settings.StallTimeout),
      m_startUpdater(StartDetachedWithInputFile)
{
    if (!m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
    // The folder goes with the host: a job that names a folder but no host gets both defaults, so
    // its own folder is dropped.
    if (m_job.Mode == QLatin1String("1") && m_job.UpdateHost.isEmpty()) {
        m_job.UpdateHost = m_settings.DefaultHost;
        m_job.UpdateFolder = DefaultFolder;
    }
}

LauncherRun::Outcome LauncherRun::Run()
{
    if (m_job.Mode == QLatin1String("1"))
        return RunUpdate();
    if (m_job.Mode == QLatin1String("2"))
        RunUpload();
    // An upload ends the same way whether its files went up or not; the result shows in the status
    // text and the log.
    return Outcome::Ended;
}

QString LauncherRun::OutcomeText(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::FolderFailed:
        return m_texts.FolderFailed.arg(m_folder);
    case Outcome::ListFailed:
        return m_texts.ListFailed;
    case Outcome::FileFailed:
    case Outcome::UpdaterFailed:
        return m_texts.FileFailed;
    case Outcome::Ended:
    case Outcome::UpdaterStarted:
        break;
    }
    return {};
}

LauncherRun::Outcome LauncherRun::RunUpdate()
{
    // Found now rather than after the downloads it would waste.
    const QFileInfo folder(m_folder);
    // mkpath also succeeds when the folder is there already. It has to exist before the first
    // fetch, the list's included, as partial files are written into it.
    if (!folder.isDir() || !folder.isWritable() || !QDir().mkpath(downloads()))
        return Outcome::FolderFailed;
    m_key = LauncherRegistryKey::Read(m_job.RegistryKey);
    if (!FetchFile(m_key.VerFile, nullptr))
        return Outcome::ListFailed;
    const VersionList list(m_folder + m_key.VerFile);
    if (list.UpdateCheck() && !FetchFile(list.UpdateFile(), &list))
        return Outcome::FileFailed;
    // The list and the extra file reported to the main window; from here on the packages report to
    // the transfer window.
    m_events.ShowTransferWindow(true);
    if (!DownloadAll(list))
        return Outcome::FileFailed;
    const QString line = UpdaterCommandLine(m_job.RegistryKey, m_job.Version, m_key.VerFile,
                                            m_key.ExeName, m_job.UserId, m_key.InstallAvatar);
    // The password travels as the updater's input, one byte per character, and is not part of the
    // command line.
    if (!StartWithInput(m_folder + UpdaterProgram, {line}, m_job.Password.toLatin1(),
                        m_startUpdater))
        return Outcome::UpdaterFailed;
    return Outcome::UpdaterStarted;
}

void LauncherRun::RunUpload()
{
    m_events.ShowTransferWindow(true);
    UploadFile(m_job.FirstFile);
    UploadFile(m_job.SecondFile);
}

bool LauncherRun::FetchFile(const QString& name, const VersionList* list)
{
    const QString httpOnly = m_settings.HttpOnlyHost;
    // The list and the extra file skip FTP when the launcher's command line holds the HTTP-only
    // text; packages go by the update host instead.
    const bool tryFtp = httpOnly.isEmpty() || !m_job.CommandLine.contains(httpOnly);
    return fetch(false, name, m_folder + name, list, tryFtp);
}

bool LauncherRun::DownloadAll(const VersionList& list)
{
    m_events.SetStatus(m_texts.Downloading);
    const bool withAvatars = m_key.InstallAvatar == QLatin1String("1");
    const QList<VersionEntry> newer = list.NewerEntries(m_job.Version, withAvatars);
    int k = 0;
    for (const VersionEntry& entry : newer) {
        ++k;
        m_events.SetCaption(QStringLiteral("%1 / %2").arg(k).arg(newer.size()));
        if (!DownloadFile(entry.Package, list))
            return false;
    }
    // Reached only when every package came through; after a failure the window stays up until the
    // main window closes.
    m_events.ShowTransferWindow(false);
    return true;
}

bool LauncherRun::DownloadFile(const QString& name, const VersionList& list)
{
    const QString httpOnly = m_settings.HttpOnlyHost;
    // The setting is matched with .com added, so the same text in a host with another ending still
    // gets the FTP attempt.
    const bool tryFtp =
        httpOnly.isEmpty() || !m_job.UpdateHost.contains(httpOnly + QStringLiteral(".com"));
    // Into a folder of their own: a package never takes the place of an
    // installed file, and the updater deletes it from there.
    return fetch(true, name, downloads() + name, &list, tryFtp);
}

QString LauncherRun::downloads() const
{
    return m_folder + PackageDownloadFolder() + QLatin1Char('/');
}

bool LauncherRun::fetch(bool sub, const QString& name, const QString& target,
                        const VersionList* list, bool tryFtp)
{
    // With a list at hand the list's own name is refused too: an extra file of that name would be
    // renamed over the list that the updater is pointed to.
    if (!IsPlainFileName(name) || IsProgramName(name, m_key.ExeName) ||
        (list && name.compare(m_key.VerFile, Qt::CaseInsensitive) == 0)) {
        m_events.AddLog(sub, QStringLiteral("Refused file name: ") + name);
        return false;
    }
    // Stays empty for the version list itself, which tells tryOne to use the list's bound and to
    // skip the comparison.
    std::optional<FileCheck> check;
    if (list) {
        check = list->Check(name);
        if (!check) {
            m_events.AddLog(sub, QStringLiteral("No integrity entry for ") + name);
            return false;
        }
    }
    // Ours alone, whatever the folder holds: no plain name begins with a dot.
    const QString partial = downloads() + QLatin1Char('.') + name + QStringLiteral(".part");
    bool ok = false;
    if (tryFtp) {
        if (sub)
            m_events.AddLog(sub,
                            QStringLiteral("업데이트서버에 FTP 접속하여 최신버전을 다운받습니다"));
        // A failed check or rename counts like a failed transfer, so a file that arrives damaged
        // by FTP is asked for again by HTTP, over the same partial path.
        ok = tryOne(sub, false, name, partial, target, check);
        if (sub)
            m_events.AddLog(sub,
                            ok ? QStringLiteral("FTP 다운완료...")
                               : QStringLiteral("수신에 문제가 있어, 업데이트서버를 변경합니다"));
    }
    if (!ok) {
        if (sub) {
            m_events.AddLog(sub,
                            QStringLiteral("업데이트서버에 HTTP 접속하여 최신버전을 다운받습니다"));
            m_events.AddLog(sub, QStringLiteral("http://") + m_job.UpdateHost + m_job.UpdateFolder);
            m_events.AddLog(sub, name);
        }
        ok = tryOne(sub, true, name, partial, target, check);
        if (ok)
            m_events.AddLog(sub, QStringLiteral(" HTTP 다운완료..."));
        else if (sub)
            m_events.AddLog(sub, QStringLiteral("업데이트서버에 이상이 있습니다."));
    }
    // A file of that name that was there before the transfer is not ours to delete.
    if (!ok)
        QFile::remove(partial);
    return ok;
}

bool LauncherRun::tryOne(bool sub, bool http, const QString& name, const QString& partial,
                         const QString& target, const std::optional<FileCheck>& check)
{
    const QString url = http ? Transfer::Url(QStringLiteral("http"), m_job.UpdateHost,
                                             m_settings.HttpPort, m_job.UpdateFolder, name)
                             : Transfer::Url(QStringLiteral("ftp"), m_job.UpdateHost,
                                             m_settings.FtpPort, m_job.UpdateFolder, name);
    // A file stops at the size its entry names, the list itself at its own bound.
    const qint64 maxBytes = check ? check->Size : VersionList::MaxBytes;
    const bool ok =
        m_transfer.Download(url, QStringLiteral("anonymous"), m_settings.AnonymousPassword, partial,
                            maxBytes, progress(sub, http));
    // Puts the bar back to zero after success and failure alike; the empty text leaves the last
    // count in the status bar.
    m_events.Progress(sub, 0, 0, QString());
    if (!ok) {
        m_events.AddLog(sub, m_transfer.LastError());
        return false;
    }
    // Compared while still under the partial name, so a mismatch leaves a file already at the
    // target as it was.
    if (check && !VersionList::Matches(*check, partial)) {
        m_events.AddLog(sub, QStringLiteral("Size or SHA-256 does not match: ") + name);
        return false;
    }
    // In one step, so no reader ever sees half a file.
    if (!InstallJournal::RenameOver(partial, target)) {
        m_events.AddLog(sub, QStringLiteral("Could not rename the download of ") + name);
        return false;
    }
    return true;
}

bool LauncherRun::UploadFile(const QString& name)
{
    if (name.isEmpty())
        return true;
    m_events.SetStatus(m_texts.UploadStart);
    const QString path = m_folder + QStringLiteral("data/") + name;
    const QString url = Transfer::Url(QStringLiteral("ftp"), m_job.FtpHost, m_settings.FtpPort,
                                      m_job.FtpFolder, name);
    // The conditions run left to right, so a refused name or a missing file is not sent.
    const bool ok =
        IsPlainFileName(name) && QFileInfo(path).isFile() &&
        m_transfer.Upload(url, m_job.FtpUser, m_job.FtpPassword, path, progress(true, false));
    m_events.Progress(true, 0, 0, QString());
    if (!ok)
        m_events.AddLog(true, name + QStringLiteral(": ") + m_transfer.LastError());
    m_events.SetStatus(ok ? m_texts.UploadDone : m_texts.UploadFailed);
    return ok;
}

// The total stands first: in the transfer window 250000 expected and 120000 moved give "250 KByte
// / 120 KByte", and once the count reaches the total just "250 KByte" remains. An unknown size of
// -1 divides to 0 and reads as a total of 0 KByte.
QString LauncherRun::ProgressText(bool sub, bool http, qint64 maximum, qint64 bytes)
{
    QString going, done;
    if (sub) {
        going = done = http ? QStringLiteral(" KByte ") : QStringLiteral(" KByte");
    } else {
        going = http ? QStringLiteral(" KByte 수신중") : QStringLiteral(" KByte 전송중");
        done = http ? QStringLiteral(" KByte 수신 완료") : QStringLiteral(" KByte 전송 완료");
    }
    if (maximum > 0 && bytes >= maximum)
        return QString::number(maximum / 1000) + done;
    return QString::number(maximum / 1000) + QStringLiteral(" KByte / ") +
           QString::number(bytes / 1000) + going;
}

Transfer::Progress LauncherRun::progress(bool sub, bool http)
{
    // The transfer reports far more often than anything changes.
    auto last = std::make_shared<QPair<qint64, qint64>>(-2, -1);
    // The pair is shared because the returned function may be copied, and the copies must compare
    // against the same last report. It starts at -2, below the -1 of an unknown size, so the first
    // report passes.
    return [this, sub, http, last](qint64 expected, qint64 moved) {
        if (last->first == expected && last->second == moved)
            return;
        *last = {expected, moved};
        m_events.Progress(sub, expected, moved, ProgressText(sub, http, expected, moved));
    };
}
