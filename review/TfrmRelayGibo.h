#pragma once

#include "RecordPicker.h"
#include "model/GiboPaging.h"
#include "model/GiboQuery.h"

struct ClientState;

// The load-a-record picker: stored records (all, a player's, the
// professional ones or a search), one shown on the board, and its header
// with all its moves handed back.
class TfrmRelayGibo : public RecordPicker
{
    Q_OBJECT
public:
    // The professional records run from 9-dan down to this position (1-dan).
    static constexpr int kProfessionalLowest = 37;

    TfrmRelayGibo(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    // A member's records, one page.
    void ShowUserGibo(const QString& id);
    // All records from the first page.
    void ShowAllGibo();
    // The record text on OK: "|" and the header fields, then the moves.
    QString RecordText() const { return m_recordText; }

    QPushButton *ibtnAll, *ibtnMyGibo, *ibtnProGibo, *ibtnSelect, *ibtnLoadData;

protected:
    void Receive(int code, const QString& body) override;
    void Accept() override;

private:
    bool restricted() const;
    void start(const GiboQuery& query);
    void ibtnLoadDataClick();
    void lastRowShown();

    GiboQuery m_query;
    GiboPaging m_paging;
    QString m_recordText;
};
