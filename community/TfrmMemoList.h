#pragma once

#include "model/CommunityEdition.h"
#include "model/MemoBook.h"

#include <QWidget>

struct ClientState;

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The memos waiting for the member and those he keeps. OK keeps the ticked
// ones in his file and closes; the window has no other way to close. Freed
// without OK (when the client ends), it still keeps what it shows, so a
// memo the server delivered is never lost.
class TfrmMemoList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMemoList(ClientState& state, const CommunityEdition& edition,
                          QWidget* parent = nullptr);
    ~TfrmMemoList() override;

    // Mode 1 starts the list anew with the kept memos after the received
    // ones; mode 2 adds the received ones to the list shown. Received memos
    // beyond MemoBook::MaxListed are not listed.
    void AddMemos(int count, const QString& body, int mode);

    QTreeWidget* lvMemo() const { return m_lvMemo; }
    QPlainTextEdit* mmData() const { return m_mmData; }
    QPushButton* ibtnOK() const { return m_ibtnOK; }
    QPushButton* fbtnSend() const { return m_fbtnSend; }

private:
    ClientState& m_state;
    enum Column
    {
        KeepColumn,
        DateColumn,
        NameColumn,
        TextColumn,
        KeptNameColumn
    };
    void AppendRow(const MemoBook::Memo& memo, bool fromFile);
    // The rows in list order; ticked ones are kept, and with unticked also
    // the rows that came from the file.
    QList<MemoBook::Memo> Rows(bool untickedFromFile) const;
    void ShowText(const QString& text);
    void ibtnOKClick();
    void fbtnSendClick();

    const CommunityEdition m_edition;
    QTreeWidget* m_lvMemo;
    QPlainTextEdit* m_mmData;
    QPushButton* m_ibtnOK;
    QPushButton* m_fbtnSend;
    bool m_kept = false;
};
