/*
 * Edits a member's game options in a dialog that also offers saving and printing the game record.
 * LoadSettings copies the options from the shared MyInfo into the boxes and SaveSettings copies
 * them back; OK only accepts, so the opener has to call both around the run. Saving the record
 * happens here and leaves the dialog open, while printing sets m_print and accepts, which leaves
 * the work to the opener.
 */
#include "TfrmSetBaduk.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "records/GameRecordText.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "windows/FileChooserService.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 533;
constexpr int SaveText = 161;
constexpr int PrintText = 159;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int NoSaveText2 = 247;

} // namespace

TfrmSetBaduk::TfrmSetBaduk(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_edition(edition)
{
    setObjectName(QStringLiteral("frmSetBaduk"));
    // Adds the box to the layout of its parent, so the parent must already have one; the group
    // helper below sees to that.
    auto check = [](QWidget* parent, const char* name) {
        auto* b = new QCheckBox(parent);
        b->setObjectName(QLatin1String(name));
        parent->layout()->addWidget(b);
        return b;
    };
    auto group = [this](const char* name) {
        auto* g = new QGroupBox(this);
        g->setObjectName(QLatin1String(name));
        // A layout created with the group as its parent installs itself there, which is why the
        // pointer is not kept.
        new QVBoxLayout(g);
        return g;
    };
    m_group1 = group("GroupBox1");
    m_cbx11 = check(m_group1, "cbx11");
    m_cbx12 = check(m_group1, "cbx12");
    m_cbx13 = check(m_group1, "cbx13");
    // Hidden but still loaded and saved like the others, so its option passes through the dialog
    // unchanged.
    m_cbx13->hide();
    m_group2 = group("GroupBox2");
    m_cbx21 = check(m_group2, "cbx21");
    m_group3 = group("GroupBox3");
    m_cbx31 = check(m_group3, "cbx31");

    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // Keeps a button from becoming the dialog's default when it gets the focus; Return and
        // Enter are handled in keyPressEvent.
        b->setAutoDefault(false);
        return b;
    };
    m_ibtnSave = button("ibtnSave");
    m_ibtnPrint = button("ibtnPrint");
    m_ibtnOK = button("ibtnOK");
    m_ibtnCancel = button("ibtnCancel");
    auto* records = new QHBoxLayout;
    records->addWidget(m_ibtnSave);
    records->addWidget(m_ibtnPrint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ibtnOK);
    buttons->addWidget(m_ibtnCancel);
    auto* box = new QVBoxLayout(this);
    for (QGroupBox* g : {m_group1, m_group2, m_group3})
        box->addWidget(g);
    box->addLayout(records);
    box->addLayout(buttons);

    connect(m_ibtnSave, &QPushButton::clicked, this, &TfrmSetBaduk::ibtnSaveClick);
    connect(m_ibtnPrint, &QPushButton::clicked, this, &TfrmSetBaduk::ibtnPrintClick);
    connect(m_ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it writes to all the widgets created above.
    SetCaptions();
}

void TfrmSetBaduk::SetCaptions()
{
    ApplySiteFonts(this);
    setWindowTitle(MessageText(CaptionText));
    m_ibtnSave->setText(MessageCaption(SaveText));
    m_ibtnPrint->setText(MessageCaption(PrintText));
    m_ibtnOK->setText(MessageCaption(OkText));
    m_ibtnCancel->setText(MessageCaption(CancelText));
    m_group1->setTitle(MessageText(1490));
    m_group2->setTitle(MessageText(1493));
    m_group3->setTitle(MessageText(1495));
    m_cbx11->setText(MessageText(1491));
    m_cbx12->setText(MessageText(1492));
    m_cbx13->setText(QStringLiteral("초읽기"));
    m_cbx21->setText(MessageText(1494));
    m_cbx31->setText(MessageText(1496));
}

// Must run before SaveSettings, or the boxes still stand unchecked and all five options are
// written as off. An option added here needs its line in SaveSettings too.
void TfrmSetBaduk::LoadSettings()
{
    m_cbx11->setChecked(m_state.MyInfo.StoneSound);
    m_cbx12->setChecked(m_state.MyInfo.CountdownSound);
    m_cbx13->setChecked(m_state.MyInfo.CountdownOption);
    m_cbx21->setChecked(m_state.MyInfo.AutoSave);
    m_cbx31->setChecked(m_state.MyInfo.SilentRoom);
}

void TfrmSetBaduk::SaveSettings()
{
    m_state.MyInfo.StoneSound = m_cbx11->isChecked();
    m_state.MyInfo.CountdownSound = m_cbx12->isChecked();
    m_state.MyInfo.CountdownOption = m_cbx13->isChecked();
    m_state.MyInfo.AutoSave = m_cbx21->isChecked();
    m_state.MyInfo.SilentRoom = m_cbx31->isChecked();
}

void TfrmSetBaduk::SetRecordButtonsEnabled(bool on)
{
    m_ibtnSave->setEnabled(on);
    m_ibtnPrint->setEnabled(on);
}

void TfrmSetBaduk::keyPressEvent(QKeyEvent* event)
{
    // Qt reports the main key as Return and the keypad key as Enter; both act like OK. Other keys
    // go on to QDialog, where Escape rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmSetBaduk::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TfrmSetBaduk::ibtnPrintClick()
{
    // Set before accept, so the opener can tell a print request from a plain OK when the dialog
    // returns.
    m_print = true;
    accept();
}

// Asks for a file and writes the record to it. No path through here calls accept or reject, so the
// options can still be changed afterwards.
void TfrmSetBaduk::ibtnSaveClick()
{
    // Saving is refused only when the edition checks for it and the flag is set; either one alone
    // lets it go on.
    if (m_edition.recordSaveCheck && m_state.NoRecordFlag) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(NoSaveText2), MessageBox::ButtonsOk,
                          0, 0, 3);
        return;
    }
    const QString folder = RecordFolder(DataFolder::Path(m_state.ProgramDir));
    // Creates missing parent folders as well and does nothing to an existing one, so the chooser
    // has a folder to start in.
    QDir().mkpath(folder);
    const QString path = CurrentFileChooserService().ChooseSaveFile(
        this, folder, proposedName, QLatin1String(kRecordFileFilter), QStringLiteral("sgf"));
    // An empty path means that no file was chosen, so nothing is written and no message appears.
    if (path.isEmpty())
        return;
    // The record text is fetched only now, after the chooser has closed, so it is as recent as
    // possible. Without a recordText function an empty text is passed on. On failure the message
    // shows the path that could not be written.
    if (!SaveGameRecordFile(path, recordText ? recordText() : QString()))
        ShowMessageDialog(MessageBox::KindConfirm, path, MessageBox::ButtonsOk, 0, 0, 3);
}
