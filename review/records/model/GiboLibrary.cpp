/*
 * Shows a record list page by page: a new query restarts the paging and sends for the first page,
 * arriving rows are appended, and reaching the last row sends for the next page when the paging
 * allows it.
 */
#include "model/GiboLibrary.h"

#include "Fields.h"
#include "model/TGiboEntry.h"

GiboLibrary::GiboLibrary(Sender send) : m_send(std::move(send)) {}

GiboLibrary::StoredRecord GiboLibrary::ReadStoredRecord(const QString& body)
{
    return {GetFieldInt(body, 1), GetField(body, 2)};
}

void GiboLibrary::OpenPanel(int from)
{
    m_paging.Start(from);
}

void GiboLibrary::ShowUserGibo(const QString& id, const Member& member)
{
    if (id == member.id)
        setOwnRecords(true);
    m_query = GiboQuery::OfPlayer(id);
    m_paging.Start();
    m_send(m_query, m_paging.From());
}

void GiboLibrary::Start(const GiboQuery& query, bool own)
{
    setOwnRecords(own);
    m_query = query;
    m_paging.Start();
    m_send(m_query, m_paging.From());
}

void GiboLibrary::ClosePanel()
{
    setOwnRecords(false);
}

void GiboLibrary::setOwnRecords(bool on)
{
    // The model keeps the mode too, so both are set together.
    m_ownRecords = on;
    m_model.SetOwnRecords(on);
}

void GiboLibrary::ShowGiboList(const QString& body, const Member& member)
{
    if (m_paging.FirstPage()) {
        m_model.Clear();
        m_model.ResetDirections();
    }
    QList<TGiboEntry> rows = ReadGiboPage(body);
    // The paging tells how many of the arrived rows to keep, judged by the rows already held, so
    // it is asked before they are appended.
    rows.resize(m_paging.PageArrived(rows, m_model.rowCount()));
    m_model.Append(rows, {member.site, m_ownRecords, member.id, member.key});
}

void GiboLibrary::LastRowShown(const Member& member)
{
    if (m_paging.TakeNextPage(member.restricted, m_model.rowCount()))
        m_send(m_query, m_paging.From());
}
