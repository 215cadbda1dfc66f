#pragma once

class QWidget;

// What the windows of the launcher and the updater share: the language of
// the member's desktop, and a look that stays on top with only a minimize
// button, the designed colour, centred on the screen, in the fonts of that
// language.
enum class DesktopLanguage
{
    English,
    Korean,
    Japanese
};

// Japanese, Korean, or English for any other.
DesktopLanguage SystemDesktopLanguage();
void ApplyCompanionLook(QWidget* window, DesktopLanguage language);
void CentreOnScreen(QWidget* window);
// True on a platform where no one can see a window (offscreen, minimal): a
// box's text then goes to the error output.
bool NoOneSeesWindows();
