#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

// The operator's judgment of a game: black wins, white wins or a draw, and
// whether the absent players are told by memo. OK closes it only once one of
// the three is chosen.
class TfrmDecideBaduk : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDecideBaduk(QWidget* parent = nullptr);

    bool BlackChosen() const;
    bool WhiteChosen() const;
    bool TieChosen() const;
    // chkDSend: the judgment goes to the absent players by memo.
    bool SendMemos() const;

private:
    void ibtnOKClick();

    QRadioButton* m_rbtnBlack = nullptr;
    QRadioButton* m_rbtnWhite = nullptr;
    QRadioButton* m_rbtnTie = nullptr;
    QCheckBox* m_chkDSend = nullptr;
};
