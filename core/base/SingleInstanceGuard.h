#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLockFile;

// Keeps a second copy of an edition from running: one lock file per guard
// name in the temporary folder, held for the life of the process. A lock
// left behind by a killed run is taken over.
class SingleInstanceGuard
{
public:
    SingleInstanceGuard();
    ~SingleInstanceGuard();

    // Takes the guards in order; false as soon as one is held by a running copy.
    bool acquire(const QStringList& names);
    static QString lockPath(const QString& name);

private:
    std::vector<std::unique_ptr<QLockFile>> m_locks;
};
