#pragma once

#include "Codec.h"
#include "records/ServiceRecords.h"
#include "session/ClientState.h"
#include "system/SystemHelpers.h"
#include "windows/BadReport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <optional>

// A report of a window as a test sees it: the reason it is given, the two
// files it wrote into the data folder and the launcher's command line.
class ReportFiles
{
public:
    ReportFiles(ClientState& state, const QString& reason) : m_state(state), m_ftp(state.FTPInfo)
    {
        m_ftp = {"ftp.example", "up", "secret", "reports"};
        BadReport::SetReasonAsker([reason](QWidget*) { return std::optional<QString>(reason); });
        SetInputProgramStarter(
            [this](const QString& program, const QStringList& args, const QString&) {
                launches << (QStringList{program} + args).join(QLatin1Char(' '));
                return true;
            });
    }
    ~ReportFiles()
    {
        BadReport::SetReasonAsker(nullptr);
        SetInputProgramStarter(nullptr);
        m_ftp = TFTPInfo();
    }

    // The stem of the one report in the data folder, empty unless there is
    // exactly one text and its picture.
    QString Stem() const
    {
        const QDir data(BadReport::FilePath(m_state.ProgramDir, QString()));
        const QStringList texts = data.entryList({"*.txt"});
        if (texts.size() != 1 ||
            data.entryList({"*.jpg"}) != QStringList{texts.first().chopped(4) + ".jpg"})
            return {};
        return texts.first().chopped(4);
    }
    QString Text() const
    {
        QFile file(BadReport::FilePath(m_state.ProgramDir, Stem() + ".txt"));
        return file.open(QIODevice::ReadOnly) ? Codec::Decode(file.readAll()) : QString();
    }
    QSize PictureSize() const
    {
        return QImage(BadReport::FilePath(m_state.ProgramDir, Stem() + ".jpg")).size();
    }
    // The upload of both files, as the launcher is started for it.
    QString Upload() const
    {
        const QString stem = Stem();
        return LauncherProgram(m_state.ProgramDir) + " |2|ftp.example|up||reports|" + stem +
               ".jpg|" + stem + ".txt|";
    }

    QStringList launches;

private:
    const ClientState& m_state;
    TFTPInfo& m_ftp;
};
