/*
 * Runs the member's settings form, in which a SetUserChoices value goes in through Fill and comes
 * back through Choices. OK and Cancel only set the dialog's result, so whoever runs it reads
 * Choices and acts on the answer. The avatar is the one setting no widget holds: Fill, Choices,
 * ShowAvatar and chooseAvatar share it as the number AvatarCode. The voice and greeting buttons
 * act at once, apart from OK. The edition's operatorTools flag decides whether the operator group
 * shows and whether a click on the avatar opens the picker.
 */
#include "TfrmSetUser.h"

#include "Catalogue.h"
#include "GreetingEditor.h"
#include "TfrmSelectAbata.h"
#include "dispatch/VoiceChat.h"
#include "protocol/Builders.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"
#include "windows/AvatarPictures.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Numbers of catalogue texts, looked up through MessageText. The five check boxes pass theirs,
// 1504 to 1508, directly where they are made.
constexpr int CaptionText = 534;
constexpr int VoiceSetText = 162;
constexpr int GreetingText = 163;
constexpr int AvatarText = 1500;
constexpr int AvatarNoteText = 1501;
constexpr int MemoLabelText = 1502;
constexpr int SettingsBoxText = 1503;
// Shared by the label and the picture request in ShowAvatar, so the picture fits its frame.
const QSize AvatarSize(72, 72);

