#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;

// Readers of '|'-separated bodies, ','-lists and '/'-separated frame headers.
// Field 1 is the first field after the leading separator; a missing field and
// a last field without its closing separator give the empty text.
QString GetField(const QString& text, int n, bool toEnd = false);
qint32 GetFieldInt(const QString& text, int n);
qint64 GetFieldInt64(const QString& text, int n);
QString GetCommaField(const QString& text, int n, bool toEnd = false);
qint32 GetCommaFieldInt(const QString& text, int n);
QString GetHeaderField(const QString& text, int n, bool toEnd = false);
// Field n of a caption text ("|caption|hint|"); a text without '|' is its
// own caption (field 1) and has no other field.
QString GetCaptionField(const QString& text, int n);
// The generic reader behind the three above.
QString GetSeparatedField(const QString& text, int n, bool toEnd, QChar separator);
// The fields behind a leading '|', each closed by '|': what GetField reads.
QString JoinFields(const QStringList& fields);

// Signed decimal conversion with leading blanks skipped; ok is false for
// anything else (and for the empty text).
qint32 TextToInt(QStringView text, bool* ok = nullptr);
qint64 TextToInt64(QStringView text, bool* ok = nullptr);

// A text of L bytes in the current site's code page, L <= width, gets width - L + 1
// blanks in front (left) or behind (right); a longer text is returned unchanged.
QString PadLeftSpaces(const QString& text, int width);
QString PadRightSpaces(const QString& text, int width);

QString SecondsToHMS(int seconds);
QString SecondsToMS(int seconds);
QString FormatFloatDigits(int digits, double value);
QString FloatToIntText(double value);
QString FormatThousands(qint64 value);

int GetRichEditLine(const QTextEdit* edit);
int GetRichEditColumn(const QTextEdit* edit);
void SetRichEditColumn(QTextEdit* edit, int column);

int RandomFrom1(int n);
