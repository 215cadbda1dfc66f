#pragma once

#include "LauncherTexts.h"

class QWidget;

// What both launcher windows share: stay on top with only a minimize button,
// the designed colour, centred on the screen, and the fonts of the language.
void ApplyLauncherLook(QWidget* window, const LauncherTexts& texts);
void CentreOnScreen(QWidget* window);
