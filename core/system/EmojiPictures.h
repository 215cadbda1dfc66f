#pragma once

#include <QImage>
#include <QString>

// Pictures drawn from the colour emoji font (Noto Color Emoji): each
// emoji and size is drawn once and kept.
namespace EmojiPictures {

// True when the font is installed.
bool Available();
// The emoji drawn into a transparent square of side pixels; null when the
// font is missing or has no picture for it, so the caller draws its own.
QImage Picture(const QString& emoji, int side);

} // namespace EmojiPictures
