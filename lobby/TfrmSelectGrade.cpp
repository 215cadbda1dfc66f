/*
 * Lets the member pick a start and an end grade for a lobby list filter. Choose takes the stored
 * range in start and end, passes it to Preselect, runs the dialog modally and writes the new range
 * back to the same variables after OK. A list index is itself the grade position, so no offset is
 * applied between the two. Enter and Escape pressed in a list are routed through eventFilter to
 * keyPressEvent.
 */
#include "TfrmSelectGrade.h"

#include "Catalogue.h"
#include "Sites.h"
#include "model/GradeRange.h"
#include "records/Ranks.h"
#include "session/TMyInfo.h"
#include "windows/Placement.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 531;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int GroupText = 1476;
constexpr int GradeListText = 917;

// Brings a position into 0 to kLastPosition: -1 becomes 0, and anything above the last position
// becomes the last.
int ClampedPosition(int position)
{
    return std::clamp(position, 0, GradeRange::kLastPosition);
}

} // namespace

TfrmSelectGrade::TfrmSelectGrade(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectGrade"));
    ApplySiteFonts(this);
    Placement::FixSize(this, QSize(314, 103));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* lists = new QHBoxLayout(GroupBox1);
    cbStartGrade = new QComboBox(GroupBox1);
    cbStartGrade->setObjectName(QStringLiteral("cbStartGrade"));
    cbEndGrade = new QComboBox(GroupBox1);
    cbEndGrade->setObjectName(QStringLiteral("cbEndGrade"));
    for (QComboBox* list : {cbStartGrade, cbEndGrade}) {
        list->setFixedWidth(120);
        list->installEventFilter(this);
    }
    lists->addWidget(cbStartGrade);
    lists->addWidget(new QLabel(QStringLiteral("~"), GroupBox1));
    lists->addWidget(cbEndGrade);

    ibtnOK = new QPushButton(this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnCancel = new QPushButton(this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons stand under the lists: beside them, two lists of 120
    // pixels leave no room for the buttons in the dialog's 314 pixels.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ibtnOK);
    buttons->addWidget(ibtnCancel);

    auto* layout = new QVBoxLayout(this);
    // The side margins of 6 leave the group box 302 of the dialog's 314 pixels.
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    // The stretch of 1 gives the group box the height that the button row does not need.
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);
    ApplyTexts();
}

void TfrmSelectGrade::ApplyTexts()
{
    setWindowTitle(MessageText(CaptionText));
    ibtnOK->setText(MessageText(OkText));
    ibtnCancel->setText(MessageText(CancelText));
    GroupBox1->setTitle(MessageText(GroupText));
    // Clearing and refilling drops any selection and leaves both lists on index 0, so Preselect
    // has to run after this.
    const QStringList grades = MessageList(GradeListText);
    for (QComboBox* list : {cbStartGrade, cbEndGrade}) {
        list->clear();
        list->addItems(grades);
        list->setCurrentIndex(0);
    }
}

void TfrmSelectGrade::Preselect(const TMyInfo& me, int start, int end)
{
    // Only when both ends are negative does the own grade replace them. With start -1 and end 5
    // the lists show 0 and 5, because the single negative end is just clamped.
    if (start < 0 && end < 0)
        start = end = GradeCodeToPos(me.GradeCode);
    cbStartGrade->setCurrentIndex(ClampedPosition(start));
    cbEndGrade->setCurrentIndex(ClampedPosition(end));
}

int TfrmSelectGrade::StartPosition() const
{
    return cbStartGrade->currentIndex();
}

int TfrmSelectGrade::EndPosition() const
{
    return cbEndGrade->currentIndex();
}

// The variables start and end are both input and output: they set the preselection and are
// overwritten only after OK, so Cancel leaves the stored range as it was.
bool TfrmSelectGrade::Choose(const TMyInfo& me, QWidget* mainWindow, int& start, int& end)
{
    TfrmSelectGrade dialog(mainWindow);
    if (mainWindow)
        Placement::CentreOn(&dialog, mainWindow->frameGeometry());
    dialog.Preselect(me, start, end);
    dialog.raise();
    dialog.activateWindow();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The ends are returned as picked, so start can be greater than end.
    start = dialog.StartPosition();
    end = dialog.EndPosition();
    return true;
}

// Enter on either key block accepts and Escape rejects directly; eventFilter calls this too, for
// keys pressed in the lists.
void TfrmSelectGrade::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else if (event->key() == Qt::Key_Escape)
        reject();
    else
        QDialog::keyPressEvent(event);
}

bool TfrmSelectGrade::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Just these three keys are taken from a list. Arrow keys and letters still reach it, so
        // it can be operated from the keyboard.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
