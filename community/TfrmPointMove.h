#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The point transfer dialog. Its caller sets the members and their types,
// fills the amounts and shows it; on OK Amount holds the chosen amount and
// the caller sends. Enter acts as OK, Escape as Cancel, Delete does nothing.
class TfrmPointMove : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPointMove(QWidget* parent = nullptr);

    // The target in the read-only name box and the hidden id box, and the
    // amount list of the two member types with its first item selected.
    void FillAmounts();

    QString OwnId;
    QString TargetId;
    int OwnType = 0;
    int TargetType = 0;
    int Amount = 0;

    QLineEdit* edUserID;
    QLineEdit* edTargetID;
    QComboBox* cbPoint;
    QPushButton* ibtnOK;
    QPushButton* ibtnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onOk();
    // True when the key was one the dialog acts on.
    bool actOnKey(int key);
};
