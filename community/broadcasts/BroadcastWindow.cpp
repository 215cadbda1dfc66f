/*
 * Gives operators a form for a repeated broadcast and hands the work to OperatorBroadcast.
 * ibtnStartClick copies the controls into BroadcastSettings and calls Start; from then on the
 * clock's ticks drive the sends, which leave through m_frames. Two callbacks lead back into the
 * window: currentLines reads the editor at send time and statusChanged fills the red and blue
 * labels. The window must therefore stay alive, though not visible, while a broadcast runs.
 */
#include "BroadcastWindow.h"

#include "Catalogue.h"
#include "Sites.h"
#include "model/OperatorBroadcast.h"
#include "model/TimerClock.h"
#include "services/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int EmptyMessageText2 = 101;

// The range goes first, since QSpinBox clamps a value to the range it has at that moment: 150 set
// under the default 0 to 99 would stay 99 even if the range were widened afterwards.
QSpinBox* NewSpin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

BroadcastWindow::BroadcastWindow(const QString& name, const QString& caption, QChar language,
                                 QWidget* parent, BroadcastClock* clock)
    : QWidget(parent)
{
    setObjectName(name);
    ApplySiteFonts(this);
    setWindowTitle(caption);
    // A clock passed in isn't owned and must outlive the window; TimerClock is made without a
    // parent because m_ownClock deletes it.
    if (!clock) {
        m_ownClock = std::make_unique<TimerClock>();
        clock = m_ownClock.get();
    }
    // Language 'k' gives the codes "8k" and "9k". The broadcast keeps references to the clock and
    // to m_frames; m_ownClock and m_frames are declared before m_broadcast, so they are destroyed
    // after it.
    m_broadcast = std::make_unique<OperatorBroadcast>(
        QStringLiteral("8") + language, QStringLiteral("9") + language, *clock, m_frames);

    edMsg = new QPlainTextEdit(this);
    edMsg->setObjectName(QStringLiteral("edMsg"));
    // Cutting the text fires textChanged once more, now with 200 characters, so the nested call
    // changes nothing.
    connect(edMsg, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = edMsg->toPlainText();
        if (text.size() > MaxMessageLength) {
            edMsg->setPlainText(text.left(MaxMessageLength));
            edMsg->moveCursor(QTextCursor::End);
        }
    });
    lbMsg1 = new QLabel(this);
    lbMsg1->setObjectName(QStringLiteral("lbMsg1"));
    lbMsg1->setStyleSheet(QStringLiteral("color: red"));
    lbMsg2 = new QLabel(this);
    lbMsg2->setObjectName(QStringLiteral("lbMsg2"));
    lbMsg2->setStyleSheet(QStringLiteral("color: blue"));
    ibtnStart = NewButton(this, "ibtnStart", QStringLiteral("적용"));
    ibtnCancel = NewButton(this, "ibtnCancel", QStringLiteral("취소"));
    ibtnClose = NewButton(this, "ibtnClose", QStringLiteral("닫기"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnStart);
    buttons->addWidget(ibtnCancel);
    buttons->addWidget(ibtnClose);
    auto* box = new QVBoxLayout(this);
    box->addWidget(buildSettings());
    box->addWidget(edMsg, 1);
    box->addWidget(lbMsg1);
    box->addWidget(lbMsg2);
    box->addLayout(buttons);

    // Called for each bottom message sent, so edits made during a broadcast show up in later
    // bottom messages, while the message box keeps the text taken at the start.
    m_broadcast->currentLines = [this] { return edMsg->toPlainText().split(QLatin1Char('\n')); };
    m_broadcast->statusChanged = [this](const QString& first, const QString& second) {
        lbMsg1->setText(first);
        lbMsg2->setText(second);
    };
    connect(ibtnStart, &QPushButton::clicked, this, &BroadcastWindow::ibtnStartClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &BroadcastWindow::ibtnCancelClick);
    connect(ibtnClose, &QPushButton::clicked, this, &QWidget::hide);
}

// Defined here, where OperatorBroadcast and BroadcastClock are complete types; the header just
// declares them, and unique_ptr needs the full type to delete.
BroadcastWindow::~BroadcastWindow() = default;

QWidget* BroadcastWindow::buildSettings()
{
    auto* settings = new QWidget(this);
    auto* kinds = new QGroupBox(QStringLiteral(" 메세지 종류 "), settings);
    kinds->setObjectName(QStringLiteral("rgMessageType"));
    // Sharing the parent group makes the three buttons exclude one another.
    rbMessageBox = new QRadioButton(QStringLiteral("메시지 박스"), kinds);
    rbBottom = new QRadioButton(QStringLiteral("하단 메시지"), kinds);
    rbBoth = new QRadioButton(QStringLiteral("양쪽 다"), kinds);
    rbBottom->setChecked(true);
    auto* kindBox = new QVBoxLayout(kinds);
    kindBox->addWidget(rbMessageBox);
    kindBox->addWidget(rbBottom);
    kindBox->addWidget(rbBoth);

    seCnt = NewSpin(settings, "seCnt", 1, 100, 1);
    seTerm = NewSpin(settings, "seTerm", 1, 60, 5);
    seStart = NewSpin(settings, "seStart", 0, 600, 0);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("반복회수"), settings), 0, 0);
    grid->addWidget(seCnt, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("송출간격"), settings), 1, 0);
    grid->addWidget(seTerm, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("적용시간"), settings), 2, 0);
    grid->addWidget(seStart, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("분 후"), settings), 2, 2);

    auto* row = new QHBoxLayout(settings);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(kinds);
    row->addLayout(grid);
    return settings;
}

int BroadcastWindow::kind() const
{
    if (rbMessageBox->isChecked())
        return BroadcastSettings::MessageBox;
    return rbBoth->isChecked() ? BroadcastSettings::Both : BroadcastSettings::BottomMessage;
}

void BroadcastWindow::ibtnStartClick()
{
    // The method is public, so a direct call also respects a disabled button.
    if (!ibtnStart->isEnabled())
        return;
    const QString message = edMsg->toPlainText();
    if (message.isEmpty()) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(EmptyMessageText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
        return;
    }
    BroadcastSettings settings;
    settings.kind = kind();
    settings.total = seCnt->value();
    settings.intervalMin = seTerm->value();
    settings.delayMin = seStart->value();
    settings.message = message;
    // Starting while a broadcast runs begins anew with these settings.
    m_broadcast->Start(settings);
}

void BroadcastWindow::ibtnCancelClick()
{
    m_broadcast->Cancel();
}
