#pragma once

#include <QString>

// The one rule that turns a member's avatar code into names: codes 100 to
// 199 are the families "sama" to "samj", 200 to 299 "wanga" to "wangj" and
// 300 to 319 "quiba" and "quibb", ten a family; the last digit picks the
// picture of the family. Code 279 has a family but no picture.
namespace AvatarCodes {

inline constexpr int kFirstCode = 100;
inline constexpr int kLastCode = 319;

// The family name; empty outside 100 ... 319.
QString Family(int code);
// Which family, 0 for "sama" ... 21 for "quibb"; -1 outside the codes.
int FamilyIndex(int code);
// The picture name, the family and the last digit ("samb4"); empty for
// 279 and outside the codes.
QString PictureName(int code);
// The animation file of a family: the program folder, then
// "image/avatar/animation/", the family, "-F", the variant and ".swf";
// empty without a family.
QString AnimationFile(const QString& programDir, int code, const QString& variant);

} // namespace AvatarCodes
