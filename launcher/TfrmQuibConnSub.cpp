/*
 * Shows the packages and the uploads in a window of their own, with a count, a status text, a
 * progress bar and a hidden log. ShowTransferProgress also serves the main window, so both bars
 * follow the same rules.
 */
#include "TfrmQuibConnSub.h"

#include "LauncherLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

// Qt::Window makes it a top-level window although it has a parent, which still owns and deletes
// it.
TfrmQuibConnSub::TfrmQuibConnSub(const LauncherTexts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Download"));
    // Not every desktop shows a title bar, so the count also stands in the window.
    lbCaption = new QLabel(this);
    lbCaption->setObjectName(QStringLiteral("lbCaption"));
    lbCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for two digits on each side, so the status text beside it keeps its width as the count
    // grows.
    lbCaption->setMinimumWidth(
        lbCaption->fontMetrics().horizontalAdvance(QStringLiteral("00 / 00")));
    stMsg = new QLabel(this);
    stMsg->setObjectName(QStringLiteral("stMsg"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    StaticText1 = new QWidget(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    auto* scale = new QHBoxLayout(StaticText1);
    scale->setContentsMargins(0, 0, 0, 0);
    const auto mark = [&](const char* text, Qt::Alignment align) {
        auto* label = new QLabel(QString::fromLatin1(text), StaticText1);
        label->setAlignment(align);
        // Equal stretch sets the middle mark under the middle of the bar.
        scale->addWidget(label, 1);
    };
    mark("0%", Qt::AlignLeft);
    mark("50%", Qt::AlignHCenter);
    mark("100%", Qt::AlignRight);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(stMsg, 1);
    top->addWidget(lbCaption);
    layout->addLayout(top);
    layout->addWidget(ProgressBar1);
    layout->addWidget(StaticText1);
    AddHiddenLog(this, Memo1, StatusBar1);
    ApplyLauncherLook(this, texts);
    resize(360, 120);
    CentreOnScreen(this);
}

void TfrmQuibConnSub::SetCaption(const QString& caption)
{
    lbCaption->setText(caption);
    setWindowTitle(caption);
}

void TfrmQuibConnSub::AddLog(const QString& line)
{
    Memo1->appendPlainText(line);
}

void TfrmQuibConnSub::SetProgress(qint64 maximum, qint64 position, const QString& text)
{
    ShowTransferProgress(ProgressBar1, StatusBar1, maximum, position, text);
}

void ShowTransferProgress(QProgressBar* bar, QLabel* statusBar, qint64 maximum, qint64 position,
                          const QString& text)
{
    // An empty text keeps the last one, as when the run resets the bar after a transfer.
    if (!text.isEmpty())
        statusBar->setText(text);
    if (maximum < 0) {
        bar->setRange(0, 0); // size unknown: the bar shows that work goes on
        return;
    }
    // Sets the range again, since an unknown size before may have left it at 0, 0.
    bar->setRange(0, 1000);
    // Bytes become thousandths, as the bar counts in int: 1500000 of 6000000 gives 250. A maximum
    // of 0 skips the division and empties the bar.
    bar->setValue(maximum > 0 ? int(std::clamp<qint64>(position * 1000 / maximum, 0, 1000)) : 0);
}
