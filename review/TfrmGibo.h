#pragma once

#include "dispatch/WindowRegistry.h"
#include "model/GiboLibrary.h"
#include "model/RoomEdition.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

struct ClientState;
class QPushButton;
class QTableView;
class TfrmGiboData;

// The game-record library. The window itself is never shown; its panel
// pnlGibo is one of the main window's screens. Replies to its requests come
// back to its handle: pages of a list, and records opened in viewers.
class TfrmGibo : public QWidget, public CopyDataReceiver
{
    Q_OBJECT
public:
    TfrmGibo(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    qint32 Handle() const { return m_handle; }
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    // The panel is about to show: from is the position, nothing is asked for.
    void OpenPanel(int from);
    // A member's records from their first page.
    void ShowUserGibo(const QString& id);
    void ClearList();
    // The panel made visible over the main window's other screens.
    void ShowPanel();
    // The lobby's panel, shown again when the library closes.
    void SetLobbyPanel(QWidget* panel) { m_lobbyPanel = panel; }

    const GiboLibrary& Library() const { return m_library; }
    // The open viewer of a record, nullptr when there is none.
    TfrmGiboData* Viewer(int recordNumber) const;

    QWidget* pnlGibo = nullptr;
    QWidget* pnlList = nullptr;
    QPushButton *ibtnAll, *ibtnSelect, *ibtnMyGibo, *ibtnProGibo, *ibtnClose;
    QTableView* lvGibo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GiboLibrary::Member member() const;
    void start(const GiboQuery& query, bool own);
    void ibtnAllClick();
    void ibtnMyGiboClick();
    void ibtnProGiboClick();
    void ibtnSelectClick();
    void ibtnCloseClick();
    void lvGiboDblClick();
    void OpenGiboData(const QString& body);
    void fitColumns();

    ClientState& m_state;
    const RoomEdition m_edition;
    qint32 m_handle = 0;
    GiboLibrary m_library;
    QPointer<QWidget> m_lobbyPanel;
    QHash<int, QPointer<TfrmGiboData>> m_viewers;
};
