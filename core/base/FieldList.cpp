#include "FieldList.h"

#include "Fields.h"

FieldList::FieldList(const QString& text, QChar separator) : m_text(text)
{
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1))
        m_separators.append(at);
}

QString FieldList::Field(int n) const
{
    n = qMax(n, 0);
    if (n >= m_separators.size())
        return {};
    const qsizetype start = n == 0 ? 0 : m_separators.at(n - 1) + 1;
    return m_text.mid(start, m_separators.at(n) - start);
}

qint32 FieldList::Int(int n) const
{
    return TextToInt(Field(n));
}
