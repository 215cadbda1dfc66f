/*
 * Shows the progress of an update that runs on a worker thread. What the run reports is passed to
 * the window's thread as calls through its event loop, since widgets may only be touched there; a
 * message box is the one report for which the run waits. The worker leaves its outcome in a member
 * that the window reads only once the thread has finished, so it needs no lock. Until then the
 * window refuses to close.
 */
#include "TfrmQuibUpdate.h"

#include "CompanionLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

// Carries the run's events from the worker thread to the window.
class TfrmQuibUpdate::Events : public UpdaterEvents
{
public:
    explicit Events(TfrmQuibUpdate* window) : m_window(window) {}

    void SetStatus(const QString& status) override
    {
        post([w = m_window, status] { w->stMsg->setText(status); });
    }
    void ClearLog() override
    {
        post([w = m_window] { w->Infowin->clear(); });
    }
    void AddLog(const QString& line) override
    {
        post([w = m_window, line] { w->Infowin->appendPlainText(line); });
    }
    void Percent(int filePercent, int totalPercent) override
    {
        // The bar follows both values as they come, the file's and the total's.
        post([w = m_window, filePercent, totalPercent] {
            w->pbUpdate1->setValue(qBound(0, filePercent, 100));
            w->pbUpdate1->setValue(qBound(0, totalPercent, 100));
        });
    }
    void Busy(bool busy) override
    {
        // Qt stacks override cursors, so each call with true needs one with false after it.
        post([busy] {
            if (busy)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        });
    }
    // Must be called from a thread other than the window's, as a blocking call to one's own thread
    // would wait for itself.
    void ShowBox(const QString& text, const QString& caption) override
    {
        // The run goes on once the box is closed, as it would in one thread.
        QMetaObject::invokeMethod(
            m_window, [w = m_window, text, caption] { w->m_showBox(text, caption); },
            Qt::BlockingQueuedConnection);
    }

private:
    // The call runs after the caller has returned, so f must hold copies, not references to
    // locals. Calls arrive in the order they were posted, which keeps the log in order.
    template <typename F> void post(F f)
    {
        QMetaObject::invokeMethod(m_window, std::move(f), Qt::QueuedConnection);
    }

    TfrmQuibUpdate* m_window;
};

TfrmQuibUpdate::TfrmQuibUpdate(const UpdaterJob& job, const UpdaterSettings& settings,
                               const UpdaterTexts& texts, const QString& programFolder,
                               QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Update"));
    stMsg = new QLabel(this);
    stMsg->setObjectName(QStringLiteral("stMsg"));
    pbUpdate1 = new QProgressBar(this);
    pbUpdate1->setObjectName(QStringLiteral("pbUpdate1"));
    pbUpdate1->setRange(0, 100);
    pbUpdate1->setValue(0);
    pbUpdate1->setTextVisible(false);
    auto* scale = new QHBoxLayout;
    for (const char* mark : {"0%", "50%", "100%"}) {
        auto* label = new QLabel(QString::fromLatin1(mark), this);
        // The first character tells the marks apart. All three labels get the same stretch, so
        // "50%" stands under the middle of the bar.
        label->setAlignment(mark[0] == '0'   ? Qt::AlignLeft
                            : mark[0] == '5' ? Qt::AlignHCenter
                                             : Qt::AlignRight);
        scale->addWidget(label, 1);
    }
    Infowin = new QPlainTextEdit(this);
    Infowin->setObjectName(QStringLiteral("Infowin"));
    Infowin->setReadOnly(true);
    Infowin->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stMsg);
    layout->addWidget(pbUpdate1);
    layout->addLayout(scale);
    layout->addWidget(Infowin);
    ApplyCompanionLook(this, texts.language);
    setFixedSize(360, 120);
    CentreOnScreen(this);
    stMsg->setText(texts.Upgrade);

    // The run is given the events object by reference, so that object is made first; being
    // declared first, it is also destroyed last.
    m_events = std::make_unique<Events>(this);
    m_run = std::make_unique<UpdaterRun>(job, settings, texts, programFolder, *m_events);
    m_showBox = [this](const QString& text, const QString& caption) {
        QMessageBox::information(this, caption, text);
    };
    tmStart = new QTimer(this);
    tmStart->setObjectName(QStringLiteral("tmStart"));
    tmStart->setSingleShot(true);
    tmStart->setInterval(1000);
    connect(tmStart, &QTimer::timeout, this, &TfrmQuibUpdate::RunUpdate);
    // The timer fires only from the event loop, so the starter and the box can still be replaced
    // after the constructor returns.
    tmStart->start();
}

TfrmQuibUpdate::~TfrmQuibUpdate()
{
    // The worker uses m_run and writes m_outcome, so both must stay until it has ended.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void TfrmQuibUpdate::setClientStarter(InputProgramStarter starter)
{
    m_run->setClientStarter(std::move(starter));
}

void TfrmQuibUpdate::RunUpdate()
{
    // The pointer stays set after the run, so a second call does nothing even then.
    if (m_thread)
        return;
    // Unpacking blocks, so it runs beside the window, which keeps painting.
    m_thread = QThread::create([this] { m_outcome = m_run->Run(); });
    // The signal comes from the worker and is queued to the window, behind the reports posted
    // before it.
    connect(m_thread, &QThread::finished, this, &TfrmQuibUpdate::runFinished);
    m_thread->start();
}

void TfrmQuibUpdate::runFinished()
{
    // Sent before closing, since closing the last window can end the program.
    emit finished(m_outcome);
    close();
}

void TfrmQuibUpdate::closeEvent(QCloseEvent* event)
{
    // An install can't be cut short; the window closes when the run ends.
    if (m_thread && m_thread->isRunning()) {
        event->ignore();
        return;
    }
    event->accept();
}
