#include "../TestClientState.h"
#include "DispatchFakes.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/FrameRoutes.h"
#include "services/Services.h"
#include "session/TMyInfo.h"

#include <QTest>

namespace {

TRRUrl Frame(int major, int minor, const QByteArray& body, int status = 1)
{
    TRRUrl url;
    url.Major = major;
    url.Minor = minor;
    url.Status = status;
    url.Body = body;
    return url;
}

struct Pair
{
    QString first;
    QString second;
};

std::optional<Pair> ReadPair(const QString& body)
{
    const QStringList fields = body.split(QLatin1Char('|'));
    if (fields.size() < 3)
        return std::nullopt;
    return Pair{fields[1], fields[2]};
}

} // namespace

class TestFrameRoutes : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Services::Reset(); }
    void deliversByPair();
    void typedReaderDropsWhatItRefuses();
    void laterSubscriberReplacesAndHandlerMayUnsubscribe();
    void takerPrecedesTheSubscriber();
    void dispatcherAsksSubscribersAfterCommonSteps();
    void roomEventsTellTheStateWhoeverTakesThem();
};

void TestFrameRoutes::deliversByPair()
{
    FrameRoutes routes;
    QStringList got;
    routes.Subscribe(1, 4, [&](const TRRUrl& f) { got << QString::fromLatin1(f.Body); });
    routes.Subscribe(7, 4, [&](const TRRUrl&) { got << QStringLiteral("other major"); });
    QVERIFY(routes.Deliver(Frame(1, 4, "memo")));
    QVERIFY(!routes.Deliver(Frame(1, 5, "memo")));
    QVERIFY(!routes.Deliver(Frame(4, 1, "memo")));
    QCOMPARE(got, QStringList{QStringLiteral("memo")});
    QVERIFY(routes.IsSubscribed(7, 4));
    routes.Unsubscribe(7, 4);
    QVERIFY(!routes.IsSubscribed(7, 4));
    QVERIFY(!routes.Deliver(Frame(7, 4, "x")));
}

void TestFrameRoutes::typedReaderDropsWhatItRefuses()
{
    FrameRoutes routes;
    QList<QStringList> got;
    routes.Subscribe(3, 1, ReadPair, [&](const Pair& p) { got << QStringList{p.first, p.second}; });
    // A reader that returns a plain record hands every body on.
    int lengths = 0;
    routes.Subscribe(
        3, 2, [](const QString& body) { return body.size(); }, [&](int n) { lengths += n; });
    QVERIFY(routes.Deliver(Frame(3, 1, "|a|b|")));
    QVERIFY(routes.Deliver(Frame(3, 1, "short")));
    QVERIFY(routes.Deliver(Frame(3, 2, "four")));
    QCOMPARE(got, (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")}}));
    QCOMPARE(lengths, 4);
}

void TestFrameRoutes::laterSubscriberReplacesAndHandlerMayUnsubscribe()
{
    FrameRoutes routes;
    QStringList got;
    routes.Subscribe(2, 1, [&](const TRRUrl&) { got << QStringLiteral("first"); });
    routes.Subscribe(2, 1, [&](const TRRUrl&) {
        got << QStringLiteral("second");
        routes.Unsubscribe(2, 1);
    });
    QVERIFY(routes.Deliver(Frame(2, 1, {})));
    QVERIFY(!routes.Deliver(Frame(2, 1, {})));
    QCOMPARE(got, QStringList{QStringLiteral("second")});
    // An empty handler is no subscription.
    routes.Subscribe(2, 1, FrameRoutes::Handler());
    QVERIFY(!routes.IsSubscribed(2, 1));
}

// A taker in front of a subscriber passes on only what it did not take,
// and a taker without one behind it drops the rest.
void TestFrameRoutes::takerPrecedesTheSubscriber()
{
    FrameRoutes routes;
    QStringList got;
    routes.Subscribe(5, 32,
                     [&](const TRRUrl& f) { got << "window " + QString::fromLatin1(f.Body); });
    routes.Precede(5, 32, [&](const TRRUrl& f) {
        if (f.Body != "game")
            return false;
        got << QStringLiteral("game");
        return true;
    });
    routes.Precede(5, 10, [&](const TRRUrl&) {
        got << QStringLiteral("alone");
        return false;
    });
    QVERIFY(routes.Deliver(Frame(5, 32, "game")));
    QVERIFY(routes.Deliver(Frame(5, 32, "other")));
    QVERIFY(routes.Deliver(Frame(5, 10, "x")));
    QCOMPARE(got, (QStringList{"game", "window other", "alone"}));
}

// An error reply keeps to its major's common handling; a success reaches
// the subscriber in place of the major's own.
void TestFrameRoutes::dispatcherAsksSubscribersAfterCommonSteps()
{
    TestClientState state;
    Dispatcher dispatcher(state);
    QList<int> seen;
    for (int major : {0, 1, 2, 3, 4, 6, 7})
        dispatcher.Routes().Subscribe(major, 2, [&seen](const TRRUrl& f) { seen << f.Major; });
    for (int major : {0, 1, 2, 3, 4, 6, 7}) {
        TRRUrl ok = Frame(major, 2, "|x|y|z|w|");
        dispatcher.DispatchFrame(&ok);
    }
    QCOMPARE(seen, (QList<int>{0, 1, 2, 3, 4, 6, 7}));
    // The connection's own handling of (0, 2) would have filled this.
    QVERIFY(state.FTPInfo.Host.isEmpty());
    seen.clear();
    TRRUrl refused = Frame(6, 2, "|999|refused|", 0);
    dispatcher.DispatchFrame(&refused);
    QVERIFY(seen.isEmpty());
}

// A game that takes its rooms' events before the windows does not keep the
// member's own entry from ending his pending game offer, nor a chat
// restriction from reaching his silent flag.
void TestFrameRoutes::roomEventsTellTheStateWhoeverTakesThem()
{
    TestClientState state;
    FakeServices fakes{state};
    state.MyInfo.UserId = QStringLiteral("kim");
    Dispatcher dispatcher(state);
    QList<int> taken;
    for (int minor : {8, 58})
        dispatcher.Routes().Precede(5, minor, [&taken](const TRRUrl& f) {
            taken << f.Minor;
            return true;
        });
    TRRUrl entry = Frame(5, 8, "|7|12|kim|");
    dispatcher.DispatchFrame(&entry);
    TRRUrl silent = Frame(5, 58, "|7|12|0|");
    dispatcher.DispatchFrame(&silent);
    QCOMPARE(taken, (QList<int>{8, 58}));
    QCOMPARE(Effects(), QStringList{QStringLiteral("game.CloseMatchMessage")});
    QVERIFY(state.MyInfo.SilentRoom);
}

QTEST_MAIN(TestFrameRoutes)
#include "tst_frameroutes.moc"
