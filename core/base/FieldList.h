#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// A '|'-separated body split once, for readers that walk many fields of a
// long body: each field is then found in constant time, where GetField scans
// from the front every time. Fields are numbered and read as GetField and
// GetFieldInt read them.
class FieldList
{
public:
    explicit FieldList(const QString& text, QChar separator = QLatin1Char('|'));
    // Over text that outlives the list, such as a record inside a page body.
    explicit FieldList(QStringView text, QChar separator = QLatin1Char('|'));

    QString Field(int n) const;
    // The field in place, valid while the list lives.
    QStringView View(int n) const;
    qint32 Int(int n) const;
    qint64 Int64(int n) const;
    // The fields closed by a separator after the leading one.
    int Count() const { return int(qMax<qsizetype>(0, m_separators.size() - 1)); }

private:
    void split(QChar separator);

    QString m_owned; // the text, when the list was given its own share
    QStringView m_text;
    // The records of the lists fit in place, so most lists need no heap.
    QVarLengthArray<qsizetype, 40> m_separators;
};
