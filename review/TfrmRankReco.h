#pragma once

#include <QDialog>
#include <optional>

class QComboBox;

// The teacher's choice of the rank he recognises for a student after a
// rank recognition game: amateur 7-dan (item 0) down to 30 kyu (item 36).
class TfrmRankReco : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRankReco(QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    // Modal and centred on the opener: the chosen item, nothing on Cancel.
    static std::optional<int> Choose(QWidget* opener, int preset);

    QComboBox* cbGrade = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
