#pragma once

#include <QDialog>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class Ticker;

// The result banner of a game room: the result label, the winner's picture
// and, where the game allows one, the rematch button. It stays on top and
// closes by itself after its time; its choice is 1 none or 2 rematch.
class TfrmDlgResult : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kChoiceNone = 1;
    static constexpr int kChoiceRematch = 2;

    // What its opener tells it.
    struct Setup
    {
        int winner = 0; // 1 black, 2 white, 3 both or neither, 0 none
        int ownRole = 0;
        QChar gameClass = QLatin1Char(' ');
        QString label;
        int closeAfterSeconds = 0; // 0 stays until closed
        QRect opener;
        QChar fifthTypeChar = QLatin1Char(' ');
    };

    explicit TfrmDlgResult(QWidget* parent = nullptr);
    ~TfrmDlgResult() override;

    void ShowResult(const Setup& setup);
    int Choice() const { return m_choice; }
    Ticker* StartTimer() const { return m_tmStart; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeWith(int choice);
    void tmStartTimer();

    QLabel* lbMsg1;
    QLabel* ImageW;
    QLabel* ImageB;
    QPushButton* ibtnOk;
    QPushButton* ibtnNo;
    QPushButton* ibtnRematch;
    Ticker* m_tmStart;
    int m_tag = 0;
    int m_choice = kChoiceNone;
};
