#pragma once

#include <QString>
#include <QStringList>

// A game the hall server keeps in a room: its two players and its moves.
struct PreparedGame
{
    QString blackId = QStringLiteral("sente");
    QString whiteId = QStringLiteral("gote");
    QString handicap;
    QStringList moves; // "ed", "ee", ... Black first; "tt" a pass
    QString result;    // "RE[...]" once the game is over

    // 1 black, 2 white, 0 for a member who does not play the game.
    int SideOf(const QString& memberId) const
    {
        return memberId == blackId ? 1 : (memberId == whiteId ? 2 : 0);
    }
};

// The room's game, made with the default players when it had none.
PreparedGame& HallGameOf(int hall, int room);

// The club of a member: the ids that begin with "ai" are the engine
// accounts, whose club is the engine group.
QString HallClubOf(const QString& memberId);

struct HallRoom;
class HallClient;
class HallServer;
// A betting game's figures to a member who has just been given the room's
// information.
void HallSendBettingFigures(HallServer& hall, const HallClient& client, const HallRoom& room);

// The avatar code the server gives for a member (the console's "avatar").
int HallAvatarOf(const QString& memberId);

struct HallRequest;
// Answers the room state of a voice-lecture room; false for any other room.
bool HallAnswerLectureState(HallServer& hall, const HallRequest& request, const HallRoom& room);

// The lecture board's side of the room messages: a lecturer's move on his own
// board is the lecture room's; false for any other move.
bool HallLectureMove(HallServer& hall, const HallRequest& request);
// The review record of a room: its host and the move it stands at.
void HallSetReview(int hall, int room, const QString& host, int move);
// A review that stands at the last move follows the move after it.
void HallFollowReview(int hall, int room, int move);
// A record loaded into a lecture room; false for any other room.
bool HallLectureLoad(HallServer& hall, const HallRequest& request);
// The club a member's login names: the demo members' club of HallClub.cpp,
// else HallClubOf.
QString HallDemoClubOf(const QString& memberId);
