/*
 * Tests a new password in a fixed order, repetition, length, then characters, and returns the text
 * of the first broken rule: "ab1" given twice returns 62.
 */
#include "PasswordRules.h"

#include <algorithm>

namespace PasswordRules {

bool IsPasswordCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool HasOnlyPasswordCharacters(const QString& text)
{
    // An empty text passes, so Refusal tests the length first.
    return std::all_of(text.begin(), text.end(), IsPasswordCharacter);
}

int Refusal(const QString& password, const QString& check)
{
    if (password != check)
        return MismatchText2;
    if (password.size() < MinLength)
        return LengthText2;
    if (!HasOnlyPasswordCharacters(password))
        return CharactersText2;
    return 0;
}

} // namespace PasswordRules
