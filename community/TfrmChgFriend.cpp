/*
 * Collects and checks one friend or blacklist entry without sending anything itself. The caller
 * picks a mode with SetAdd or SetChange, runs the dialog and reads the result from Choice. The OK
 * button and the Enter and Escape keys all lead to accept, which closes the dialog only when
 * Refusal has no objection. The blacklist flag given at construction selects the texts, hides the
 * alarm box and lifts the check on teaching masters' names.
 */
#include "TfrmChgFriend.h"

#include "Catalogue.h"
#include "Codec.h"
#include "model/FriendList.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/DialogForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int OperatorType = 1;
constexpr int NameMaxLength = 16;
constexpr int NameLabelText = 1352;
constexpr int MemoLabelText = 1353;
constexpr int AlarmText = 1354;
constexpr int FriendChangeText = 1152;
constexpr int BlackListChangeText = 1155;
constexpr int EmptyFriendNameText2 = 59;
constexpr int TeachingMasterFriendText2 = 60;
constexpr int EmptyBlackListNameText2 = 255;

// Teaching masters' ids begin with these words; the check compares the
// bytes of the edition's code page, as the service does.
bool IsTeachingMasterName(const QString& name)
{
    const QByteArray bytes = Codec::Encode(name);
    // Both words are needed because the longer one does not begin with the shorter. Only the start
    // counts: "사범1" matches, "1사범" does not.
    return bytes.startsWith(Codec::Encode(QStringLiteral("지도사범"))) ||
           bytes.startsWith(Codec::Encode(QStringLiteral("사범")));
}

} // namespace

// Keeps a reference to me, which must outlive the dialog because the member type is read at each
// OK.
TfrmChgFriend::TfrmChgFriend(const TMyInfo& me, bool blackList, QWidget* parent)
    : QDialog(parent), m_me(me), m_blackList(blackList)
{
    DialogForm::Prepare(
        this, blackList ? QStringLiteral("frmChgBlackList") : QStringLiteral("frmChgFriend"),
        QString());
    auto* content = new QWidget(this);
    auto* form = new QFormLayout(content);
    edUserID = new QLineEdit(content);
    edUserID->setObjectName(QStringLiteral("edUserID"));
    edUserID->setMaxLength(NameMaxLength);
    edMemo = new QLineEdit(content);
    edMemo->setObjectName(QStringLiteral("edMemo"));
    cbAlarm = new QCheckBox(MessageText(AlarmText), content);
    cbAlarm->setObjectName(QStringLiteral("cbAlarm"));
    // Hidden for the blacklist but still present, so the value SetChange puts in comes back
    // through Choice.
    cbAlarm->setVisible(!blackList);
    // Never shown and in no layout: it only carries the row's id in the change mode, while the
    // name box shows the display name.
    stxtUserID = new QLabel(content);
    stxtUserID->setObjectName(QStringLiteral("stxtUserID"));
    stxtUserID->setTextFormat(Qt::PlainText);
    stxtUserID->hide();
    form->addRow(MessageText(NameLabelText), edUserID);
    form->addRow(MessageText(MemoLabelText), edMemo);
    form->addRow(cbAlarm);
    const DialogForm::Buttons buttons = DialogForm::AddOkCancel(this, content, "ibtnOK");
    ibtnOK = buttons.ok;
    ibtnCancel = buttons.cancel;
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmChgFriend::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &TfrmChgFriend::reject);
    // The filter sees only keys sent to these controls, so a control added later needs it too.
    for (QWidget* control : {static_cast<QWidget*>(edUserID), static_cast<QWidget*>(edMemo),
                             static_cast<QWidget*>(cbAlarm), static_cast<QWidget*>(ibtnOK),
                             static_cast<QWidget*>(ibtnCancel)})
        control->installEventFilter(this);
}

void TfrmChgFriend::SetAdd(const QString& caption, const QString& name)
{
    m_change = false;
    setWindowTitle(caption);
    edUserID->setText(name);
    edUserID->setEnabled(true);
    cbAlarm->setChecked(false);
}

void TfrmChgFriend::SetChange(const FriendRow& row)
{
    m_change = true;
    setWindowTitle(MessageText(m_blackList ? BlackListChangeText : FriendChangeText));
    edUserID->setText(row.displayName);
    edUserID->setEnabled(false);
    edMemo->setText(row.memo);
    stxtUserID->setText(row.id);
    // Only an exact "Y" ticks the box; any other value, an empty one included, leaves it off.
    cbAlarm->setChecked(row.alarm == QLatin1String("Y"));
}

MemberEntryChoice TfrmChgFriend::Choice() const
{
    return {m_change ? stxtUserID->text() : edUserID->text(), cbAlarm->isChecked(), edMemo->text()};
}

// The order matters: operators pass before the name is looked at, even with an empty box. The text
// is not trimmed, so a single space counts as a name.
QString TfrmChgFriend::Refusal() const
{
    if (m_me.MemberType == OperatorType)
        return {};
    const QString name = edUserID->text();
    if (name.isEmpty())
        return MessageText2(m_blackList ? EmptyBlackListNameText2 : EmptyFriendNameText2);
    if (!m_blackList && IsTeachingMasterName(name))
        return MessageText2(TeachingMasterFriendText2);
    return {};
}

// Returning without calling the base method keeps the dialog open with its contents, ready for
// another try.
void TfrmChgFriend::accept()
{
    const QString refusal = Refusal();
    if (!refusal.isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, refusal, MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    QDialog::accept();
}

bool TfrmChgFriend::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Handled before the control and QDialog see the key; otherwise Escape would reject
            // the dialog.
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
