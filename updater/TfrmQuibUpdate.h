#pragma once

#include "UpdaterRun.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QThread;
class QTimer;

// The updater's window: the status text and one progress bar show, the log
// stays out of sight. One second after it is created it runs the update on a
// worker thread, follows it, and closes when it ends, which ends the program.
class TfrmQuibUpdate : public QWidget
{
    Q_OBJECT
public:
    using BoxShower = std::function<void(const QString& text, const QString& caption)>;

    TfrmQuibUpdate(const UpdaterJob& job, const UpdaterSettings& settings,
                   const UpdaterTexts& texts, const QString& programFolder,
                   QWidget* parent = nullptr);
    ~TfrmQuibUpdate() override;

    // Tests replace the client's start and the box.
    void setClientStarter(InputProgramStarter starter);
    void setBoxShower(BoxShower shower) { m_showBox = std::move(shower); }

    QLabel* stMsg;
    QProgressBar* pbUpdate1;
    QPlainTextEdit* Infowin;
    QTimer* tmStart;

    void RunUpdate();

signals:
    void finished(UpdaterRun::Outcome outcome);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Events;
    void runFinished();

    std::unique_ptr<Events> m_events;
    std::unique_ptr<UpdaterRun> m_run;
    QThread* m_thread = nullptr;
    UpdaterRun::Outcome m_outcome = UpdaterRun::Outcome::Nothing;
    BoxShower m_showBox;
    bool m_cursorSet = false;
};
