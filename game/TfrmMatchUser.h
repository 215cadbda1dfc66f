#pragma once

#include "model/RoomRequests.h"

#include <QDialog>
#include <optional>

class QTreeWidget;

// The opponent picker of a renegotiation: one row per candidate with the
// display name seen and the grade text, member class, grade code and id
// carried along.
class TfrmMatchUser : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMatchUser(QWidget* parent = nullptr);

    void AddCandidate(const RoomRequests::Candidate& row);
    // The row chosen by OK.
    std::optional<RoomRequests::Candidate> Chosen() const { return m_chosen; }
    QTreeWidget* List() const { return m_lvUser; }

    void btnOKClick();
    void ibtnCancelClick() { reject(); }

private:
    QTreeWidget* m_lvUser = nullptr;
    std::optional<RoomRequests::Candidate> m_chosen;
};
