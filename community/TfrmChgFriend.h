#pragma once

#include "services/MemberDialogs.h"

#include <QDialog>

struct TMyInfo;

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct FriendRow;

// The small modal dialog that adds a friend or changes a friend's memo and
// alarm; the blacklist dialog is the same without its alarm box. Enter and
// Escape in any of its controls act as OK, and OK keeps it open while the
// name is refused.
class TfrmChgFriend : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChgFriend(const TMyInfo& me, QWidget* parent = nullptr)
        : TfrmChgFriend(me, false, parent)
    {
    }

    // The add mode: this caption, the name box holding name, the alarm off.
    void SetAdd(const QString& caption, const QString& name);
    // The change mode for a listed row: its name fixed, its memo and alarm.
    void SetChange(const FriendRow& row);
    // The name box in the add mode, the row's id in the change mode.
    MemberEntryChoice Choice() const;

    QLineEdit* edUserID;
    QLineEdit* edMemo;
    QCheckBox* cbAlarm;
    QLabel* stxtUserID;
    QPushButton* ibtnOK;
    QPushButton* ibtnCancel;

    void accept() override;

protected:
    TfrmChgFriend(const TMyInfo& me, bool blackList, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text of the refusal of the name box, empty when it is accepted.
    QString Refusal() const;

    const TMyInfo& m_me;
    bool m_blackList;
    bool m_change = false;
};
