#pragma once

#include <QDialog>

class QLabel;

// The operator editions' choice of the member's own avatar: a character, then
// one of its five expressions.
class TfrmSelectAbata : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectAbata(QWidget* parent = nullptr);

    int ChosenCode = 0;

    // Shows the code in the current-avatar box with its character's
    // expressions, the code's own expression marked red.
    void SelectCode(int code);
    // The expressions 1 to 5 of a character (10 to 31) that have a picture.
    void ShowCharacter(int character);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintLabelsBlack();

    QLabel* m_current;
    QLabel* m_pictures[5];
    QLabel* m_labels[5];
};
