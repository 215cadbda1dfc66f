#pragma once

#include "model/CommunityEdition.h"
#include "model/FriendList.h"
#include "services/MemberDialogs.h"

#include <QWidget>
#include <optional>

struct ClientState;
struct TMyInfo;

class QHBoxLayout;
class QMenu;
class QPushButton;
class QTreeWidget;

// What the friend and the blacklist windows share: the list of one reply
// with its sorting, the add, change, delete and refresh buttons over the
// entry dialogs, the saved place and the close that only hides. Both are
// created at start and live for the whole run.
class MemberListWindow : public QWidget
{
    Q_OBJECT
public:
    // The entry dialog in its add mode, centred on over; nothing on Cancel.
    static std::optional<MemberEntryChoice> AskEntry(const TMyInfo& me, bool blackList,
                                                     const QString& caption, const QString& name,
                                                     QWidget* over);

    // Fills the list from the body of the list reply.
    void ShowList(const QString& body);
    // Left and Top from the window's User.ini section, kept on the screen.
    void LoadWindowPos();
    const FriendList& List() const { return m_list; }
    QStringList Ids() const { return m_list.Ids(); }
    int RowCount() const { return int(m_list.Rows().size()); }

    QTreeWidget* lvList() const { return m_view; }
    QPushButton* btnAdd;
    QPushButton* btnChange;
    QPushButton* btnDelete;
    QPushButton* btnRefresh;
    QPushButton* btnClose;

    void Add();
    void Change();
    void Delete();
    void Refresh();

protected:
    MemberListWindow(ClientState& state, bool blackList, QWidget* parent);

    // The selected row, nullptr without a selection.
    const FriendRow* Selected() const;
    // The refresh and close buttons that end the button row; each window
    // calls it once its own buttons are in.
    void FinishButtons();
    // A button of the row under the list, captioned by number.
    QPushButton* AddButton(const QString& name, int text);
    // The list's right-button menu, filled by each window.
    QMenu* Menu() const { return m_menu; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    ClientState& m_state;

private:
    void Render();
    QString Section() const;

    // Both lists have one maker, the program's start, so they take the running edition.
    const CommunityEdition m_edition = CommunityEdition::Current();
    bool m_blackList;
    FriendList m_list;
    QTreeWidget* m_view;
    QHBoxLayout* m_buttons;
    QMenu* m_menu;
};
