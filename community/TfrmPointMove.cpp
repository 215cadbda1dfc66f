/*
 * Offers the amounts PointLegend lists for a pair of member types and hands back the chosen one.
 * The caller sets TargetId and both types before FillAmounts, and reads Amount after the dialog
 * was accepted. Keys from the controls and from the dialog itself meet in actOnKey, which turns
 * them into button clicks.
 */
#include "TfrmPointMove.h"

#include "Catalogue.h"
#include "model/PointLegend.h"
#include "windows/DialogForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int CaptionText = 546;
constexpr int NameLabelText = 1352;
constexpr int AmountLabelText = 544;

} // namespace

TfrmPointMove::TfrmPointMove(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmPointMove"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* form = new QFormLayout(content);
    edUserID = new QLineEdit(content);
    edUserID->setObjectName(QStringLiteral("edUserID"));
    edUserID->setReadOnly(true);
    edTargetID = new QLineEdit(content);
    edTargetID->setObjectName(QStringLiteral("edTargetID"));
    edTargetID->hide();
    cbPoint = new QComboBox(content);
    cbPoint->setObjectName(QStringLiteral("cbPoint"));
    form->addRow(MessageText(NameLabelText), edUserID);
    form->addRow(MessageText(AmountLabelText), cbPoint);
    const DialogForm::Buttons buttons = DialogForm::AddOkCancel(this, content, "ibtnOK");
    ibtnOK = buttons.ok;
    ibtnCancel = buttons.cancel;
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmPointMove::onOk);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A focused control gets a key before the dialog does, so without the filter the combo box or
    // a button could use Enter or Delete in its own way.
    for (QWidget* control : std::initializer_list<QWidget*>{edUserID, cbPoint, ibtnOK, ibtnCancel})
        control->installEventFilter(this);
}

void TfrmPointMove::FillAmounts()
{
    edUserID->setText(TargetId);
    edTargetID->setText(TargetId);
    cbPoint->clear();
    cbPoint->addItems(PointLegend::AmountItems(OwnType, TargetType));
    cbPoint->setCurrentIndex(0);
}

void TfrmPointMove::onOk()
{
    // The row index means an amount only together with the two types the list was filled for;
    // after a change of type FillAmounts must run again first.
    Amount = PointLegend::Amount(OwnType, TargetType, cbPoint->currentIndex());
    accept();
}

bool TfrmPointMove::actOnKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ibtnOK->click();
        return true;
    case Qt::Key_Escape:
        ibtnCancel->click();
        return true;
    // Reported as handled, so the key goes no further than this.
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

bool TfrmPointMove::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && actOnKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfrmPointMove::keyPressEvent(QKeyEvent* event)
{
    if (!actOnKey(event->key()))
        QDialog::keyPressEvent(event);
}
