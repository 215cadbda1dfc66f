/*
 * Offers a list of grades in a combo box and returns the index of the chosen one. Choose creates
 * the dialog, applies the preset, runs it modally and turns every outcome other than acceptance
 * into an empty result. The index is the position in the message list, so the order of that list
 * is part of the contract with callers.
 */
#include "TfrmRankReco.h"

#include "Catalogue.h"
#include "system/SystemHelpers.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int CaptionText = 523;
constexpr int GradeLabelText = 1231;
constexpr int GradesText = 916;

} // namespace

TfrmRankReco::TfrmRankReco(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmRankReco"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    auto* label = new QLabel(MessageText(GradeLabelText), content);
    label->setObjectName(QStringLiteral("Label1"));
    cbGrade = new QComboBox(content);
    cbGrade->setObjectName(QStringLiteral("cbGrade"));
    cbGrade->addItems(MessageList(GradesText));
    row->addWidget(label);
    row->addWidget(cbGrade, 1);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    DialogForm::ActOnEnterEscape(cbGrade, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    SetItemIndex(0);
}

int TfrmRankReco::ItemIndex() const
{
    return cbGrade->currentIndex();
}

// Out-of-range values are clamped to the nearest end instead of being ignored. With 37 grades, 40
// selects item 36 and -3 selects item 0.
void TfrmRankReco::SetItemIndex(int index)
{
    cbGrade->setCurrentIndex(qBound(0, index, cbGrade->count() - 1));
}

// Enter accepts directly; Escape goes on to QDialog, which rejects.
void TfrmRankReco::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

std::optional<int> TfrmRankReco::Choose(QWidget* opener, int preset)
{
    TfrmRankReco dialog(opener);
    dialog.SetItemIndex(preset);
    if (opener)
        Placement::CentreOn(&dialog, opener->frameGeometry());
    // The hook is told 1 before exec and 2 after it. The second call comes before the result is
    // tested, so a cancelled dialog ends the pair as well.
    ModalDialogHook(1, 0);
    const int result = dialog.exec();
    ModalDialogHook(2, 0);
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.ItemIndex();
}
