#include "TfrmSelectStopGame.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 542;
constexpr int GroupText = 1855;
constexpr int ExplanationText = 1856;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int LengthsText = 937;

} // namespace

TfrmSelectStopGame::TfrmSelectStopGame(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectStopGame"));
    GetSiteCharset();
    ApplySiteFonts(this);
    setWindowTitle(MessageText(CaptionText));

    auto* group = new QGroupBox(MessageText(GroupText), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* explanation = new QLabel(MessageText(ExplanationText), group);
    explanation->setObjectName(QStringLiteral("lbExplain"));
    explanation->setWordWrap(true);
    m_cbStopGame = new QComboBox(group);
    m_cbStopGame->setObjectName(QStringLiteral("cbStopGame"));
    const QString lengths = MessageText(LengthsText);
    const int count = GetFieldInt(lengths, 1);
    for (int i = 0; i < count; ++i)
        m_cbStopGame->addItem(GetField(lengths, i + 2));
    m_cbStopGame->setCurrentIndex(0);
    m_cbStopGame->installEventFilter(this);
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(explanation);
    groupBox->addWidget(m_cbStopGame);

    auto* ok = new QPushButton(GetField(MessageText(OkText), 1), this);
    ok->setObjectName(QStringLiteral("ibtnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(GetField(MessageText(CancelText), 1), this);
    cancel->setObjectName(QStringLiteral("ibtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* box = new QVBoxLayout(this);
    box->addWidget(group, 1);
    box->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmSelectStopGame::ChosenIndex() const
{
    return qMax(0, m_cbStopGame->currentIndex());
}

void TfrmSelectStopGame::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

// Enter and Escape on the open list close the dialog as on the form.
bool TfrmSelectStopGame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cbStopGame && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
