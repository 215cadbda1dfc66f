// Stands in for an updater killed in the middle of an install: installs the
// package into the program folder with the updater's installer, stops after
// the given number of renames and is killed there, its journal and its
// install lock left behind.
//
//   StoppedInstall FOLDER ARCHIVE RENAMES
#include "PackageInstaller.h"

#include <QString>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("StoppedInstall FOLDER ARCHIVE RENAMES\n", stderr);
        return 2;
    }
    PackageInstaller installer(QString::fromLocal8Bit(argv[1]));
    installer.setStopAfterRenames(QString::fromLocal8Bit(argv[3]).toInt());
    installer.Install(QString::fromLocal8Bit(argv[2]), PackageInstaller::Layout::Nested);
    std::raise(SIGKILL);
    return 1;
}
