/*
 * Gives dialogs a common frame and common key, show and modal behaviour. AddOkCancel places a
 * content widget above the two buttons, ActOnEnterEscape lets Enter and Escape in an editor click
 * them, and RunCentredOn shows the form and waits for its result. The key and show handling sits
 * in event filters owned by the widget they watch, so they go when it goes.
 */
#include "DialogForm.h"

#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"
#include "system/SystemHelpers.h"
#include "windows/Placement.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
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
                // The key is swallowed even when the button is disabled and click() does nothing,
                // so a watched memo gets no line break from Enter, with or without Shift.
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
    // Copied pointers, not owned: the buttons must exist for as long as the watched widget can
    // receive keys.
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
            // The cast holds because RaiseOnShow installs this filter on dialogs only.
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
    ApplySiteFonts(form);
    form->setWindowTitle(caption);
}

// Neither button is connected here, so what a click does is left to the caller. The form must not
// have a layout yet, since this one is installed on it.
Buttons AddOkCancel(QDialog* form, QWidget* content, const QString& okName)
{
    Buttons b;
    b.ok = new QPushButton(MessageCaption(OkText), form);
    b.ok->setObjectName(okName);
    b.ok->setDefault(true);
    b.cancel = new QPushButton(MessageCaption(CancelText), form);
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

QTreeWidget* AddRowList(QWidget* group, const QString& name, const QStringList& captions,
                        const QList<ListColumn>& columns)
{
    auto* list = new QTreeWidget(group);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(captions);
    // Without this the style's minimum section size widens the hidden columns.
    list->header()->setMinimumSectionSize(1);
    for (int i = 0; i < columns.size(); ++i) {
        const ListColumn& c = columns[i];
        // A width of 0 marks a hidden column: it is kept one pixel wide, and fixed below so that
        // it cannot be dragged open.
        list->setColumnWidth(i, c.width == 0 ? 1 : c.width);
        list->headerItem()->setTextAlignment(i, c.align | Qt::AlignVCenter);
        if (c.width == 0)
            list->header()->setSectionResizeMode(i, QHeaderView::Fixed);
    }
    // A hidden id column at the end would take the list's spare width.
    if (!columns.isEmpty() && columns.last().width == 0)
        list->header()->setStretchLastSection(false);
    auto* box = new QVBoxLayout(group);
    box->addWidget(list);
    return list;
}

void ActOnEnterEscape(QWidget* watched, const Buttons& buttons)
{
    // An inner editor (of a combo box, a spin box) hands the focus to its
    // control, which takes the keys and passes them on past any filter there.
    while (QWidget* holder = watched->focusProxy())
        watched = holder;
    watched->installEventFilter(new EnterEscape(watched, buttons));
}

void RaiseOnShow(QDialog* form)
{
    form->installEventFilter(new RaiseOnShowFilter(form));
}

bool RunCentredOn(QDialog* form, QWidget* caller)
{
    if (caller)
        Placement::CentreOn(form, caller->frameGeometry());
    // The two hook calls form a pair around exec(), which returns only when the dialog closes; a
    // return added between them would skip the second.
    ModalDialogHook(1, 0);
    const bool ok = form->exec() == QDialog::Accepted;
    ModalDialogHook(2, 0);
    return ok;
}

void LimitLength(QPlainTextEdit* memo, int limit)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        const QString text = memo->toPlainText();
        if (text.size() <= limit)
            return;
        // This emits textChanged again, and the inner run finds the text within the limit and
        // returns. With a limit of 5, "abcdefg" becomes "abcde": the end is cut even when the
        // typing was in the middle. The undo history is lost as well.
        memo->setPlainText(text.left(limit));
        // Setting the text puts the cursor at the start, so it is moved to let typing go on at the
        // end.
        memo->moveCursor(QTextCursor::End);
    });
}

} // namespace DialogForm
