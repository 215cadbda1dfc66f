#pragma once

class QColor;
class QLabel;

// Gives a board's title bar its colour and a text colour that reads on it:
// black on the light bars, white on the dark ones.
void SetBarColour(QLabel* bar, const QColor& colour);
