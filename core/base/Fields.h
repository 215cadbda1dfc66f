#pragma once

#include <QList>
#include <QString>
#include <QStringView>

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
// The generic reader behind the three above.
QString GetSeparatedField(const QString& text, int n, bool toEnd, QChar separator);

// A '|'-separated text cut into its fields once, for records whose every field
// is read: GetField of it gives what GetField of the text gives, without
// scanning the text from its start for each field.
class FieldList
{
public:
    explicit FieldList(const QString& text);
    QString Field(int n) const;

private:
    QList<QStringView> m_parts;
};
QString GetField(const FieldList& fields, int n);
qint32 GetFieldInt(const FieldList& fields, int n);
qint64 GetFieldInt64(const FieldList& fields, int n);

// Signed decimal conversion with leading blanks skipped; ok is false for
// anything else (and for the empty text).
qint32 TextToInt(const QString& text, bool* ok = nullptr);
qint64 TextToInt64(const QString& text, bool* ok = nullptr);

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
