#include "TfrmSearchRank.h"

#include "Catalogue.h"
#include "records/Ranks.h"
#include "windows/DialogForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 527;
constexpr int LabelText = 1231;
constexpr int GradesText = 916;

} // namespace

TfrmSearchRank::TfrmSearchRank(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmSearchRank"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    box->addWidget(new QLabel(MessageText(LabelText), content));
    cbxGrade = new QComboBox(content);
    cbxGrade->setObjectName(QStringLiteral("cbxGrade"));
    cbxGrade->addItems(MessageList(GradesText));
    cbxGrade->setCurrentIndex(0);
    box->addWidget(cbxGrade);
    const DialogForm::Buttons buttons = DialogForm::AddOkCancel(this, content, "ibtnOK");
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::ActOnEnterEscape(cbxGrade, buttons);
}

int TfrmSearchRank::GradeCode() const
{
    // The list runs strongest first; the positions count from the weakest.
    return GradePosToCodeText(36 - cbxGrade->currentIndex()).toInt();
}

QString TfrmSearchRank::GradeText() const
{
    return cbxGrade->currentText();
}
