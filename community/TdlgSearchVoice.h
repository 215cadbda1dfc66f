#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The name of the member to offer a voice chat to, from the main window's
// voice menu.
class TdlgSearchVoice : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgSearchVoice(QWidget* parent = nullptr);

    // Centred on the main window and modal; the typed name on OK. The caller
    // runs it inside the modal-dialog hook.
    static std::optional<QString> Ask(QWidget* mainWindow);

    QLabel* lbUser = nullptr;
    QComboBox* edUser = nullptr;
    QLineEdit* edUser1 = nullptr;
    QPushButton* ibtnConn = nullptr;
    QPushButton* ibtnCancel = nullptr;

    void ibtnConnClick();

protected:
    void showEvent(QShowEvent* event) override;
};
