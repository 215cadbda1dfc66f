/*
 * Builds a modal dialog with one radio button per entry of a message list and reports the index of
 * the checked one. Ask runs the whole cycle: it applies the preset over the constructor's default
 * of item 0, shows the dialog and reads the choice back. Since reject is turned into accept, there
 * is no cancelled outcome and the result of exec can be ignored.
 */
#include "TfrmGive.h"

#include "Catalogue.h"
#include "system/SystemHelpers.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 507;
constexpr int GroupText = 1140;
constexpr int ItemsText = 906;
constexpr int OkText = 7;

} // namespace

TfrmGive::TfrmGive(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmGive"), MessageText(CaptionText));
    auto* rdgPar = new QGroupBox(MessageText(GroupText), this);
    rdgPar->setObjectName(QStringLiteral("rdgPar"));
    auto* items = new QVBoxLayout(rdgPar);
    // The button ids in the group are the list positions, so ItemIndex and SetItemIndex need no
    // mapping of their own.
    m_items = new QButtonGroup(this);
    const QStringList list = MessageList(ItemsText);
    for (int i = 0; i < list.size(); ++i) {
        auto* item = new QRadioButton(list[i], rdgPar);
        item->setObjectName(QStringLiteral("rdgPar%1").arg(i));
        m_items->addButton(item, i);
        items->addWidget(item);
    }
    auto* ibtnOK = new QPushButton(MessageText(OkText), this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnOK->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rdgPar);
    layout->addWidget(ibtnOK, 0, Qt::AlignHCenter);
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    DialogForm::RaiseOnShow(this);
    SetItemIndex(0);
}

int TfrmGive::ItemIndex() const
{
    return m_items->checkedId();
}

// An index without a button changes nothing. With five items, a preset of 2 checks the third,
// while 9 leaves the earlier choice standing.
void TfrmGive::SetItemIndex(int index)
{
    if (QAbstractButton* item = m_items->button(index))
        item->setChecked(true);
}

void TfrmGive::reject()
{
    // Escape and the close box rate as well: the chosen item goes.
    accept();
}

void TfrmGive::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<int> TfrmGive::Ask(QWidget* opener, int preset)
{
    TfrmGive dialog(opener);
    dialog.SetItemIndex(preset);
    if (opener)
        Placement::CentreOn(&dialog, opener->frameGeometry());
    // The two hook calls bracket exec and must stay paired, 1 before and 2 after.
    ModalDialogHook(1, 0);
    dialog.exec();
    ModalDialogHook(2, 0);
    return dialog.ItemIndex();
}
