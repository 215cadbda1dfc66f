#pragma once

#include <QString>
#include <QStringList>

// A box the game room shows the member: where it stands, its kind, buttons
// and time-out, and its catalogue text with the message parameters in
// order. The window looks the text up and shows it; a question's answer
// comes back as the return of the view's Show.
struct RoomBox
{
    enum class Place
    {
        Room,   // at the room window's right edge, over the greeting panel
        Board,  // over the board
        Screen, // centred on the screen
    };
    // The kinds and buttons of the client's message box.
    enum Kind
    {
        Information = 1,
        Plain = 3,
        Question = 4,
    };
    enum Buttons
    {
        NoButtons = 0,
        Ok = 1,
        YesNo = 2,
    };

    Place place = Place::Room;
    int kind = Information;
    int buttons = Ok;
    int seconds = 0;
    int text2 = 0; // a text2 of the catalogue, else
    int text = 0;  // a text of the catalogue
    QStringList params;

    // A question of the room without time limit.
    static RoomBox Ask(int text2, Place place = Place::Room)
    {
        return {place, Question, YesNo, 0, text2, 0, {}};
    }
    // Information that closes by itself.
    static RoomBox Tell(int text2, int seconds, Place place = Place::Room)
    {
        return {place, Information, Ok, seconds, text2, 0, {}};
    }
    // A refusal or warning with OK.
    static RoomBox Warn(int text2, int seconds, Place place = Place::Room)
    {
        return {place, Plain, Ok, seconds, text2, 0, {}};
    }
    RoomBox With(const QStringList& values) const
    {
        RoomBox box = *this;
        box.params = values;
        return box;
    }
    bool operator==(const RoomBox&) const = default;
};

// What the game room's exchanges read of the client, read by the window
// from the client-wide values each time they are needed.
struct RoomMember
{
    QString id;
    int memberType = 0;
    int site = 0;
    bool tvEdition = false;
    bool autoSave = false;
    bool noRecord = false;           // a match room's records are neither printed nor saved
    bool analysisOpen = false;       // a territory estimate window is open
    int grade = 0;                   // the member's own grade code
    QString hallStatus;              // the status text of the room's hall
    int currentHall = 0;             // the lobby's current hall
    bool simulRenegotiation = false; // the last renegotiation was in a simultaneous-games room
    bool doNotDisturb = false;       // the member plays a competition (betting) game
};
