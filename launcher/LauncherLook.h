#pragma once

#include "CompanionLook.h"
#include "LauncherTexts.h"

class QLabel;
class QPlainTextEdit;
class QWidget;

// What both launcher windows share: stay on top with only a minimize button,
// the designed colour, centred on the screen, and the fonts of the language.
void ApplyLauncherLook(QWidget* window, const LauncherTexts& texts);
// The log memo and the status bar that both windows keep out of sight.
void AddHiddenLog(QWidget* window, QPlainTextEdit*& memo, QLabel*& statusBar);
