#pragma once

#include <QDialog>
#include <optional>

class QSpinBox;

// Asks for the move number that a board window jumps to: a spin edit from 0
// to 500, starting at 0. Enter in it is OK, Escape is Cancel.
class TfrmDirectMove : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDirectMove(QWidget* parent = nullptr);

    int Value() const;
    QSpinBox* Spin() const { return m_sePnt; }

    // The number chosen in the dialog, modal and centred on the caller;
    // nothing on Cancel.
    static std::optional<int> Ask(QWidget* caller);

private:
    QSpinBox* m_sePnt = nullptr;
};
