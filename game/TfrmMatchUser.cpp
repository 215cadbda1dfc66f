/*
 * Shows a list of candidates and hands back the one picked. The opener fills the list through
 * AddCandidate; OK or a double click on a row runs btnOKClick, which builds a candidate again from
 * the texts of the row and accepts. The rows are the only store, so writing and reading must use
 * the same column numbers.
 */
#include "TfrmMatchUser.h"

#include "Catalogue.h"
#include "services/DialogService.h"
#include "windows/DialogForm.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int CaptionText = 511;
constexpr int GroupText = 1300;
constexpr int ColumnsText = 920;
constexpr int NoSelectionText2 = 109;
constexpr int Columns = 5;

// The order must match the column widths given in the constructor, and Columns must equal the
// number of entries here.
enum Column
{
    NameColumn,
    GradeTextColumn,
    ClassColumn,
    GradeColumn,
    IdColumn,
};

} // namespace

TfrmMatchUser::TfrmMatchUser(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmMatchUser"), MessageText(CaptionText));

    auto* group = new QGroupBox(MessageText(GroupText), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    QStringList captions = MessageList(ColumnsText);
    // Pads a short caption list with empty strings or cuts a long one, so there is one caption for
    // each of the five column settings below.
    captions.resize(Columns);
    m_lvUser = DialogForm::AddRowList(group, QStringLiteral("lvUser"), captions,
                                      {{100, Qt::AlignLeft},
                                       {100, Qt::AlignLeft},
                                       {0, Qt::AlignLeft},
                                       {0, Qt::AlignLeft},
                                       {0, Qt::AlignLeft}});

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, group, QStringLiteral("btnOK"));
    DialogForm::ActOnEnterEscape(m_lvUser, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmMatchUser::btnOKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &TfrmMatchUser::ibtnCancelClick);
    connect(m_lvUser, &QTreeWidget::itemDoubleClicked, this, &TfrmMatchUser::btnOKClick);
}

void TfrmMatchUser::AddCandidate(const RoomRequests::Candidate& row)
{
    auto* item = new QTreeWidgetItem(m_lvUser);
    item->setText(NameColumn, row.name);
    item->setText(GradeTextColumn, row.gradeText);
    item->setText(ClassColumn, QString::number(row.memberClass));
    // btnOKClick reads this back with toInt, so the cell must hold the bare number and no display
    // text.
    item->setText(GradeColumn, QString::number(row.grade));
    item->setText(IdColumn, row.id);
}

void TfrmMatchUser::btnOKClick()
{
    const QList<QTreeWidgetItem*> selected = m_lvUser->selectedItems();
    // Without a selection the dialog stays open and m_chosen keeps its value.
    if (selected.isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NoSelectionText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    const QTreeWidgetItem* item = selected.first();
    // Stored before accept, so Chosen is already filled when the opener sees the accepted result.
    m_chosen = RoomRequests::Candidate{item->text(NameColumn), item->text(GradeTextColumn),
                                       item->text(ClassColumn).toInt(),
                                       item->text(GradeColumn).toInt(), item->text(IdColumn)};
    accept();
}
