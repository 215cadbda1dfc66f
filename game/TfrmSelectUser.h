#pragma once

#include <QDialog>
#include <QString>

class QTimer;
class QTreeWidget;

// The review host's picker: the members the direction can go to, one row
// each with display name, grade and id. It keeps one text, the selection:
// the display name to select first, and after OK the chosen member's id.
class TfrmSelectUser : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectUser(QWidget* parent = nullptr);

    void AddUser(const QString& displayName, const QString& gradeText, const QString& id);
    QString Selection() const { return m_selection; }
    void SetSelection(const QString& text) { m_selection = text; }
    // Runs the dialog; the first selection is made once it shows.
    int Run();

private:
    void tmStartTimer();
    void ibtnOKClick();

    QTreeWidget* m_lvUser = nullptr;
    QTimer* m_tmStart = nullptr;
    QString m_selection;
};
