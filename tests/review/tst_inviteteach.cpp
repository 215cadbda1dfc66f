/*
 * Checks the member picker for teaching invitations and the chat ban list that the same dialog
 * shows in its other modes. Member and Page build server replies, which are either read straight
 * into a MemberPickList or delivered to an open dialog by its handle, 24 for members and 49 for
 * bans. Input is simulated, and results are read from the list columns, the picked values, the
 * recorded effects and the frames that reach a local server. That server, the client connection
 * and the fake lobby are shared by all cases, while message boxes, effects and site name are set
 * again before each one.
 */
#include "../TestClientState.h"
#include "../core/DispatchFakes.h"
#include "Catalogue.h"
#include "Codec.h"
#include "OnDialog.h"
#include "ReviewWindows.h"
#include "Sites.h"
#include "TestServer.h"
#include "TfrmInviteTeach.h"
#include "dispatch/DispatchHelpers.h"
#include "model/RoomRouter.h"
#include "model/TUserEntry.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/SystemHelpers.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// One member as the server would describe him. The defaults give a plain row that passes the
// filter, so a case sets just the values it is about.
struct Member
{
    // Left implicit so that {"kim"} in a braced list turns into a Member. The id is read as UTF-8
    // because some cases use Korean names.
    Member(const char* id, const char* status = "Yes-")
        : id(QString::fromUtf8(id)), status(QString::fromLatin1(status))
    {
    }
    Member(const QString& id, const QString& status) : id(id), status(status) {}
    QString id;
    QString status;
    int grade = 35;
    int wins = 0;
    int losses = 0;
    int type = 3;
    QString letter;
    qint64 points = 0;
};

// Lays a member out as the 18 fields of one record. The id also serves as the name, and unset
// fields stay empty but keep their place, since the reader goes by position.
QStringList Record(const Member& m)
{
    QStringList f(18);
    f[0] = m.id;
    f[1] = m.id;
    f[3] = QString::number(m.grade);
    f[5] = QString::number(m.type);
    f[7] = "KR";
    f[8] = "KR";
    f[10] = m.letter;
    f[12] = QString::number(m.points);
    f[14] = m.status;
    f[16] = QString::number(m.wins);
    f[17] = QString::number(m.losses);
    return f;
}

// Three header fields, namely page, last page and row count, are followed by 18 fields for each
// member. A claimed count of zero or more replaces the true one, which lets a case announce more
// rows than it sends. Page(1, 2, {{"park"}, {"choi"}}) begins with "|1|2|2|park|park|".
QString Page(int page, int last, const QList<Member>& members, int claimed = -1)
{
    QStringList f{QString::number(page), QString::number(last),
                  QString::number(claimed < 0 ? members.size() : claimed)};
    for (const Member& m : members)
        f << Record(m);
    return "|" + f.join('|') + "|";
}

