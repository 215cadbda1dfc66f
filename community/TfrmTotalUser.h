#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The number of members connected, as the server reported it.
class TfrmTotalUser : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTotalUser(const QString& total, QWidget* parent = nullptr);

    QLineEdit* edTotalUser = nullptr;
    QPushButton* ibtnOK = nullptr;
};
