#pragma once

#include <QString>

// Addresses of the web pages behind the menus and toolbar buttons, read from
// the per-site URL file.
struct SiteUrls
{
    QString Home, Member, Dosahal, Letter, Jidosabum, Music1, Music2, Music3, Sangpum, Dong, Help;
    QString Samkuk[5];

    // A missing file or key leaves that address empty.
    static SiteUrls Read(const QString& path);
    static QString FileName(const QString& editionProgram);
};