QStringList Column(const QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Grades of four different strengths for the sorting cases.
int GradeOf(const QString& id)
{
    // 똠 has no test of its own here and gets the 60 at the end.
    return id == "가" ? 31 : id == "b" ? 55 : id == "Zed" ? 35 : 60;
}

// The own id and the two excluded ids match rows that pagesAreFiltered sends, and stateIcons
// relies on "tea" being the member himself. The hall is left at its default unless a case sets it.
MemberPickList::Context Context()
{
    MemberPickList::Context c;
    c.ownId = "tea";
    c.excludedId1 = "white";
    c.excludedId2 = "black";
    c.site = 4;
    return c;
}

QStringList Ids(const MemberPickList& list)
{
    QStringList out;
    for (const MemberPickRow& r : list.Rows())
        out << r.id;
    return out;
}

// Clicks the middle of a caption, so the column must be laid out and in view. The wait makes this
// slow, but two calls in a row then count as two single clicks.
void ClickCaption(QTreeWidget* list, int column)
{
    QHeaderView* header = list->header();
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
    // Apart enough from the next click not to make a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// Opens the list's popup on its selected row and triggers the named item.
void PopupItem(QTreeWidget* list, const QString& item)
{
    // The timer is started before the event is sent, because a menu that runs its own event loop
    // keeps sendEvent from returning. The timer is local, so the popup has to be handled while
    // sendEvent is still running.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the key is sent, so that a further tick cannot trigger the item twice.
        poll.stop();
        auto* action = menu->findChild<QAction*>(item);
        // findChild sees just the actions that the menu owns. An action owned by another object
        // and merely added to the menu is found by name among its actions.
        if (!action) {
            for (QAction* a : menu->actions())
                if (a->objectName() == item)
                    action = a;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start(10);
    // The popup is aimed at the current item, so a caller must set one first.
    const QRect row = list->visualItemRect(list->currentItem());
    QContextMenuEvent event(QContextMenuEvent::Mouse, row.center(),
                            list->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(list->viewport(), &event);
}

} // namespace

class TestInviteTeach : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void pagesAreFiltered();
    void pagesMakeOneListSortedByName();
    void rowsAreReadAsFarAsTheyGo();
    void stateIcons_data();
    void stateIcons();
    void pointsIcons_data();
    void pointsIcons();
    void columnsSort_data();
    void columnsSort();
    void searchSelectsTheFirstNameFromTheTypedText();
    void pickingNeedsASelection();
    void pickedMemberAndMessage();
    void invitationThroughTheReviewService();
    void chatBanListWithItsCaption();
    void chatBanTimes_data();
    void chatBanTimes();
    void liftingSendsTheListsBuilder_data();
    void liftingSendsTheListsBuilder();

private:
    TestClientState m_state;
    QStringList framesSince(int from, int minor) const;

    TestServer m_server;
    TComm m_comm;
    ScriptedDialogs m_boxes;
    FakeLobby m_lobby;
};

// The server has to listen before the client connects. Attaching the frame writer to this
// connection is what brings the dialog's requests to m_server, where framesSince finds them.
void TestInviteTeach::initTestCase()
{
    QVERIFY(m_server.listen());
    m_comm.UserID = QStringLiteral("tea");
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    Services::Install(&m_lobby);
    m_state.MyInfo.UserId = "tea";
}

// The lobby and the connection are members of this object, so the global registrations that point
// to them are taken back before it goes.
void TestInviteTeach::cleanupTestCase()
{
    Services::Withdraw(&m_lobby);
    MainFrameWriter().attach(nullptr);
}

void TestInviteTeach::init()
{
    Effects().clear();
    SetDialogService(&m_boxes);
    // Set again before each data row, because the sorting case switches to another site name and
    // would otherwise leave it to the cases after it.
    SiteName = QStringLiteral("quibeng");
}

void TestInviteTeach::cleanup()
{
    SetDialogService(nullptr);
}

// Gives the decoded bodies of frames with the wanted minor number, starting at index from. A
// caller notes the frame count before it acts and passes that, which keeps the frames of earlier
// cases out.
QStringList TestInviteTeach::framesSince(int from, int minor) const
{
    QStringList out;
    for (int i = from; i < m_server.frames().size(); ++i)
        if (m_server.frames()[i].url.Minor == minor)
            out << Codec::Decode(m_server.frames()[i].url.Body);
    return out;
}

void TestInviteTeach::pagesAreFiltered()
{
    // Six rows go in and two come out. The status is split at the "-": "No-gone fishing" yields
    // icon 9 and the memo "gone fishing", while "Yes-" yields icon 8 and no memo text.
    MemberPickList list;
    list.ReadPage(Page(1, 1,
                       {{"kim", "No-gone fishing"},
                        {"nodash", "Yes"},
                        {"tea"},
                        {"white"},
                        {"black"},
                        {"lee", "Yes-"}}),
                  Context());
    // Without a "-" the row is not shown, nor the member himself or the excluded ones.
    QCOMPARE(Ids(list), QStringList({"kim", "lee"}));
    QCOMPARE(list.Rows().at(0).memo, QStringLiteral("gone fishing"));
    QCOMPARE(list.Rows().at(0).stateIcon, 9);
    QCOMPARE(list.Rows().at(1).stateIcon, 8);
}

void TestInviteTeach::pagesMakeOneListSortedByName()
{
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    dialog.show();
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(1, 2, {{"park"}, {"choi"}})));
    // Page 1 of 2 keeps the server's order.
    QCOMPARE(Column(dialog.lvUserList, 7), QStringList({"park", "choi"}));
    // Page 2 of 2 completes the list, and now the rows of both pages are sorted together by name.
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(2, 2, {{"lee"}, {"ahn"}})));
    QCOMPARE(Column(dialog.lvUserList, 7), QStringList({"ahn", "choi", "lee", "park"}));
    // The directions are read from the class and not from this dialog's list. All eight must stand
    // at 2 after a complete load.
    QCOMPARE(MemberPickList::Directions(), (std::array<int, 8>{2, 2, 2, 2, 2, 2, 2, 2}));
    // A repeated page 1 starts the list again; a page without rows empties it.
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(1, 2, {{"yoo"}})));
    QCOMPARE(Column(dialog.lvUserList, 7), QStringList({"yoo"}));
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(1, 1, {})));
    QCOMPARE(dialog.lvUserList->topLevelItemCount(), 0);
}

