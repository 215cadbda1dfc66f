#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

// What the notice window reads of its page and its links.
namespace NoticeMarkup {

// Only pages over http and https are opened.
bool Openable(const QUrl& address);
// A link whose last five characters are "close", in any case, closes the window.
bool IsCloseLink(const QString& address);
// The page's width and height from its "client_width" and "client_height"
// marks: the character after each name is skipped and the next five,
// cut before a '"', are the number. Nothing when either is missing or not a
// number.
std::optional<QSize> PageSize(const QString& markup);
// The window's size and place fitted into the screen's available area.
QRect FitToScreen(const QRect& window, const QRect& screen);

} // namespace NoticeMarkup
