#pragma once

#include "MenuDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the core sets on the voice-chat dialog. Absent parts stay as they are.
struct VoiceBoxUpdate
{
    QString caption;
    // The partner: id, second id and language.
    QString id, name, key;
    std::optional<QStringList> lines; // lbMsg1 to lbMsg3
    std::optional<bool> yes, no, connect, disconnect, close;
    // The display timer closes the dialog after this many milliseconds; 0 leaves it.
    int closeAfterMs = 0;
};

// The voice-chat dialogs: the one the voice chat drives, the partner picker
// of the game room and the partner search of the main menu. The default
// does nothing and answers as cancelled.
class VoiceDialogs
{
public:
    virtual ~VoiceDialogs() = default;
    // Creates the voice-chat dialog when there is none, centred on the main
    // window, applies the update and shows it not modal.
    virtual void ShowVoiceBox(const VoiceBoxUpdate& update) { Q_UNUSED(update); }
    // The voice partner picker filled with these rows, centred and modal.
    virtual void RunMatchVoice(const QList<VoicePartnerRow>& rows) { Q_UNUSED(rows); }
    // The voice-partner search dialog, modal; true on OK.
    virtual bool RunSearchVoice(QString& id)
    {
        Q_UNUSED(id);
        return false;
    }
};