void TestInviteTeach::rowsAreReadAsFarAsTheyGo()
{
    MemberPickList list;
    // The count claims five rows; the body holds two and half a third.
    QString body = Page(1, 1, {{"kim"}, {"lee"}}, 5) + "han|han||35|";
    // Page ends with a "|", so the added text continues as the first four of the 18 fields of a
    // third record. Reading must stop before that record, although the header claims five.
    list.ReadPage(body, Context());
    QCOMPARE(Ids(list), QStringList({"kim", "lee"}));
}

// The rows show which value wins. A class letter goes before type and status, so "k" with type 7
// gives 65 and not 69. Class 5 counts in hall 8 but falls back to the status icon 9 in hall 1, and
// class 2 gives 30 both on site 91 and for the member himself. Blanks around the status word are
// ignored.
void TestInviteTeach::stateIcons_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("site");
    QTest::addColumn<int>("hall");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("icon");
    QTest::newRow("yes") << "Yes-" << 3 << "" << 4 << 1 << "kim" << 8;
    QTest::newRow("no, blanks") << " No -" << 3 << "" << 4 << 1 << "kim" << 9;
    QTest::newRow("state 2") << "No-" << 2 << "" << 4 << 1 << "kim" << 11;
    QTest::newRow("state 7") << "Yes-" << 7 << "" << 4 << 1 << "kim" << 69;
    QTest::newRow("class 1, site 4") << "No-" << 3 << "1" << 4 << 1 << "kim" << 12;
    QTest::newRow("class 2, site 91") << "No-" << 3 << "2" << 91 << 1 << "kim" << 30;
    QTest::newRow("class 2, himself") << "No-" << 3 << "2" << 4 << 1 << "tea" << 30;
    QTest::newRow("class 5, hall 8") << "No-" << 3 << "5" << 4 << 8 << "kim" << 41;
    QTest::newRow("class 5, hall 1") << "No-" << 3 << "5" << 4 << 1 << "kim" << 9;
    QTest::newRow("class c") << "Yes-" << 3 << "c" << 4 << 1 << "kim" << 46;
    QTest::newRow("class i, no") << "No-" << 3 << "i" << 4 << 1 << "kim" << 60;
    QTest::newRow("class k") << "Yes-" << 7 << "k" << 4 << 1 << "kim" << 65;
}

void TestInviteTeach::stateIcons()
{
    QFETCH(QString, status);
    QFETCH(int, type);
    QFETCH(QString, letter);
    QFETCH(int, site);
    QFETCH(int, hall);
    QFETCH(QString, id);
    QFETCH(int, icon);
    Member m(id, status);
    m.type = type;
    m.letter = letter;
    // A single record is framed with "|" at both ends, as a page body is, but has no header
    // fields.
    const QString record = "|" + Record(m).join('|') + "|";
    MemberPickList::Context c = Context();
    c.site = site;
    c.lobbyHall = hall;
    QCOMPARE(MemberPickList::StateIcon(TUserEntry::FromRecord(record), c), icon);
}

void TestInviteTeach::pointsIcons_data()
{
    QTest::addColumn<int>("site");
    QTest::addColumn<qint64>("points");
    QTest::addColumn<int>("icon");
    for (qint64 points : {qint64(0), qint64(5000), qint64(100000000)}) {
        // The expected icon is worked out from the tier, so the case checks the step from tier to
        // icon and not the tier limits. Tiers 1 to 11 map to 15 to 25, tier 12 maps to 32 and
        // higher ones follow on, and a tier below 1 has no icon, shown as -1. Site 11 uses 43
        // whatever the points.
        const int tier = GetPointTier(points);
        const int icon = tier >= 1 && tier <= 11 ? 14 + tier : (tier >= 12 ? 20 + tier : -1);
        QTest::addRow("site 4, %lld", points) << 4 << points << icon;
        QTest::addRow("site 11, %lld", points) << 11 << points << 43;
    }
}

