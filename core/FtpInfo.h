#pragma once

#include <QString>

// The upload server named by the game server.
struct TFTPInfo
{
    QString Host;
    QString User;
    QString Password;
    QString Folder;
};

extern TFTPInfo FTPInfo;
