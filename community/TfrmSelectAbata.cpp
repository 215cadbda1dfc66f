#include "TfrmSelectAbata.h"

#include "records/AvatarCodes.h"
#include "windows/AvatarPictures.h"
#include "windows/DialogForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int FirstCharacter = 10;
constexpr int LastCharacter = 31;
constexpr int PerRow = 5;
const QSize PictureSize(64, 64);
const char* const CodeProperty = "code";

QLabel* NewPicture(QWidget* parent, const QString& name)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setFixedSize(PictureSize);
    picture->setFrameShape(QFrame::Box);
    picture->setProperty(CodeProperty, 0);
    return picture;
}

void Paint(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

TfrmSelectAbata::TfrmSelectAbata(QWidget* parent) : QDialog(parent)
{
    DialogForm::Prepare(this, QStringLiteral("frmSelectAbata"), QStringLiteral("나의 아바타 선택"));
    auto* content = new QWidget(this);
    auto* box = new QVBoxLayout(content);
    auto* characters = new QGridLayout;
    for (int c = FirstCharacter; c <= LastCharacter; ++c) {
        auto* button = new QPushButton(AvatarCodes::Family(c * 10), content);
        button->setObjectName(QStringLiteral("btnChar%1").arg(c));
        button->setAutoDefault(false);
        const int i = c - FirstCharacter;
        characters->addWidget(button, i / PerRow, i % PerRow);
        connect(button, &QPushButton::clicked, this, [this, c] {
            paintLabelsBlack();
            ShowCharacter(c);
        });
    }
    box->addLayout(characters);
    auto* expressions = new QGridLayout;
    for (int e = 0; e < 5; ++e) {
        m_pictures[e] = NewPicture(content, QStringLiteral("imgExpr%1").arg(e + 1));
        m_pictures[e]->installEventFilter(this);
        m_labels[e] = new QLabel(QStringLiteral("표정 %1").arg(e + 1), content);
        m_labels[e]->setObjectName(QStringLiteral("lbExpr%1").arg(e + 1));
        m_labels[e]->setAlignment(Qt::AlignCenter);
        expressions->addWidget(m_pictures[e], 0, e);
        expressions->addWidget(m_labels[e], 1, e);
    }
    box->addLayout(expressions);
    auto* currentRow = new QHBoxLayout;
    currentRow->addWidget(new QLabel(QStringLiteral("현재 아바타"), content));
    m_current = NewPicture(content, QStringLiteral("imgCurrent"));
    m_current->installEventFilter(this);
    currentRow->addWidget(m_current);
    currentRow->addStretch();
    box->addLayout(currentRow);
    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    buttons.ok->setText(QStringLiteral("확인"));
    buttons.cancel->setText(QStringLiteral("취소"));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogForm::RaiseOnShow(this);
}

void TfrmSelectAbata::SelectCode(int code)
{
    m_current->setPixmap(AvatarPictures::NamedPicture(code, PictureSize));
    m_current->setProperty(CodeProperty, code);
    paintLabelsBlack();
    ShowCharacter(code / 10);
    const int expression = code % 10;
    if (expression >= 1 && expression <= 5)
        Paint(m_labels[expression - 1], Qt::red);
}

void TfrmSelectAbata::ShowCharacter(int character)
{
    for (int e = 1; e <= 5; ++e) {
        const int code = character * 10 + e;
        const QPixmap picture = AvatarPictures::NamedPicture(code, PictureSize);
        if (picture.isNull())
            continue;
        m_pictures[e - 1]->setPixmap(picture);
        m_pictures[e - 1]->setProperty(CodeProperty, code);
    }
}

void TfrmSelectAbata::paintLabelsBlack()
{
    for (QLabel* label : m_labels)
        Paint(label, Qt::black);
}

bool TfrmSelectAbata::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int code = watched->property(CodeProperty).toInt();
        if (code > 0) {
            ChosenCode = code;
            SelectCode(code);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
