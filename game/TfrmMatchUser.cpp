#include "TfrmMatchUser.h"

#include "Catalogue.h"
#include "Fields.h"
#include "windows/DialogForm.h"
#include "windows/DialogService.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 511;
constexpr int GroupText = 1300;
constexpr int ColumnsText = 920;
constexpr int NoSelectionText2 = 109;
constexpr int Columns = 5;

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
    m_lvUser = new QTreeWidget(group);
    m_lvUser->setObjectName(QStringLiteral("lvUser"));
    m_lvUser->setRootIsDecorated(false);
    m_lvUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString columns = MessageText(ColumnsText);
    QStringList captions;
    for (int i = 0; i < Columns; ++i)
        captions << GetField(columns, i + 2);
    m_lvUser->setColumnCount(Columns);
    m_lvUser->setHeaderLabels(captions);
    const int widths[Columns] = {100, 100, 0, 0, 0};
    for (int i = 0; i < Columns; ++i) {
        // A column without width gets one pixel and cannot be widened.
        m_lvUser->setColumnWidth(i, widths[i] == 0 ? 1 : widths[i]);
        m_lvUser->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
        if (widths[i] == 0)
            m_lvUser->header()->setSectionResizeMode(i, QHeaderView::Fixed);
    }
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(m_lvUser);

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
    item->setText(GradeColumn, QString::number(row.grade));
    item->setText(IdColumn, row.id);
}

void TfrmMatchUser::btnOKClick()
{
    const QList<QTreeWidgetItem*> selected = m_lvUser->selectedItems();
    if (selected.isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NoSelectionText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    const QTreeWidgetItem* item = selected.first();
    m_chosen = RoomRequests::Candidate{item->text(NameColumn), item->text(GradeTextColumn),
                                       item->text(ClassColumn).toInt(),
                                       item->text(GradeColumn).toInt(), item->text(IdColumn)};
    accept();
}
