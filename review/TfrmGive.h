#pragma once

#include <QDialog>
#include <optional>

class QButtonGroup;

// The student's rating of the teaching, A (very good) to E (very poor),
// after a teaching game. Every way of closing it gives the chosen item.
class TfrmGive : public QDialog
{
    Q_OBJECT
public:
    // The game room presets C.
    static constexpr int GameRoomPreset = 2;

    explicit TfrmGive(QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    // Modal and centred on the opener: the chosen item, 0 for A.
    static std::optional<int> Ask(QWidget* opener, int preset);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup* m_items = nullptr;
};