void TestInviteTeach::pointsIcons()
{
    QFETCH(int, site);
    QFETCH(qint64, points);
    QFETCH(int, icon);
    QCOMPARE(MemberPickList::PointsIcon(points, site), icon);
}

void TestInviteTeach::columnsSort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // 똠 lies before 가 in the code page's bytes, though after it in Unicode.
    QTest::newRow("name") << 1 << QStringList({"Zed", "b", "똠", "가"})
                          << QStringList({"가", "똠", "b", "Zed"});
    // The grades in the Korean edition's words, as the test reads them.
    SiteName = QStringLiteral("quibbaduk");
    // The expected order is computed with the same grade helpers instead of being written down,
    // because it depends on the grade words of the site set above. A lower sort index comes first.
    QStringList strongest{"가", "b", "Zed", "똠"};
    std::stable_sort(strongest.begin(), strongest.end(), [](const QString& a, const QString& b) {
        return GradeSortIndex(GetGradeText(GradeOf(a))) < GradeSortIndex(GetGradeText(GradeOf(b)));
    });
    QStringList weakest = strongest;
    std::reverse(weakest.begin(), weakest.end());
    QTest::newRow("grade, strongest first") << 2 << strongest << weakest;
    // The wins are 9, 10, 100 and 200 in this order. Compared as text, 9 would come last.
    QTest::newRow("wins") << 3 << QStringList({"가", "b", "Zed", "똠"})
                          << QStringList({"똠", "Zed", "b", "가"});
    // The losses are 2, 9, 10 and 100 in this order. Compared as text they would run 10, 100, 2, 9
    // and put b first.
    QTest::newRow("losses as numbers")
        << 4 << QStringList({"Zed", "똠", "b", "가"}) << QStringList({"가", "b", "똠", "Zed"});
}

void TestInviteTeach::columnsSort()
{
    QFETCH(int, column);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    // The site name set in the data function is gone by now, since init runs after it and before
    // each row. It must be in place before the dialog builds its grade texts.
    SiteName = QStringLiteral("quibbaduk");
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    dialog.show();
    // Clicks are aimed by the positions of captions and rows, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Member a{"가"}, b{"b"}, z{"Zed"}, t{"똠"};
    a.grade = GradeOf(a.id), b.grade = GradeOf(b.id), z.grade = GradeOf(z.id),
    t.grade = GradeOf(t.id);
    a.wins = 9, b.wins = 10, z.wins = 100, t.wins = 200;
    a.losses = 100, b.losses = 10, z.losses = 2, t.losses = 9;
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(1, 1, {a, b, z, t})));
    // The first click must give the column's own starting order and the second its reverse. Column
    // 7, read for the check, holds the name.
    ClickCaption(dialog.lvUserList, column);
    QCOMPARE(Column(dialog.lvUserList, 7), first);
    ClickCaption(dialog.lvUserList, column);
    QCOMPARE(Column(dialog.lvUserList, 7), second);
    // The state icon's column does not sort.
    ClickCaption(dialog.lvUserList, 0);
    QCOMPARE(Column(dialog.lvUserList, 7), second);
}

void TestInviteTeach::searchSelectsTheFirstNameFromTheTypedText()
{
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DispatchHelpers::Deliver(dialog.Handle(), 24,
                             Codec::Encode(Page(1, 1, {{"kim"}, {"lee"}, {"leo"}, {"park"}})));
    // No name starts with "lf", so the selection goes to the first name that sorts after it: "leo"
    // is before "lf" and "park" is behind it.
    QTest::keyClicks(dialog.edID, "lf");
    QCOMPARE(dialog.lvUserList->currentItem()->text(7), QStringLiteral("park"));
    // Without clearing, the next letters would be added to "lf". "le" then fits both lee and leo,
    // and the earlier one is selected.
    dialog.edID->clear();
    QTest::keyClicks(dialog.edID, "le");
    QCOMPARE(dialog.lvUserList->currentItem()->text(7), QStringLiteral("lee"));
    // A click on a row gives its name to the search field.
    const QRect park = dialog.lvUserList->visualItemRect(dialog.lvUserList->topLevelItem(3));
    QTest::mouseClick(dialog.lvUserList->viewport(), Qt::LeftButton, {}, park.center());
    QCOMPARE(dialog.edID->text(), QStringLiteral("park"));
}

