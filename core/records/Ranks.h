#pragma once

#include "Sites.h"

#include <QString>
#include <QStringList>

// Grade codes: 11-19 professional 9-dan to 1-dan, 31-37 amateur 7-dan to
// 1-dan, 51-80 1-kyu to 30-kyu; code + 100 is the marked form of the same
// grade; 21 and 22 are the streak-match entry; 0 is no grade.
inline constexpr int kGradeCount = 46;

// The grade code at a strongest-first position 0 ... 45; 0 outside that range.
int GradeCodeAt(int strongestFirstPos);

// The lists behind the conversions, in the language given.
// Display lists: 47 entries, the 46 grades strongest first, then the label.
QStringList GradeDisplayList(SiteLanguage language, bool marked);
// Sort list: 47 entries, professional 9 ... 1, the label, amateur 7 ... 1, kyu 1 ... 30.
QStringList GradeSortList(SiteLanguage language);
// Grade list: the sort list without the label (46 entries).
QStringList GradeOrderList(SiteLanguage language);
QString StreakMatchLabel(SiteLanguage language);

// The conversions below use the grade language of the current site.
QString GetGradeText(int code);
int BaseGradeCode(int code);
int GradeCodeToPos(int code);
// The code of a weakest-first position (0 ... 45, or 100 ... 145) as decimal
// text; the empty text for any other position.
QString GradePosToCodeText(int weakestFirstPos);
int GradeTextToCode(const QString& text);
int GradeSortIndex(const QString& text);
// GradeSortIndex of the code's grade text.
int GradeSortIndexOfCode(int code);
int GradeListIndex(const QString& text);
