/*
 * Lets the member pick the grade range for automatic matching, either around the own grade or from
 * two lists. Choose drives it: it builds the dialog, has Preselect set the lists and the radio
 * button, runs it modally and, after OK, has Range turn the controls into positions. The lists
 * begin at FirstListPosition, so Preselect subtracts that offset and Range adds it back. The two
 * lists are visible only while the second radio button is chosen.
 */
#include "TfrmSelectAutoGrade.h"

#include "AutoMatch.h"
#include "Catalogue.h"
#include "Sites.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 531;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int GroupText = 1476;
constexpr int EqualText = 1814;
constexpr int ChoiceText = 1815;
constexpr int GradeListText = 916;

} // namespace

TfrmSelectAutoGrade::TfrmSelectAutoGrade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectAutoGrade"));
    ApplySiteFonts(this);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    cbStartGrade = new QComboBox(GroupBox1);
    cbStartGrade->setObjectName(QStringLiteral("cbStartGrade"));
    lbTilde = new QLabel(QStringLiteral("~"), GroupBox1);
    cbEndGrade = new QComboBox(GroupBox1);
    cbEndGrade->setObjectName(QStringLiteral("cbEndGrade"));
    // The filter lets eventFilter see Enter and Escape before a focused list handles them.
    for (QComboBox* list : {cbStartGrade, cbEndGrade})
        list->installEventFilter(this);
    // The clicked signal comes from user clicks and not from setChecked, so code that checks a
    // button must call ShowLists itself, as the end of the constructor and Preselect do.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { ShowLists(false); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { ShowLists(true); });

    auto* lists = new QHBoxLayout;
    lists->addWidget(cbStartGrade);
    lists->addWidget(lbTilde);
    lists->addWidget(cbEndGrade);
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(RadioButton1);
    group->addWidget(RadioButton2);
    group->addLayout(lists);

    ibtnOK = new QPushButton(this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnCancel = new QPushButton(this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnOK);
    buttons->addWidget(ibtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    ApplyTexts();
    RadioButton1->setChecked(true);
    ShowLists(false);
}

void TfrmSelectAutoGrade::ApplyTexts()
{
    setWindowTitle(MessageText(CaptionText));
    GroupBox1->setTitle(MessageText(GroupText));
    RadioButton1->setText(MessageText(EqualText));
    RadioButton2->setText(MessageText(ChoiceText));
    ibtnOK->setText(MessageText(OkText));
    ibtnCancel->setText(MessageText(CancelText));
    // Refilling puts both lists back on index 0, so a preselection has to be made after this call.
    const QStringList grades = MessageList(GradeListText);
    for (QComboBox* list : {cbStartGrade, cbEndGrade}) {
        list->clear();
        list->addItems(grades);
        list->setCurrentIndex(0);
    }
}

void TfrmSelectAutoGrade::ShowLists(bool shown)
{
    cbStartGrade->setVisible(shown);
    lbTilde->setVisible(shown);
    cbEndGrade->setVisible(shown);
}

void TfrmSelectAutoGrade::Preselect(int ownPosition)
{
    // Position 12 becomes index 3. Position 4 lies before the first listed grade and gives -5,
    // which is clamped to index 0, and a position past the end selects the last entry.
    const int index = std::clamp(ownPosition - FirstListPosition, 0, cbStartGrade->count() - 1);
    cbStartGrade->setCurrentIndex(index);
    cbEndGrade->setCurrentIndex(index);
    RadioButton1->setChecked(true);
    ShowLists(false);
}

void TfrmSelectAutoGrade::Range(int ownPosition, int& from, int& to) const
{
    // The equal range is computed from the ownPosition passed in, not from the list, so an own
    // grade outside the lists is not clamped here.
    if (RadioButton1->isChecked()) {
        AutoMatch::EqualRange(ownPosition, from, to);
        return;
    }
    // Indices 3 and 5 give positions 12 and 14. The two bounds are not sorted, so from may be
    // greater than to.
    from = cbStartGrade->currentIndex() + FirstListPosition;
    to = cbEndGrade->currentIndex() + FirstListPosition;
}

// After Cancel, from and to keep the values the caller gave them. Without a main window the dialog
// is not centred here, but still runs.
bool TfrmSelectAutoGrade::Choose(QWidget* mainWindow, int ownPosition, int& from, int& to)
{
    TfrmSelectAutoGrade dialog(mainWindow);
    if (mainWindow)
        Placement::CentreOn(&dialog, mainWindow->frameGeometry());
    dialog.Preselect(ownPosition);
    dialog.raise();
    dialog.activateWindow();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Range(ownPosition, from, to);
    return true;
}

// Both Enter keys accept and Escape rejects, without going through a default button. Other keys
// keep the normal dialog handling.
void TfrmSelectAutoGrade::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyPressEvent(event);
}

bool TfrmSelectAutoGrade::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            // Returning true ends the event here, so the list does not handle the same key after
            // the dialog has accepted or rejected.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
