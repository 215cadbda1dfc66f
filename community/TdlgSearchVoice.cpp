/*
 * Asks for the name of a member to call by voice. Ask() runs the dialog modally and returns the
 * text of the editable combo box, or an empty optional when it was cancelled. The connect button
 * does not accept directly: ibtnConnClick checks the name first, so an accepted dialog has a
 * non-empty one.
 */
#include "TdlgSearchVoice.h"

#include "Catalogue.h"
#include "services/DialogService.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 530;
constexpr int NameLabelText = 1475;
constexpr int EmptyNameText2 = 74;
constexpr int HiddenNameLength = 20;

} // namespace

TdlgSearchVoice::TdlgSearchVoice(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("dlgSearchVoice"), MessageText(CaptionText));
    lbUser = new QLabel(MessageText(NameLabelText), this);
    lbUser->setObjectName(QStringLiteral("lbUser"));
    edUser = new QComboBox(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    edUser->setEditable(true);
    // By default an editable combo box adds the typed text to its list when Enter is pressed;
    // NoInsert leaves the list as it is.
    edUser->setInsertPolicy(QComboBox::NoInsert);
    edUser1 = new QLineEdit(this);
    edUser1->setObjectName(QStringLiteral("edUser1"));
    edUser1->setMaxLength(HiddenNameLength);
    edUser1->hide();
    ibtnConn = new QPushButton(MessageCaption(141), this);
    ibtnConn->setObjectName(QStringLiteral("ibtnConn"));
    ibtnConn->setDefault(true);
    ibtnCancel = new QPushButton(MessageCaption(8), this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    // Keeps Enter on the connect button, the default one, even when the cancel button has the
    // focus.
    ibtnCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnConn);
    buttons->addWidget(ibtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbUser);
    layout->addWidget(edUser);
    layout->addWidget(edUser1);
    layout->addLayout(buttons);

    connect(ibtnConn, &QPushButton::clicked, this, &TdlgSearchVoice::ibtnConnClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgSearchVoice::ibtnConnClick()
{
    if (edUser->currentText().isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(EmptyNameText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        // Returning without accept() leaves the dialog open, so the member can type a name and try
        // again.
        return;
    }
    accept();
}

void TdlgSearchVoice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    // The focus goes to the name box at each show, so typing can start at once.
    edUser->setFocus();
}

std::optional<QString> TdlgSearchVoice::Ask(QWidget* mainWindow)
{
    TdlgSearchVoice dialog(mainWindow);
    if (mainWindow)
        Placement::CentreOn(&dialog, mainWindow->frameGeometry());
    // The voice menu runs it inside the modal-dialog hook.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog is a local that is only hidden after exec(), so its widgets can still be read
    // here; the text is returned as a copy.
    return dialog.edUser->currentText();
}
