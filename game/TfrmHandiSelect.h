#pragma once

#include "model/GameBoard.h"
#include "model/HandicapPlacement.h"

#include <QDialog>

struct ClientState;
class QPushButton;
class QWidget;
class TPlomarc;

// The board on which black places the handicap stones of a free placement,
// and on which white only looks at the proposed one.
class TfrmHandiSelect : public QDialog
{
    Q_OBJECT
public:
    TfrmHandiSelect(const ClientState& state, int stones, const QString& placement,
                    bool placingAsBlack, QWidget* parent = nullptr);

    void PrepareBoard();
    // The placement after OK: exactly N points.
    QString PlacementText() const { return m_placementText; }
    TPlomarc* Board() const { return m_board; }
    const HandicapPlacement& Placement() const { return m_placement; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOutStones();
    void onPosition(int row, int column, int colour);
    void onReset();
    void onDefault();
    void onOk();
    void fitBoard();

    const ClientState& m_state;
    HandicapPlacement m_placement;
    bool m_placingAsBlack;
    QString m_placementText;
    // The stones as placed so far, which the board shows.
    GameBoard m_stones;
    QWidget* m_panel;
    TPlomarc* m_board;
    QPushButton* m_default;
    QPushButton* m_new;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
