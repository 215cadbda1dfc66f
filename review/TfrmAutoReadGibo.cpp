/*
 * Builds a small modal dialog around one drop-down list and turns the chosen entry into a timer
 * interval in milliseconds. The constructor fills the list and wires the buttons to accept and
 * reject. AskIntervalMs runs a dialog on the stack, reads its index after OK and converts it with
 * IntervalMs.
 */
#include "TfrmAutoReadGibo.h"

#include "Catalogue.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int CaptionText = 503;
constexpr int LabelText = 988;
constexpr int IntervalsText = 901;

} // namespace

TfrmAutoReadGibo::TfrmAutoReadGibo(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmAutoReadGibo"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* label = new QLabel(MessageText(LabelText), content);
    label->setObjectName(QStringLiteral("lbAuto"));
    m_cbAutoReadGibo = new QComboBox(content);
    m_cbAutoReadGibo->setObjectName(QStringLiteral("cbAutoReadGibo"));
    // The position in this list is the value, since IntervalMs works from the index alone;
    // reordering the catalogue text would change what an entry means.
    m_cbAutoReadGibo->addItems(MessageList(IntervalsText));
    m_cbAutoReadGibo->setCurrentIndex(0);
    auto* row = new QHBoxLayout(content);
    row->addWidget(label);
    row->addWidget(m_cbAutoReadGibo, 1);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    DialogForm::ActOnEnterEscape(m_cbAutoReadGibo, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    Placement::FixSize(this, sizeHint());
    m_cbAutoReadGibo->setFocus();
}

int TfrmAutoReadGibo::ChosenIndex() const
{
    // A combo box without a selection reports -1; it counts as entry 0.
    return qMax(0, m_cbAutoReadGibo->currentIndex());
}

std::optional<int> TfrmAutoReadGibo::AskIntervalMs(QWidget* caller)
{
    TfrmAutoReadGibo dialog(caller);
    if (!DialogForm::RunCentredOn(&dialog, caller))
        return std::nullopt;
    // Entry 0 gives 500, entry 3 gives 3000.
    return IntervalMs(dialog.ChosenIndex());
}
