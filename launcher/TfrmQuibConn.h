#pragma once

#include "LauncherRun.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QThread;
class QTimer;
class TfrmQuibConnSub;

// The launcher's main window: only its status text shows. One second after
// it is created it runs the job on a worker thread, follows it in both
// windows, shows the box of a failed update and closes, which ends the program.
class TfrmQuibConn : public QWidget
{
    Q_OBJECT
public:
    TfrmQuibConn(const LauncherJob& job, const LauncherSettings& settings,
                 const LauncherTexts& texts, const QString& programFolder,
                 QWidget* parent = nullptr);
    ~TfrmQuibConn() override;

    // Tests replace the updater's start and the box.
    void setUpdaterStarter(InputProgramStarter starter);
    void setBoxShower(std::function<void(const QString&)> shower) { m_showBox = std::move(shower); }

    QLabel* stMsg;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* Memo1;
    QLabel* StatusBar1;
    QTimer* tmStart;
    TfrmQuibConnSub* frmQuibConnSub() const { return m_sub; }

    void Run();
    void AddLog(const QString& line);

signals:
    void finished(LauncherRun::Outcome outcome);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Events;
    void runFinished();

    LauncherTexts m_texts;
    TfrmQuibConnSub* m_sub;
    std::unique_ptr<Events> m_events;
    std::unique_ptr<LauncherRun> m_run;
    QThread* m_thread = nullptr;
    LauncherRun::Outcome m_outcome = LauncherRun::Outcome::Ended;
    std::function<void(const QString&)> m_showBox;
    bool m_cursorSet = false;
};
