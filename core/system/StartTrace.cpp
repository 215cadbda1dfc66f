/*
 * Prints named start-up times to the error output, at most once for each name.
 */
#include "system/StartTrace.h"

#include <QDateTime>
#include <QSet>
#include <QTextStream>

namespace StartTrace {

void Mark(const char* name)
{
    // Read only at the first call; setting the variable later has no effect.
    static const bool on = qEnvironmentVariableIsSet("QUIB_START_TRACE");
    if (!on)
        return;
    static QSet<QByteArray> written;
    // Compares the text, not the pointer, so equal names from different places count as one mark.
    const QByteArray key(name);
    if (written.contains(key))
        return;
    written.insert(key);
    QTextStream(stderr) << "start-trace " << name << ' ' << QDateTime::currentMSecsSinceEpoch()
                        << Qt::endl;
}

} // namespace StartTrace