void TestInviteTeach::pickingNeedsASelection()
{
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(1, 1, {{"kim"}})));
    // The current item and the selection are separate in a tree widget, so both are cleared to
    // leave the dialog with nothing to pick.
    dialog.lvUserList->clearSelection();
    dialog.lvUserList->setCurrentItem(nullptr);
    // A point near the bottom of the viewport lies below the single row, so the double click hits
    // no item.
    const QPoint empty(10, dialog.lvUserList->viewport()->height() - 5);
    QTest::mouseDClick(dialog.lvUserList->viewport(), Qt::LeftButton, {}, empty);
    QCOMPARE(Effects().filter(MessageText2(68)).size(), 1);
    QVERIFY(Effects().filter(MessageText2(68)).first().startsWith("box 3/1/0,0/3s:"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.PickedId().isEmpty());
}

void TestInviteTeach::pickedMemberAndMessage()
{
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    DispatchHelpers::Deliver(dialog.Handle(), 24, Codec::Encode(Page(1, 1, {{"kim"}, {"lee"}})));
    // 300 characters are typed, and the message must keep 250 of them.
    QTest::keyClicks(dialog.mmMsg, QString(300, QLatin1Char('x')));
    QCOMPARE(dialog.Message().size(), 250);
    const QRect lee = dialog.lvUserList->visualItemRect(dialog.lvUserList->topLevelItem(1));
    // A double click on a row both selects it and accepts the dialog, with no need for OK.
    QTest::mouseDClick(dialog.lvUserList->viewport(), Qt::LeftButton, {}, lee.center());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.PickedId(), QStringLiteral("lee"));
}

void TestInviteTeach::invitationThroughTheReviewService()
{
    RoomRouter router;
    ReviewWindows review(m_state, nullptr, router);
    InviteTeachSetup setup;
    setup.whiteId = "white";
    setup.blackId = "black";
    qint32 asked = 0;
    QStringList listed;
    // RunInviteTeach comes back with the user's choice, so the dialog has to be worked from inside
    // that call. The action is therefore prepared before the call. It also expects the request
    // callback to have run already, as it compares the dialog's handle with the one stored in
    // asked.
    OnDialog<TfrmInviteTeach> act([&](TfrmInviteTeach* dialog) {
        QCOMPARE(dialog->Handle(), asked);
        // The reply goes to the handle that the callback received, as an answer to the request
        // would. White and black are dropped because the setup names them, which leaves kim as row
        // 0.
        DispatchHelpers::Deliver(asked, 24,
                                 Codec::Encode(Page(1, 1, {{"white"}, {"kim"}, {"black"}})));
        listed = Column(dialog->lvUserList, 7);
        dialog->lvUserList->setCurrentItem(dialog->lvUserList->topLevelItem(0));
        QTest::keyClicks(dialog->mmMsg, "a game?");
        QTest::keyClick(dialog->edID, Qt::Key_Return);
    });
    const auto choice = review.RunInviteTeach(setup, [&asked](qint32 dialog) { asked = dialog; });
    QCOMPARE(listed, QStringList{"kim"});
    QVERIFY(choice);
    QCOMPARE(choice->inviteeId, QStringLiteral("kim"));
    QCOMPARE(choice->message, QStringLiteral("a game?"));
    // Escape leaves without a choice.
    OnDialog<TfrmInviteTeach> cancel(
        [](TfrmInviteTeach* dialog) { QTest::keyClick(dialog->mmMsg, Qt::Key_Escape); });
    // An empty callback is accepted here, and leaving with Escape returns an empty choice.
    QVERIFY(!review.RunInviteTeach(setup, {}));
}

