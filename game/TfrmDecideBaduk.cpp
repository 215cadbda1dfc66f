/*
 * Asks for the outcome of a game with three exclusive radio buttons and a tick box, and answers
 * through plain getters. The getters read the widgets directly, so nothing is copied on OK and
 * they must be called while the dialog object still exists. Cancel goes straight to reject, while
 * OK passes a check first.
 */
#include "TfrmDecideBaduk.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmDecideBaduk::TfrmDecideBaduk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDecideBaduk"));
    setWindowTitle(QStringLiteral("대국판정"));
    auto* box = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    // No button is checked here, so the dialog opens without a judgment. Once one is checked, the
    // exclusive group lets it be swapped but not cleared.
    auto radio = [&](const char* name, const QString& caption) {
        auto* b = new QRadioButton(caption, this);
        b->setObjectName(QLatin1String(name));
        group->addButton(b);
        choices->addWidget(b);
        return b;
    };
    m_rbtnBlack = radio("rbtnBlack", QStringLiteral("흑승"));
    m_rbtnWhite = radio("rbtnWhite", QStringLiteral("백승"));
    m_rbtnTie = radio("rbtnTie", QStringLiteral("무승부"));
    box->addLayout(choices);
    m_chkDSend = new QCheckBox(QStringLiteral("판정결과 자동발송"), this);
    m_chkDSend->setObjectName(QStringLiteral("chkDSend"));
    m_chkDSend->setChecked(true);
    box->addWidget(m_chkDSend);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("ibtnOK"));
    auto* cancel = new QPushButton(QStringLiteral("취 소"), this);
    cancel->setObjectName(QStringLiteral("ibtnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TfrmDecideBaduk::ibtnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmDecideBaduk::BlackChosen() const
{
    return m_rbtnBlack->isChecked();
}

bool TfrmDecideBaduk::WhiteChosen() const
{
    return m_rbtnWhite->isChecked();
}

bool TfrmDecideBaduk::TieChosen() const
{
    return m_rbtnTie->isChecked();
}

bool TfrmDecideBaduk::SendMemos() const
{
    return m_chkDSend->isChecked();
}

void TfrmDecideBaduk::ibtnOKClick()
{
    // Without a choice the click does nothing and the dialog stays open. After accept() exactly
    // one of the three getters is true.
    if (BlackChosen() || WhiteChosen() || TieChosen())
        accept();
}
