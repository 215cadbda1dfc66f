#include "DialogForm.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int OkText = 7;
constexpr int CancelText = 8;

class EnterEscape : public QObject
{
public:
    EnterEscape(QObject* parent, const DialogForm::Buttons& buttons)
        : QObject(parent), m_buttons(buttons)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_buttons.ok->click();
                return true;
            }
            if (key == Qt::Key_Escape) {
                m_buttons.cancel->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DialogForm::Buttons m_buttons;
};

class RaiseOnShowFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* form = static_cast<QWidget*>(watched);
            form->raise();
            form->activateWindow();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace DialogForm {

void Prepare(QDialog* form, const QString& name, const QString& caption)
{
    form->setObjectName(name);
    GetSiteCharset();
    ApplySiteFonts(form);
    form->setWindowTitle(caption);
}

Buttons AddOkCancel(QDialog* form, QWidget* content, const QString& okName)
{
    Buttons b;
    b.ok = new QPushButton(GetField(MessageText(OkText), 1), form);
    b.ok->setObjectName(okName);
    b.ok->setDefault(true);
    b.cancel = new QPushButton(GetField(MessageText(CancelText), 1), form);
    b.cancel->setObjectName(QStringLiteral("ibtnCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    auto* box = new QVBoxLayout(form);
    box->addWidget(content, 1);
    box->addLayout(row);
    return b;
}

void ActOnEnterEscape(QWidget* watched, const Buttons& buttons)
{
    watched->installEventFilter(new EnterEscape(watched, buttons));
}

void RaiseOnShow(QDialog* form)
{
    form->installEventFilter(new RaiseOnShowFilter(form));
}

} // namespace DialogForm
