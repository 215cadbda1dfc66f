/*
 * Asks for one of three kinds of record search and turns the fields into a GiboQuery. Ask runs the
 * dialog modally and calls Chosen after OK. The checked radio button decides both which fields are
 * enabled and which query is built, so radioReleased and Chosen have to agree on the kinds.
 */
#include "TfrmSearchGibo.h"

#include "Catalogue.h"
#include "records/Ranks.h"
#include "services/DialogService.h"
#include "system/SystemHelpers.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kCaptionText = 526;
constexpr int kIdText = 1352;
constexpr int kGradeText = 1470;
constexpr int kPeriodText = 1471;
constexpr int kGradesText = 917;
constexpr int kNoIdText2 = 74;
constexpr int kStrongestPosition = 45;

// Month and day are padded to two digits, so March 5 ends in 0305.
QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

TfrmSearchGibo::TfrmSearchGibo(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmSearchGibo"), MessageText(kCaptionText));
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    const auto radio = [&](const char* name, int text, int row) {
        // The three buttons share one parent, which is what makes Qt treat them as exclusive.
        auto* r = new QRadioButton(MessageText(text), content);
        r->setObjectName(QLatin1String(name));
        grid->addWidget(r, row, 0);
        connect(r, &QRadioButton::clicked, this, &TfrmSearchGibo::radioReleased);
        return r;
    };
    const auto edit = [&](const char* name) {
        auto* e = new QLineEdit(content);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto grades = [&](const char* name) {
        auto* c = new QComboBox(content);
        c->setObjectName(QLatin1String(name));
        c->addItems(MessageList(kGradesText));
        c->setCurrentIndex(0);
        return c;
    };
    rbtnID = radio("rbtnID", kIdText, 0);
    rbtnGrade = radio("rbtnGrade", kGradeText, 1);
    rbtnDate = radio("rbtnDate", kPeriodText, 2);
    edID = edit("edID");
    cbGrade1 = grades("cbGrade1");
    cbGrade2 = grades("cbGrade2");
    edDate1 = edit("edDate1");
    edDate2 = edit("edDate2");
    grid->addWidget(edID, 0, 1, 1, 2);
    grid->addWidget(cbGrade1, 1, 1);
    grid->addWidget(cbGrade2, 1, 2);
    grid->addWidget(edDate1, 2, 1);
    grid->addWidget(edDate2, 2, 2);
    // setChecked does not emit clicked, so radioReleased is called by hand further down to set the
    // enabled states.
    rbtnID->setChecked(true);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmSearchGibo::ibtnOKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // findChildren sees just the widgets that exist by now, so this has to follow the creation of
    // the fields.
    for (QWidget* w : content->findChildren<QWidget*>())
        DialogForm::ActOnEnterEscape(w, buttons);
    setFixedSize(sizeHint());
    radioReleased();
    DialogForm::RaiseOnShow(this);
}

void TfrmSearchGibo::radioReleased()
{
    edID->setEnabled(rbtnID->isChecked());
    cbGrade1->setEnabled(rbtnGrade->isChecked());
    cbGrade2->setEnabled(rbtnGrade->isChecked());
    edDate1->setEnabled(rbtnDate->isChecked());
    edDate2->setEnabled(rbtnDate->isChecked());
    // A combo box can stand at -1 with nothing chosen; the first entry is taken then.
    if (rbtnGrade->isChecked())
        for (QComboBox* c : {cbGrade1, cbGrade2})
            if (c->currentIndex() < 0)
                c->setCurrentIndex(0);
    if (rbtnDate->isChecked()) {
        // A click on the date kind puts both ends back to today, also when that kind was already
        // checked and other dates had been typed.
        edDate1->setText(Today());
        edDate2->setText(Today());
    }
}

void TfrmSearchGibo::ibtnOKClick()
{
    // Only the id kind is checked for an empty field. Returning without accept() keeps the dialog
    // open for another try.
    if (rbtnID->isChecked() && edID->text().isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(kNoIdText2), MessageBox::ButtonsOk,
                          0, 0, 3);
        return;
    }
    accept();
}

// The lists run from the strongest grade down, so the position is 45 less the index: entry 0 gives
// 45 and entry 8 gives 37. An index of -1 counts as 0. If neither grade nor date is checked, the
// query is by id.
GiboQuery TfrmSearchGibo::Chosen() const
{
    if (rbtnGrade->isChecked())
        return GiboQuery::OfGrades(
            GradePosToCodeText(kStrongestPosition - std::max(0, cbGrade1->currentIndex())),
            GradePosToCodeText(kStrongestPosition - std::max(0, cbGrade2->currentIndex())));
    if (rbtnDate->isChecked())
        return GiboQuery::OfDates(edDate1->text(), edDate2->text());
    return GiboQuery::OfPlayer(edID->text());
}

std::optional<GiboQuery> TfrmSearchGibo::Ask(const QRect& over)
{
    TfrmSearchGibo dialog;
    Placement::CentreOn(&dialog, over);
    // The two hook calls enclose the modal loop. The second stands before the test of the result
    // so that Cancel is followed by it too.
    ModalDialogHook(1, 0);
    const bool ok = dialog.exec() == QDialog::Accepted;
    ModalDialogHook(2, 0);
    if (!ok)
        return std::nullopt;
    return dialog.Chosen();
}
