#pragma once

#include <QChar>
#include <QString>

// The rules of a new password, shared by every window that changes it.
namespace PasswordRules {

inline constexpr int MaxLength = 8;
inline constexpr int MinLength = 4;
// Texts of the second table that tell each rule.
inline constexpr int MismatchText2 = 61;
inline constexpr int LengthText2 = 62;
inline constexpr int CharactersText2 = 63;

// Digits and Latin letters; nothing else may be typed into a password box.
bool IsPasswordCharacter(QChar c);
bool HasOnlyPasswordCharacters(const QString& text);
// The text of the second table that refuses a new password and its repetition,
// 0 when it may be sent. The characters are checked too, since a paste does
// not pass the key filter.
int Refusal(const QString& password, const QString& check);

} // namespace PasswordRules
