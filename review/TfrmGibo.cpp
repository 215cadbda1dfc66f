/*
 * Shows lists of game records in a table, fetches them page by page and opens chosen records in
 * viewer windows. A button starts a query in m_library, which sends it through the callback given
 * to it in the constructor. The replies arrive in OnCopyData, where list pages go back into the
 * library's model and a single record goes to OpenGiboData. The table reads that same model, so
 * sorting, clearing and new pages all work on one set of rows. m_viewers remembers the open
 * viewers by record number, so that a record already open is raised and not opened twice.
 */
#include "TfrmGibo.h"

#include "Catalogue.h"
#include "Codec.h"
#include "GiboQueryFrames.h"
#include "LastRowWatch.h"
#include "Sites.h"
#include "TfrmGiboData.h"
#include "TfrmSearchGibo.h"
#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int kAllText = 121;
constexpr int kSelectText = 122;
constexpr int kMyGiboText = 123;
constexpr int kProGiboText = 124;
constexpr int kCloseText = 9;
constexpr int kViewerCaptionText = 1121;
constexpr int kResultColumn = 10;
constexpr int kPointsColumn = 11;
constexpr int kWinnerColumn = 12;
constexpr int kResultMargin = 25;
// One width for each model column, in column order; the result column's 175 is only a start value,
// as fitColumns sets it anew on each resize of the panel.
constexpr std::array<int, GiboListModel::kColumns> kWidths{18, 65, 60, 90,  95, 80, 95,
                                                           80, 90, 65, 175, 1,  1};

