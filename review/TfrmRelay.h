#pragma once

#include "RecordPicker.h"
#include "services/RelayPickers.h"

struct ClientState;
class QLineEdit;
class QSpinBox;

// The continue-a-game picker: a player's stored records of the room's
// handicap, one shown on the board, and the move after which play goes on.
class TfrmRelay : public RecordPicker
{
    Q_OBJECT
public:
    TfrmRelay(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    // The moves chosen on OK, with the number of the record fetched last.
    RelayChoice Choice() const { return m_choice; }

    QLineEdit* edID = nullptr;
    QPushButton *ibtnLoad, *ibtnSelect;
    QSpinBox* seStartNo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Receive(int code, const QString& body) override;
    void Accept() override;
    void StoreShown() override;

private:
    void ibtnLoadClick();
    void ibtnSelectClick();

    RelayChoice m_choice;
};
