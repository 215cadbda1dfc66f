/*
 * Lists stored records chosen by one of several queries, shows one on a board and hands back its
 * whole text on OK. The query buttons and the two public Show methods meet in start, which
 * remembers the query and resets the paging. Showing the last row may ask for the next page of
 * that same query. Receive tells list pages, search results and single records apart by their
 * code, and m_query and m_paging carry the state between requests.
 */
#include "TfrmRelayGibo.h"

#include "Catalogue.h"
#include "GiboQueryFrames.h"
#include "LastRowWatch.h"
#include "TfrmSearchGibo.h"
#include "model/TGiboEntry.h"
#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionText = 1464;
constexpr int kAllText = 121;
constexpr int kSelectText = 122;
constexpr int kMyGiboText = 123;
constexpr int kProGiboText = 124;
constexpr int kLoadDataText = 506;
constexpr int kPlayerWidth = 130;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Keeps Enter from pressing one of these buttons in place of the dialog's OK.
    b->setAutoDefault(false);
    return b;
}

QString WithGrade(const QString& name, int grade)
{
    return name + QLatin1Char('(') + GetGradeText(grade) + QLatin1Char(')');
}

} // namespace

TfrmRelayGibo::TfrmRelayGibo(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : RecordPicker(state, QStringLiteral("frmRelayGibo"), MessageText(kCaptionText), kPlayerWidth,
                   edition, parent)
{
    auto* row = new QHBoxLayout;
    ibtnAll = Button(this, "ibtnAll", MessageCaption(kAllText));
    ibtnMyGibo = Button(this, "ibtnMyGibo", MessageCaption(kMyGiboText));
    ibtnProGibo = Button(this, "ibtnProGibo", MessageCaption(kProGiboText));
    ibtnSelect = Button(this, "ibtnSelect", MessageCaption(kSelectText));
    ibtnLoadData = Button(this, "ibtnLoadData", MessageCaption(kLoadDataText));
    for (QPushButton* b : {ibtnAll, ibtnMyGibo, ibtnProGibo, ibtnSelect})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(ibtnLoadData);
    Controls()->addLayout(row);

    connect(ibtnAll, &QPushButton::clicked, this, [this] {
        if (restricted())
            ShowMembersOnlyNotice();
        else
            start(GiboQuery());
    });
    // This one has no restriction check, since the query is for the user's own id.
    connect(ibtnMyGibo, &QPushButton::clicked, this,
            [this] { start(GiboQuery::OfPlayer(m_state.MyInfo.UserId)); });
    connect(ibtnProGibo, &QPushButton::clicked, this, [this] {
        if (restricted())
            ShowMembersOnlyNotice();
        else
            start(GiboQuery::Professional(kProfessionalLowest));
    });
    connect(ibtnSelect, &QPushButton::clicked, this, [this] {
        // Tested before the search dialog opens, so a restricted member does not fill it in for
        // nothing.
        if (restricted()) {
            ShowMembersOnlyNotice();
            return;
        }
        // Cancel gives no query, and the present list and its paging stay as they are.
        if (const std::optional<GiboQuery> query = TfrmSearchGibo::Ask(frameGeometry()))
            start(*query);
    });
    connect(ibtnLoadData, &QPushButton::clicked, this, &TfrmRelayGibo::ibtnLoadDataClick);
    connect(lvGibo, &QTreeWidget::itemDoubleClicked, this, &TfrmRelayGibo::ibtnLoadDataClick);
    WatchLastRow(lvGibo, [this] { lastRowShown(); });
}

// Worked out again on each call, so a changed member type counts from the next click or page on.
bool TfrmRelayGibo::restricted() const
{
    return m_edition.Restricts(m_state.MyInfo.MemberType);
}

void TfrmRelayGibo::ShowUserGibo(const QString& id)
{
    start(GiboQuery::OfPlayer(id));
}

void TfrmRelayGibo::ShowAllGibo()
{
    start(GiboQuery());
}

void TfrmRelayGibo::start(const GiboQuery& query)
{
    // Kept because lastRowShown sends the same query again with a later start. The paging is reset
    // before From() is read, or the first request could begin where the previous query had
    // stopped.
    m_query = query;
    m_paging.Start();
    SetLoading(true);
    SendGiboQuery(Handle(), m_query, m_paging.From(), Protocol::PageSize);
}

void TfrmRelayGibo::lastRowShown()
{
    // The paging decides from the restriction and the number of rows already listed whether
    // another page is due. From() is read after that decision.
    if (m_paging.TakeNextPage(restricted(), lvGibo->topLevelItemCount()))
        SendGiboQuery(Handle(), m_query, m_paging.From(), Protocol::PageSize);
}

void TfrmRelayGibo::Receive(int code, const QString& body)
{
    if (code == Protocol::Gibo::Request) {
        ShowRecord(body);
        return;
    }
    if (code != Protocol::Gibo::List && code != Protocol::Gibo::Search)
        return;
    // Comes before the test for an empty answer, so a query that finds nothing also ends the
    // loading state.
    SetLoading(false);
    QList<TGiboEntry> rows = ReadGiboPage(body);
    if (rows.isEmpty())
        return;
    const bool list = code == Protocol::Gibo::List;
    // FirstPage() has to be asked before PageArrived is told of this page. A search result or a
    // first page replaces the list, while a later page is added below it.
    if (!list || m_paging.FirstPage()) {
        lvGibo->clear();
    } else if (const int shown = lvGibo->topLevelItemCount(); shown > 0) {
        // Makes the last old row current and scrolls to it before new rows are added, so the user
        // keeps his place where the new page joins on.
        QTreeWidgetItem* last = lvGibo->topLevelItem(shown - 1);
        lvGibo->setCurrentItem(last);
        lvGibo->scrollToItem(last);
    }
    if (list) {
        // PageArrived returns how many of the rows to keep, and the rest are cut off before they
        // are shown. The row count passed is taken after the clear above, so it is 0 for a first
        // page.
        rows.resize(m_paging.PageArrived(rows, lvGibo->topLevelItemCount()));
    } else {
        // A search is one page: asking again from its start would bring it back.
        m_paging.PageArrived({}, 0);
    }
    for (const TGiboEntry& e : rows) {
        // List rows show display names with grades; search rows show the bare ids.
        if (list)
            AddRecordRow(e,
                         WithGrade(GetDisplayName(m_state.MyInfo.DisplayKey, e.WhiteId, e.WhiteName,
                                                  e.WhiteKey),
                                   e.WhiteGrade),
                         WithGrade(GetDisplayName(m_state.MyInfo.DisplayKey, e.BlackId, e.BlackName,
                                                  e.BlackKey),
                                   e.BlackGrade));
        else
            AddRecordRow(e, e.WhiteId, e.BlackId);
    }
}

void TfrmRelayGibo::ibtnLoadDataClick()
{
    if (const int number = ChosenNumber(); number > 0)
        SendGiboRequest(Handle(), number);
}

void TfrmRelayGibo::Accept()
{
    if (!CheckMoves())
        return;
    // Stored before accept() so that RecordText() can be read when the dialog has closed. It is
    // empty if the store has no record text.
    m_recordText = m_store.RecordText().value_or(QString());
    accept();
}
