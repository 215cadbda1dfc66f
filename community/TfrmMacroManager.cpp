/*
 * Shows twelve rows of key title and text field and moves a whole phrase set into and out of them.
 * SetPhrases fills the fields and Phrases builds a new set from what they hold at that moment. OK
 * and Cancel just set the dialog's result, so edits last only if the caller asks for Phrases
 * afterwards.
 */
#include "TfrmMacroManager.h"

#include "Catalogue.h"
#include "windows/DialogForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int CaptionText = 518;
constexpr int KeyHeaderText = 1184;
constexpr int TextHeaderText = 1183;

} // namespace

TfrmMacroManager::TfrmMacroManager(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmMacroManager"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    auto* keyHeader = new QLabel(MessageText(KeyHeaderText), content);
    keyHeader->setObjectName(QStringLiteral("Panel2"));
    auto* textHeader = new QLabel(MessageText(TextHeaderText), content);
    textHeader->setObjectName(QStringLiteral("Panel3"));
    grid->addWidget(keyHeader, 0, 0);
    grid->addWidget(textHeader, 0, 1);
    // The field index runs from 0 to 11, n from 1 to 12. As row 0 holds the headers, n is also the
    // grid row: i = 0 gives F1 in row 1.
    for (int i = 0; i < 12; ++i) {
        const int n = i + 1;
        auto* title = new QLineEdit(QStringLiteral("  F%1").arg(n), content);
        title->setObjectName(QStringLiteral("edTitle%1").arg(n));
        title->setReadOnly(true);
        title->setMaxLength(14);
        // Tab then moves from phrase to phrase without stopping at the titles.
        title->setFocusPolicy(Qt::NoFocus);
        title->setMaximumWidth(60);
        m_fields[i] = new QLineEdit(content);
        m_fields[i]->setObjectName(QStringLiteral("edMacro%1").arg(n));
        m_fields[i]->setMinimumWidth(320);
        grid->addWidget(title, n, 0);
        grid->addWidget(m_fields[i], n, 1);
    }
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::RaiseOnShow(this);
}

void TfrmMacroManager::SetPhrases(const MacroLines::Set& phrases)
{
    for (int i = 0; i < 12; ++i)
        m_fields[i]->setText(phrases[i + 1]);
}

MacroLines::Set TfrmMacroManager::Phrases() const
{
    // Element 0 is left as a new Set has it; texts are taken untrimmed, empty ones too.
    MacroLines::Set phrases;
    for (int i = 0; i < 12; ++i)
        phrases[i + 1] = m_fields[i]->text();
    return phrases;
}
