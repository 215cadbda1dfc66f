/*
 * Asks for a room password in a modal dialog and hands back the typed text. Ask builds the dialog
 * on the stack over the main window, centres it, runs it and reads the field while the dialog
 * still exists. The constructor wires the buttons straight to accept and reject, so the result of
 * exec alone decides whether the text is returned.
 */
#include "TfrmPass.h"

#include "Catalogue.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "windows/Placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 521;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int PasswordText = 1452;
constexpr int PasswordLength = 8;

} // namespace

TfrmPass::TfrmPass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPass"));
    ApplySiteFonts(this);
    m_label = new QLabel(this);
    edPass = new QLineEdit(this);
    edPass->setObjectName(QStringLiteral("edPass"));
    // The field itself holds the text to 8 characters, so longer input is cut before Ask reads it.
    edPass->setMaxLength(PasswordLength);
    edPass->setEchoMode(QLineEdit::Password);
    ibtnOK = new QPushButton(this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnOK->setDefault(true);
    ibtnCancel = new QPushButton(this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    // Without this, Cancel would become the default button while focused and take the Enter key
    // from OK.
    ibtnCancel->setAutoDefault(false);
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* field = new QHBoxLayout;
    field->addWidget(m_label);
    field->addWidget(edPass);
    layout->addLayout(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnOK);
    buttons->addWidget(ibtnCancel);
    layout->addLayout(buttons);
    LoadCaptions();
}

void TfrmPass::LoadCaptions()
{
    setWindowTitle(MessageText(CaptionText));
    ibtnOK->setText(MessageText(OkText));
    ibtnCancel->setText(MessageText(CancelText));
    m_label->setText(MessageText(PasswordText));
}

void TfrmPass::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

QString TfrmPass::Ask()
{
    TfrmPass dialog(DispatchHelpers::MainWindow());
    Placement::CentreOnMainWindow(&dialog);
    // Cancel yields an empty string, which a caller testing isEmpty cannot tell from OK on an
    // empty field.
    return dialog.exec() == QDialog::Accepted ? dialog.edPass->text() : QString();
}
