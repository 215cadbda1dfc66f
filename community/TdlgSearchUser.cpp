/*
 * Builds and runs the modal dialog that asks whom to search for. Ask() creates it on the stack,
 * centres it, runs it and turns the widgets' state into a UserSearchChoice. The radio buttons
 * decide both the search mode and, through their toggled signals, whether the text field is shown.
 * The search button goes through search(), which may refuse and keep the dialog open, while
 * cancelling yields an empty optional.
 */
#include "TdlgSearchUser.h"

#include "Catalogue.h"
#include "Sites.h"
#include "services/DialogService.h"
#include "system/SystemHelpers.h"
#include "windows/Placement.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int EmptyNameText2 = 69;
constexpr int BoxSeconds = 3;

} // namespace

TdlgSearchUser::TdlgSearchUser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgSearchUser"));
    setWindowTitle(MessageText(529));
    rbtnID = new QRadioButton(MessageText(1230), this);
    rbtnID->setObjectName(QStringLiteral("rbtnID"));
    // Checked before the signals are connected, so no handler runs; the field is visible and
    // enabled by default, which already suits this choice.
    rbtnID->setChecked(true);
    rbtnName = new QRadioButton(MessageText(1930), this);
    rbtnName->setObjectName(QStringLiteral("rbtnName"));
    rbtnEng = new QRadioButton(QStringLiteral("영문"), this);
    rbtnEng->setObjectName(QStringLiteral("rbtnEng"));
    // Hidden, not left out, when the edition has no operator tools, so Choice() can test the
    // button without a null check.
    rbtnEng->setVisible(m_edition.operatorTools);
    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    ibtnSearch = new QPushButton(MessageText(7), this);
    ibtnSearch->setObjectName(QStringLiteral("ibtnSearch"));
    ibtnSearch->setDefault(true);
    ibtnCancel = new QPushButton(MessageText(8), this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    // Buttons in a QDialog are auto-default unless told otherwise. Turning that off keeps Enter on
    // the search button even when this one has the focus.
    ibtnCancel->setAutoDefault(false);

    // toggled fires for the button being released as well as the one being pressed, hence the test
    // of its argument. Going from rbtnID to rbtnName, the false signal is ignored and the true one
    // hides the field.
    connect(rbtnName, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            edUser->setVisible(false);
            edUser->setEnabled(false);
        }
    });
    connect(rbtnID, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            edUser->setVisible(true);
            edUser->setEnabled(true);
        }
    });
    connect(ibtnSearch, &QPushButton::clicked, this, &TdlgSearchUser::search);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(rbtnID);
    choices->addWidget(rbtnName);
    choices->addWidget(rbtnEng);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnSearch);
    buttons->addWidget(ibtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(edUser);
    layout->addLayout(buttons);
    ApplySiteFonts(this);
}

UserSearchChoice TdlgSearchUser::Choice() const
{
    UserSearchChoice choice;
    // rbtnID is the fallback and is not tested: with rbtnName and rbtnEng both unchecked, the mode
    // is ById.
    choice.mode = rbtnName->isChecked()  ? UserSearchChoice::Masters
                  : rbtnEng->isChecked() ? UserSearchChoice::EnglishName
                                         : UserSearchChoice::ById;
    choice.text = edUser->text();
    return choice;
}

void TdlgSearchUser::search()
{
    // A search for masters may go ahead with no text, since its field is hidden; a search by ID
    // may not.
    if (edUser->text().isEmpty() && rbtnID->isChecked()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(EmptyNameText2),
                          MessageBox::ButtonsOk, 0, 0, BoxSeconds);
        return;
    }
    accept();
}

void TdlgSearchUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
    edUser->setFocus();
}

std::optional<UserSearchChoice> TdlgSearchUser::Ask(QWidget* mainWindow)
{
    TdlgSearchUser dialog(mainWindow);
    if (mainWindow)
        Placement::CentreOn(&dialog, mainWindow->frameGeometry());
    // The two hook calls bracket exec(). The result is kept in a variable so that the second call
    // runs before either return, on cancel too.
    ModalDialogHook(1, 0);
    const int result = dialog.exec();
    ModalDialogHook(2, 0);
    if (result != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}
