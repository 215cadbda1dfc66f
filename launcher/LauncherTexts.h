#pragma once

#include "CompanionLook.h"

#include <QString>

// The launcher's texts in the language of the member's desktop: Japanese,
// Korean, or English for any other.
struct LauncherTexts
{
    using Language = DesktopLanguage;

    Language language = Language::English;
    QString Connecting, Downloading, ListFailed, FileFailed, UploadStart, UploadFailed, UploadDone,
        FolderFailed;

    static LauncherTexts For(Language language);
    // From the desktop's language.
    static LauncherTexts ForSystem();
};
