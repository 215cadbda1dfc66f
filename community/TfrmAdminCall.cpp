/*
 * Builds the form with which a member calls an operator and exposes the answers through Choice()
 * and Reason(). The form only collects: both buttons just end the dialog, and the caller reads the
 * answers while the object still exists. A caller that needs no kind of help calls AskReasonOnly()
 * before showing it.
 */
#include "TfrmAdminCall.h"

#include "Catalogue.h"
#include "windows/DialogForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 501;
// First of three consecutive catalogue numbers: the constructor's loop adds 0, 1 and 2, giving
// texts 981 to 983 for lbMsg1 to lbMsg3.
constexpr int FirstLineText = 981;
constexpr int JudgmentText = 984;
constexpr int TalkText = 985;
constexpr int ReasonText = 986;
constexpr int CheckText = 987;
constexpr int SendText = 10;
constexpr int ReasonOnlyHeight = 115;

} // namespace

TfrmAdminCall::TfrmAdminCall(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmAdminCall"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(MessageText(FirstLineText + i), content);
        label->setObjectName(QStringLiteral("lbMsg%1").arg(i + 1));
        box->addWidget(label);
    }
    rdgCall = new QGroupBox(content);
    rdgCall->setObjectName(QStringLiteral("rdgCall"));
    auto* choices = new QVBoxLayout(rdgCall);
    // Both buttons have rdgCall as parent, which makes them exclusive: checking one clears the
    // other.
    judgment = new QRadioButton(MessageText(JudgmentText), rdgCall);
    talk = new QRadioButton(MessageText(TalkText), rdgCall);
    judgment->setChecked(true);
    choices->addWidget(judgment);
    choices->addWidget(talk);
    box->addWidget(rdgCall);
    gbCall = new QGroupBox(MessageText(ReasonText), content);
    gbCall->setObjectName(QStringLiteral("gbCall"));
    auto* reasonBox = new QVBoxLayout(gbCall);
    mmReason = new QPlainTextEdit(gbCall);
    mmReason->setObjectName(QStringLiteral("mmReason"));
    mmReason->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DialogForm::LimitLength(mmReason, MaxReasonLength);
    reasonBox->addWidget(mmReason);
    // The stretch of 1 gives the reason box the spare height when the dialog grows.
    box->addWidget(gbCall, 1);
    cbxCall = new QCheckBox(MessageText(CheckText), content);
    cbxCall->setObjectName(QStringLiteral("cbxCall"));
    cbxCall->setChecked(true);
    cbxCall->hide();
    box->addWidget(cbxCall);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    ibtnOK = buttons.ok;
    ibtnCancel = buttons.cancel;
    // Replaces the text of the button made by AddOkCancel with the send caption.
    ibtnOK->setText(MessageCaption(SendText));
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::RaiseOnShow(this);
}

void TfrmAdminCall::AskReasonOnly()
{
    // Hiding the group leaves its buttons as they were, so Choice() still returns 0 from the
    // default set in the constructor.
    rdgCall->hide();
    gbCall->setFixedHeight(ReasonOnlyHeight);
}

int TfrmAdminCall::Choice() const
{
    return judgment->isChecked() ? 0 : 1;
}

QString TfrmAdminCall::Reason() const
{
    return mmReason->toPlainText();
}
