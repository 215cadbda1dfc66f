/*
 * Runs the memo dialog: the constructor lays out an editable recipient box above the body and
 * wires the buttons, and KeepBodyShort trims the body whenever it changes. OK runs its checks in a
 * fixed order, recipient, body, then refused words, and stays open with a notice at the first that
 * fails. Recipient() and Body() get new values just before accept(), so a caller reads them after
 * the dialog was accepted.
 */
#include "TfrmWriteMemo.h"

#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "net/FrameWriter.h"
#include "records/WordFilter.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/DialogForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 538;
constexpr int RecipientText = 1352;
constexpr int BodyCaptionText = 1562;
constexpr int NoRecipientText2 = 40;
constexpr int NoBodyText2 = 41;
constexpr int BadWordText2 = 356;

constexpr int NoticeSeconds = 3;

} // namespace

TfrmWriteMemo::TfrmWriteMemo(ClientState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    DialogForm::Prepare(this, QStringLiteral("frmWriteMemo"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    auto* label = new QLabel(MessageText(RecipientText), content);
    m_edUserID = new QComboBox(content);
    m_edUserID->setObjectName(QStringLiteral("edUserID"));
    m_edUserID->setEditable(true);
    // Without NoInsert, Enter would add the typed id to the combo box's list.
    m_edUserID->setInsertPolicy(QComboBox::NoInsert);
    m_edUserID->lineEdit()->setMaxLength(16);
    // Takes part in the keys only, as the form's Enter does.
    m_edUserID1 = new QLineEdit(content);
    m_edUserID1->setObjectName(QStringLiteral("edUserID1"));
    m_edUserID1->hide();
    auto* group = new QGroupBox(MessageText(BodyCaptionText), content);
    m_mmBody = new QPlainTextEdit(group);
    m_mmBody->setObjectName(QStringLiteral("mmBody"));
    m_mmBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the body for the next control instead of entering a tab character.
    m_mmBody->setTabChangesFocus(true);
    (new QVBoxLayout(group))->addWidget(m_mmBody);
    box->addWidget(label);
    box->addWidget(m_edUserID);
    box->addWidget(m_edUserID1);
    box->addWidget(group, 1);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmWriteMemo::ibtnOKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::ActOnEnterEscape(m_edUserID, buttons);
    DialogForm::ActOnEnterEscape(m_edUserID1, buttons);
    connect(m_mmBody, &QPlainTextEdit::textChanged, this, &TfrmWriteMemo::KeepBodyShort);
    DialogForm::RaiseOnShow(this);
    resize(360, 280);
}

void TfrmWriteMemo::SetRecipient(const QString& id)
{
    m_edUserID->setEditText(id);
}

// A recipient set before the dialog is shown sends the cursor straight to the body.
void TfrmWriteMemo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_edUserID->currentText().isEmpty())
        m_edUserID->setFocus();
    else
        m_mmBody->setFocus();
}

// setPlainText fires textChanged again, so this runs a second time: a text of 260 characters is
// cut to 250, and the nested call then finds 250 and returns.
void TfrmWriteMemo::KeepBodyShort()
{
    const QString text = m_mmBody->toPlainText();
    if (text.size() <= BodyLimit)
        return;
    // Typing and pasting past the limit keep only what fits.
    m_mmBody->setPlainText(text.left(BodyLimit));
    // setPlainText leaves the cursor at the start; typing has to go on at the end.
    m_mmBody->moveCursor(QTextCursor::End);
}

void TfrmWriteMemo::ibtnOKClick()
{
    // An id holds no '|', so one typed can't shift the memo's fields.
    const QString recipient = BodyText::FreeText(m_edUserID->currentText()).trimmed();
    const QString body = m_mmBody->toPlainText();
    if (recipient.isEmpty()) {
        DispatchHelpers::Notice(MessageText2(NoRecipientText2), NoticeSeconds);
        return;
    }
    // Trimming is for the test alone; spaces around a real text stay in the body.
    if (body.trimmed().isEmpty()) {
        DispatchHelpers::Notice(MessageText2(NoBodyText2), NoticeSeconds);
        return;
    }
    const QString bad = FindBadWord(body);
    if (!bad.isEmpty()) {
        DispatchHelpers::Notice(MessageText2(BadWordText2, {m_state.MyInfo.UserId, bad}),
                                NoticeSeconds);
        m_mmBody->clear();
        return;
    }
    // CR LF lengthens the body after the limit was applied: 250 characters with 10 line breaks
    // among them become 260 in m_body.
    m_recipient = recipient;
    // Line breaks go out as a memo box of the service writes them, CR LF.
    m_body = QString(body).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    accept();
}
