/*
 * Notes the position of each separator in one pass, then cuts field n out between separators n - 1
 * and n.
 */
#include "FieldList.h"

#include "Fields.h"

FieldList::FieldList(const QString& text, QChar separator) : m_owned(text), m_text(m_owned)
{
    split(separator);
}

FieldList::FieldList(QStringView text, QChar separator) : m_text(text)
{
    split(separator);
}

void FieldList::split(QChar separator)
{
    const QChar* chars = m_text.data();
    for (qsizetype at = 0, size = m_text.size(); at < size; ++at) {
        if (chars[at] == separator)
            m_separators.append(at);
    }
}

QStringView FieldList::View(int n) const
{
    n = qMax(n, 0);
    // A field needs its closing separator: "|a|b" has them at 0 and 2, so field 1 is "a" and field
    // 2 is empty.
    if (n >= m_separators.size())
        return {};
    const qsizetype start = n == 0 ? 0 : m_separators.at(n - 1) + 1;
    return m_text.mid(start, m_separators.at(n) - start);
}

QString FieldList::Field(int n) const
{
    return View(n).toString();
}

qint32 FieldList::Int(int n) const
{
    return TextToInt(View(n));
}

qint64 FieldList::Int64(int n) const
{
    return TextToInt64(View(n));
}
