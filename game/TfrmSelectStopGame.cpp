/*
 * Asks for one entry of a list of pause lengths. The constructor fills the drop-down from the
 * message catalogue and joins OK and Cancel straight to accept and reject. The opener reads
 * ChosenIndex after an accepted run; it gets a position in the list and not a length, so the order
 * of the catalogue entries matters.
 */
#include "TfrmSelectStopGame.h"

#include "Catalogue.h"
#include "windows/DialogForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 542;
constexpr int GroupText = 1855;
constexpr int ExplanationText = 1856;
constexpr int LengthsText = 937;

} // namespace

TfrmSelectStopGame::TfrmSelectStopGame(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmSelectStopGame"), MessageText(CaptionText));

    auto* group = new QGroupBox(MessageText(GroupText), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* explanation = new QLabel(MessageText(ExplanationText), group);
    explanation->setObjectName(QStringLiteral("lbExplain"));
    explanation->setWordWrap(true);
    m_cbStopGame = new QComboBox(group);
    m_cbStopGame->setObjectName(QStringLiteral("cbStopGame"));
    m_cbStopGame->addItems(MessageList(LengthsText));
    // With an entry selected from the start, OK needs no check for a missing choice.
    m_cbStopGame->setCurrentIndex(0);
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(explanation);
    groupBox->addWidget(m_cbStopGame);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, group, QStringLiteral("ibtnOK"));
    DialogForm::ActOnEnterEscape(m_cbStopGame, buttons);
    DialogForm::RaiseOnShow(this);
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmSelectStopGame::ChosenIndex() const
{
    // An empty drop-down reports -1, which is returned as 0 here, so callers never get a negative
    // index.
    return qMax(0, m_cbStopGame->currentIndex());
}
