#pragma once

#include <QIcon>
#include <QString>

// Icons of the free icon theme that the install script puts on the machine
// (Breeze), for the toolbar and the menus.
namespace ThemeIcons {

// The theme's icon of this name, looked up once; where the theme or the
// icon is missing, a drawn round mark with the letter, never an empty one.
QIcon Icon(const QString& name, QChar letter);
// True when the theme is installed.
bool ThemeAvailable();

} // namespace ThemeIcons
