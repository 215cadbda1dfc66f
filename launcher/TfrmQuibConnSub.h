#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
struct LauncherTexts;

// The transfer window: the status text, the progress bar over a fixed
// 0% / 50% / 100% scale, and the hidden log and status bar.
class TfrmQuibConnSub : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmQuibConnSub(const LauncherTexts& texts, QWidget* parent = nullptr);

    QLabel* lbCaption;
    QLabel* stMsg;
    QProgressBar* ProgressBar1;
    QWidget* StaticText1;
    QPlainTextEdit* Memo1;
    QLabel* StatusBar1;

    void AddLog(const QString& line);
    // The package count ("1 / 2"), in the title bar and in the window.
    void SetCaption(const QString& caption);
    // maximum -1 while the size is unknown, 0 at the end of the work.
    void SetProgress(qint64 maximum, qint64 position, const QString& text);
};

// Shared by both windows: a bar that follows bytes of any size.
void ShowTransferProgress(QProgressBar* bar, QLabel* statusBar, qint64 maximum, qint64 position,
                          const QString& text);
