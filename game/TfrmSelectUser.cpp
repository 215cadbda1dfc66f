/*
 * Lets the user pick one member from a list. The opener adds rows with AddUser, names the row to
 * preselect with SetSelection and calls Run; a short timer then selects that row while the dialog
 * is running. OK or a double click replaces the stored text with the id of the chosen row.
 * Selection therefore holds a display name before OK and an id after it.
 */
#include "TfrmSelectUser.h"

#include "Catalogue.h"
#include "services/DialogService.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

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
    Placement::FixSize(this, QSize(234, 264));

    auto* group = new QGroupBox(MessageText(GroupText), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    QStringList captions = MessageList(ColumnsText);
    // Makes the captions match the four column settings below, with empty strings where the
    // catalogue has fewer.
    captions.resize(4);
    m_lvUser = DialogForm::AddRowList(
        group, QStringLiteral("lvUser"), captions,
        {{0, Qt::AlignLeft}, {100, Qt::AlignLeft}, {100, Qt::AlignRight}, {0, Qt::AlignRight}});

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
    // Started before exec, which does not return until the dialog ends; the timer fires inside the
    // event loop of exec.
    m_tmStart->start();
    raise();
    activateWindow();
    return exec();
}

void TfrmSelectUser::tmStartTimer()
{
    // The timer repeats by default. Left running, it would set the selection back every 100 ms and
    // undo the user's clicks.
    m_tmStart->stop();
    for (int i = 0; i < m_lvUser->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lvUser->topLevelItem(i);
        // The name must match exactly. Of two rows with the same name the first is taken, and
        // without a match the selection is left alone.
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
    // The dialog stays open and m_selection still holds the name to preselect.
    if (selected.isEmpty()) {
        ShowMessageDialog(MessageBox::KindWarning, MessageText2(NoSelectionText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    // From here on the text is an id, so SetSelection must be called with a name again before
    // another Run.
    m_selection = selected.first()->text(IdColumn);
    accept();
}
