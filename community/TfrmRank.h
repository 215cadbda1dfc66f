#pragma once

#include "RankFrames.h"
#include "dispatch/WindowRegistry.h"
#include "model/CommunityEdition.h"
#include "model/RankPaging.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The RP and point rankings in pages of 50. The next page is asked for when
// the member brings the list's last row into view, by scrolling or moving
// the selection, never from the list's painting. The list is saved as text
// into the data folder of the state's program folder, unless the member picks
// another.
struct ClientState;

class TfrmRank : public QDialog, public CopyDataReceiver
{
    Q_OBJECT
public:
    TfrmRank(ClientState& state, const CommunityEdition& edition, QWidget* parent = nullptr);
    ~TfrmRank() override;

    qint32 Handle() const { return m_handle; }
    void StartRanking(int mode);
    void OnCopyData(int code, int wparam, const QByteArray& body) override;

    void ShowRankPage(const QByteArray& body);
    void ShowPointRankPage(const QByteArray& body);
    void ibtnAllClick();
    void ibtnSelectClick();
    void pmnuSaveTextClick();

    const RankPaging& Paging() const { return m_paging; }
    QTreeWidget* VisibleList() const;

    QLabel* lbTitle = nullptr;
    QPushButton* ibtnAll = nullptr;
    QPushButton* ibtnSelect = nullptr;
    QPushButton* ibtnClose = nullptr;
    QTreeWidget* lvRank = nullptr;
    QTreeWidget* lvPoint = nullptr;
    QMenu* pmnuRank = nullptr;

private:
    QTreeWidget* newList(int captionText, const QList<int>& widths, const QList<int>& rightAligned);
    void showPage(QTreeWidget* list, const QByteArray& body, int mode);
    // Asks for the next page when the visible list's last row is in view.
    void checkLastRow();
    bool saveText(const QString& path);

    ClientState& m_state;
    const CommunityEdition m_edition;
    qint32 m_handle = 0;
    RankFrames m_frames;
    RankPaging m_paging;
};
