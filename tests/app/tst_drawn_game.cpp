/*
 * Opens the windows that belong to a game, from the room and the negotiation to betting and the
 * result, and checks each as drawn. Openers go through a service, through the exec helper for
 * dialogs made on the stack, or make or open the window directly. drawn_data and drawn both call
 * rows() and are linked by the row index alone, so the table must come out in the same order each
 * time. The main window stays open between rows, and several openers use it as parent.
 */
#include "../TestClientState.h"
#include "DrawnWindows.h"
#include "TfrmBetting.h"
#include "TfrmDecideBaduk.h"
#include "TfrmDlgResult.h"
#include "TfrmHandiSelect.h"
#include "TfrmJumpChance.h"
#include "TfrmMatchUser.h"
#include "TfrmMsgMatch.h"
#include "TfrmResultView.h"
#include "TfrmSelectStopGame.h"
#include "TfrmSelectUser.h"
#include "TfrmSetBaduk.h"
#include "engine/TAR.h"
#include "records/Betting.h"
#include "services/BettingWindows.h"
#include "services/MatchWindows.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "windows/RoomWindows.h"

using WindowCheck::Place;

// Every window of the game subsystem as a member meets it, in the English
// and the Korean edition; a new window gets a row here.
class TestDrawnGame : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void drawn_data() { AddDrawnRows(rows()); }
    void drawn()
    {
        QFETCH(QString, site);
        QFETCH(int, row);
        VerifyDrawnRow(client, rows().at(row), site);
    }

private:
    // Fills in a request from kim to lee in hall 1, where only the stage varies. rows() uses
    // stages 1 and 2 under the same class name, so AddDrawnRows tags the second "TfrmMatchBaduk
    // 2".
    static NegotiationSetup negotiation(int stage)
    {
        NegotiationSetup setup;
        setup.hall = 1;
        setup.hallKind = 2;
        setup.requester.Id = setup.requester.DisplayName = QStringLiteral("kim");
        setup.requester.Country = QStringLiteral("Korea");
        setup.requested.Id = setup.requested.DisplayName = QStringLiteral("lee");
        setup.requested.Country = QStringLiteral("Korea");
        setup.roomTypeCode = QString(10, QLatin1Char(' '));
        setup.stage = stage;
        return setup;
    }

    // A dialog that its room makes over itself and shows modally.
    template <typename T, typename... Args> static std::function<void()> exec(Args... args)
    {
        // The arguments are copied into the opener and the main window is added as the last one:
        // the TfrmHandiSelect row makes its dialog from m_state, 3, an empty text, true and the
        // parent. std::ref hands over the state itself instead of a copy.
        return [args...] {
            T dialog(args..., ShownMainWindow());
            dialog.exec();
        };
    }

    QList<DrawnWindow> rows()
    {
        return {
            {"TfrmBadukRoom",
             [this] {
                 RoomOpening room;
                 room.hall = 1;
                 room.kind = 2;
                 room.room = 7;
                 room.title = QStringLiteral("t");
                 RoomWindows::OpenGameRoom(m_state, room);
             }},
            {"TfrmMatchBaduk", [] { Services::Get<MatchWindows>().RunNegotiation(negotiation(1)); },
             Place::CentredOver},
            // The side that was asked: the requester's offer arrives to be read.
            {"TfrmMatchBaduk", [] { Services::Get<MatchWindows>().RunNegotiation(negotiation(2)); },
             Place::CentredOver},
            {"TfrmMsgMatch",
             [] {
                 MatchOfferWindow offer;
                 offer.caption = MessageText(1037);
                 offer.offerLine = QStringLiteral("Player kim(3d) requests a game.");
                 offer.hall = 1;
                 offer.hallKind = 2;
                 offer.requesterId = QStringLiteral("kim");
                 offer.displayName = QStringLiteral("kim");
                 Services::Get<MatchWindows>().ShowMatchOffer(offer);
             },
             Place::CentredOver},
            {"TfrmBetting",
             [] {
                 // The setup keeps its start values and the callback ignores its number, as only
                 // the drawing is checked.
                 BettingSetup setup;
                 Services::Get<BettingWindows>().RunBettingDialog(setup, [](qint32) {});
             },
             Place::AtRightOf},
            {"TfrmJumpChance", [] { Services::Get<BettingWindows>().OpenJumpChanceWindow(true); },
             Place::CentredOver},
            {"TfrmDlgResult",
             [] {
                 // Made with new because show() returns at once, and a banner on the stack would
                 // be gone before it could be checked.
                 auto* banner = new TfrmDlgResult(ShownMainWindow());
                 TfrmDlgResult::Setup setup;
                 setup.winner = 1;
                 setup.gameClass = QLatin1Char('1');
                 setup.label = QStringLiteral("B won by 3.5");
                 setup.opener = ShownMainWindow()->frameGeometry();
                 banner->ShowResult(setup);
                 banner->show();
             },
             Place::CentredOver,
             {},
             // The banner's No button stands outside its client area: Ok and
             // Rematch are its choices.
             {{"ibtnNo", "cut off"}}},
            {"TfrmResultView",
             [this] {
                 // The edition is asked for inside the opener, and so after use() has set the
                 // row's site.
                 TfrmResultView::Open(m_state, RoomEdition::Current(), {}, {}, false,
                                      ShownMainWindow());
             }},
            {"TfrmHandiSelect",
             exec<TfrmHandiSelect>(std::ref<ClientState>(m_state), 3, QString(), true)},
            {"TfrmDecideBaduk", exec<TfrmDecideBaduk>()},
            {"TfrmSetBaduk",
             exec<TfrmSetBaduk>(std::ref<ClientState>(m_state), RoomEdition::Current())},
            {"TfrmSelectStopGame", exec<TfrmSelectStopGame>()},
            {"TfrmSelectUser",
             [] {
                 TfrmSelectUser picker(ShownMainWindow());
                 // exec() blocks until the dialog closes, so the list has to be filled first.
                 picker.AddUser(QStringLiteral("kim"), QStringLiteral("3d"), QStringLiteral("kim"));
                 picker.exec();
             }},
            {"TfrmMatchUser",
             [] {
                 TfrmMatchUser picker(ShownMainWindow());
                 picker.AddCandidate({"Gote", "3d", 2, 22, "gote"});
                 picker.exec();
             }},
        };
    }

    // Has to stay below m_state, to which it holds a reference: members are destroyed in reverse
    // order, so the windows go before the state.
    DrawnClient client{m_state};
};

QUIB_SMALL_SCREEN_MAIN(TestDrawnGame)
#include "tst_drawn_game.moc"

#include <functional>
