#include "TfrmSelectUser.h"

#include "Catalogue.h"
#include "Fields.h"
#include "windows/DialogForm.h"
#include "windows/DialogService.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 540;
constexpr int GroupText = 1301;
constexpr int ColumnsText = 934;
constexpr int NoSelectionText2 = 126;
constexpr int StartDelayMs = 100;
constexpr int NameColumn = 1;
constexpr int IdColumn = 3;

} // namespace

TfrmSelectUser::TfrmSelectUser(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmSelectUser"), MessageText(CaptionText));
    setFixedSize(234, 264);

    auto* group = new QGroupBox(MessageText(GroupText), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_lvUser = new QTreeWidget(group);
    m_lvUser->setObjectName(QStringLiteral("lvUser"));
    m_lvUser->setRootIsDecorated(false);
    m_lvUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lvUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString columns = MessageText(ColumnsText);
    const int count = qBound(0, GetFieldInt(columns, 1), 4);
    QStringList captions;
    for (int i = 0; i < 4; ++i)
        captions << (i < count ? GetField(columns, i + 2) : QString());
    m_lvUser->setColumnCount(4);
    m_lvUser->setHeaderLabels(captions);
    const int widths[] = {0, 100, 100, 0};
    const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    for (int i = 0; i < 4; ++i) {
        // A column without width gets one pixel and cannot be widened.
        const int w = widths[i] == 0 ? 1 : widths[i];
        m_lvUser->setColumnWidth(i, w);
        m_lvUser->headerItem()->setTextAlignment(i, aligns[i] | Qt::AlignVCenter);
        if (widths[i] == 0)
            m_lvUser->header()->setSectionResizeMode(i, QHeaderView::Fixed);
    }
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(m_lvUser);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, group, QStringLiteral("ibtnOK"));

    m_tmStart = new QTimer(this);
    m_tmStart->setObjectName(QStringLiteral("tmStart"));
    m_tmStart->setInterval(StartDelayMs);
    connect(m_tmStart, &QTimer::timeout, this, &TfrmSelectUser::tmStartTimer);
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmSelectUser::ibtnOKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_lvUser, &QTreeWidget::itemDoubleClicked, this, &TfrmSelectUser::ibtnOKClick);
}

void TfrmSelectUser::AddUser(const QString& displayName, const QString& gradeText,
                             const QString& id)
{
    auto* item = new QTreeWidgetItem(m_lvUser);
    item->setText(NameColumn, displayName);
    item->setText(2, gradeText);
    item->setText(IdColumn, id);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(IdColumn, Qt::AlignRight | Qt::AlignVCenter);
}

int TfrmSelectUser::Run()
{
    m_tmStart->start();
    raise();
    activateWindow();
    return exec();
}

void TfrmSelectUser::tmStartTimer()
{
    m_tmStart->stop();
    for (int i = 0; i < m_lvUser->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lvUser->topLevelItem(i);
        if (item->text(NameColumn) == m_selection) {
            m_lvUser->setCurrentItem(item);
            item->setSelected(true);
            m_lvUser->scrollToItem(item);
            return;
        }
    }
}

void TfrmSelectUser::ibtnOKClick()
{
    const QList<QTreeWidgetItem*> selected = m_lvUser->selectedItems();
    if (selected.isEmpty()) {
        ShowMessageDialog(MessageBox::KindWarning, MessageText2(NoSelectionText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    m_selection = selected.first()->text(IdColumn);
    accept();
}
