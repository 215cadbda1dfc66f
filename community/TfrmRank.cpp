/*
 * Shows two rankings, RP and points, each in its own list, and fills them page by page.
 * StartRanking, the All button and the Select button tell m_paging what to rank. Replies come in
 * through OnCopyData and end in showPage, which decodes them, lets m_paging decide how many rows
 * count, and adds those. checkLastRow closes the circle by reporting the last row in view, which
 * leads to the next page. The mode in m_paging decides which list, title and search dialog apply.
 */
#include "TfrmRank.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Fields.h"
#include "LobbyIcons.h"
#include "Sites.h"
#include "TfrmSearchPoint.h"
#include "TfrmSearchRank.h"
#include "model/CaptionList.h"
#include "model/RankRows.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "system/DataFolder.h"
#include "windows/DialogForm.h"
#include "windows/FileChooserService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int AllText = 150;
constexpr int SelectText = 151;
constexpr int CloseText = 9;
constexpr int RpCaptionsText = 927;
constexpr int PointCaptionsText = 938;
constexpr int RpTitleText = 1870;
constexpr int PointTitleText = 1871;
constexpr int RpAllTitleText = 1459;
constexpr int PointAllTitleText = 1891;
constexpr int GradeTitleText = 1458;
constexpr int ClassTitleText = 1890;

// Splits one message into column captions. The comma is the separator only for the point captions,
// and only in an edition that has commaCaptions set; otherwise it is the bar.
QStringList Captions(int number, int columns, bool commaCaptions)
{
    const bool commas = commaCaptions && number == PointCaptionsText;
    QStringList captions =
        CountedCaptions(MessageText(number), commas ? QLatin1Char(',') : QLatin1Char('|'));
    // Missing captions become empty and surplus ones are dropped, so the header always matches the
    // list's column count.
    captions.resize(columns);
    return captions;
}

} // namespace

// The members are initialised in the order the class declares them: the handle first, then the
// frames that take it, then the paging that takes the frames. Reordering the declarations would
// pass on members not yet set up.
TfrmRank::TfrmRank(ClientState& state, const CommunityEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_edition(edition), m_handle(Windows().Register(this, this)),
      m_frames(m_handle), m_paging(m_frames)
{
    setObjectName(QStringLiteral("frmRank"));
    ApplySiteFonts(this);

    lbTitle = new QLabel(this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    ibtnAll = new QPushButton(MessageCaption(AllText), this);
    ibtnAll->setObjectName(QStringLiteral("ibtnAll"));
    ibtnSelect = new QPushButton(MessageCaption(SelectText), this);
    ibtnSelect->setObjectName(QStringLiteral("ibtnSelect"));
    ibtnClose = new QPushButton(MessageCaption(CloseText), this);
    ibtnClose->setObjectName(QStringLiteral("ibtnClose"));
    // In a dialog, Enter would otherwise press one of these buttons.
    for (QPushButton* b : {ibtnAll, ibtnSelect, ibtnClose})
        b->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(lbTitle, 1);
    bar->addWidget(ibtnAll);
    bar->addWidget(ibtnSelect);
    bar->addWidget(ibtnClose);

    lvRank = newList(RpCaptionsText, {0, 50, 90, 60, 60, 200, 185, 65}, {1, 3, 4, 7});
    lvRank->setObjectName(QStringLiteral("lvRank"));
    lvPoint = newList(PointCaptionsText, {0, 50, 90, 150, 60, 190, 160}, {1, 4});
    lvPoint->setObjectName(QStringLiteral("lvPoint"));
    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(lvRank, 1);
    box->addWidget(lvPoint, 1);
    resize(760, 520);

    pmnuRank = new QMenu(this);
    QAction* save = pmnuRank->addAction(QStringLiteral("TEXT 화일저장"));
    save->setObjectName(QStringLiteral("pmnuSaveText"));
    connect(save, &QAction::triggered, this, &TfrmRank::pmnuSaveTextClick);
    // The menu exists in each edition, but only operator tools connect it to the lists.
    if (m_edition.operatorTools) {
        for (QTreeWidget* list : {lvRank, lvPoint}) {
            list->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(list, &QWidget::customContextMenuRequested, this, [this, list](QPoint at) {
                pmnuRank->popup(list->viewport()->mapToGlobal(at));
            });
        }
    }
    connect(ibtnAll, &QPushButton::clicked, this, &TfrmRank::ibtnAllClick);
    connect(ibtnSelect, &QPushButton::clicked, this, &TfrmRank::ibtnSelectClick);
    connect(ibtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmRank::~TfrmRank()
{
    // The registry holds a pointer to this window, so the handle must be given back before the
    // window is gone.
    Windows().Unregister(m_handle);
}

QTreeWidget* TfrmRank::newList(int captionText, const QList<int>& widths,
                               const QList<int>& rightAligned)
{
    auto* list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(int(widths.size()));
    list->setHeaderLabels(Captions(captionText, int(widths.size()), m_edition.commaCaptions));
    list->header()->setSectionsClickable(false);
    // Without this the style's own minimum would widen the first column, which is meant to be one
    // pixel wide.
    list->header()->setMinimumSectionSize(1);
    list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    // A width of 0 stands for a column that should not be seen; it gets one pixel.
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i] == 0 ? 1 : widths[i]);
    // showPage reads the alignment back from the header to align the cells, so this is the one
    // place that sets it for a column.
    for (int column : rightAligned)
        list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // Three ways for the last row to come into view: scrolling, a change of the range through new
    // rows or a resize, and a move of the selection by keyboard.
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmRank::checkLastRow);
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TfrmRank::checkLastRow);
    connect(list, &QTreeWidget::currentItemChanged, this, &TfrmRank::checkLastRow);
    return list;
}

