#include "TfrmMatchUser.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "windows/DialogService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 511;
constexpr int GroupText = 1300;
constexpr int OkText = 7;
constexpr int CancelText = 8;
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
    setObjectName(QStringLiteral("frmMatchUser"));
    GetSiteCharset();
    ApplySiteFonts(this);
    setWindowTitle(MessageText(CaptionText));

    auto* group = new QGroupBox(MessageText(GroupText), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_lvUser = new QTreeWidget(group);
    m_lvUser->setObjectName(QStringLiteral("lvUser"));
    m_lvUser->setRootIsDecorated(false);
    m_lvUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvUser->installEventFilter(this);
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

    auto* ok = new QPushButton(GetField(MessageText(OkText), 1), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(GetField(MessageText(CancelText), 1), this);
    cancel->setObjectName(QStringLiteral("ibtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(group, 1);
    box->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmMatchUser::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmMatchUser::ibtnCancelClick);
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

void TfrmMatchUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

// Enter and Escape on the list act as OK and Cancel.
bool TfrmMatchUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lvUser && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOKClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            ibtnCancelClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
