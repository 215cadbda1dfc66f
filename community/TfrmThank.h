#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;

// After a game the member chooses the thank-you points he gives his opponent.
class TfrmThank : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmThank(QWidget* parent = nullptr);

    // 0 to 100 in steps of 10, then to 1000 in steps of 50.
    static QList<int> PointChoices();
    int ChosenPoints() const;

    QLabel* lbMsg = nullptr;
    QComboBox* cbxTPoint = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
