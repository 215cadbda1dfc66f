/*
 * Shows one ready-made text in a read-only box with a single button that closes the dialog. The
 * total is passed in as a string and displayed as it comes, without being parsed or formatted, and
 * the dialog does not refresh it afterwards.
 */
#include "TfrmTotalUser.h"

#include "windows/DialogForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmTotalUser::TfrmTotalUser(const QString& total, QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmTotalUser"), QStringLiteral("총 접속자 정보"));
    edTotalUser = new QLineEdit(total, this);
    edTotalUser->setObjectName(QStringLiteral("edTotalUser"));
    // Keeps the figure from being edited, while it can still be selected and copied.
    edTotalUser->setReadOnly(true);
    edTotalUser->setAlignment(Qt::AlignRight);
    ibtnOK = new QPushButton(QStringLiteral("확인"), this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnOK->setDefault(true);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("총 접속자            명 "), this));
    count->addWidget(edTotalUser);
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("☞ 현재 퀴브바둑에 접속 해 있는"), this));
    box->addWidget(new QLabel(QStringLiteral("총 접속자를 보여주는 곳 입니다."), this));
    box->addLayout(count);
    box->addWidget(ibtnOK, 0, Qt::AlignHCenter);
    connect(ibtnOK, &QPushButton::clicked, this, &QDialog::accept);
}
