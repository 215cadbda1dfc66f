/*
 * Shows a small fixed-size result window that can close itself. The constructor builds the
 * controls once; ShowResult then lets CountResult decide which pictures appear and whether a
 * rematch is offered, and starts the ticker when a time is given. The buttons and the timed close
 * all end in closeWith, which records the choice, stops the ticker and finishes the dialog with
 * the same number.
 */
#include "TfrmDlgResult.h"

#include "Catalogue.h"
#include "Fields.h"
#include "RoomPictures.h"
#include "Sites.h"
#include "Ticker.h"
#include "model/CountResult.h"
#include "windows/Placement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kClientSize(280, 84);
constexpr QSize kPictureSize(40, 40);
constexpr int kCaptionText = 288;
constexpr int kOkText = 7;
constexpr int kNoText = 6;
constexpr int kRematchText = 287;

} // namespace

TfrmDlgResult::TfrmDlgResult(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_tmStart(Ticker::Create(this))
{
    setObjectName(QStringLiteral("frmDlgResult"));
    // The dialog deletes itself after closing, so Choice() has to be read no later than in a
    // handler of its finished signal.
    setAttribute(Qt::WA_DeleteOnClose);
    ApplySiteFonts(this);
    Placement::FixSize(this, kClientSize);
    lbMsg1 = new QLabel(this);
    lbMsg1->setObjectName(QStringLiteral("lbMsg1"));
    lbMsg1->setAlignment(Qt::AlignCenter);
    lbMsg1->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    lbMsg1->setGeometry(48, 8, 184, 40);
    ImageW = new QLabel(this);
    ImageW->setObjectName(QStringLiteral("ImageW"));
    ImageW->setGeometry(4, 8, kPictureSize.width(), kPictureSize.height());
    ImageW->setPixmap(RoomPictures::Seated(false, kPictureSize));
    ImageB = new QLabel(this);
    ImageB->setObjectName(QStringLiteral("ImageB"));
    ImageB->setGeometry(236, 8, kPictureSize.width(), kPictureSize.height());
    ImageB->setPixmap(RoomPictures::Seated(true, kPictureSize));
    ibtnOk = new QPushButton(MessageCaption(kOkText), this);
    ibtnOk->setObjectName(QStringLiteral("ibtnOk"));
    ibtnOk->setGeometry(100, 54, 80, 24);
    ibtnNo = new QPushButton(MessageCaption(kNoText), this);
    ibtnNo->setObjectName(QStringLiteral("ibtnNo"));
    // Outside the client area: only a click from code reaches it.
    ibtnNo->setGeometry(kClientSize.width() + 10, 54, 80, 24);
    ibtnRematch = new QPushButton(MessageCaption(kRematchText), this);
    ibtnRematch->setObjectName(QStringLiteral("ibtnRematch"));
    ibtnRematch->setGeometry(190, 54, 80, 24);
    connect(ibtnOk, &QPushButton::clicked, this, [this] { closeWith(kChoiceNone); });
    connect(ibtnNo, &QPushButton::clicked, this, [this] { closeWith(kChoiceNone); });
    connect(ibtnRematch, &QPushButton::clicked, this, [this] { closeWith(kChoiceRematch); });
    connect(m_tmStart, &Ticker::Tick, this, &TfrmDlgResult::tmStartTimer);
}

TfrmDlgResult::~TfrmDlgResult() = default;

void TfrmDlgResult::ShowResult(const Setup& setup)
{
    // The optional parts are hidden first and shown again as the banner says, so a second call
    // keeps nothing from the first.
    ImageB->hide();
    ImageW->hide();
    ibtnRematch->hide();
    setWindowTitle(MessageText(kCaptionText));
    const CountResult::Banner banner =
        CountResult::BannerOf(setup.winner, setup.ownRole, setup.gameClass, setup.fifthTypeChar);
    ImageB->setVisible(banner.blackPicture);
    ImageW->setVisible(banner.whitePicture);
    ibtnRematch->setVisible(banner.rematch);
    lbMsg1->setText(setup.label);
    if (setup.opener.isValid())
        Placement::CentreOn(this, setup.opener);
    // The tag marks the coming tick as the closing one, and the seconds become milliseconds: 5
    // gives 5000.
    if (setup.closeAfterSeconds > 0) {
        m_tag = 1;
        m_tmStart->Start(setup.closeAfterSeconds * 1000);
    }
    m_choice = kChoiceNone;
}

// Keys that reach the dialog stop here before QDialog handles them, so Escape does not reject it
// and Enter presses no default button.
void TfrmDlgResult::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}

void TfrmDlgResult::closeWith(int choice)
{
    // The choice is stored before done() emits finished, so a handler can already read it.
    // kChoiceNone equals QDialog::Accepted and therefore also emits accepted; 2 emits neither
    // accepted nor rejected.
    m_choice = choice;
    m_tmStart->Stop();
    done(choice);
}

void TfrmDlgResult::tmStartTimer()
{
    // A tick with the tag set closes the window without a rematch; a tick without it only brings
    // the window to the front.
    if (m_tag == 1) {
        m_tag = 0;
        m_tmStart->Stop();
        closeWith(kChoiceNone);
        return;
    }
    m_tmStart->Stop();
    raise();
    activateWindow();
}