void TestInviteTeach::chatBanListWithItsCaption()
{
    QString caption;
    bool listShown = false;
    OnDialog<TfrmInviteTeach> act([&](TfrmInviteTeach* dialog) {
        caption = dialog->windowTitle();
        // In the ban list Panel3 takes the place of Panel1.
        listShown = dialog->Panel3->isVisible() && !dialog->Panel1->isVisible();
        // Return on the ban list closes the dialog, which lets RunChatBanList return to the checks
        // below.
        QTest::keyClick(dialog->lvDealList, Qt::Key_Return);
    });
    qint32 asked = 0;
    TfrmInviteTeach::RunChatBanList(m_state, 2, "채팅 금지자 목록(한마디)", RoomEdition::Current(),
                                    [&asked](qint32 dialog) { asked = dialog; });
    QVERIFY(asked != 0);
    QCOMPARE(caption, QStringLiteral("채팅 금지자 목록(한마디)"));
    QVERIFY(listShown);
}

// A body holds the row count, the kind of list and then four fields a row: id, end, start and
// operator. For kind 1 the end is a time of 14 digits, whose last six, such as 143906, are shown
// as 14:39:06. For kind 2 it is a number of seconds, so 30 is shown as "30 초". A value that is not
// a time, like "x", is shown as it came, and a last row that breaks off after its id is dropped.
void TestInviteTeach::chatBanTimes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("end");
    QTest::addColumn<QStringList>("start");
    QTest::newRow("chat bans")
        << "|2|1|kim|20261227143906|20261227133906|op|lee|x|20260101000000|op|"
        << QStringList({"2026.12.27-14:39:06", "x"})
        << QStringList({"2026.12.27-13:39:06", "2026.01.01-00:00:00"});
    QTest::newRow("one line") << "|1|2|kim|30|20261227133906|op|" << QStringList({"30 초"})
                              << QStringList({"2026.12.27-13:39:06"});
    QTest::newRow("count beyond the rows")
        << "|3|1|kim|20261227143906|20261227133906|op|lee|" << QStringList({"2026.12.27-14:39:06"})
        << QStringList({"2026.12.27-13:39:06"});
}

void TestInviteTeach::chatBanTimes()
{
    QFETCH(QString, body);
    QFETCH(QStringList, end);
    QFETCH(QStringList, start);
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    // The dialog is in mode 1 for all rows, even the one whose body says kind 2. The way the end
    // is shown thus has to follow the body and not the mode.
    dialog.SetMode(1, "bans");
    dialog.show();
    DispatchHelpers::Deliver(dialog.Handle(), 49, Codec::Encode(body));
    QVERIFY(!dialog.Panel1->isVisible());
    QCOMPARE(Column(dialog.lvDealList, 2), end);
    QCOMPARE(Column(dialog.lvDealList, 3), start);
    QCOMPARE(Column(dialog.lvDealList, 4).first(), QStringLiteral("op"));
}

// The mode decides which request lifts a ban: minor 48 for mode 1 and minor 50 for mode 2.
void TestInviteTeach::liftingSendsTheListsBuilder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("minor");
    QTest::newRow("chat ban") << 1 << 48;
    QTest::newRow("one line") << 2 << 50;
}

void TestInviteTeach::liftingSendsTheListsBuilder()
{
    QFETCH(int, mode);
    QFETCH(int, minor);
    TfrmInviteTeach dialog(m_state, RoomEdition::Current());
    dialog.SetMode(mode, "bans");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Counted before the lift, because the server keeps the frames of earlier cases too.
    const int from = int(m_server.frames().size());
    DispatchHelpers::Deliver(
        dialog.Handle(), 49,
        Codec::Encode(
            QStringLiteral("|2|%1|kim|30|20261227133906|op|lee|40|20261227133906|op|").arg(mode)));
    // Choosing the second row shows that the request names the selected member and not simply the
    // first one.
    dialog.lvDealList->setCurrentItem(dialog.lvDealList->topLevelItem(1));
    PopupItem(dialog.lvDealList, "pmnuDealL1");
    // The frame travels over the connection to the server, so the check is repeated for up to ten
    // seconds until it has arrived. Comparing the whole list also proves that it was sent once.
    QTRY_COMPARE_WITH_TIMEOUT(framesSince(from, minor), QStringList({"|lee|0|"}), 10000);
    QCOMPARE(dialog.PickedId(), QStringLiteral("lee"));
    // The list is not reloaded, and OK closes it.
    QCOMPARE(dialog.lvDealList->topLevelItemCount(), 2);
    QTest::mouseClick(dialog.findChild<QPushButton*>("ibtnOK"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestInviteTeach)
#include "tst_inviteteach.moc"
