#pragma once

#include "model/CommunityEdition.h"
#include "model/MacroLines.h"

#include <QPointer>
#include <QWidget>

struct ClientState;

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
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
    explicit TfrmSayUser(ClientState& state, QWidget* parent = nullptr);

    static constexpr int TypedLinesKept = 30;
    // Caps that keep a run of many days within bounded memory.
    static constexpr int PartnersKept = 500;
    static constexpr int HistoryLinesKept = 5000;
    static constexpr int PhraseButtons = 10;

    QComboBox* edSayUserID() const { return m_edSayUserID; }
    QListWidget* lbSayUserID() const { return m_lbSayUserID; }
    QTextEdit* RmmData() const { return m_RmmData; }
    QPlainTextEdit* mmData() const { return m_mmData; }
    QComboBox* edSayUserMsg() const { return m_edSayUserMsg; }
    QComboBox* edSayUserMsg1() const { return m_edSayUserMsg1; }
    QPushButton* ibtnClear() const { return m_ibtnClear; }
    QPushButton* ibtnOK() const { return m_ibtnOK; }
    QPushButton* btnChSet() const { return m_btnChSet; }
    // btnCh1 to btnCh10 for n = 1 to 10.
    QPushButton* btnCh(int n) const { return m_btnCh[n - 1]; }
    QPushButton* fbtnSend() const { return m_fbtnSend; }
    // The partner list's operator menu, filled on the operator editions only.
    QMenu* pmnuSayUser() const { return m_pmnuSayUser; }
    QGroupBox* GroupBox1() const { return m_GroupBox1; }

    // Reserved phrase n (1 to 12) as the window last loaded it, and the partner box.
    QString Phrase(int n) const;
    QString Partner() const;
    // A phrase line of the member's own, after the history is trimmed.
    void AddPhraseLine(const QString& line);
    // The reserved-phrase editor; OK keeps the phrases in the member's file.
    void EditPhrases();
    // Reserved phrase n to the partner from its button.
    void SendPhrase(int n);
    // The report with the window's capture and the history shown.
    void SendReport();
    // A chat-ban item of the operator menu on the partner list's selected name.
    void BanItemClick(QAction* item);

    // The main window, at whose lower right corner the window opens.
    void SetMainWindow(QWidget* window) { m_main = window; }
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
    ClientState& m_state;
    // Shown since the placement was last saved; it is saved once on hiding.
    bool m_placementToSave = false;
    QPointer<QWidget> m_main;
    void ApplyTexts();
    void BuildOperatorMenu();
    void ShowPhraseHints();
    void AddHistoryLine(const QString& line, const QColor& colour);
    void ClearHistory();
    QString SelectedName() const;
    void ChoosePicture();

    // The window has one maker, the program's start, so it takes the running edition.
    const CommunityEdition m_edition = CommunityEdition::Current();
    QComboBox* m_edSayUserID;
    QListWidget* m_lbSayUserID;
    QTextEdit* m_RmmData;
    QPlainTextEdit* m_mmData;
    QComboBox* m_edSayUserMsg;
    QComboBox* m_edSayUserMsg1;
    QPushButton* m_ibtnClear;
    QPushButton* m_ibtnOK;
    QPushButton* m_btnChSet;
    QPushButton* m_btnCh[PhraseButtons];
    QPushButton* m_fbtnSend;
    QMenu* m_pmnuSayUser;
    QGroupBox* m_GroupBox1;
    QLabel* m_Image1;
    MacroLines::Set m_phrases;
};
