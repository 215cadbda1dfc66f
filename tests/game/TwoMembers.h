#pragma once

#include "../TestClientState.h"
#include "../core/HallMembers.h"
#include "FakeTicker.h"
#include "GameRooms.h"
#include "HallServer.h"
#include "TestServer.h"
#include "TfrmBadukRoom.h"
#include "TfrmMatchBaduk.h"
#include "TfrmMsgMatch.h"
#include "dispatch/WindowRegistry.h"
#include "engine/EngineHolder.h"
#include "protocol/Builders.h"
#include "session/ClientState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Two members of the hall server in one process, each with his own game
// subsystem and windows, and a script that drives them step by step.
struct Member;
inline Member* active = nullptr;
inline void Activate(Member& m);

// The game subsystem as it is, keeping the room windows it makes and routing
// to their games on its own, and with the member's values put back once his
// modal negotiation has returned.
struct OwnRouter
{
    RoomRouter router;
    EngineHolder engine;
};
class MemberGame : private OwnRouter, public GameRoomService
{
public:
    explicit MemberGame(Member& m);
    RoomWindow* CreateGameRoom(const RoomOpening& r) override
    {
        RoomWindow* w = GameRoomService::CreateGameRoom(r);
        rooms.append(static_cast<TfrmBadukRoom*>(w));
        return w;
    }
    void RunNegotiation(const NegotiationSetup& setup) override
    {
        GameRoomService::RunNegotiation(setup);
        Activate(member);
    }
    Member& member;
    QList<QPointer<TfrmBadukRoom>> rooms;
};

struct Member : HallMember
{
    // The members share the test's state, each with his values put in place
    // in turn.
    explicit Member(ClientState& shared) : HallMember(shared), game(*this) { All().append(this); }
    ~Member() { All().removeAll(this); }
    MemberGame game;

    static QList<Member*>& All()
    {
        static QList<Member*> members;
        return members;
    }
    // The member whose room window the object is or belongs to.
    static Member* OwnerOf(QObject* object)
    {
        for (QObject* o = object; o; o = o->parent())
            if (auto* room = qobject_cast<TfrmBadukRoom*>(o)) {
                for (Member* m : All())
                    if (m->game.rooms.contains(room))
                        return m;
                return nullptr;
            }
        return nullptr;
    }

    TfrmMatchBaduk* Negotiation() const
    {
        const qint32 handle =
            active == this ? Windows().HandleOf(WindowKind::Negotiation) : negotiationWindow;
        return qobject_cast<TfrmMatchBaduk*>(Windows().Window(handle));
    }
    QStringList Effects() const { return active == this ? ::Effects() : effects; }
    TfrmBadukRoom* Room() const { return game.rooms.isEmpty() ? nullptr : game.rooms.last(); }
    // The room record once the room's game header has given it a main time.
    const TCurRoomInfo* RoomRecord() const
    {
        const TfrmBadukRoom* room = Room();
        return room && room->Record().Info.MainTime != 0 ? &room->Record().Info : nullptr;
    }
};

inline MemberGame::MemberGame(Member& m) : GameRoomService(m.state, router, engine), member(m)
{
    Subscribe(m.dispatcher.Routes());
}

inline void Activate(Member& m)
{
    SwitchMember(active, m);
}

// The application of a test with two members: an event to a member's room
// window, its timers or its dialogs is handled with that member in place,
// and whoever was in place before is put back afterwards.
class TwoMembersApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        Member* owner = Member::OwnerOf(receiver);
        if (!owner || owner == active)
            return QApplication::notify(receiver, event);
        Member* before = active;
        Activate(*owner);
        const bool handled = QApplication::notify(receiver, event);
        if (before && Member::All().contains(before))
            Activate(*before);
        return handled;
    }
};

