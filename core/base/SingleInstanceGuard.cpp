#include "SingleInstanceGuard.h"

#include <QDir>
#include <QLockFile>

SingleInstanceGuard::SingleInstanceGuard() = default;
SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::lockPath(const QString& name)
{
    return QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock"));
}

bool SingleInstanceGuard::acquire(const QStringList& names)
{
    for (const QString& name : names) {
        auto lock = std::make_unique<QLockFile>(lockPath(name));
        // Only a dead owner makes a lock stale, never its age.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            if (lock->error() != QLockFile::LockFailedError)
                continue; // no usable temporary folder: run unguarded rather than not at all
            return false;
        }
        m_locks.push_back(std::move(lock));
    }
    return true;
}
