#pragma once

#include <QString>

// Free text that a member typed, made safe for a '|'-separated body: a '|'
// becomes a blank, so the text can never shift the fields behind it.
inline QString FreeTextField(QString text)
{
    return text.replace(QLatin1Char('|'), QLatin1Char(' '));
}
