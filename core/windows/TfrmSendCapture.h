#pragma once

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

// The report dialog: the member types why he reports the captured screen.
class TfrmSendCapture : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSendCapture(QWidget* parent = nullptr);

    // Shown modally, centred on the window; the reason on OK, nothing on Cancel.
    static std::optional<QString> Ask(QWidget* over);

    QPlainTextEdit* mmReason = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;
};
