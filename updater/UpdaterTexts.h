#pragma once

#include "CompanionLook.h"

#include <QString>

// The updater's texts in the language of the member's desktop: Japanese,
// Korean, or English for any other.
struct UpdaterTexts
{
    using Language = DesktopLanguage;

    Language language = Language::English;
    QString Upgrade, Problem;

    static UpdaterTexts For(Language language);
    // From the desktop's language.
    static UpdaterTexts ForSystem();
};
