/*
 * Edits either the member's password or the waiting memo in one modal dialog. ChangeMemo and
 * ChangePassword create it with a page; the constructor builds both boxes and shows the one that
 * belongs to the page, and ibtnOKClick follows the same m_page. The results go into the TMyInfo
 * passed in, which is held by reference and so must outlive the dialog.
 */
#include "TfrmChgPassMemo.h"

#include "Catalogue.h"
#include "Sites.h"
#include "TfrmPass.h"
#include "model/PasswordRules.h"
#include "protocol/BuildersRecords.h"
#include "services/DialogService.h"
#include "services/Services.h"
#include "services/WaitingList.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/Placement.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int BoxSeconds = 3;

void ShowRule(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0,
                      BoxSeconds);
}

} // namespace

TfrmChgPassMemo::TfrmChgPassMemo(const QString& programDir, TMyInfo& me, Page page, QWidget* parent)
    : QDialog(parent), m_programDir(programDir), m_me(me), m_page(page)
{
    setObjectName(QStringLiteral("frmChgPassMemo"));
    ApplySiteFonts(this);

    gbPass = new QGroupBox(this);
    gbPass->setObjectName(QStringLiteral("gbPass"));
    auto* passForm = new QFormLayout(gbPass);
    m_passLabel = new QLabel(gbPass);
    m_checkLabel = new QLabel(gbPass);
    edPass = new QLineEdit(gbPass);
    edPass->setObjectName(QStringLiteral("edPass"));
    edPassChk = new QLineEdit(gbPass);
    edPassChk->setObjectName(QStringLiteral("edPassChk"));
    for (QLineEdit* field : {edPass, edPassChk}) {
        field->setMaxLength(PasswordRules::MaxLength);
        field->setEchoMode(QLineEdit::Password);
        field->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhSensitiveData |
                                   Qt::ImhNoPredictiveText);
        // textEdited fires for the user's edits only, so the clear() in CheckPasswordText doesn't
        // call the check again.
        connect(field, &QLineEdit::textEdited, this, [this, field] { CheckPasswordText(field); });
    }
    passForm->addRow(m_passLabel, edPass);
    passForm->addRow(m_checkLabel, edPassChk);

    gbMemo = new QGroupBox(this);
    gbMemo->setObjectName(QStringLiteral("gbMemo"));
    auto* memoForm = new QFormLayout(gbMemo);
    m_memoLabel = new QLabel(gbMemo);
    edWaitMemo = new QLineEdit(gbMemo);
    edWaitMemo->setObjectName(QStringLiteral("edWaitMemo"));
    memoForm->addRow(m_memoLabel, edWaitMemo);

    ibtnOK = new QPushButton(this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnCancel = new QPushButton(this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    // A button with auto-default would be clicked by Enter while focused; without it the key
    // reaches the dialog's own keyPressEvent.
    for (QPushButton* button : {ibtnOK, ibtnCancel})
        button->setAutoDefault(false);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmChgPassMemo::ibtnOKClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The filter sees a key before the field does. Without it the fields would pass Enter and
    // Escape on to keyPressEvent, which acts on them.
    for (QLineEdit* field : {edPass, edPassChk, edWaitMemo})
        field->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbPass);
    layout->addWidget(gbMemo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnOK);
    buttons->addWidget(ibtnCancel);
    layout->addLayout(buttons);
    // The hidden box keeps its widgets, so the field pointers are valid on both pages.
    gbPass->setVisible(page == PasswordPage);
    gbMemo->setVisible(page == MemoPage);
    LoadCaptions();
}

// Sets only texts and touches neither fields nor page, so it can be called again when the captions
// have to be reloaded.
void TfrmChgPassMemo::LoadCaptions()
{
    ibtnOK->setText(MessageText(7));
    ibtnCancel->setText(MessageText(8));
    gbPass->setTitle(MessageText(2061));
    m_passLabel->setText(MessageText(1554));
    m_checkLabel->setText(MessageText(1555));
    gbMemo->setTitle(MessageText(2062));
    m_memoLabel->setText(MessageText(1502));
}

void TfrmChgPassMemo::ChangeMemo(const QString& programDir, TMyInfo& me)
{
    TfrmChgPassMemo dialog(programDir, me, MemoPage);
    // The memo starts from the stored text, while the password fields always start empty.
    dialog.edWaitMemo->setText(me.WaitMemo);
    Placement::CentreOnMainWindow(&dialog);
    dialog.exec();
}

void TfrmChgPassMemo::ChangePassword(const QString& programDir, TMyInfo& me)
{
    TfrmChgPassMemo dialog(programDir, me, PasswordPage);
    Placement::CentreOnMainWindow(&dialog);
    dialog.exec();
}

bool TfrmChgPassMemo::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Escape typed in a field neither confirm nor close the dialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmChgPassMemo::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        ibtnOKClick();
    else
        QDialog::keyPressEvent(event);
}

// Runs after each edit, pasted text included. One character outside the permitted set empties the
// whole field, not just that character, and the rule is shown; the other field keeps its text.
void TfrmChgPassMemo::CheckPasswordText(QLineEdit* field)
{
    if (PasswordRules::HasOnlyPasswordCharacters(field->text()))
        return;
    field->clear();
    ShowRule(PasswordRules::CharactersText2);
}

void TfrmChgPassMemo::ibtnOKClick()
{
    if (m_page == MemoPage) {
        // Saved at once, so that a memo changed without an option save is not lost.
        m_me.WaitMemo = edWaitMemo->text();
        // Takes the memo from m_me, so the assignment has to come first; the status is sent after
        // both.
        MemberSettings::SaveUserOptions(m_programDir, m_me);
        Services::Get<WaitingList>().SendMyStatus(0);
        accept();
        return;
    }
    const QString password = edPass->text();
    // Zero means that the password and its repetition are accepted. Any other value is the number
    // of the text that explains the refusal; the dialog then stays open with the entries kept and
    // the focus in the first field.
    const int refusal = PasswordRules::Refusal(password, edPassChk->text());
    if (refusal) {
        ShowRule(refusal);
        edPass->setFocus();
        return;
    }
    MemberInfoUpdate update;
    update.id = m_me.UserId;
    update.password = password;
    // Noted before the update is sent, so that it is already in place when an answer arrives. The
    // dialog closes without waiting for one.
    m_me.PendingPassword = password;
    SendMemberInfoUpdate(update);
    accept();
}
