#pragma once

#include <QDialog>

class QComboBox;

// The grade range of the RP ranking: one grade, amateur 7-dan first.
class TfrmSearchRank : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSearchRank(QWidget* parent = nullptr);

    // The grade code of the chosen item.
    int GradeCode() const;
    QString GradeText() const;

    QComboBox* cbxGrade = nullptr;
};
