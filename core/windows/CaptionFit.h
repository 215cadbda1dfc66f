#pragma once

class QPushButton;

// Buttons in a crowded row: the style's width floor would push the row out
// of its window, while the caption itself needs much less.
namespace CaptionFit {

// The narrowest width at which the button still draws its whole caption.
int Width(const QPushButton* button);
// Lets the button shrink down to that width, and no further.
void ShrinkToCaption(QPushButton* button);

} // namespace CaptionFit