QCheckBox* NewBox(QWidget* parent, const char* name, int text)
{
    auto* box = new QCheckBox(MessageText(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The colour goes into the style sheet as its hex name: QColor(0, 128, 0) gives "color: #008000;
// font-weight: bold".
QLabel* NewMark(QWidget* parent, const char* name, const QString& text, const QColor& colour)
{
    auto* mark = new QLabel(text, parent);
    mark->setObjectName(QLatin1String(name));
    mark->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(colour.name()));
    return mark;
}

} // namespace

TfrmSetUser::TfrmSetUser(ClientState& state, const CommunityEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_edition(edition)
{
    DialogForm::Prepare(this, QStringLiteral("frmSetUser"), MessageText(CaptionText));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);

    auto* avatarRow = new QGridLayout;
    m_imgAbata = new QLabel(content);
    m_imgAbata->setObjectName(QStringLiteral("imgAbata"));
    m_imgAbata->setFixedSize(AvatarSize);
    m_imgAbata->setFrameShape(QFrame::Box);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead.
    m_imgAbata->installEventFilter(this);
    auto* note = new QLabel(MessageText(AvatarNoteText), content);
    note->setWordWrap(true);
    avatarRow->addWidget(new QLabel(MessageText(AvatarText), content), 0, 0);
    avatarRow->addWidget(m_imgAbata, 1, 0);
    avatarRow->addWidget(note, 1, 1);
    box->addLayout(avatarRow);

    auto* settings = new QGroupBox(MessageText(SettingsBoxText), content);
    auto* grid = new QGridLayout(settings);
    m_cbxWanted = NewBox(settings, "cbxWanted", 1504);
    m_cbxMemo = NewBox(settings, "cbxMemo", 1505);
    m_cbxSay = NewBox(settings, "cbxSay", 1506);
    m_cbxInvite = NewBox(settings, "cbxInvite", 1507);
    m_cbxVoice = NewBox(settings, "cbxVoice", 1508);
    // The no mark lies where the yes mark is; one of them shows.
    m_imgYes = NewMark(settings, "imgYes", QStringLiteral("O"), QColor(0, 128, 0));
    m_imgNo = NewMark(settings, "imgNo", QStringLiteral("X"), QColor(192, 0, 0));
    grid->addWidget(m_cbxWanted, 0, 0);
    grid->addWidget(m_imgYes, 0, 1);
    grid->addWidget(m_imgNo, 0, 1);
    grid->addWidget(m_cbxMemo, 1, 0);
    grid->addWidget(m_cbxSay, 2, 0);
    grid->addWidget(m_cbxInvite, 3, 0);
    grid->addWidget(m_cbxVoice, 4, 0);
    m_edWaitMemo = new QLineEdit(settings);
    m_edWaitMemo->setObjectName(QStringLiteral("edWaitMemo"));
    grid->addWidget(new QLabel(MessageText(MemoLabelText), settings), 5, 0);
    grid->addWidget(m_edWaitMemo, 6, 0, 1, 2);
    box->addWidget(settings);
    // toggled also fires when code calls setChecked, but only if the state really changes. That is
    // why the constructor and Fill call showWantedMark themselves as well.
    connect(m_cbxWanted, &QCheckBox::toggled, this, &TfrmSetUser::showWantedMark);

    m_operatorGroup = new QGroupBox(content);
    m_operatorGroup->setObjectName(QStringLiteral("gbOperator"));
    auto* operatorBox = new QVBoxLayout(m_operatorGroup);
    m_cbxCall = new QCheckBox(QStringLiteral("운영자 응답 가능"), m_operatorGroup);
    m_cbxCall->setObjectName(QStringLiteral("cbxCall"));
    m_mmReason = new QPlainTextEdit(m_operatorGroup);
    m_mmReason->setObjectName(QStringLiteral("mmReason"));
    m_mmReason->setMaximumHeight(60);
    operatorBox->addWidget(m_cbxCall);
    operatorBox->addWidget(new QLabel(QStringLiteral("이유"), m_operatorGroup));
    operatorBox->addWidget(m_mmReason);
    // Hiding the group does not empty it. Fill and Choices handle the call box and the reason on
    // every edition, so values that were filled in come back unchanged where the group is hidden.
    m_operatorGroup->setVisible(m_edition.operatorTools);
    box->addWidget(m_operatorGroup);

    auto* tools = new QHBoxLayout;
    auto* voice = new QPushButton(MessageText(VoiceSetText), content);
    voice->setObjectName(QStringLiteral("ibtnVoiceSet"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // this one instead of OK.
    voice->setAutoDefault(false);
    auto* greeting = new QPushButton(MessageText(GreetingText), content);
    greeting->setObjectName(QStringLiteral("ibtnHello"));
    greeting->setAutoDefault(false);
    tools->addWidget(voice);
    tools->addWidget(greeting);
    tools->addStretch();
    box->addLayout(tools);
    connect(voice, &QPushButton::clicked, this, [] { VoiceChat::TestVoiceAudio(); });
    connect(greeting, &QPushButton::clicked, this, &TfrmSetUser::editGreetings);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::RaiseOnShow(this);
    // The wanted box starts unchecked and has not toggled yet; without this call both marks would
    // show in the same grid cell.
    showWantedMark();
}

// Copies the values into the widgets without any checking. Choices reads the same fields back, so
// a setting added to one must be added to the other.
void TfrmSetUser::Fill(const SetUserChoices& c)
{
    m_edWaitMemo->setText(c.waitMemo);
    m_cbxWanted->setChecked(c.wanted);
    m_cbxInvite->setChecked(c.invite);
    m_cbxVoice->setChecked(c.voice);
    m_cbxSay->setChecked(c.say);
    m_cbxMemo->setChecked(c.memo);
    m_cbxCall->setChecked(c.call);
    m_mmReason->setPlainText(c.reason);
    // Only the number changes here; the picture stays as it was until ShowAvatar is called.
    AvatarCode = c.avatarCode;
    showWantedMark();
}

// Reads the widgets as they stand, whether the dialog was accepted or not. The texts are neither
// trimmed nor checked.
SetUserChoices TfrmSetUser::Choices() const
{
    SetUserChoices c;
    c.waitMemo = m_edWaitMemo->text();
    c.wanted = m_cbxWanted->isChecked();
    c.invite = m_cbxInvite->isChecked();
    c.voice = m_cbxVoice->isChecked();
    c.say = m_cbxSay->isChecked();
    c.memo = m_cbxMemo->isChecked();
    c.call = m_cbxCall->isChecked();
    c.reason = m_mmReason->toPlainText();
    c.avatarCode = AvatarCode;
    return c;
}

void TfrmSetUser::ShowAvatar()
{
    m_imgAbata->setPixmap(AvatarPictures::NamedPicture(AvatarCode, AvatarSize));
}

void TfrmSetUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showWantedMark();
}

// The release on the avatar is consumed on every edition, but opens the picker only with
// operatorTools. Events of other kinds take the normal path.
bool TfrmSetUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_imgAbata && event->type() == QEvent::MouseButtonRelease) {
        if (m_edition.operatorTools)
            chooseAvatar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Derives both marks from the one check box, so exactly one of them is switched on at a time.
void TfrmSetUser::showWantedMark()
{
    m_imgYes->setVisible(m_cbxWanted->isChecked());
    m_imgNo->setVisible(!m_cbxWanted->isChecked());
}

void TfrmSetUser::chooseAvatar()
{
    TfrmSelectAbata choice(this);
    // Preset to the present code, because ChosenCode starts at 0 and is copied back after OK even
    // if nothing new was picked.
    choice.ChosenCode = AvatarCode;
    choice.SelectCode(AvatarCode);
    Placement::CentreOn(&choice, frameGeometry());
    // The two hook calls enclose exec. The second comes before the result is tested, so it also
    // runs when the picker is cancelled.
    ModalDialogHook(1, 0);
    const bool ok = choice.exec() == QDialog::Accepted;
    ModalDialogHook(2, 0);
    if (!ok)
        return;
    AvatarCode = choice.ChosenCode;
    ShowAvatar();
}

// Takes effect at once: the editor's OK keeps the greetings whatever this
// dialog's own answer is.
void TfrmSetUser::editGreetings()
{
    // Without an OK from the editor nothing is saved or sent.
    if (!GreetingEditor::Run(m_state.MyInfo, {}, this))
        return;
    // The macros are first saved for this program directory, then sent. The list sent leaves out
    // entry 0, so entries a, b, c go out as b, c. The begin() + 1 needs at least one entry to be
    // there.
    MemberSettings::SaveGreetingMacros(m_state.ProgramDir, m_state.MyInfo);
    SendGreetingMacros(m_state.MyInfo.UserId, QStringList(m_state.MyInfo.GreetingMacros.begin() + 1,
                                                          m_state.MyInfo.GreetingMacros.end()));
}
