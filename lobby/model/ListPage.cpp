#include "ListPage.h"

#include "Fields.h"

ListPage ListPage::Parse(const QString& body, int fieldsPerRecord)
{
    ListPage page;
    page.page = GetFieldInt(body, 1);
    page.lastPage = GetFieldInt(body, 2);
    page.count = GetFieldInt(body, 3);
    // The separator before field 4 opens the first record.
    qsizetype open = -1;
    for (int i = 0; i < 4; ++i) {
        open = body.indexOf(QLatin1Char('|'), open + 1);
        if (open < 0)
            return page;
    }
    // The count is the server's word; the body bounds what it can hold.
    page.records.reserve(qBound(0, page.count, int(body.size() / qMax(1, fieldsPerRecord))));
    // One scan of the body: every fieldsPerRecord-th separator closes a record.
    const QChar* chars = body.constData();
    const int perRecord = qMax(1, fieldsPerRecord);
    int fields = 0;
    for (qsizetype at = open + 1, size = body.size(); at < size && page.records.size() < page.count;
         ++at) {
        if (chars[at] != QLatin1Char('|') || ++fields < perRecord)
            continue;
        page.records << QStringView(body).mid(open, at - open + 1);
        open = at;
        fields = 0;
    }
    return page;
}

QString RecordAfterHall(const QString& body)
{
    const qsizetype first = body.indexOf(QLatin1Char('|'));
    const qsizetype second = first < 0 ? -1 : body.indexOf(QLatin1Char('|'), first + 1);
    return second < 0 ? QString() : body.mid(second);
}
