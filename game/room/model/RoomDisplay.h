#pragma once

#include "model/RoomRecord.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <optional>

// What the game room shows of one seat.
struct SeatView
{
    QString name;
    std::optional<QColor> nameColour; // unset keeps the colour the name has
    bool present = false;
    bool large = true; // size 10 centred, else size 9 left-aligned
    QString grade;
    std::optional<QString> captures; // unset in review
    QString time;
    int marks = 0;     // period marks shown
    int usedMarks = 0; // of them painted as used, from the outermost
};

// What the room's refresh brings into line with the record: the labels, the
// seats, the status texts, the button rows and the buttons a rule names
// (buttons not named keep what they show).
struct RoomView
{
    QString roomLabel;
    QString caption;
    QString komi;
    std::optional<QString> dum; // unset keeps the label
    QString moveNo;
    bool hideBlindBetting = false;
    SeatView black;
    SeatView white;
    QString countdown;
    QString msg;
    QString msg1;
    QString observers;
    QString observersTV;
    QString stat;
    std::optional<bool> outChkShown;
    std::optional<bool> msg1Shown;
    // Starts or stops the absence check; unset leaves it as it is.
    std::optional<bool> absenceCheck;
    bool bettingShown = false;
    QString bettingText;

    bool withButtons = false;
    // pnl1, pnl2, pnl21, pnl3 and pnl4 by name.
    QMap<QString, bool> rows;
    QMap<QString, bool> buttons;
    std::optional<QString> newNegoCaption;
    std::optional<bool> navigationEnabled;

    std::optional<int> boardMode;
    std::optional<bool> doNotDisturb;
    bool gameOverResets = false;

    // Viewing rooms show the record's players in place of the seats.
    bool recordLabels = false;
    QString recordBlackName, recordBlackGrade, recordWhiteName, recordWhiteGrade;
};

// The member and edition the refresh depends on besides the record.
struct RoomViewContext
{
    int site = 0;
    bool bettingEdition = true;
    int ownMemberType = 0;
    QString reviewHostId;
    QString reviewHostName;
    QString ownId;
};

RoomView ComputeRoomView(const RoomRecord& room, const RoomViewContext& context, bool withButtons);

// Each player's point tier picture and faction picture as indexes into the
// room's point picture list, -1 for none.
struct SeatPictures
{
    int pointImage = -1;
    int factionImage = -1;
};
SeatPictures PicturesOf(const TRoomPlayer& player, int site);

// The name colour of a present player by member class; none keeps the colour.
std::optional<QColor> NameColour(int memberClass);

// Whether the observers' chat toggle stands before the chat line.
bool ChatToggleShown(const RoomRecord& room, int site);
