/*
 * Turns a window and a reason into a text file and a JPEG with the same stem, then starts the
 * upload of both. The three public Send functions differ only in the stem and the text they
 * supply; each ends in send(), which captures, asks, writes and uploads in that order and stops at
 * the first step that fails.
 */
#include "windows/BadReport.h"

#include "Codec.h"
#include "UpdateFiles.h"
#include "dispatch/LoginSession.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/SystemHelpers.h"
#include "windows/TfrmSendCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace BadReport {

namespace {

constexpr int BoxSeconds = 3;

ReasonAsker& reasonAsker()
{
    static ReasonAsker asker = TfrmSendCapture::Ask;
    return asker;
}

bool send(const ClientState& state, QWidget* window, const std::function<QString()>& stemOf,
          const TextOf& textOf)
{
    // A null window gives a size of 0 by 0, so its width and height are not read through the null
    // pointer.
    const QPixmap picture =
        CaptureWindow(window, window ? window->width() : 0, window ? window->height() : 0);
    const std::optional<QString> reason = reasonAsker()(window);
    if (!reason)
        return false;
    // Built once, after the dialog has closed, so the time in it is that of the answer and both
    // files share it even when the second changes between them.
    const QString stem = stemOf();
    QString error;
    if (!WriteFiles(state.ProgramDir, stem, textOf(*reason), picture, error)) {
        ShowMessageDialog(MessageBox::KindConfirm, error, MessageBox::ButtonsOk, 0, 0, BoxSeconds);
        return false;
    }
    return StartUploadLauncher(state, stem + QStringLiteral(".jpg"), stem + QStringLiteral(".txt"));
}

} // namespace

QString ReportText(const QString& reason, const QStringList& chatLines)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = reason + crlf + QStringLiteral("--------------------------") + crlf;
    for (const QString& line : chatLines)
        text += line + crlf;
    return text;
}

QString ReasonText(const QString& reason)
{
    return reason + QStringLiteral("\r\n");
}

QString FilePath(const QString& programDir, const QString& fileName)
{
    return DataFolder::FilePath(programDir, QStringLiteral("data/") + fileName);
}

bool WriteFiles(const QString& programDir, const QString& stem, const QString& text,
                const QPixmap& picture, QString& error)
{
    const QString textPath = FilePath(programDir, stem + QStringLiteral(".txt"));
    const QString picturePath = FilePath(programDir, stem + QStringLiteral(".jpg"));
    // An empty file name makes FilePath give the folder itself; mkpath also succeeds when it
    // already exists.
    if (!QDir().mkpath(FilePath(programDir, QString()))) {
        error = QStringLiteral("Cannot create the folder %1").arg(FilePath(programDir, QString()));
        return false;
    }
    QFile file(textPath);
    const QByteArray bytes = Codec::Encode(text);
    // QFile buffers its writes, so a full disk may only show at flush(); close() would not report
    // it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        // Read before close(), which resets the error string.
        error = QStringLiteral("%1: %2").arg(textPath, file.errorString());
        file.close();
        QFile::remove(textPath);
        return false;
    }
    file.close();
    // Saving a null pixmap returns false, so a capture that gave no picture ends here too, and the
    // text file already written is removed with it.
    if (!picture.save(picturePath, "JPG")) {
        error = QStringLiteral("%1: the picture could not be written").arg(picturePath);
        QFile::remove(textPath);
        QFile::remove(picturePath);
        return false;
    }
    return true;
}

void SetReasonAsker(ReasonAsker asker)
{
    // An empty std::function throws when called, so the dialog takes its place here and send() can
    // call the asker unchecked.
    reasonAsker() = asker ? std::move(asker) : ReasonAsker(TfrmSendCapture::Ask);
}

bool Send(const ClientState& state, QWidget* window, const QStringList& chatLines)
{
    // Holding chatLines by reference is enough, since send() calls the function before it returns
    // and keeps no copy.
    return SendText(state, window,
                    [&chatLines](const QString& reason) { return ReportText(reason, chatLines); });
}

bool SendText(const ClientState& state, QWidget* window, const TextOf& textOf)
{
    const QString& id = state.MyInfo.UserId;
    return send(
        state, window, [&id] { return UploadFileBase(id, QDateTime::currentDateTime()); }, textOf);
}

bool SendReasonOnly(const ClientState& state, QWidget* window)
{
    const QString& id = state.MyInfo.UserId;
    return send(
        state, window,
        [&id] {
            // At 14:05:09 this appends "140509" to the base name.
            return PlainFileBase(id) + QTime::currentTime().toString(QStringLiteral("hhmmss"));
        },
        ReasonText);
}

} // namespace BadReport
