#pragma once

#include "model/GiboQuery.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The search of stored records: by player id, by a grade range or by a
// period. Only the fields of the chosen kind are enabled.
class TfrmSearchGibo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSearchGibo(QWidget* parent = nullptr);

    // Shown modally, centred over the rectangle: the search chosen, or
    // nothing on Cancel.
    static std::optional<GiboQuery> Ask(const QRect& over);
    // The search the dialog's fields describe.
    GiboQuery Chosen() const;

    QRadioButton *rbtnID, *rbtnGrade, *rbtnDate;
    QLineEdit *edID, *edDate1, *edDate2;
    QComboBox *cbGrade1, *cbGrade2;

private:
    void radioReleased();
    void ibtnOKClick();
};
