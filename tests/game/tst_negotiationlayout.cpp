/*
 * Opens the negotiation dialog as requester and as waiting side, and checks that it fits the
 * screen, that the opponent's details are not cut off and that its texts stand out from their
 * background. One client connection, made at the start, serves the whole class through the main
 * frame writer. The state is reset and the fake services, dialogs and ticker are installed before
 * each test and taken out after it. A test builds its own dialog, sets the stage, shows it and
 * waits until it is exposed, because sizes and visibility mean something only then.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "../core/DrawnChecks.h"
#include "FakeTicker.h"
#include "TestServer.h"
#include "TfrmMatchBaduk.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/RoomTable.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

namespace {

MatchPlayer Player(const QString& id)
{
    MatchPlayer p;
    p.Id = p.SecondName = p.DisplayKey = p.DisplayName = id;
    p.Grade = 35;
    p.MemberClass = 2;
    p.Country = QStringLiteral("Korea");
    p.Language = QStringLiteral("Kor");
    return p;
}

// kim asks and leesedolfan is asked, so the user id in the client state decides whose dialog it
// is. The eleven-letter id gives the width check something long to measure.
NegotiationSetup Setup(int stage)
{
    NegotiationSetup s;
    s.hall = 1;
    s.hallKind = 2;
    s.requester = Player(QStringLiteral("kim"));
    s.requested = Player(QStringLiteral("leesedolfan"));
    s.roomTypeCode = QString(10, QLatin1Char(' '));
    s.stage = stage;
    return s;
}

// The room a line edit leaves for its text.
int TextRoom(const QLineEdit* e)
{
    QStyleOptionFrame option;
    option.initFrom(e);
    // initFrom() fills in just the general widget state. Without the frame width the style would
    // return a contents rectangle that ignores the frame, and the room would come out too large.
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    const QMargins m = e->textMargins();
    // Text margins and four more pixels come off: a contents width of 100 without margins leaves
    // 96.
    return r.width() - m.left() - m.right() - 4;
}

} // namespace

// The negotiation dialog as the member sees it on a small screen.
class TestNegotiationLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opponentsDetailsAreWhole();
    void waitingOfferCanBeRead();

private:
    TestClientState m_state;
    TestServer m_server;
    TComm m_comm;
    QTemporaryDir m_dir;
    FakeLobby m_lobby;
    FakeGame m_game{m_state};
    ScriptedDialogs m_dialogs;
};

void TestNegotiationLayout::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
}

void TestNegotiationLayout::init()
{
    m_state.Fresh();
    m_state.ProgramDir = m_dir.path() + QLatin1Char('/');
    m_state.RoomInfo.Negotiating = 1;
    m_state.MyInfo.UserId = QStringLiteral("kim");
    m_state.MyInfo.MemberType = 2;
    Services::Install(&m_lobby);
    Services::Install(&m_game);
    SetDialogService(&m_dialogs);
    FakeTicker::Install();
}

void TestNegotiationLayout::cleanup()
{
    Ticker::SetFactory({});
    Services::Reset();
    SetDialogService(nullptr);
}

void TestNegotiationLayout::opponentsDetailsAreWhole()
{
    TfrmMatchBaduk w(m_state, Setup(1), RoomEdition::Current());
    w.SetupStage(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The available geometry leaves out task bars and the frame geometry includes the title bar,
    // so the whole window has to fit the usable area.
    const QRect screen = w.screen()->availableGeometry();
    QVERIFY2(screen.contains(w.frameGeometry()), "the dialog is larger than the screen");
    for (const char* name : {"edID1", "edGrade1", "edNat1"}) {
        auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(name));
        QVERIFY(e && e->isVisible());
        QVERIFY2(!e->text().isEmpty(), name);
        const int needed = e->fontMetrics().horizontalAdvance(e->text());
        QVERIFY2(needed <= TextRoom(e), qPrintable(QStringLiteral("%1 \"%2\" needs %3, has %4")
                                                       .arg(QLatin1String(name), e->text())
                                                       .arg(needed)
                                                       .arg(TextRoom(e))));
        QVERIFY(DrawnChecks::HitAtCentre(e));
    }
}

void TestNegotiationLayout::waitingOfferCanBeRead()
{
    // Taking the requested player's id puts this member on the waiting side.
    m_state.MyInfo.UserId = QStringLiteral("leesedolfan");
    TfrmMatchBaduk w(m_state, Setup(2), RoomEdition::Current());
    w.SetupStage(2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* time = w.findChild<QGroupBox*>(QStringLiteral("gbxCond5"));
    QVERIFY(time && !time->isEnabled());
    QStringList faint;
    for (const char* group : {"gbxCond1", "gbxCond11", "gbxCond2", "gbxCond5", "gbxCond7"}) {
        auto* box = w.findChild<QGroupBox*>(QString::fromLatin1(group));
        QVERIFY(box);
        // The box goes into the list as well, since its title is text to be read.
        QList<QWidget*> texts{box};
        for (QWidget* child : box->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child) ||
                qobject_cast<QComboBox*>(child) || qobject_cast<QLineEdit*>(child))
                texts << child;
        for (QWidget* t : texts) {
            if (!t->isVisible())
                continue;
            // The waiting side's groups are disabled, and disabled widgets draw with their own
            // palette group; checking the active colours would miss what is on the screen.
            const QPalette::ColorGroup g = t->isEnabled() ? QPalette::Active : QPalette::Disabled;
            QPalette::ColorRole back = t->backgroundRole();
            QPalette::ColorRole fore = t->foregroundRole();
            // A line edit paints Text on Base, whatever its widget roles say.
            if (qobject_cast<QLineEdit*>(t)) {
                back = QPalette::Base;
                fore = QPalette::Text;
            }
            const double ratio = DrawnChecks::ContrastRatio(t->palette().color(g, fore),
                                                            t->palette().color(g, back));
            // Faint texts are collected so that one failure names them all, for example "name
            // 3.20:1"; exactly 4.5 passes.
            if (ratio < 4.5)
                faint << QStringLiteral("%1 %2:1").arg(t->objectName()).arg(ratio, 0, 'f', 2);
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

QUIB_SMALL_SCREEN_MAIN(TestNegotiationLayout)

#include "tst_negotiationlayout.moc"
