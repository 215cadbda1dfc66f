/*
 * Asks for a number of points from a fixed list. The caller sets the message in lbMsg, runs the
 * dialog and, after an accepted result, reads ChosenPoints. Each combo entry carries its number as
 * item data, so the answer never depends on parsing the shown text.
 */
#include "TfrmThank.h"

#include "Catalogue.h"
#include "windows/DialogForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 536;
constexpr int PointsText = 1525;

} // namespace

TfrmThank::TfrmThank(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmThank"), MessageText(CaptionText));
    auto* content = new QGroupBox(MessageText(PointsText), this);
    content->setObjectName(QStringLiteral("GroupBox1"));
    auto* box = new QVBoxLayout(content);
    lbMsg = new QLabel(content);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    // The caller names the opponent, whose name is his own text.
    lbMsg->setTextFormat(Qt::PlainText);
    box->addWidget(lbMsg);
    box->addWidget(new QLabel(MessageText(PointsText), content));
    cbxTPoint = new QComboBox(content);
    cbxTPoint->setObjectName(QStringLiteral("cbxTPoint"));
    for (int points : PointChoices())
        cbxTPoint->addItem(QString::number(points), points);
    box->addWidget(cbxTPoint);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    ibtnOK = buttons.ok;
    ibtnCancel = buttons.cancel;
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The second loop starts at 150, so 100 is not listed twice: 11 values up to 100 and 18 more up to
// 1000 make 29.
QList<int> TfrmThank::PointChoices()
{
    QList<int> points;
    for (int p = 0; p <= 100; p += 10)
        points << p;
    for (int p = 150; p <= 1000; p += 50)
        points << p;
    return points;
}

// The first entry added becomes the current one, so an untouched box gives 0.
int TfrmThank::ChosenPoints() const
{
    return cbxTPoint->currentData().toInt();
}

void TfrmThank::keyPressEvent(QKeyEvent* event)
{
    // A Delete that reaches the dialog ends here. Other keys go on to QDialog, which handles Enter
    // and Escape.
    if (event->key() == Qt::Key_Delete)
        return;
    QDialog::keyPressEvent(event);
}
