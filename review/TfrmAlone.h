#pragma once

#include "model/ReplayBoard.h"
#include "model/RoomEdition.h"

#include <QDialog>
#include <QHash>
#include <QString>

struct ClientState;
class QPushButton;
class QTimer;
class TPlomarc;
struct TryOutBoardSetup;

// The try-out board: the member places stones freely on an empty board, or
// steps through a copy of a room's moves and tries stones after any of them,
// replays them automatically, saves the position as a record file, prints it
// and asks for its territory estimate. The position lives in a ReplayBoard
// that the board widget shows.
class TfrmAlone : public QDialog
{
    Q_OBJECT
public:
    TfrmAlone(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    // Empty, as the main menu opens it.
    void ClearBoard();
    // A copy of a room's moves, all of them shown.
    void LoadMoves(const TMoveList& moves, const QString& caption);
    // Placed, filled and set up as the game room hands it over.
    void Open(const TryOutBoardSetup& setup);
    // Off for match records, whose moves may not be kept.
    void SetRecordButtonsEnabled(bool on);

    // The game's komi and extra points, handed on to the estimate.
    QString KomiText = QStringLiteral("0.0");
    QString DumText = QStringLiteral("0.0");

    const ReplayBoard& Replay() const { return m_replay; }
    TPlomarc* Board() const { return bpnlMain; }
    QPushButton* Button(const QString& name) const { return m_buttons.value(name); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption,
                           const QString& hint = QString());
    void FormResize();
    void OnPosition(int row, int column, int colour);
    void ibtnFirstClick();
    void ibtnRedrawClick();
    void ibtnPrivClick();
    void ibtnGoClick();
    void ibtnNextClick();
    void ibtnEndClick();
    void ibtnAutoClick();
    void ibtnOrderClick();
    void ibtnSaveClick();
    void ibtnPrintClick();
    void fBtnResultViewClick();
    void updateStepButtons();
    void notice(const QString& text);

    ClientState& m_state;
    const RoomEdition m_edition;
    ReplayBoard m_replay;
    QWidget* pnlBaduk = nullptr;
    TPlomarc* bpnlMain = nullptr;
    QWidget* pnlMenu = nullptr;
    QTimer* tmAuto = nullptr;
    QHash<QString, QPushButton*> m_buttons;
    QList<QPushButton*> m_steps;
};
