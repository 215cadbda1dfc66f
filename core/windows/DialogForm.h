#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>

class QDialog;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

// What the small modal forms set up alike: site fonts and caption, an OK and
// a Cancel button under the content, Enter and Escape on a list acting as
// those buttons, and the form coming to the front whenever it shows.
namespace DialogForm {

struct Buttons
{
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// The site's fonts and the caption; name is the form's object name.
void Prepare(QDialog* form, const QString& name, const QString& caption);

// content above a row of OK (the default button, named okName) and Cancel
// ("ibtnCancel"), both captioned from the catalogue.
Buttons AddOkCancel(QDialog* form, QWidget* content, const QString& okName);

struct ListColumn
{
    int width = 0; // 0: one pixel that cannot be widened
    Qt::Alignment align = Qt::AlignLeft;
};

// A list of whole rows, not editable, filling group, with one column each.
QTreeWidget* AddRowList(QWidget* group, const QString& name, const QStringList& captions,
                        const QList<ListColumn>& columns);

// Enter and Escape pressed on watched click the buttons.
void ActOnEnterEscape(QWidget* watched, const Buttons& buttons);

// The form is raised and activated each time it shows.
void RaiseOnShow(QDialog* form);

// Shows the form modally, centred on the caller (when there is one), inside
// the modal-dialog hook; true on OK.
bool RunCentredOn(QDialog* form, QWidget* caller);

// A memo that keeps at most limit characters, whether typed or pasted.
void LimitLength(QPlainTextEdit* memo, int limit);

} // namespace DialogForm
