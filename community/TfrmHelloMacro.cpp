/*
 * Dialog with twelve macro lines, each an edit field beside a button that sends that line to the
 * room's chat. The load methods fill the fields from a MacroLines::Set and the store methods write
 * them back; the caller does both, as the dialog itself saves nothing. Pressing a line's button
 * sends the field's present text, stored or not, and closes the dialog.
 */
#include "TfrmHelloMacro.h"

#include "Catalogue.h"
#include "protocol/Builders.h"
#include "windows/DialogForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int CaptionText = 509;
constexpr int KeyHeaderText = 1182;
constexpr int TextHeaderText = 1183;
constexpr int OkText = 11;
// First of twelve consecutive texts, 1170 to 1181, one per button; the column headers follow at
// 1182 and 1183.
constexpr int FirstGreetingText = 1170;

} // namespace

TfrmHelloMacro::TfrmHelloMacro(const Room& room, QWidget* parent) : QDialog(parent), m_room(room)
{
    DialogForm::Prepare(this, QStringLiteral("frmHelloMacro"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    auto* keyHeader = new QLabel(MessageText(KeyHeaderText), content);
    keyHeader->setObjectName(QStringLiteral("Panel2"));
    auto* textHeader = new QLabel(MessageText(TextHeaderText), content);
    textHeader->setObjectName(QStringLiteral("Panel3"));
    grid->addWidget(keyHeader, 0, 0);
    grid->addWidget(textHeader, 0, 1);
    for (int i = 0; i < 12; ++i) {
        const int n = i + 1;
        // These captions are for the greeting set; LoadChatMacros replaces them with F1 to F12.
        // Grid row 0 holds the headers, so line n sits in row n.
        m_buttons[i] = new QPushButton(MessageText(FirstGreetingText + i), content);
        m_buttons[i]->setObjectName(QStringLiteral("ibtnF%1").arg(n));
        m_buttons[i]->setAutoDefault(false);
        m_buttons[i]->setProperty("Tag", n);
        m_fields[i] = new QLineEdit(content);
        m_fields[i]->setObjectName(QStringLiteral("edMacro%1").arg(n));
        m_fields[i]->setMinimumWidth(320);
        grid->addWidget(m_buttons[i], n, 0);
        grid->addWidget(m_fields[i], n, 1);
        connect(m_buttons[i], &QPushButton::clicked, this, [this, n] { sendLine(n); });
    }
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    buttons.ok->setText(MessageText(OkText));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::RaiseOnShow(this);
}

void TfrmHelloMacro::LoadGreetingMacros(const MacroLines::Set& set)
{
    load(set);
}

void TfrmHelloMacro::StoreGreetingMacros(MacroLines::Set& set) const
{
    store(set);
}

void TfrmHelloMacro::LoadChatMacros(const MacroLines::Set& set)
{
    load(set);
    for (int i = 0; i < 12; ++i)
        m_buttons[i]->setText(QStringLiteral("F%1").arg(i + 1));
}

void TfrmHelloMacro::StoreChatMacros(MacroLines::Set& set) const
{
    store(set);
}

// Fields count from 0 and the set from 1: field 0 shows set[1] and field 11 shows set[12]. store
// uses the same shift.
void TfrmHelloMacro::load(const MacroLines::Set& set)
{
    for (int i = 0; i < 12; ++i)
        m_fields[i]->setText(set[i + 1]);
}

void TfrmHelloMacro::store(MacroLines::Set& set) const
{
    for (int i = 0; i < 12; ++i)
        set[i + 1] = m_fields[i]->text();
}

// Here n is 1 to 12. If EditorLine gives no line, nothing is sent, but the dialog closes all the
// same. The result is Rejected even after a line was sent.
void TfrmHelloMacro::sendLine(int n)
{
    const std::optional<QString> line =
        MacroLines::EditorLine(m_room.editor, n, m_fields[n - 1]->text());
    if (line)
        SendRoomChat(m_room.roomKind, m_room.hall, m_room.room, *line);
    reject();
}
