/*
 * Builds a small modal dialog around one spin box and hands back the number entered in it. Ask
 * runs a dialog on the stack and reads Value only after OK, so a caller can tell Cancel from the
 * number 0.
 */
#include "TfrmDirectMove.h"

#include "Catalogue.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int CaptionText = 504;
constexpr int kMaxMoveNumber = 500;

} // namespace

TfrmDirectMove::TfrmDirectMove(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmDirectMove"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* label = new QLabel(MessageText(CaptionText), content);
    label->setObjectName(QStringLiteral("Label1"));
    m_sePnt = new QSpinBox(content);
    m_sePnt->setObjectName(QStringLiteral("sePnt"));
    // The spin box holds typed numbers to this range as well, so Value stays within 0 to 500. The
    // limit is fixed and knows nothing of the length of the caller's record.
    m_sePnt->setRange(0, kMaxMoveNumber);
    m_sePnt->setValue(0);
    auto* row = new QHBoxLayout(content);
    row->addWidget(label);
    row->addWidget(m_sePnt, 1);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    DialogForm::ActOnEnterEscape(m_sePnt, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    Placement::FixSize(this, sizeHint());
    m_sePnt->setFocus();
}

int TfrmDirectMove::Value() const
{
    return m_sePnt->value();
}

std::optional<int> TfrmDirectMove::Ask(QWidget* caller)
{
    TfrmDirectMove dialog(caller);
    if (!DialogForm::RunCentredOn(&dialog, caller))
        return std::nullopt;
    return dialog.Value();
}
