#pragma once

#include "model/ClubMembers.h"
#include "model/MacroLines.h"

#include <QWidget>

struct ClientState;

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QTreeWidget;

// The club messenger: the club's members, the one chat of the club, the
// memo to every member and the per-member actions. One instance lives for
// the whole run, created hidden and only shown and hidden.
class TfrmGroupChat : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGroupChat(ClientState& state, QWidget* parent = nullptr);

    static constexpr int TypedLinesKept = 30;
    static constexpr int InputLimit = 255;

    enum class Layout
    {
        All,
        List,
        Chat
    };

    // A (1,35) message: the whole list or one member's row.
    void ShowMemberList(const QString& body);
    // A (1,38) message: |sender id|nick|display key|text|.
    void AddChatLine(const QString& body);
    // Left and Top from User.ini [GROUPSAYWINDOW]; called before it is shown.
    void LoadWindowPos();
    // Reserved phrase n (1 to 12) as the window last loaded it.
    QString Phrase(int n) const;
    // The member's own chat state is 0: a line asks to take part first.
    bool ChatUnavailable() const;
    void SetLayout(Layout layout);
    const ClubMembers& Members() const { return m_members; }

    QTreeWidget* lvGroupList() const { return m_lvGroupList; }
    QTextEdit* RmmData() const { return m_RmmData; }
    QLineEdit* edSayUserMsg() const { return m_edSayUserMsg; }
    QComboBox* edSayUserMsg1() const { return m_edSayUserMsg1; }
    QWidget* pnlList() const { return m_pnlList; }
    QWidget* pnlChat() const { return m_pnlChat; }
    QWidget* pnlMemo() const { return m_pnlMemo; }
    QLineEdit* edMemo() const { return m_edMemo; }
    QWidget* pnlError() const { return m_pnlError; }
    QWidget* pnlActions() const { return m_pnlActions; }
    QMenu* Menu() const { return m_menu; }

    QPushButton* fbtnClose;
    QPushButton* fbtnErrClose;
    QPushButton* fbtnDno;
    QPushButton* fbtnDyes;
    QPushButton* btnRefresh;
    QPushButton* fbtnDongHome;
    QPushButton* fbtnUserInfo;
    QPushButton* fbtnSay;
    QPushButton* fbtnMemo;
    QPushButton* fbtnInvite;
    QPushButton* fbtnGo;
    QPushButton* fbtnAllMemo;
    QPushButton* fbtnMemoChg;
    QPushButton* ibtnShowAll;
    QPushButton* ibtnShowList;
    QPushButton* ibtnShowChat;
    QPushButton* btnCh[10];
    QPushButton* btnChSet;
    QPushButton* ibtnClear;
    QPushButton* ibtnOK;
    QPushButton* ibtnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_state;
    // Shown since the placement was last saved; it is saved once on hiding.
    bool m_placementToSave = false;
    QPushButton* AddButton(QWidget* parent, const QString& name, int text);
    void BuildList();
    void BuildActions();
    void BuildChat();
    void BuildPanels();
    void Render();
    void ShowOwnChatState();
    void SendLine(const QString& text);
    void SendTypedLine();
    void SendPhrase(int n);
    void EditPhrases();
    void RefreshHints();
    void AddHistoryLine(const QString& line, const QColor& colour);

    // The display name of the selected row, empty without one.
    QString SelectedName() const;
    const ClubMember* SelectedMember() const;
    void Information();
    void Records();
    void Say();
    void WriteMemo();
    void Invite();
    void Go();
    void MemoToAll();
    void OpenStatusMemo();
    void CloseStatusMemo(bool send);

    ClubMembers m_members;
    MacroLines::Set m_phrases;
    bool m_noClub = false;
    QTreeWidget* m_lvGroupList;
    QTextEdit* m_RmmData;
    QLineEdit* m_edSayUserMsg;
    QComboBox* m_edSayUserMsg1;
    QWidget* m_pnlList;
    QWidget* m_pnlActions;
    QLabel* m_lbList;
    QWidget* m_pnlChat;
    QWidget* m_pnlMemo;
    QLineEdit* m_edMemo;
    QWidget* m_pnlError;
    QMenu* m_menu;
};
