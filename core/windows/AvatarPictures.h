#pragma once

#include <QPixmap>
#include <QSize>

// The members' avatar pictures, drawn by the program by the one avatar-code
// rule: one look per family (an animal of the colour emoji font, or a drawn
// face without it), each code of a family on a background of its own.
namespace AvatarPictures {

// The picture of an avatar code; a code that names no picture gets a
// neutral figure, never an empty square. Each code and size is drawn once.
QPixmap Picture(int code, const QSize& size);
// The same for windows that show no picture where the code names none: a null
// pixmap outside the codes and for a code without a picture.
QPixmap NamedPicture(int code, const QSize& size);

} // namespace AvatarPictures
