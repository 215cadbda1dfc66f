/*
 * Gives a launcher window its shared look and its hidden log widgets, handed back through the
 * caller's pointers.
 */
#include "LauncherLook.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QWidget>

void ApplyLauncherLook(QWidget* window, const LauncherTexts& texts)
{
    ApplyCompanionLook(window, texts.language);
}

void AddHiddenLog(QWidget* window, QPlainTextEdit*& memo, QLabel*& statusBar)
{
    memo = new QPlainTextEdit(window);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->hide();
    statusBar = new QLabel(window);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->hide();
    // The window must have its layout by now; hidden widgets take no room in it.
    window->layout()->addWidget(memo);
    window->layout()->addWidget(statusBar);
}
