#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class RoomGame;
class RoomToolSender;

// What the game room's tools send once the member has answered their
// dialogs: the operator call, the thank-you points, the judgment with its
// memos and its line in the operator file, the invitation, the greeting
// macros, the reload and the claim of a win by absence. The window asks
// the member and shows; the rules are RoomTools'.
class RoomToolOrders
{
public:
    RoomToolOrders(RoomGame& game, RoomToolSender& sender, int site)
        : m_game(game), m_sender(sender), m_site(site)
    {
    }

    // Whether this room's call is headed with the room, the caller and the wait.
    bool CallHasHeading() const;
    // choice 0 asks the operator to come; the reason follows the heading.
    void CallOperator(const QString& heading, const QString& reason, int choice,
                      const QString& roomPassword);
    // Thank-you points go to the white player; none chosen sends nothing.
    void Thank(std::optional<int> points);

    bool JudgmentRefused() const;
    // What the judgment dialog answered, with the names drawn on the seats.
    struct Judgment
    {
        bool blackChosen = false;
        bool whiteChosen = false;
        bool sendMemos = false;
        QString whiteName;
        QString blackName;
    };
    // Sends the verdict and, when asked, the memos to the absent players,
    // then appends the line to the file at path: the error text when it
    // can't be written.
    QString Judge(const Judgment& judgment, const QDateTime& now, const QString& path);

    void AskInviteList(qint32 dialog);
    void Invite(const QString& roomPassword, const QString& inviteeId, const QString& message);
    // The member's macros as he keeps them, from index 1 on.
    void SendGreetingMacros(const QString& ownId, const std::array<QString, 13>& macros);
    // The board cleared to its handicap stones and the move list asked for
    // again while the game runs; false, and nothing sent, otherwise.
    bool Reload();
    void ClaimAbsenceWin();

private:
    RoomGame& m_game;
    RoomToolSender& m_sender;
    int m_site = 0;
};
