/*
 * Gives a top-level window its flags, colour and fonts, and places it on the primary screen. The
 * language is passed in, so a caller may take it from the desktop or choose its own.
 */
#include "CompanionLook.h"

#include "Sites.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

DesktopLanguage SystemDesktopLanguage()
{
    switch (QLocale::system().language()) {
    case QLocale::Japanese:
        return DesktopLanguage::Japanese;
    case QLocale::Korean:
        return DesktopLanguage::Korean;
    default:
        return DesktopLanguage::English;
    }
}

void ApplyCompanionLook(QWidget* window, DesktopLanguage language)
{
    // CustomizeWindowHint drops the default title bar buttons, so no close button appears.
    // Changing the flags hides a window already shown, so show() has to come after this.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0xDB, 0xD8, 0xB9));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // Japanese takes the fonts of the Japanese edition, English those of the
    // English one; Korean keeps the designed fonts.
    if (language == DesktopLanguage::Japanese)
        ApplyFontFamily(window, FontFamilyForCharset(128, 11));
    else if (language == DesktopLanguage::English)
        ApplyFontFamily(window, FontFamilyForCharset(1, 4));
}

void CentreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame includes the title bar, and move() places the frame's corner, so the whole
        // window is centred.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

bool NoOneSeesWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
