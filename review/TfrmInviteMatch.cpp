/*
 * Shows the observers read from a room state message and lets the user pick one. The constructor
 * registers the dialog for a handle, and OnCopyData turns the reply into m_rows, which fill copies
 * into the tree. Sorting is done on m_rows and followed by a new fill, so the tree is just a view
 * of that list. On OK the picked id is stored, while the level is read from the tree's current
 * row.
 */
#include "TfrmInviteMatch.h"

#include "Catalogue.h"
#include "Codec.h"
#include "protocol/Protocol.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "windows/DialogForm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int CaptionText = 516;
constexpr int ColumnsText = 924;
constexpr int NoPickText2 = 87;

} // namespace

TfrmInviteMatch::TfrmInviteMatch(ClientState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    DialogForm::Prepare(this, QStringLiteral("frmInviteMatch"), MessageText(CaptionText));
    m_handle = Windows().Register(this, this);
    auto* group = new QWidget(this);
    // The four columns take name, grade, level and id in the order fill writes them. The last two
    // have width 0 and serve as storage that PickedLevel and btnOKClick read by index.
    lvUserList = DialogForm::AddRowList(
        group, QStringLiteral("lvUserList"), MessageList(ColumnsText),
        {{110, Qt::AlignLeft}, {60, Qt::AlignRight}, {0, Qt::AlignLeft}, {0, Qt::AlignLeft}});
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, group, QStringLiteral("ibtnOK"));
    DialogForm::ActOnEnterEscape(lvUserList, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmInviteMatch::btnOKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvUserList, &QTreeWidget::itemDoubleClicked, this, &TfrmInviteMatch::btnOKClick);
    // The list sorts itself; the captions only report the click.
    lvUserList->header()->setSectionsClickable(true);
    connect(lvUserList->header(), &QHeaderView::sectionClicked, this,
            &TfrmInviteMatch::lvUserListColumnClick);
}

// A new room state replaces the whole list and resets the directions, so the fresh rows start
// sorted ascending by column 1.
void TfrmInviteMatch::OnCopyData(int code, int, const QByteArray& body)
{
    if (code != Protocol::Room::RoomState)
        return;
    m_rows = ObserverPicks::Read(m_state.MyInfo.DisplayKey, Codec::Decode(body));
    m_directions = {2, 2, 2};
    ObserverPicks::Sort(m_rows, 1, true);
    fill();
}

void TfrmInviteMatch::fill()
{
    lvUserList->clear();
    for (const ObserverPicks::Row& r : std::as_const(m_rows)) {
        auto* item = new QTreeWidgetItem(lvUserList, {r.name, r.grade, r.level, r.id});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Columns 1 and 2 each remember their own direction, kept at index column - 1. It is flipped
// before sorting: from the initial 2, the first click gives 1 (ascending) and the second gives 2
// (descending).
void TfrmInviteMatch::lvUserListColumnClick(int column)
{
    if (column != 1 && column != 2)
        return;
    int& direction = m_directions[std::size_t(column - 1)];
    direction = direction == 1 ? 2 : 1;
    ObserverPicks::Sort(m_rows, column, direction == 1);
    fill();
}

// Reads the live current row, so call it after OK while the dialog still exists; with no current
// row it is empty.
QString TfrmInviteMatch::PickedLevel() const
{
    const QTreeWidgetItem* item = lvUserList->currentItem();
    return item ? item->text(2) : QString();
}

void TfrmInviteMatch::btnOKClick()
{
    const QTreeWidgetItem* item = lvUserList->currentItem();
    // A tree row can be current without being selected, so both are tested before it counts as a
    // pick. Without one the dialog stays open.
    if (!item || !item->isSelected()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NoPickText2), MessageBox::ButtonsOk,
                          0, 0, 3);
        return;
    }
    m_pickedId = item->text(3);
    accept();
}