// Goes by the paging mode, not by what is on screen, so the list returned can be hidden while the
// window is; checkLastRow tests for that itself.
QTreeWidget* TfrmRank::VisibleList() const
{
    return m_paging.Mode() == RankPaging::PointRanking ? lvPoint : lvRank;
}

void TfrmRank::StartRanking(int mode)
{
    const bool points = mode == RankPaging::PointRanking;
    lvRank->setVisible(!points);
    lvPoint->setVisible(points);
    lbTitle->setText(MessageText(points ? PointTitleText : RpTitleText));
    m_paging.Start(mode);
}

void TfrmRank::OnCopyData(int code, int wparam, const QByteArray& body)
{
    Q_UNUSED(wparam);
    if (code == 6)
        ShowRankPage(body);
    else if (code == 10)
        ShowPointRankPage(body);
}

void TfrmRank::ShowRankPage(const QByteArray& body)
{
    showPage(lvRank, body, RankPaging::RpRanking);
}

void TfrmRank::ShowPointRankPage(const QByteArray& body)
{
    showPage(lvPoint, body, RankPaging::PointRanking);
}

void TfrmRank::showPage(QTreeWidget* list, const QByteArray& body, int mode)
{
    // Only the page asked for, of the ranking shown, is taken.
    if (mode != m_paging.Mode() || !m_paging.Waiting())
        return;
    // Taken before TakePage gets the new ids. An empty last id means that this reply is the first
    // page and replaces the list; otherwise its rows are appended.
    const bool followUp = !m_paging.LastId().isEmpty();
    const QList<RankRow> rows = RankRows::Parse(m_state.MyInfo.DisplayKey, Codec::Decode(body),
                                                mode, m_edition.site, RankPaging::PageRows);
    QStringList ids;
    for (const RankRow& row : rows)
        ids << row.id;
    // The number of leading rows to keep. The rest of the parsed page is left out below, so it
    // must not be larger than the page.
    const int taken = m_paging.TakePage(ids);
    list->setUpdatesEnabled(false);
    if (followUp) {
        // Makes the old last row current and visible, so the member goes on reading where the new
        // rows join.
        if (QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1)) {
            list->setCurrentItem(last);
            list->scrollToItem(last);
        }
    } else {
        list->clear();
    }
    QList<QTreeWidgetItem*> items;
    for (const RankRow& row : rows.first(taken)) {
        auto* item = new QTreeWidgetItem(row.columns);
        // Column 0 is the one-pixel column and needs no alignment.
        for (int column = 1; column < row.columns.size(); ++column)
            if (list->headerItem()->textAlignment(column) & Qt::AlignRight)
                item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // A negative mark means the row has no icon.
        if (row.mark >= 0)
            item->setIcon(row.markColumn, LobbyIcons::SmallIcon(row.mark));
        items << item;
    }
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
    // Posted rather than called, so that the list has laid out its new rows first. It is needed
    // when a page does not fill the view: the last row is then visible at once and no scrolling
    // would ask for more.
    if (!m_paging.NoMore())
        QTimer::singleShot(0, this, &TfrmRank::checkLastRow);
}

