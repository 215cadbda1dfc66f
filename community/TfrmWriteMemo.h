#pragma once

#include <QDialog>

struct ClientState;

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog in which a memo is written: a recipient and a body of at most
// 250 characters. OK closes it only with both given and no refused word.
class TfrmWriteMemo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWriteMemo(ClientState& state, QWidget* parent = nullptr);

    static constexpr int BodyLimit = 250;

    void SetRecipient(const QString& id);
    // After OK: the trimmed recipient and the body as typed, its lines ended by CR LF.
    QString Recipient() const { return m_recipient; }
    QString Body() const { return m_body; }

    QComboBox* edUserID() const { return m_edUserID; }
    QPlainTextEdit* mmBody() const { return m_mmBody; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ClientState& m_state;
    void ibtnOKClick();
    void KeepBodyShort();

    QComboBox* m_edUserID;
    QLineEdit* m_edUserID1;
    QPlainTextEdit* m_mmBody;
    QString m_recipient;
    QString m_body;
};
