#pragma once

#include <QString>

// Where the files kept "in the program folder" live (User.ini, the members'
// files, the frame log, the operator files, the record folder): the program
// folder when it is writable, else the per-user data folder, with the same
// relative names. Nothing goes to the process's current folder.
namespace DataFolder {

// The folder with a trailing '/', for the program folder given (the state's
// ProgramDir, with or without its trailing '/').
QString Path(const QString& programDir);
// A name relative to the folder.
QString FilePath(const QString& programDir, const QString& relativeName);

// The per-user folder used when the program folder can't be written;
// QStandardPaths::AppDataLocation unless a test sets another (empty restores it).
QString UserFolder();
void SetUserFolder(const QString& folder);

} // namespace DataFolder
