/*
 * Runs the launcher job behind a small status window. The constructor builds the window, the event
 * carrier and the run, then a one-shot timer calls Run, which starts the worker thread. The job's
 * events cross over as queued calls to the two windows, and when the thread has finished,
 * runFinished shows a box if there is a text, emits the outcome and closes. The outcome is written
 * by the worker and read after its end, so it needs no lock.
 */
#include "TfrmQuibConn.h"

#include "LauncherLook.h"
#include "TfrmQuibConnSub.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

// Carries the job's events from the worker thread to the windows.
class TfrmQuibConn::Events : public LauncherEvents
{
public:
    // Copies the transfer window's pointer, so that window has to exist first; the main window's
    // initializer list makes it.
    explicit Events(TfrmQuibConn* main) : m_main(main), m_sub(main->m_sub) {}

    void ShowTransferWindow(bool shown) override
    {
        post(m_sub, [sub = m_sub, shown] { sub->setVisible(shown); });
    }
    void SetCaption(const QString& caption) override
    {
        post(m_sub, [sub = m_sub, caption] { sub->SetCaption(caption); });
    }
    void SetStatus(const QString& status) override
    {
        post(m_sub, [sub = m_sub, status] { sub->stMsg->setText(status); });
    }
    void AddLog(bool sub, const QString& line) override
    {
        if (sub)
            post(m_sub, [s = m_sub, line] { s->AddLog(line); });
        else
            post(m_main, [m = m_main, line] { m->AddLog(line); });
    }
    void Progress(bool sub, qint64 maximum, qint64 position, const QString& text) override
    {
        if (sub)
            post(m_sub,
                 [s = m_sub, maximum, position, text] { s->SetProgress(maximum, position, text); });
        else
            post(m_main, [m = m_main, maximum, position, text] {
                ShowTransferProgress(m->ProgressBar1, m->StatusBar1, maximum, position, text);
            });
    }

private:
    template <typename F> static void post(QObject* to, F f)
    {
        // The function runs later on the receiver's thread, so callers capture values rather than
        // references; calls still waiting when the receiver is destroyed are dropped.
        QMetaObject::invokeMethod(to, std::move(f), Qt::QueuedConnection);
    }

    TfrmQuibConn* m_main;
    TfrmQuibConnSub* m_sub;
};

TfrmQuibConn::TfrmQuibConn(const LauncherJob& job, const LauncherSettings& settings,
                           const LauncherTexts& texts, const QString& programFolder,
                           QWidget* parent)
    : QWidget(parent), m_texts(texts), m_sub(new TfrmQuibConnSub(texts, this))
{
    setWindowTitle(QStringLiteral("Baduk"));
    stMsg = new QLabel(this);
    stMsg->setObjectName(QStringLiteral("stMsg"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stMsg);
    layout->addWidget(ProgressBar1);
    AddHiddenLog(this, Memo1, StatusBar1);
    ApplyLauncherLook(this, texts);
    setFixedSize(360, 70);
    CentreOnScreen(this);
    stMsg->setText(texts.Connecting);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorSet = true;

    m_events = std::make_unique<Events>(this);
    // The run keeps a reference to the events, so they are made first and, being declared before
    // it, destroyed after it.
    m_run = std::make_unique<LauncherRun>(job, settings, texts, programFolder, *m_events);
    m_showBox = [this](const QString& text) {
        QMessageBox::information(this, windowTitle(), text);
    };
    tmStart = new QTimer(this);
    tmStart->setSingleShot(true);
    tmStart->setInterval(1000);
    connect(tmStart, &QTimer::timeout, this, &TfrmQuibConn::Run);
    tmStart->start();
}

TfrmQuibConn::~TfrmQuibConn()
{
    // The worker still uses the run and the events, so it must end before the members go.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

void TfrmQuibConn::setUpdaterStarter(InputProgramStarter starter)
{
    m_run->setUpdaterStarter(std::move(starter));
}

void TfrmQuibConn::Run()
{
    // The pointer stays set after the thread ends, which makes a second call do nothing.
    if (m_thread)
        return;
    // The transfers block, so they run beside the windows, which keep painting.
    m_thread = QThread::create([this] { m_outcome = m_run->Run(); });
    connect(m_thread, &QThread::finished, this, &TfrmQuibConn::runFinished);
    m_thread->start();
}

void TfrmQuibConn::AddLog(const QString& line)
{
    Memo1->appendPlainText(line);
}

void TfrmQuibConn::runFinished()
{
    const QString text = m_run->OutcomeText(m_outcome);
    if (!text.isEmpty())
        m_showBox(text);
    emit finished(m_outcome);
    close();
}

void TfrmQuibConn::closeEvent(QCloseEvent* event)
{
    // The job can't be cut short in a transfer; the window closes when it ends.
    if (m_thread && m_thread->isRunning()) {
        event->ignore();
        return;
    }
    // Still up after a failed package and after uploads, as the run hides it only when every
    // package came through.
    m_sub->hide();
    // Override cursors stack, so the flag lets either this or the destructor take off the one that
    // was set, not both.
    if (m_cursorSet) {
        QApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    event->accept();
}
