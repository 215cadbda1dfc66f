#pragma once

#include "model/RoomEdition.h"

#include <QDialog>
#include <functional>

struct ClientState;
class QCheckBox;
class QGroupBox;
class QPushButton;

// The room preferences: stone and countdown sounds, the automatic save of
// records and the room-silent preference, with buttons that save or print
// the room's record at once. The game, observation and lecture rooms open it.
class TfrmSetBaduk : public QDialog
{
    Q_OBJECT
public:
    TfrmSetBaduk(ClientState& state, const RoomEdition& edition, QWidget* parent = nullptr);

    void SetCaptions();
    // The check boxes from the member's preferences, and back.
    void LoadSettings();
    void SaveSettings();
    // Set by the print button; the caller prints after OK.
    bool PrintFlag() const { return m_print; }
    void ClearPrintFlag() { m_print = false; }
    // Off in rooms that keep no record of their own.
    void SetRecordButtonsEnabled(bool on);

    // What the save button writes: the record text of the room that opened
    // the dialog, under a proposed base name.
    std::function<QString()> recordText;
    QString proposedName;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ibtnSaveClick();
    void ibtnPrintClick();

    ClientState& m_state;
    const RoomEdition m_edition;
    QCheckBox* m_cbx11 = nullptr;
    QCheckBox* m_cbx12 = nullptr;
    QCheckBox* m_cbx13 = nullptr;
    QCheckBox* m_cbx21 = nullptr;
    QCheckBox* m_cbx31 = nullptr;
    QGroupBox* m_group1 = nullptr;
    QGroupBox* m_group2 = nullptr;
    QGroupBox* m_group3 = nullptr;
    QPushButton* m_ibtnSave = nullptr;
    QPushButton* m_ibtnPrint = nullptr;
    QPushButton* m_ibtnOK = nullptr;
    QPushButton* m_ibtnCancel = nullptr;
    bool m_print = false;
};
