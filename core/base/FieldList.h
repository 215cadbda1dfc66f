#pragma once

#include <QList>
#include <QString>

// A '|'-separated body split once, for readers that walk many fields of a
// long body: each field is then found in constant time, where GetField scans
// from the front every time. Fields are numbered and read as GetField and
// GetFieldInt read them.
class FieldList
{
public:
    explicit FieldList(const QString& text, QChar separator = QLatin1Char('|'));

    QString Field(int n) const;
    qint32 Int(int n) const;
    // The fields closed by a separator after the leading one.
    int Count() const { return int(qMax<qsizetype>(0, m_separators.size() - 1)); }

private:
    QString m_text;
    QList<qsizetype> m_separators;
};
