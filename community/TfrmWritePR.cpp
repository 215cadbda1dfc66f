/*
 * Lets a member write a message of at most MaxLength characters, which the dialog holds but
 * doesn't send. OK and an Enter that reaches the dialog both go through ibtnOKClick, which accepts
 * after checking the member type, then for an empty text, then for refused words. Escape is
 * handled in two places: by QDialog in general, and by the event filter while the focus is in
 * mmBody.
 */
#include "TfrmWritePR.h"

#include "Catalogue.h"
#include "records/WordFilter.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/DialogForm.h"
#include "windows/MainMenuCommands.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 545;
constexpr int GroupText = 1563;
constexpr int ExplanationText = 1564;
constexpr int OkText = 160;
constexpr int CancelText = 8;
constexpr int RefusedWordText2 = 356;
constexpr int RestrictedMemberType = 3;

} // namespace

TfrmWritePR::TfrmWritePR(ClientState& state, QWidget* parent) : QDialog(parent), m_state(state)
{
    DialogForm::Prepare(this, QStringLiteral("frmWritePR"), MessageText(CaptionText));
    auto* group = new QGroupBox(MessageText(GroupText), this);
    mmBody = new QPlainTextEdit(group);
    mmBody->setObjectName(QStringLiteral("mmBody"));
    mmBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmBody->installEventFilter(this);
    // When a text is cut, setPlainText fires this handler again: 251 characters become 250, and
    // the nested call ends because 250 isn't above the limit. The cursor then goes to the end, as
    // setPlainText puts it at the start.
    connect(mmBody, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = mmBody->toPlainText();
        if (text.size() > MaxLength) {
            mmBody->setPlainText(text.left(MaxLength));
            mmBody->moveCursor(QTextCursor::End);
        }
    });
    auto* lbPR = new QLabel(MessageText(ExplanationText), group);
    lbPR->setObjectName(QStringLiteral("lbPR"));
    lbPR->setWordWrap(true);
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(lbPR);
    groupBox->addWidget(mmBody, 1);

    ibtnOK = new QPushButton(MessageCaption(OkText), this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    // Auto-default stays off so that QDialog doesn't pick a button for Enter; keyPressEvent
    // handles that key.
    ibtnOK->setAutoDefault(false);
    ibtnCancel = new QPushButton(MessageCaption(CancelText), this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    ibtnCancel->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ibtnOK);
    row->addWidget(ibtnCancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(group, 1);
    box->addLayout(row);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmWritePR::ibtnOKClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the live editor, so the dialog must still exist when the caller takes the text after OK.
QString TfrmWritePR::Text() const
{
    return mmBody->toPlainText();
}

void TfrmWritePR::ibtnOKClick()
{
    if (m_state.MyInfo.MemberType == RestrictedMemberType) {
        ShowMembersOnlyNotice();
        return;
    }
    // An empty text leaves the dialog open without a notice; spaces alone count as text.
    const QString text = Text();
    if (text.isEmpty())
        return;
    const QString word = FindBadWord(text);
    if (!word.isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm,
                          MessageText2(RefusedWordText2, {m_state.MyInfo.UserId, word}),
                          MessageBox::ButtonsOk, 0, 0, 3);
        mmBody->clear();
        return;
    }
    accept();
}

// The editor uses up Enter as a line break, so the key arrives here when the focus is elsewhere.
void TfrmWritePR::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ibtnOKClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmWritePR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mmBody && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
