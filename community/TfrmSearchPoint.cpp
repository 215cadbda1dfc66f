#include "TfrmSearchPoint.h"

#include "Catalogue.h"
#include "Fields.h"
#include "records/PointTiers.h"
#include "windows/DialogForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 527;
constexpr int LabelText = 1872;
constexpr int ClassCount = 15;

const PointTier& Bounds(int pointClass)
{
    return PointTiers.at(qBound(1, pointClass, ClassCount) - 1);
}

} // namespace

TfrmSearchPoint::TfrmSearchPoint(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmSearchPoint"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    box->addWidget(new QLabel(MessageText(LabelText), content));
    cbxPoint = new QComboBox(content);
    cbxPoint->setObjectName(QStringLiteral("cbxPoint"));
    for (int pointClass = ClassCount; pointClass >= 1; --pointClass)
        cbxPoint->addItem(ClassItem(pointClass));
    cbxPoint->setCurrentIndex(0);
    box->addWidget(cbxPoint);
    const DialogForm::Buttons buttons = DialogForm::AddOkCancel(this, content, "ibtnOK");
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::ActOnEnterEscape(cbxPoint, buttons);
}

QString TfrmSearchPoint::ClassItem(int pointClass)
{
    const PointTier& bounds = Bounds(pointClass);
    QString range = QStringLiteral("%1").arg(FormatThousands(bounds.lowest), 15) + QLatin1Char('-');
    range += pointClass == ClassCount
                 ? QString(7, QLatin1Char(' '))
                 : QStringLiteral("%1").arg(FormatThousands(bounds.highest), -15);
    return MessageText(LabelText + pointClass) + QStringLiteral(" : ") + range;
}

int TfrmSearchPoint::PointClass() const
{
    return ClassCount - cbxPoint->currentIndex();
}

qint64 TfrmSearchPoint::Low() const
{
    return Bounds(PointClass()).lowest;
}

qint64 TfrmSearchPoint::High() const
{
    return Bounds(PointClass()).highest;
}

QString TfrmSearchPoint::ClassTitle() const
{
    const QString item = cbxPoint->currentText();
    return item.left(item.indexOf(QLatin1Char(':')));
}
