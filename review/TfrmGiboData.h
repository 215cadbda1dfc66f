#pragma once

#include "model/GiboViewer.h"
#include "model/RoomEdition.h"

#include <QHash>
#include <QWidget>

struct ClientState;
class QLabel;
class QPushButton;
class QTimer;
class TPlomarc;

// The record viewer: one stored record or record file replayed on a board,
// with its header, the steps, the automatic replay, tried stones, saving,
// printing, the position analysis and, on the operator editions, the
// re-judgment and restore of the stored game. Several can be open; each
// stays on top and frees itself when closed.
class TfrmGiboData : public QWidget
{
    Q_OBJECT
public:
    TfrmGiboData(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    // A stored record from the record library; a refused one shows why.
    RecordRefusal LoadGiboText(const QString& text, int recordNumber);
    // A record file; a missing one leaves the viewer empty, a refused one shows why.
    RecordRefusal LoadGiboFile(const QString& fileName);
    // The game-kind cell of the record library's row the record came from.
    void SetGameKind(const QString& kind) { m_gameKind = kind; }

    const GiboViewer& Viewer() const { return m_viewer; }

    TPlomarc* bpnlMain = nullptr;
    QLabel *lbWhiteID, *lbBlackID, *lbWhiteGrade, *lbBlackGrade, *lbWhiteDead, *lbBlackDead,
        *lbWhiteTime, *lbBlackTime, *lbKomi, *lbDum, *lbNo, *lbStat, *lbMsg;
    QPushButton *ibtnFirst, *ibtnRedraw, *ibtnPriv, *ibtnGo, *ibtnNext, *ibtnEnd, *ibtnAuto,
        *ibtnAutoStop, *fbtnOrder, *fbtnSave, *fbtnPrint, *fBtnResultView, *fbtnExit, *btnPan,
        *btnBok;
    QTimer* tmAuto = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowGiboInfo();
    void showRefusal(RecordRefusal refusal);
    void showBoardMode();
    void OnPosition(int row, int column, int colour);
    void ibtnNextClick();
    void ibtnGoClick();
    void ibtnAutoClick();
    void fbtnOrderClick();
    void fbtnSaveClick();
    void fbtnPrintClick();
    void fBtnResultViewClick();
    void btnPanClick();
    void btnBokClick();
    void setPrintHeader();

    ClientState& m_state;
    const RoomEdition m_edition;
    GiboViewer m_viewer;
    QString m_gameKind;
};
