#pragma once

#include "model/SearchResults.h"

#include <QDialog>
#include <optional>

struct ClientState;

class QPushButton;
class QTreeWidget;

// The members a user search found, and what the member does with one of
// them: chat, memo, invitation, a move to him or a friend entry. The window
// closes before the action, so each action runs once it has closed.
class TfrmSearchUser : public QDialog
{
    Q_OBJECT
public:
    enum class Action
    {
        Say,
        Memo,
        Invite,
        Go,
        Friend
    };

    explicit TfrmSearchUser(ClientState& state, QWidget* parent = nullptr);

    void AddResults(const QString& body, int mode);
    const QList<SearchResultRow>& Rows() const { return m_rows; }
    // The action chosen with the row it acts on; nothing after a plain close.
    std::optional<Action> Chosen() const { return m_chosen; }
    const SearchResultRow& ChosenRow() const { return m_chosenRow; }
    // Carries out the chosen action.
    void Act();

    // Created centred on the main window with the reply's rows, shown
    // modally, acted on and freed.
    static void Run(ClientState& state, const QString& body, int mode, QWidget* mainWindow);

    QTreeWidget* lvSearch = nullptr;
    QPushButton* fbtnSay = nullptr;
    QPushButton* fbtnMemo = nullptr;
    QPushButton* fbtnFriend = nullptr;
    QPushButton* fbtnInvite = nullptr;
    QPushButton* fbtnGo = nullptr;
    QPushButton* fbtnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClientState& m_state;
    // refusal2 is the text shown without a selection, 0 for none.
    void choose(Action action, int refusal2);
    std::optional<SearchResultRow> selectedRow() const;

    QList<SearchResultRow> m_rows;
    std::optional<Action> m_chosen;
    SearchResultRow m_chosenRow;
};
