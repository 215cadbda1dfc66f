#include "ProgramInput.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int InputWaitMs = 5000;

} // namespace

bool StartDetachedWithInputFile(const QString& program, const QStringList& arguments,
                                const QString& inputFile)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(inputFile);
    // Returns once the program runs, so its input is open by then.
    return process.startDetached();
}

bool StartWithInput(const QString& program, const QStringList& arguments, const QByteArray& input,
                    const InputProgramStarter& starter)
{
    // A temporary file is created readable and writable by its owner only,
    // and is removed when this function returns.
    QTemporaryFile file;
    if (!file.open() || file.write(input + '\n') != input.size() + 1 || !file.flush())
        return false;
    file.close();
    return starter(program, arguments, file.fileName());
}

QByteArray ReadInputLine()
{
    if (isatty(STDIN_FILENO))
        return {};
    // An input that never comes (a pipe nobody writes) must not hold the program.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, InputWaitMs) <= 0)
        return {};
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    QByteArray line = in.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}
