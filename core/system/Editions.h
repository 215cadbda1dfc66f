#pragma once

#include <QString>
#include <QStringList>

// What start-up sets per edition: program name, version and product code,
// window caption and pictures.
namespace Editions {

QString ProgramName(int site);
// Version text and product code of a site name (tester names override their site's).
QString VersionFor(const QString& siteName);
QString ProductCodeFor(const QString& siteName);
// The main window's caption; sites without a caption of their own keep the designed one.
QString CaptionFor(const QString& siteName, const QString& version);
QString DesignedCaption();
// Resource names of the login-panel picture and the toolbar logo; empty keeps the designed one.
QString LoginPicture(int site);
QString LogoPicture(int site);
// Editions that may run as often as wanted.
bool SkipsSingleInstanceGuard(const QString& siteName);
// The four names whose guards a running edition holds.
QStringList GuardNames(const QString& editionProgram);

} // namespace Editions