void TfrmRank::checkLastRow()
{
    QTreeWidget* list = VisibleList();
    if (m_paging.NoMore() || !list->isVisible())
        return;
    QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
    // A partly visible row is enough. An empty list has no last item and asks for nothing.
    if (last && list->viewport()->rect().intersects(list->visualItemRect(last)))
        m_paging.LastRowReached();
}

void TfrmRank::ibtnAllClick()
{
    if (m_paging.Mode() == RankPaging::RpRanking) {
        m_paging.ChooseGrade(0);
        lbTitle->setText(MessageText(RpAllTitleText));
    } else {
        m_paging.ChoosePoints(RankPaging::AllPointsLow, RankPaging::AllPointsHigh);
        lbTitle->setText(MessageText(PointAllTitleText));
    }
}

// A cancelled dialog leaves the ranking and its title as they were. Otherwise the choice goes to
// the paging first and the title then names it.
void TfrmRank::ibtnSelectClick()
{
    if (m_paging.Mode() == RankPaging::RpRanking) {
        TfrmSearchRank dialog(this);
        if (!DialogForm::RunCentredOn(&dialog, this))
            return;
        m_paging.ChooseGrade(dialog.GradeCode());
        lbTitle->setText(MessageText(GradeTitleText, {dialog.GradeText()}));
    } else {
        TfrmSearchPoint dialog(this);
        if (!DialogForm::RunCentredOn(&dialog, this))
            return;
        m_paging.ChoosePoints(dialog.Low(), dialog.High());
        lbTitle->setText(MessageText(ClassTitleText, {dialog.ClassTitle()}));
    }
}

void TfrmRank::pmnuSaveTextClick()
{
    const QString path = CurrentFileChooserService().ChooseSaveFile(
        this, DataFolder::Path(m_state.ProgramDir), lbTitle->text(),
        QStringLiteral("TextFile(*.txt)"), QStringLiteral("txt"));
    // An empty path means no file was chosen.
    if (path.isEmpty())
        return;
    saveText(path);
}

bool TfrmRank::saveText(const QString& path)
{
    QList<QStringList> rows;
    for (int i = 0; i < lvRank->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < lvRank->columnCount(); ++c)
            columns << lvRank->topLevelItem(i)->text(c);
        rows << columns;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file untouched.
    QSaveFile file(path);
    // The break is added after the last line too: lines A and B are stored as A, CR LF, B, CR LF.
    const QByteArray bytes = Codec::Encode(RankRows::TextLines(rows).join(QStringLiteral("\r\n")) +
                                           QStringLiteral("\r\n"));
    // The checks run in this order and stop at the first failure, whose text the message box
    // shows.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ShowMessageDialog(MessageBox::KindConfirm, file.errorString(), MessageBox::ButtonsOk);
        return false;
    }
    return true;
}
