/*
 * Shows received and kept memos in one tree, whose rows, hidden columns included, hold the memos'
 * data until they are saved. AddMemos appends rows, selecting one shows its text, and Rows turns
 * them back into memos for MemoBook::SaveKept. Saving happens in one of two places: ibtnOKClick
 * writes the user's choice and sets m_kept, and the destructor writes when that flag is not set.
 * As closing also frees the window, the destructor runs after OK too and relies on the flag to
 * leave the file alone.
 */
#include "TfrmMemoList.h"

#include "Catalogue.h"
#include "ReportButton.h"
#include "Sites.h"
#include "dispatch/Dispatcher.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/BadReport.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace {

constexpr int CaptionText = 513;
constexpr int ColumnsText = 922;
constexpr int OkText = 7;
constexpr int DeleteHintText = 1320;
constexpr int ReplyHintText = 1321;
constexpr int TooManyText2 = 263;
// Stored on the KeepColumn cell beside its tick: true for a row loaded from the member's file,
// which Rows hands on as memo.stored.
constexpr int FromFileRole = Qt::UserRole;

} // namespace

TfrmMemoList::TfrmMemoList(ClientState& state, const CommunityEdition& edition, QWidget* parent)
    : QWidget(parent), m_state(state), m_edition(edition)
{
    setObjectName(QStringLiteral("frmMemoList"));
    // No system buttons: OK is the only way to close the list.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySiteFonts(this);
    setWindowTitle(MessageText(CaptionText));

    m_lvMemo = new QTreeWidget(this);
    m_lvMemo->setObjectName(QStringLiteral("lvMemo"));
    m_lvMemo->setRootIsDecorated(false);
    m_lvMemo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvMemo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString columns = MessageText(ColumnsText);
    QStringList captions;
    // The five captions are fields 2 to 6 of the text, counted from 0: "a|b|c|d|e|f|g" gives c to
    // g. A missing field yields an empty caption, so there are five in any case.
    for (int i = 0; i < 5; ++i)
        captions << columns.section(QLatin1Char('|'), 2 + i, 2 + i);
    m_lvMemo->setHeaderLabels(captions);
    m_lvMemo->setColumnWidth(KeepColumn, 45);
    m_lvMemo->setColumnWidth(DateColumn, 150);
    m_lvMemo->setColumnWidth(NameColumn, 90);
    // Hidden but needed: the selection handler and Rows read the memo's text from this column.
    m_lvMemo->setColumnHidden(TextColumn, true);
    m_lvMemo->setColumnHidden(KeptNameColumn, true);
    m_lvMemo->headerItem()->setTextAlignment(DateColumn, Qt::AlignCenter);

    m_mmData = new QPlainTextEdit(this);
    m_mmData->setObjectName(QStringLiteral("mmData"));
    m_mmData->setReadOnly(true);
    m_ibtnOK = new QPushButton(MessageText(OkText), this);
    m_ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    m_fbtnSend = new QPushButton(this);
    m_fbtnSend->setObjectName(QStringLiteral("fbtnSend"));
    ReportButton::Apply(m_fbtnSend, m_edition);
    auto* deleteHint = new QLabel(MessageText(DeleteHintText), this);
    auto* replyHint = new QLabel(MessageText(ReplyHintText), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_lvMemo, 0, 0, 1, 3);
    layout->addWidget(m_mmData, 1, 0, 1, 3);
    layout->addWidget(deleteHint, 2, 0, 1, 3);
    layout->addWidget(replyHint, 3, 0, 1, 3);
    layout->addWidget(m_fbtnSend, 4, 0);
    layout->addWidget(m_ibtnOK, 4, 2);

    // Selection, not the current row, which the view moves by itself on focus.
    connect(m_lvMemo, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = m_lvMemo->selectedItems();
        if (!selected.isEmpty())
            ShowText(selected.first()->text(TextColumn));
    });
    connect(m_lvMemo, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        Dispatcher::WriteMemo(m_state, item->text(NameColumn));
    });
    connect(m_ibtnOK, &QPushButton::clicked, this, &TfrmMemoList::ibtnOKClick);
    connect(m_fbtnSend, &QPushButton::clicked, this, &TfrmMemoList::fbtnSendClick);
    resize(420, 420);
}

TfrmMemoList::~TfrmMemoList()
{
    // Without OK the user has not confirmed removing anything, so rows from the file are kept even
    // if unticked; new rows still need their tick. The tree can be read here because child widgets
    // are freed later, by the base class destructor.
    if (!m_kept)
        MemoBook::SaveKept(m_state.ProgramDir, m_state.MyInfo.UserId, Rows(true), m_edition.site);
}

