/*
 * Asks for a member's ID and a message and leaves the answer in public fields for the opener to
 * read. OK copies the ID into ChosenId and accepts, while the words stay in mmMsg. A countdown
 * begun with StartTimer rejects the dialog and sets TimedOut, which tells that refusal from a
 * press of Cancel. Enter passes through two handlers: eventFilter swallows it in the name field,
 * and keyPressEvent turns it into a button click.
 */
#include "TfrmInvite.h"

#include "Catalogue.h"
#include "services/DialogService.h"
#include "windows/DialogForm.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 515;
constexpr int NameGroupText = 1350;
constexpr int MessageGroupText = 1351;
constexpr int ChooseMemberText2 = 68;
constexpr int TimerIntervalMs = 3000;

} // namespace

TfrmInvite::TfrmInvite(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmInvite"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    auto* nameGroup = new QGroupBox(MessageText(NameGroupText), content);
    nameGroup->setObjectName(QStringLiteral("GroupBox3"));
    edInviteID = new QLineEdit(nameGroup);
    edInviteID->setObjectName(QStringLiteral("edInviteID"));
    // A QLineEdit passes Enter on to its parents, so without this filter the key would reach
    // keyPressEvent and press OK.
    edInviteID->installEventFilter(this);
    (new QVBoxLayout(nameGroup))->addWidget(edInviteID);
    box->addWidget(nameGroup);
    auto* messageGroup = new QGroupBox(MessageText(MessageGroupText), content);
    messageGroup->setObjectName(QStringLiteral("GroupBox2"));
    mmMsg = new QPlainTextEdit(messageGroup);
    mmMsg->setObjectName(QStringLiteral("mmMsg"));
    mmMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DialogForm::LimitLength(mmMsg, MaxMessageLength);
    (new QVBoxLayout(messageGroup))->addWidget(mmMsg);
    box->addWidget(messageGroup, 1);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    ibtnOK = buttons.ok;
    ibtnCancel = buttons.cancel;
    // Enter is the dialog's own (keyPressEvent); in the name field it does nothing.
    ibtnOK->setDefault(false);
    // Buttons in a QDialog are auto-default and would take Enter themselves; with this off the key
    // reaches keyPressEvent.
    ibtnOK->setAutoDefault(false);
    ibtnCancel->setAutoDefault(false);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmInvite::btnOKClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    tmStart = new QTimer(this);
    tmStart->setObjectName(QStringLiteral("tmStart"));
    // StartTimer gives its own time, which replaces this interval. Until it is called, no time
    // limit runs.
    tmStart->setInterval(TimerIntervalMs);
    tmStart->setSingleShot(true);
    connect(tmStart, &QTimer::timeout, this, &TfrmInvite::tmStartTimer);
    DialogForm::RaiseOnShow(this);
    resize(300, 241);
}

void TfrmInvite::StartTimer(int milliseconds)
{
    tmStart->start(milliseconds);
}

void TfrmInvite::btnOKClick()
{
    // The trim serves the test alone: an ID of blanks is refused, but ChosenId takes the text as
    // typed, outer spaces included.
    if (edInviteID->text().trimmed().isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(ChooseMemberText2),
                          MessageBox::ButtonsOk);
        return;
    }
    ChosenId = edInviteID->text();
    accept();
}

void TfrmInvite::tmStartTimer()
{
    // Set before reject, whose signals may already lead the opener to read it.
    TimedOut = TimedOutMark;
    reject();
}

bool TfrmInvite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edInviteID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmInvite::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A focused button gets the click, so Enter on Cancel refuses; with focus elsewhere OK is
        // pressed.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            ibtnOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