QPushButton* Button(QWidget* parent, const char* name, int text)
{
    auto* b = new QPushButton(MessageCaption(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TfrmGibo::TfrmGibo(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : QWidget(parent), m_state(state), m_edition(edition),
      m_library([this](const GiboQuery& query, int from) {
          // m_handle is read when a query is sent, not when the callback is made. It is still 0
          // here and gets its value from Register below, so no query may start before that.
          SendGiboQuery(m_handle, query, from, GiboLibrary::kPageRows);
      })
{
    setObjectName(QStringLiteral("frmGibo"));
    ApplySiteFonts(this);
    m_handle = Windows().Register(this, this);
    pnlGibo = new QWidget(this);
    pnlGibo->setObjectName(QStringLiteral("pnlGibo"));
    // The panel lies over the lobby in the main window: nothing of it shows through.
    pnlGibo->setAutoFillBackground(true);
    auto* bar = new QWidget(pnlGibo);
    bar->setObjectName(QStringLiteral("pnlTitle"));
    ibtnAll = Button(bar, "ibtnAll", kAllText);
    ibtnSelect = Button(bar, "ibtnSelect", kSelectText);
    ibtnMyGibo = Button(bar, "ibtnMyGibo", kMyGiboText);
    ibtnProGibo = Button(bar, "ibtnProGibo", kProGiboText);
    ibtnClose = Button(bar, "ibtnClose", kCloseText);
    auto* row = new QHBoxLayout(bar);
    for (QPushButton* b : {ibtnAll, ibtnSelect, ibtnMyGibo, ibtnProGibo})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(ibtnClose);

    pnlList = new QWidget(pnlGibo);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    lvGibo = new QTableView(pnlList);
    lvGibo->setObjectName(QStringLiteral("lvGibo"));
    lvGibo->setModel(&m_library.Model());
    lvGibo->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvGibo->setSelectionMode(QAbstractItemView::SingleSelection);
    lvGibo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvGibo->setShowGrid(false);
    lvGibo->setWordWrap(false);
    lvGibo->verticalHeader()->hide();
    // Rows of one height: thousands of rows are laid out without measuring each.
    lvGibo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvGibo->verticalHeader()->setDefaultSectionSize(lvGibo->fontMetrics().height() + 4);
    // Columns with a width of 1 are meant to be all but invisible; the style's own minimum section
    // size would widen them.
    lvGibo->horizontalHeader()->setMinimumSectionSize(1);
    lvGibo->horizontalHeader()->setSectionsClickable(true);
    auto* listBox = new QVBoxLayout(pnlList);
    listBox->setContentsMargins(0, 0, 0, 0);
    listBox->addWidget(lvGibo);
    auto* box = new QVBoxLayout(pnlGibo);
    box->addWidget(bar);
    box->addWidget(pnlList, 1);

    // An edition without record points loses the last column. The loop below runs over the model's
    // column count for that reason, not over the whole width table.
    m_library.Model().SetColumnCount(m_edition.recordPoints ? GiboListModel::kColumns
                                                            : GiboListModel::kColumns - 1);
    for (int c = 0; c < m_library.Model().columnCount(); ++c)
        lvGibo->setColumnWidth(c, kWidths[std::size_t(c)]);
    QHeaderView* header = lvGibo->horizontalHeader();
    if (m_edition.recordPoints) {
        lvGibo->setColumnWidth(kPointsColumn, 80);
        lvGibo->setColumnWidth(kWinnerColumn, 1);
    } else {
        // The points column stays in the model at a width of 1 here; a fixed section keeps the
        // user from dragging it open.
        header->setSectionResizeMode(kPointsColumn, QHeaderView::Fixed);
    }

    connect(ibtnAll, &QPushButton::clicked, this, &TfrmGibo::ibtnAllClick);
    connect(ibtnMyGibo, &QPushButton::clicked, this, &TfrmGibo::ibtnMyGiboClick);
    connect(ibtnProGibo, &QPushButton::clicked, this, &TfrmGibo::ibtnProGiboClick);
    connect(ibtnSelect, &QPushButton::clicked, this, &TfrmGibo::ibtnSelectClick);
    connect(ibtnClose, &QPushButton::clicked, this, &TfrmGibo::ibtnCloseClick);
    connect(lvGibo, &QTableView::doubleClicked, this, &TfrmGibo::lvGiboDblClick);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { m_library.Model().SortBy(column); });
    // member() is called each time the last row comes into view, so the library gets the user's
    // data as they are then and not as they were when the window was built.
    WatchLastRow(lvGibo, [this] { m_library.LastRowShown(member()); });
    pnlGibo->installEventFilter(this);
}

bool TfrmGibo::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches: the event is still passed on, so the panel's own layout handles the
    // resize as usual.
    if (watched == pnlGibo && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void TfrmGibo::fitColumns()
{
    if (m_edition.recordPoints) {
        lvGibo->setColumnWidth(kResultColumn, 100);
        lvGibo->setColumnWidth(kPointsColumn, 60);
        return;
    }
    // The result column takes what the other columns leave. With the start widths, columns 0 to 9
    // add up to 738, so a panel 1000 wide leaves 1000 - 25 - 738 = 237. A narrow panel would give
    // a negative rest, which is raised to 1.
    int rest = pnlGibo->width() - kResultMargin;
    for (int c = 0; c < kResultColumn; ++c)
        rest -= lvGibo->columnWidth(c);
    lvGibo->setColumnWidth(kResultColumn, std::max(rest, 1));
}

// Put together afresh on each call from the signed-in user's data and the edition, so callers
// should not keep the result across a change of user.
GiboLibrary::Member TfrmGibo::member() const
{
    return {m_state.MyInfo.UserId, m_edition.site, m_edition.Restricts(m_state.MyInfo.MemberType),
            m_state.MyInfo.DisplayKey};
}

void TfrmGibo::OnCopyData(int code, int, const QByteArray& body)
{
    const QString text = Codec::Decode(body);
    switch (code) {
    case Protocol::Gibo::List:
    case Protocol::Gibo::Search:
        // A further page goes below the last row, which is chosen and shown.
        if (m_library.From() >= 0 && m_library.Model().rowCount() > 0) {
            // This has to come before ShowGiboList, which brings in the new page: the row meant is
            // the last one the user already had. With 40 rows listed, row 39 is chosen.
            const int last = m_library.Model().rowCount() - 1;
            lvGibo->selectRow(last);
            lvGibo->scrollTo(m_library.Model().index(last, 0));
        }
        m_library.ShowGiboList(text, member());
        break;
    case Protocol::Gibo::Request:
        OpenGiboData(text);
        break;
    default:
        break;
    }
}

void TfrmGibo::OpenPanel(int from)
{
    m_library.OpenPanel(from);
    pnlList->show();
}

void TfrmGibo::ShowUserGibo(const QString& id)
{
    pnlList->show();
    m_library.ShowUserGibo(id, member());
}

void TfrmGibo::ClearList()
{
    m_library.Model().Clear();
}

void TfrmGibo::ShowPanel()
{
    pnlGibo->show();
    pnlGibo->raise();
}

void TfrmGibo::start(const GiboQuery& query, bool own)
{
    pnlList->show();
    m_library.Start(query, own);
}

void TfrmGibo::ibtnAllClick()
{
    if (member().restricted) {
        ShowMembersOnlyNotice();
        return;
    }
    start(GiboQuery(), false);
}

// Unlike the other three query buttons, this one does not look at restricted: a member's own
// records can be asked for in any case.
void TfrmGibo::ibtnMyGiboClick()
{
    start(GiboQuery::OfPlayer(m_state.MyInfo.UserId), true);
}

void TfrmGibo::ibtnProGiboClick()
{
    if (member().restricted) {
        ShowMembersOnlyNotice();
        return;
    }
    start(GiboQuery::Professional(GiboLibrary::kProfessionalLowest), false);
}

void TfrmGibo::ibtnSelectClick()
{
    if (member().restricted) {
        ShowMembersOnlyNotice();
        return;
    }
    // The panel is closed in the library before the search form opens. If the form is cancelled,
    // no new query starts.
    m_library.ClosePanel();
    // This window itself is never shown, so the search form gets the frame of the window that the
    // panel lies in.
    QWidget* main = pnlGibo->window();
    if (const std::optional<GiboQuery> query = TfrmSearchGibo::Ask(main->frameGeometry()))
        start(*query, false);
}

void TfrmGibo::ibtnCloseClick()
{
    m_library.ClosePanel();
    pnlList->show();
    pnlGibo->hide();
    // The pointer turns null by itself when the lobby's panel is destroyed, so closing the library
    // does not depend on which of them goes first.
    if (m_lobbyPanel)
        m_lobbyPanel->show();
}

void TfrmGibo::lvGiboDblClick()
{
    const QModelIndexList selected = lvGibo->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int number = m_library.Model().RecordNumber(selected.first().row());
    // An open viewer is brought to the front without asking the server again. Otherwise only the
    // request goes out here; the viewer is made when the reply reaches OpenGiboData.
    if (TfrmGiboData* open = Viewer(number)) {
        open->show();
        open->raise();
        return;
    }
    SendGiboRequest(m_handle, number);
}

TfrmGiboData* TfrmGibo::Viewer(int recordNumber) const
{
    // A number without an entry gives nullptr, and so does a viewer that has been closed: it
    // deletes itself and the QPointer in the hash turns null. Such an entry stays behind until the
    // record is opened again and insert replaces it.
    return m_viewers.value(recordNumber);
}

void TfrmGibo::OpenGiboData(const QString& body)
{
    const GiboLibrary::StoredRecord record = GiboLibrary::ReadStoredRecord(body);
    const int number = record.number;
    // Checked a second time because two double-clicks on a row can send two requests before the
    // first reply arrives; the second reply then only raises the viewer.
    if (TfrmGiboData* open = Viewer(number)) {
        open->show();
        open->raise();
        return;
    }
    auto* viewer = new TfrmGiboData(m_state, m_edition, this);
    const QModelIndexList selected = lvGibo->selectionModel()->selectedRows();
    const QString kind = selected.isEmpty() ? QString()
                                            : m_library.Model().Cell(selected.first().row(),
                                                                     GiboListModel::kKindColumn);
    viewer->setWindowTitle(MessageText(kViewerCaptionText, {QString::number(number), kind}));
    viewer->SetGameKind(kind);
    // LoadGiboText has already told the user the reason. The viewer is neither shown nor in
    // m_viewers yet, so it can be deleted directly.
    if (viewer->LoadGiboText(record.text, number) != RecordRefusal::None) {
        delete viewer;
        return;
    }
    m_viewers.insert(number, viewer);
    viewer->show();
}
