#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
struct ClientState;

// A report of a bad member, from the lobby or a game room: the window's
// capture and the chat as text go into two files of the data folder, which
// the launcher uploads.
namespace BadReport {

// The reason as the first line, a rule, then the chat's lines, each closed by CR LF.
QString ReportText(const QString& reason, const QStringList& chatLines);
// The reason alone as one line, for a window without a chat.
QString ReasonText(const QString& reason);
// A file of the reports' folder "data" in the writable data folder of the
// program folder given.
QString FilePath(const QString& programDir, const QString& fileName);
// Writes stem.txt (in the site's code page) and stem.jpg; false with the
// error's text when either fails, and then neither file is left.
bool WriteFiles(const QString& programDir, const QString& stem, const QString& text,
                const QPixmap& picture, QString& error);

// Where the reason is asked; tests replace it, an empty one puts the dialog back.
using ReasonAsker = std::function<std::optional<QString>(QWidget* over)>;
void SetReasonAsker(ReasonAsker asker);

// Captures the window before anything else is shown, asks the reason, writes
// both files and starts the upload to the state's record server. Nothing is written on Cancel; a
// failed write is shown and starts no upload. True when the upload started.
bool Send(const ClientState& state, QWidget* window, const QStringList& chatLines);
// The same with the text file made from the reason by textOf.
using TextOf = std::function<QString(const QString& reason)>;
bool SendText(const ClientState& state, QWidget* window, const TextOf& textOf);
// The chat room's report: the reason alone, both files named by the
// member's id and the time as hhmmss.
bool SendReasonOnly(const ClientState& state, QWidget* window);

} // namespace BadReport
