#pragma once

#include "model/MacroLines.h"

#include <QWidget>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// The one-to-one chat: one instance for the whole run, shown and hidden.
// Lines go to the partner box's text; received lines from another member
// than the partner add him to the partner list without taking the box.
class TfrmSayUser : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSayUser(QWidget* parent = nullptr);

    static constexpr int TypedLinesKept = 30;

    QComboBox* edSayUserID() const { return m_edSayUserID; }
    QListWidget* lbSayUserID() const { return m_lbSayUserID; }
    QTextEdit* RmmData() const { return m_RmmData; }
    QPlainTextEdit* mmData() const { return m_mmData; }
    QComboBox* edSayUserMsg() const { return m_edSayUserMsg; }
    QComboBox* edSayUserMsg1() const { return m_edSayUserMsg1; }
    QPushButton* ibtnClear() const { return m_ibtnClear; }
    QPushButton* ibtnOK() const { return m_ibtnOK; }
    QPushButton* btnChSet() const { return m_btnChSet; }

    // Reserved phrase n (1 to 12) as the window last loaded it, and the partner box.
    QString Phrase(int n) const;
    QString Partner() const;
    // A phrase line of the member's own, after the history is trimmed.
    void AddPhraseLine(const QString& line);
    // The reserved-phrase editor; OK keeps the phrases in the member's file.
    void EditPhrases();

    void PlaceWindow();
    void AddChatLine(const QString& name, const QString& key, const QString& line);
    void SelectPartner(const QString& name);
    void TrimHistory();
    // The member's own line, as it is, with ownName as the partner box's text.
    void AddOwnLine(const QString& ownName, const QString& line);
    // Enter in the input line.
    void SendTypedLine();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyTexts();
    void AddHistoryLine(const QString& line, const QColor& colour);
    void ClearHistory();

    QComboBox* m_edSayUserID;
    QListWidget* m_lbSayUserID;
    QTextEdit* m_RmmData;
    QPlainTextEdit* m_mmData;
    QComboBox* m_edSayUserMsg;
    QComboBox* m_edSayUserMsg1;
    QPushButton* m_ibtnClear;
    QPushButton* m_ibtnOK;
    QPushButton* m_btnChSet;
    MacroLines::Set m_phrases;
};
