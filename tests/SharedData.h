#pragma once

#include <QString>

// The shared test data: QUIB_SHARED_DIR of the environment when it is set,
// else the folder that the build found beside the checkout.
inline QString SharedDataFolder()
{
    const QString given = qEnvironmentVariable("QUIB_SHARED_DIR");
    return given.isEmpty() ? QStringLiteral(QUIB_SHARED_DIR) : given;
}

// The real-world game records in it.
inline QString SharedRecordsFolder()
{
    return SharedDataFolder() + QStringLiteral("/testdata/sgf");
}
