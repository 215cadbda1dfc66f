#pragma once

#include "model/MacroLines.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The editor of the greeting set or the chat set. Each of its twelve buttons
// sends its field's text to the caller's room at once and closes the editor
// as cancelled, so what was typed is not kept.
class TfrmHelloMacro : public QDialog
{
    Q_OBJECT
public:
    // The room its lines go to; role 3 (no room) sends nothing.
    struct Room
    {
        int hall = 0;
        int roomKind = 0;
        int room = 0;
        MacroLines::EditorRoom editor;
    };

    TfrmHelloMacro(const Room& room, QWidget* parent = nullptr);

    void LoadGreetingMacros(const MacroLines::Set& set);
    void StoreGreetingMacros(MacroLines::Set& set) const;
    // The buttons read "F1" to "F12" for the chat set.
    void LoadChatMacros(const MacroLines::Set& set);
    void StoreChatMacros(MacroLines::Set& set) const;

private:
    void load(const MacroLines::Set& set);
    void store(MacroLines::Set& set) const;
    void sendLine(int n);

    Room m_room;
    QPushButton* m_buttons[12];
    QLineEdit* m_fields[12];
};
