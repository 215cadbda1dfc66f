#pragma once

#include <QDialog>

struct ClientState;

class QPlainTextEdit;
class QPushButton;

// A member's paid message to the lobby and every game room. OK closes it
// only with a text free of refused words; the caller sends the text.
class TfrmWritePR : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWritePR(ClientState& state, QWidget* parent = nullptr);

    static constexpr int MaxLength = 250;

    QString Text() const;
    void ibtnOKClick();

    QPlainTextEdit* mmBody = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_state;
};
