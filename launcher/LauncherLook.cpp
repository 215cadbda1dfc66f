#include "LauncherLook.h"

#include "Sites.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

void ApplyLauncherLook(QWidget* window, const LauncherTexts& texts)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0xDB, 0xD8, 0xB9));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // Japanese takes the fonts of the Japanese edition, English those of the
    // English one; Korean keeps the designed fonts.
    if (texts.language == LauncherTexts::Language::Japanese)
        ApplyFontFamily(window, FontFamilyForCharset(128, 11));
    else if (texts.language == LauncherTexts::Language::English)
        ApplyFontFamily(window, FontFamilyForCharset(1, 4));
}

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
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
    window->layout()->addWidget(memo);
    window->layout()->addWidget(statusBar);
}
