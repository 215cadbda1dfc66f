/*
 * Builds a small modal dialog with a text box and two buttons, and hands the typed text back to
 * the caller. Ask is the whole round trip: it creates, places and runs the dialog, then reads the
 * box.
 */
#include "windows/TfrmSendCapture.h"

#include "Catalogue.h"
#include "windows/Placement.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSendCapture::TfrmSendCapture(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSendCapture"));
    setWindowTitle(MessageText(2075));
    mmReason = new QPlainTextEdit(this);
    mmReason->setObjectName(QStringLiteral("mmReason"));
    ibtnOK = new QPushButton(MessageText(7), this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnCancel = new QPushButton(MessageText(8), this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ibtnOK);
    buttons->addWidget(ibtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmReason, 1);
    layout->addLayout(buttons);
    resize(360, 220);
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TfrmSendCapture::Ask(QWidget* over)
{
    // Lives on the stack, so the text has to be copied out before the return destroys its box.
    TfrmSendCapture dialog(over);
    if (over)
        Placement::CentreOn(&dialog, over->frameGeometry());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // OK with an empty box gives an empty string, which callers can tell from the nullopt of a
    // cancelled dialog.
    return dialog.mmReason->toPlainText();
}