void TfrmMemoList::AddMemos(int count, const QString& body, int mode)
{
    if (mode == 1)
        m_lvMemo->clear();
    // The list holds MaxListed memos at most; room is left for the kept ones,
    // so that none of them is lost when the list is kept again.
    const QList<MemoBook::Memo> kept =
        mode == 1 ? MemoBook::LoadKept(m_state.ProgramDir, m_state.MyInfo.UserId)
                  : QList<MemoBook::Memo>();
    // In mode 1 the list has just been cleared, so this is MaxListed less the kept memos; in mode
    // 2 kept is empty, as those rows may already be in the list, and it is MaxListed less the rows
    // shown. A negative result is passed on as 0.
    const int room = MemoBook::MaxListed - m_lvMemo->topLevelItemCount() - int(kept.size());
    for (const MemoBook::Memo& memo :
         MemoBook::Received(m_state.MyInfo.DisplayKey, count, body, std::max(0, room)))
        AppendRow(memo, false);
    for (const MemoBook::Memo& memo : kept)
        AppendRow(memo, true);
    // The operator's memo is shown at once.
    for (int i = 0; i < m_lvMemo->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lvMemo->topLevelItem(i);
        // The first match from the top wins, and in mode 1 received memos stand before kept ones.
        // The text is shown without selecting its row.
        if (MemberSettings::IsOperatorMemoName(item->text(NameColumn))) {
            ShowText(item->text(TextColumn));
            break;
        }
    }
}

void TfrmMemoList::ShowText(const QString& text)
{
    // The change is made on a copy for display; the row keeps its CR LF pairs, and those are what
    // Rows returns for saving.
    m_mmData->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TfrmMemoList::AppendRow(const MemoBook::Memo& memo, bool fromFile)
{
    auto* item = new QTreeWidgetItem(m_lvMemo);
    // Giving the flags anew leaves out editing and dragging but allows the tick.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(KeepColumn, memo.keep ? Qt::Checked : Qt::Unchecked);
    item->setData(KeepColumn, FromFileRole, fromFile);
    item->setText(DateColumn, memo.date);
    item->setTextAlignment(DateColumn, Qt::AlignCenter);
    item->setText(NameColumn, memo.name);
    item->setText(TextColumn, memo.text);
    if (fromFile)
        item->setText(KeptNameColumn, memo.name);
}

QList<MemoBook::Memo> TfrmMemoList::Rows(bool untickedFromFile) const
{
    QList<MemoBook::Memo> rows;
    for (int i = 0; i < m_lvMemo->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lvMemo->topLevelItem(i);
        MemoBook::Memo memo;
        // Example: an unticked row from the file gets keep = false from Rows(false) and true from
        // Rows(true); an unticked new row gets false from both. No row is left out of the list,
        // whatever its keep says.
        memo.stored = item->data(KeepColumn, FromFileRole).toBool();
        memo.keep =
            item->checkState(KeepColumn) == Qt::Checked || (untickedFromFile && memo.stored);
        memo.date = item->text(DateColumn);
        memo.name = item->text(NameColumn);
        memo.text = item->text(TextColumn);
        rows.append(memo);
    }
    return rows;
}

void TfrmMemoList::ibtnOKClick()
{
    // OK is the user's decision, so an unticked row from the file counts as not kept, unlike in
    // the destructor.
    const QList<MemoBook::Memo> rows = Rows(false);
    const auto ticked = std::count_if(rows.cbegin(), rows.cend(),
                                      [](const MemoBook::Memo& memo) { return memo.keep; });
    // The check stands before saving: on refusal nothing is written and the window stays open for
    // ticks to be removed.
    if (MemoBook::TooManyToKeep(m_edition.site, int(ticked))) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(TooManyText2),
                          MessageBox::ButtonsNone, 0, 0, 3);
        return;
    }
    // A failed save leaves m_kept false and the window open, so OK can be pressed again and the
    // destructor will still try.
    if (!MemoBook::SaveKept(m_state.ProgramDir, m_state.MyInfo.UserId, rows, m_edition.site)) {
        ShowMessageDialog(
            MessageBox::KindConfirm,
            QStringLiteral("The memos could not be kept in %1.ini").arg(m_state.MyInfo.UserId),
            MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    // Must be set by the time the window is freed, or the destructor would save again and bring
    // back the file's rows that were just unticked.
    m_kept = true;
    close();
}

void TfrmMemoList::fbtnSendClick()
{
    BadReport::SendText(m_state, this, BadReport::ReasonText);
}