// Steps run in order, each once its condition holds, from a polling timer,
// so a step may open a modal dialog and the next still runs inside it; a
// step's action runs with its member in place, and conditions read the
// members without changing who is in place. A
// step that fails, or a script that stalls, closes every dialog so the
// modal loops end and the test can report.
class Script : public QObject
{
public:
    struct Step
    {
        QString name;
        Member* member;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void add(const QString& name, Member& m, std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.append({name, &m, std::move(ready), std::move(act)});
    }
    void check(bool ok, const QString& what)
    {
        if (!ok)
            failures << m_current + ": " + what;
    }
    bool run(int timeoutMs = 30000)
    {
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [this] { advance(); });
        poll.start(5);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [this] {
            failures << "stalled before: " + nextName();
            abort();
        });
        watchdog.start(timeoutMs);
        if (!QTest::qWaitFor([this] { return m_done; }, timeoutMs + 5000))
            failures << "the dialogs did not end";
        return failures.isEmpty() && m_done;
    }
    QStringList failures;

private:
    QString nextName() const
    {
        return m_next < m_steps.size() ? m_steps[m_next].name : QStringLiteral("the end");
    }
    void advance()
    {
        if (m_done || m_busy)
            return;
        if (m_next >= m_steps.size()) {
            m_done = true;
            return;
        }
        Step& step = m_steps[m_next];
        if (!step.ready())
            return;
        ++m_next;
        m_current = step.name;
        m_busy = true;
        // Its own call, so a modal dialog it opens doesn't hold the polling.
        QTimer::singleShot(0, this, [this, step] {
            Activate(*step.member);
            m_busy = false;
            step.act();
            if (!failures.isEmpty())
                abort();
        });
    }
    void abort()
    {
        m_next = m_steps.size();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->done(QDialog::Rejected);
        m_done = true;
    }
    QList<Step> m_steps;
    int m_next = 0;
    bool m_busy = false;
    bool m_done = false;
    QString m_current;
};

template <typename W> W* Child(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

inline void Click(QWidget* w)
{
    if (qobject_cast<QRadioButton*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

inline void Choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline bool Stage(const Member& m, NegotiationStage stage)
{
    const TfrmMatchBaduk* w = m.Negotiation();
    return w && w->isVisible() && w->State().Stage() == stage;
}

// The hall server on a loopback socket with "kim" and "lee" in hall 1.
struct TwoMembersHall
{
    // The test's state, in which the members' values are put in place in turn.
    TestClientState m_state;
    std::unique_ptr<TestServer> server;
    std::unique_ptr<HallServer> hall;
    std::unique_ptr<Member> a, b;
    QStringList log;

    // The members start with ProgramDir as their program folder.
    bool start(QObject* context)
    {
        m_state.RoomInfo = TRoomInfo();
        m_state.NegotiationBetPoints = 0;
        active = nullptr;
        FakeTicker::Install();
        server = std::make_unique<TestServer>();
        if (!server->listen())
            return false;
        hall = std::make_unique<HallServer>(server.get());
        log.clear();
        hall->setLogSink([this](const QString& line) { log << line; });
        a = JoinHall<Member>(context, m_state, *server, *hall, "kim", Activate);
        b = JoinHall<Member>(context, m_state, *server, *hall, "lee", Activate);
        return a && b;
    }

    void stop()
    {
        TfrmMsgMatch::CloseCurrent();
        for (Member* m : {a.get(), b.get()})
            if (m)
                for (TfrmBadukRoom* r : m->game.rooms)
                    if (r) {
                        Activate(*m);
                        r->SetForcedClose();
                        delete r;
                    }
        a.reset();
        b.reset();
        active = nullptr;
        Ticker::SetFactory({});
        Services::Reset();
        SetDialogService(nullptr);
        hall.reset();
        server.reset();
    }

    // A challenges B through the builder, as the lobby's member menu will.
    void challenge()
    {
        Activate(*a);
        SendMatchRequest(2, 1, "lee", -1);
    }
};
