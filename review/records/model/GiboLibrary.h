#pragma once

#include "model/GiboListModel.h"
#include "model/GiboPaging.h"
#include "model/GiboQuery.h"

#include <functional>

// The record library's state: which list is shown, where it continues, and
// whether it shows the member's own records. Requests go out through the
// sender given; the edition, the member and whether he is restricted are
// read at the edge and handed in.
class GiboLibrary
{
public:
    static constexpr int kPageRows = 50;
    // The professional list runs from 9-dan down to this position (2-dan).
    static constexpr int kProfessionalLowest = 38;

    using Sender = std::function<void(const GiboQuery& query, int from)>;
    // A stored record the server sent for a row (reply 3): |number|record text|.
    struct StoredRecord
    {
        int number = 0;
        QString text;
    };
    static StoredRecord ReadStoredRecord(const QString& body);
    struct Member
    {
        QString id;
        int site = 0;
        bool restricted = false;
        QString key; // his display key
    };

    explicit GiboLibrary(Sender send);

    GiboListModel& Model() { return m_model; }
    const GiboListModel& Model() const { return m_model; }
    const GiboQuery& Query() const { return m_query; }
    bool OwnRecords() const { return m_ownRecords; }
    int From() const { return m_paging.From(); }

    // The panel is opened: the position is set and nothing is asked for.
    void OpenPanel(int from);
    // A member's records; own-records mode when they are the member's own.
    void ShowUserGibo(const QString& id, const Member& member);
    // A new list from its first page; own tells whether it is the member's own records.
    void Start(const GiboQuery& query, bool own);
    // Own-records mode ends with the panel.
    void ClosePanel();

    // A list page (reply 1 or 2); the first of a list replaces the rows.
    void ShowGiboList(const QString& body, const Member& member);
    // The last row is in view: the next page when it is due.
    void LastRowShown(const Member& member);

private:
    void setOwnRecords(bool on);

    Sender m_send;
    GiboListModel m_model;
    GiboPaging m_paging;
    GiboQuery m_query;
    bool m_ownRecords = false;
};
