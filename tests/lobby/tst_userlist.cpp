/*
 * Feeds text records into a lobby user list model and checks the rows, columns, icons, colours and
 * order that come out. Test users start as UserFields, become record strings, and are wrapped into
 * page or change bodies that the model parses. Apart from the icon test, which calls its function
 * directly, every test builds its own model on the shared m_state, which is reset before each run.
 * Tests with a _data partner run once per data row, so an expectation belongs in the table and the
 * steps in the function of the same name.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "Fields.h"
#include "LobbyRecords.h"
#include "Sites.h"
#include "model/ListCounters.h"
#include "model/LobbyFilters.h"
#include "model/UserListModel.h"
#include "records/Ranks.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// The default status ends in a dash on purpose: UpdateUser drops a "Yes" without one, as
// changesThatAreDropped shows. Other fields keep whatever UserFields starts with, so a test that
// depends on type, key or nickname sets it itself.
UserFields User(const QString& id, int grade = 55, const QString& status = QStringLiteral("Yes-"))
{
    UserFields u;
    u.id = id;
    u.grade = grade;
    u.status = status;
    return u;
}

// Ids are padded to two digits, so Records("u", 50) gives u00 to u49 and the probes "u10" and
// "u20" exist. Grades run from 51 to 80 and then start again: index 29 gets 80, index 30 gets 51.
QStringList Records(const QString& prefix, int count)
{
    QStringList records;
    for (int i = 0; i < count; ++i)
        records << User(prefix + QString::number(i).rightJustified(2, QLatin1Char('0')),
                        51 + i % 30)
                       .record();
    return records;
}

// The result is negative for a user who is not shown; pagesThenChanges relies on that after the
// removal of u20.
int ShownRowOf(const UserListModel& model, const QString& id)
{
    return model.shownIndex(id);
}

} // namespace

class TestUserList : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    // QtTest calls this before each test function and each data row. The site name is a global
    // that pointsColumn overwrites, so setting it here keeps one row's site from reaching the
    // next.
    void init()
    {
        SiteName = QStringLiteral("quibbaduk");
        m_state.Fresh();
        // Several expectations hang on these values: "me" is the id that sorts first, and "kr" is
        // the key that decides whether a member appears by id or by nickname.
        m_state.MyInfo.UserId = QStringLiteral("me");
        m_state.MyInfo.DisplayKey = QStringLiteral("kr");
        m_state.MyInfo.GradeCode = 35;
    }

    // Each row runs the script from its start up to the given step, so the counts build on each
    // other: 50 users, 50 + 7 = 57, one added makes 58, a status change keeps 58, a removal gives
    // 57.
    void pagesThenChanges_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("backCount");
        QTest::addColumn<int>("shownCount");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("memo");
        QTest::newRow("page of 50") << 1 << 50 << 50 << "u10" << true << 8 << "";
        QTest::newRow("page of 7") << 2 << 57 << 57 << "v03" << true << 8 << "";
        QTest::newRow("new user") << 3 << 58 << 58 << "newbie" << true << 8 << "hello";
        QTest::newRow("status change") << 4 << 58 << 58 << "u10" << true << 9 << "busy";
        // The icon and memo here are placeholders; they are not compared when the probe is
        // expected to be gone.
        QTest::newRow("removal") << 5 << 57 << 57 << "u20" << false << -1 << "";
    }
    void pagesThenChanges()
    {
        QFETCH(int, steps);
        UserFields newbie = User(QStringLiteral("newbie"), 60, QStringLiteral("Yes-hello"));
        UserFields busy = User(QStringLiteral("u10"), 61, QStringLiteral("No-busy"));
        // Entry order matters, since later steps need users loaded by earlier ones: the change and
        // the removal act on u10 and u20 from the first page. QVERIFY and QCOMPARE return from the
        // lambda alone, so after a failed step the outer function carries on, though the test is
        // still marked as failed.
        const QList<std::function<void(UserListModel&)>> script = {
            [](UserListModel& m) { QVERIFY(!m.LoadUserListPage(Page(1, 2, Records("u", 50)))); },
            [](UserListModel& m) { QVERIFY(m.LoadUserListPage(Page(2, 2, Records("v", 7)))); },
            [&](UserListModel& m) {
                QCOMPARE(m.UpdateUser(Change(3, newbie.record())), UserListModel::Change::Added);
            },
            [&](UserListModel& m) {
                // The same call reports Changed instead of Added because u10 came with the first
                // page. Its status goes from "Yes-" to "No-busy", which moves the icon from 8 to 9
                // and makes the memo "busy".
                QCOMPARE(m.UpdateUser(Change(3, busy.record())), UserListModel::Change::Changed);
            },
            [](UserListModel& m) { QVERIFY(m.RemoveUser(QStringLiteral("|3|u20|"))); },
        };
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        for (int i = 0; i < steps; ++i)
            script.at(i)(model);

        QTEST(model.backCount(), "backCount");
        QTEST(model.rowCount(), "shownCount");
        // QTEST needs the same type as the data column, and the size may be a wider integer than
        // the int declared there, hence the cast.
        QTEST(int(model.shownKeys().size()), "shownCount");
        QFETCH(QString, probe);
        QFETCH(bool, listed);
        // The lookup by id and the shown order are checked separately, because a removal has to
        // clear the user from both.
        QCOMPARE(model.find(probe) != nullptr, listed);
        const int row = ShownRowOf(model, probe);
        QCOMPARE(row >= 0, listed);
        if (listed) {
            QTEST(model.data(model.index(row, 0), UserListModel::IconIndexRole).toInt(), "icon");
            // Two column numberings meet here. data() counts from 0 and columnText() from 1, so
            // the memo in column 8 of data() is column 9 of columnText(), and the id at
            // columnText() 14 is data() column 13.
            QTEST(model.data(model.index(row, 8), Qt::DisplayRole).toString(), "memo");
            QCOMPARE(model.columnText(row, 14), probe);
        }
        QFETCH(int, shownCount);
        QVERIFY(
            ListCounters::UserCountText(model.usersShown()).endsWith(QString::number(shownCount)));
    }

    // Covers the ways a member can arrive twice: a change that lands between two pages, repeated
    // changes, a repeat on a later page and a repeat within one page. User y is in every row, so
    // the total is 2 with x listed and 1 without.
    void oneRowPerMember_data()
    {
        QTest::addColumn<QStringList>("bodies"); // "P..." a page, "C..." a change, "R..." a removal
        QTest::addColumn<bool>("listed");
        const QString x = User(QStringLiteral("x"), 60).record();
        const QString y = User(QStringLiteral("y"), 61).record();
        QTest::newRow("change between pages")
            << QStringList{"P" + Page(1, 2, {y}), "C" + Change(3, x), "P" + Page(2, 2, {x})}
            << true;
        QTest::newRow("change for a listed user")
            << QStringList{"P" + Page(1, 1, {x, y}), "C" + Change(3, x), "C" + Change(3, x)}
            << true;
        QTest::newRow("one user on two pages")
            << QStringList{"P" + Page(1, 2, {x, y}), "P" + Page(2, 2, {x})} << true;
        QTest::newRow("one user twice on a page")
            << QStringList{"P" + Page(1, 1, {x, y, x})} << true;
        // One removal has to be enough here. If the change and the second page had each left an
        // entry for x, one would survive and the counts below would be off.
        QTest::newRow("removal after the race")
            << QStringList{"P" + Page(1, 2, {y}), "C" + Change(3, x), "P" + Page(2, 2, {x}),
                           "R|3|x|"}
            << false;
    }
    void oneRowPerMember()
    {
        QFETCH(QStringList, bodies);
        QFETCH(bool, listed);
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        // Checks that every insertion told to a view matches the rows added.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const QString& b : bodies) {
            // Drops the leading letter, which is the test's own marker and not part of the body
            // the model parses.
            const QString body = b.mid(1);
            if (b.startsWith('P'))
                model.LoadUserListPage(body);
            else if (b.startsWith('C'))
                model.UpdateUser(body);
            else
                model.RemoveUser(body);
        }
        // Both orders are counted, not just searched, so a duplicate key fails even when the
        // lookup by id still finds a single user.
        QCOMPARE(model.backOrder().count(QStringLiteral("x")), listed ? 1 : 0);
        QCOMPARE(model.shownKeys().count(QStringLiteral("x")), listed ? 1 : 0);
        QCOMPARE(model.find(QStringLiteral("x")) != nullptr, listed);
        QCOMPARE(model.rowCount(), listed ? 2 : 1);
        QCOMPARE(model.backCount(), model.rowCount());
    }

    // The fourth argument of Page sets the number of records the header claims. The expected row
    // count is the smaller of the claim and the complete records present: claim 5 with 3 held
    // gives 3, claim 2 with 3 held gives 2.
    void pageKeepsTheRecordsItHolds_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("rows");
        const QStringList three = Records("s", 3);
        QTest::newRow("claims 5, holds 3") << Page(1, 1, three, 5) << 3;
        // The header claims 4, but the fourth record breaks off after two fields. It must be left
        // out whole and not listed with blank fields, so 3 rows remain.
        QTest::newRow("last record cut short") << Page(1, 1, three, 4) + "t1|t|" << 3;
        QTest::newRow("claims 2, holds 3") << Page(1, 1, three, 2) << 2;
        QTest::newRow("header only") << QStringLiteral("|1|1|") << 0;
        QTest::newRow("empty") << QString() << 0;
    }
    void pageKeepsTheRecordsItHolds()
    {
        QFETCH(QString, body);
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(body);
        QTEST(model.rowCount(), "rows");
    }

    // A first page starts the list anew even when it carries no records. The five users of the
    // earlier load must leave the full list, the shown list and the counter text alike.
    void pageOneEmptiesBothLists()
    {
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(Page(1, 1, Records("u", 5)));
        model.LoadUserListPage(Page(1, 1, {}));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.backCount(), 0);
        QVERIFY(ListCounters::UserCountText(model.usersShown()).endsWith(QLatin1String("0")));
    }

    // Each dropped row has its own reason: a status without a dash, type 3 in a hall of class 2,
    // and chat group 1 in a hall of class 3. The last row keeps that hall and type but has chat
    // group 2, and passes although its status is "No-".
    void changesThatAreDropped_data()
    {
        QTest::addColumn<int>("hallClass");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("chatGroup");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("listed");
        QTest::newRow("status without dash") << 0 << 3 << 0 << "Yes" << false;
        QTest::newRow("free member in a members' hall") << 2 << 3 << 0 << "Yes-" << false;
        QTest::newRow("chat group barred from the hall") << 3 << 2 << 1 << "Yes-" << false;
        QTest::newRow("allowed") << 3 << 2 << 2 << "No-" << true;
    }
    void changesThatAreDropped()
    {
        QFETCH(int, hallClass);
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        // The hall has to be set before the change arrives, since its class, the third value,
        // takes part in deciding whether the user is let in.
        model.setHall({3, 2, hallClass});
        UserFields u = User(QStringLiteral("x"));
        QFETCH(int, type);
        QFETCH(int, chatGroup);
        QFETCH(QString, status);
        u.type = type;
        u.chatGroup = chatGroup;
        u.status = status;
        const auto change = model.UpdateUser(Change(3, u.record()));
        QFETCH(bool, listed);
        // The result and the row count are checked together, so a change reported as dropped must
        // not have left a row behind.
        QCOMPARE(change != UserListModel::Change::Dropped, listed);
        QCOMPARE(model.rowCount(), listed ? 1 : 0);
    }

    // The rows show which input wins. Type 1 gives 0 even with a dashless status, type 4 ignores
    // the letter n, and a teacher gets 2 or, with letter l, 71. For a plain member the text before
    // the dash decides: "Yes" gives 8, "No" gives 9, and no dash gives -1.
    void userIcon_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("site");
        QTest::addColumn<int>("hall");
        QTest::addColumn<int>("icon");
        QTest::newRow("operator") << 1 << ""
                                  << "Yes"
                                  << "x" << 1 << 3 << 0;
        QTest::newRow("professional") << 4 << ""
                                      << ""
                                      << "x" << 1 << 3 << 1;
        QTest::newRow("teacher 5") << 5 << ""
                                   << "No-"
                                   << "x" << 1 << 3 << 2;
        QTest::newRow("teacher 6, letter l") << 6 << "l"
                                             << "No-"
                                             << "x" << 1 << 3 << 71;
        QTest::newRow("professional, letter n, no dash") << 4 << "n"
                                                         << "No"
                                                         << "x" << 1 << 3 << 1;
        QTest::newRow("member, no dash") << 3 << ""
                                         << "Yes"
                                         << "x" << 1 << 3 << -1;
        QTest::newRow("member, yes") << 3 << ""
                                     << "Yes-memo"
                                     << "x" << 1 << 3 << 8;
        // The part before the dash is compared without its surrounding blanks, so " Yes " counts
        // as "Yes".
        QTest::newRow("member, blank yes") << 3 << ""
                                           << " Yes -memo"
                                           << "x" << 1 << 3 << 8;
        QTest::newRow("member, no") << 3 << ""
                                    << "No-"
                                    << "x" << 1 << 3 << 9;
        QTest::newRow("class 2, no") << 2 << ""
                                     << "No-"
                                     << "x" << 1 << 3 << 11;
        QTest::newRow("class 8, yes") << 8 << ""
                                      << "Yes-"
                                      << "x" << 1 << 3 << 69;
        // Streak letter 1 depends on who is looking: one's own entry gets 13 and another member's
        // 12, but on site 91 the other member's entry gets 13 as well.
        QTest::newRow("streak 1, own, no") << 3 << "1"
                                           << "No-"
                                           << "me" << 1 << 3 << 13;
        QTest::newRow("streak 1, other, no") << 3 << "1"
                                             << "No-"
                                             << "x" << 1 << 3 << 12;
        QTest::newRow("streak 1, other, operator site") << 3 << "1"
                                                        << "No-"
                                                        << "x" << 91 << 3 << 13;
        QTest::newRow("streak 2, other, no") << 3 << "2"
                                             << "No-"
                                             << "x" << 1 << 3 << 29;
        // The whole letter field must match. "1x" is not read as streak 1 and falls back to the
        // plain member icon for "No", 9.
        QTest::newRow("letter 1x is no streak") << 3 << "1x"
                                                << "No-"
                                                << "x" << 1 << 3 << 9;
        // Letter 5 has a meaning in hall 8 only as far as these two rows go: there it gives 41,
        // while in hall 3 the same entry gets the ordinary 9.
        QTest::newRow("letter 5 in hall 8") << 3 << "5"
                                            << "No-"
                                            << "x" << 1 << 8 << 41;
        QTest::newRow("letter 5 elsewhere") << 3 << "5"
                                            << "No-"
                                            << "x" << 1 << 3 << 9;
        QTest::newRow("tournament b, yes") << 3 << "b"
                                           << "Yes-"
                                           << "x" << 1 << 3 << 45;
        QTest::newRow("tournament i, no") << 3 << "i"
                                          << "No-"
                                          << "x" << 1 << 3 << 60;
        QTest::newRow("tournament k, no") << 3 << "k"
                                          << "No-"
                                          << "x" << 1 << 3 << 66;
        QTest::newRow("available m") << 3 << "m"
                                     << "No-"
                                     << "x" << 1 << 3 << 72;
        QTest::newRow("letter o, yes") << 3 << "o"
                                       << "Yes-"
                                       << "x" << 1 << 3 << 74;
        QTest::newRow("letter q, no") << 3 << "q"
                                      << "No-"
                                      << "x" << 1 << 3 << 79;
        QTest::newRow("letter p, class 7, no") << 7 << "p"
                                               << "No-"
                                               << "x" << 1 << 3 << 83;
    }
    void userIcon()
    {
        QFETCH(int, type);
        QFETCH(QString, letter);
        QFETCH(QString, status);
        QFETCH(QString, id);
        QFETCH(int, site);
        QFETCH(int, hall);
        // The entry is filled in directly and not parsed from a record, so blanks in the status
        // reach UserIcon unchanged.
        TUserEntry e;
        e.MemberId = id;
        e.MemberType = type;
        e.ClassLetter = letter;
        e.Status = status;
        QTEST(UserIcon(e, site, hall, QStringLiteral("me")), "icon");
    }

    // Every record carries the same wins, losses and points, so blank cells come from the member's
    // type. Types 1 and 4 show no wins, losses or points and a raw grade of 0, and type 1 also has
    // no grade text. Type 3 shows them all.
    void columnsByClassGroup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("columns"); // 3 to 14
        const QString grade = GetGradeText(55);
        QTest::newRow("operator") << 1 << ""
                                  << "kr"
                                  << "Yes-hi" << QStringList{"x",  "",  "",  "",  "", "",
                                                             "hi", "1", "0", "0", "", "x"};
        QTest::newRow("professional")
            << 4 << ""
            << "kr"
            << "No-" << QStringList{"x", grade, "", "", "", "", "", "4", "0", "0", "", "x"};
        // The key is matched to the user's own "kr" without regard to case or trailing blanks, so
        // "KR " shows the id "x". With "us" in the next row the nickname appears instead.
        QTest::newRow("member, own key shows the id")
            << 3 << "Nick"
            << "KR "
            << "No-" << QStringList{"x", grade, "7", "2", "", "", "", "3", "0", "55", "1500", "x"};
        // The status has no dash, yet a page still lists the user and the whole text becomes the
        // memo. A change with a dashless status is dropped instead, as changesThatAreDropped
        // shows.
        QTest::newRow("member, other key shows the nickname")
            << 3 << "Nick"
            << "us"
            << "busy"
            << QStringList{"Nick", grade, "7", "2", "", "", "busy", "3", "0", "55", "1500", "x"};
    }
    void columnsByClassGroup()
    {
        QFETCH(int, type);
        QFETCH(QString, nick);
        QFETCH(QString, key);
        QFETCH(QString, status);
        QFETCH(QStringList, columns);
        UserFields u = User(QStringLiteral("x"), 55, status);
        u.type = type;
        u.nick = nick;
        u.key = key;
        u.wins = 7;
        u.losses = 2;
        u.points = 1500;
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(Page(1, 1, {u.record()}));
        QCOMPARE(model.rowCount(), 1);
        QStringList shown;
        // Position i in the list is column i + 3, in the numbering of columnText() that starts at
        // 1. The memo at position 6 is therefore column 9.
        for (int column = 3; column <= 14; ++column)
            shown << model.columnText(0, column);
        // The country name comes from the core's table; only its presence matters here.
        if (type == 3)
            QVERIFY(!shown.at(5).isEmpty());
        // Blanked for every type, because the expected lists hold an empty string at this
        // position.
        shown[5] = QString();
        QCOMPARE(shown, columns);
    }

    // In the rows for the default site the icon is 14 plus the tier: tier 1 gives 15, tier 11
    // gives 25, tier 15 gives 35. The title appears as text for tiers 14 and 15, while negative
    // points give neither text nor icon.
    void pointsColumn_data()
    {
        QTest::addColumn<QString>("site");
        // The values are wrapped in qint64 because a plain int does not match the type of this
        // column and QtTest would reject it.
        QTest::addColumn<qint64>("points");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::newRow("tier 1") << "quibbaduk" << qint64(500) << "" << 15;
        QTest::newRow("tier 11") << "quibbaduk" << qint64(2'500'000) << "" << 25;
        QTest::newRow("tier 14 appends its title")
            << "quibbaduk" << qint64(50'000'000) << MessageText(1923) << 34;
        QTest::newRow("tier 15 appends its title")
            << "quibbaduk" << qint64(150'000'000) << MessageText(1924) << 35;
        QTest::newRow("negative") << "quibbaduk" << qint64(-5) << "" << -1;
        QTest::newRow("English site keeps the text") << "quibeng" << qint64(50'000'000) << "" << 34;
        QTest::newRow("Japanese site, one picture") << "quibjapan" << qint64(500) << "" << 43;
        QTest::newRow("operator site shows the points")
            << "admin" << qint64(1234) << FormatThousands(1234) << 16;
    }
    void pointsColumn()
    {
        QFETCH(QString, site);
        QFETCH(qint64, points);
        // Replaces the name set by init() before the model is built and loaded. The site alone can
        // change the result: 50,000,000 points show a title on "quibbaduk" and no text on
        // "quibeng", with icon 34 on both.
        SiteName = site;
        UserFields u = User(QStringLiteral("x"));
        u.points = points;
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(Page(1, 1, {u.record()}));
        QTEST(model.columnText(0, 7), "text");
        // Text column 7 and icon column 6 are the same cell, because columnText() counts from 1
        // and model indexes from 0.
        QTEST(model.data(model.index(0, 6), UserListModel::IconIndexRole).toInt(), "icon");
    }

    void rowColour_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("operator") << 1 << QColor(128, 64, 0);
        QTest::newRow("professional") << 4 << QColor(128, 64, 0);
        QTest::newRow("class 2") << 2 << QColor(0, 96, 0);
        QTest::newRow("teacher") << 6 << QColor(0, 96, 0);
        QTest::newRow("free member") << 3 << QColor(Qt::black);
        // Type 0 expects an invalid QColor, which is different from black: it means the row asks
        // for no colour of its own.
        QTest::newRow("other") << 0 << QColor();
    }
    void rowColour()
    {
        QFETCH(int, type);
        UserFields u = User(QStringLiteral("x"));
        u.type = type;
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(Page(1, 1, {u.record()}));
        QTEST(model.rowColour(0), "colour");
        // The foreground role must return the same colour as rowColour(), so a view and a direct
        // caller agree.
        QCOMPARE(model.data(model.index(0, 2), Qt::ForegroundRole).value<QColor>(),
                 model.rowColour(0));
    }

    // The order has tiers ahead of the grade: the user's own entry, ids starting with a reserved
    // word, the professional, the teacher, then the others by rising grade. The teacher with grade
    // 35 thus stands before the amateur with 31.
    void finalOrderOfUsers()
    {
        const auto typed = [](const QString& id, int grade, int type) {
            UserFields u = User(id, grade);
            u.type = type;
            return u.record();
        };
        // Only the nickname holds the reserved word here, not the id. The user therefore gets no
        // special place and sorts by grade 70, between kyu with 51 and zed with 80.
        UserFields fakeOperator = User(QStringLiteral("kim"), 70);
        fakeOperator.nick = QStringLiteral("운영자");
        fakeOperator.key = QStringLiteral("us");
        const QStringList records = {
            typed("zed", 80, 3),     typed("teach", 35, 5), typed("운영자1", 60, 3),
            typed("amateur", 31, 3), typed("me", 55, 3),    typed("MASTERx", 65, 3),
            fakeOperator.record(),   typed("pro", 15, 4),   typed("kyu", 51, 3)};
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        // The nine users are split five and four, so the expected order also proves that both
        // pages are sorted as one list.
        model.LoadUserListPage(Page(1, 2, records.mid(0, 5)));
        model.LoadUserListPage(Page(2, 2, records.mid(5)));
        const QStringList expected = {"me",      "운영자1", "MASTERx", "pro", "teach",
                                      "amateur", "kyu",     "kim",     "zed"};
        QCOMPARE(model.shownKeys(), expected);
        QCOMPARE(model.sortDirection(3), 1);
        // A change of an ordinary member leaves the order; the member's own re-sorts.
        model.UpdateUser(Change(3, typed("newcomer", 11, 3)));
        // With grade 11 the newcomer would sort before the amateur, so standing last shows that
        // the row was appended without a sort.
        QCOMPARE(model.shownKeys().last(), QStringLiteral("newcomer"));
        model.UpdateUser(Change(3, typed("me", 55, 3)));
        // Five entries rank above ordinary members, at positions 0 to 4, and grade 11 is the
        // lowest of the rest, which gives position 5. The record for "me" is the same as before,
        // so its arrival alone sets off the sort.
        QCOMPARE(model.shownKeys().indexOf(QStringLiteral("newcomer")), 5);
    }

    // Columns are counted from 0 here, as in data(). The user's own entry stays first whatever its
    // value: sorted by wins, "me" has 50 and still precedes b with 2, c with 5 and a with 30.
    void sortByColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("wins") << 4 << QStringList{"me", "b", "c", "a"};
        QTest::newRow("display name") << 2 << QStringList{"me", "a", "b", "c"};
        QTest::newRow("points icon") << 6 << QStringList{"me", "c", "a", "b"};
    }
    void sortByColumns()
    {
        QFETCH(int, column);
        const auto user = [](const QString& id, int wins, qint64 points) {
            UserFields u = User(id);
            u.wins = wins;
            u.points = points;
            return u.record();
        };
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(
            Page(1, 2,
                 {user("c", 5, 100), user("a", 30, 5000), user("me", 50, 1), user("b", 2, 50000)}));
        QFETCH(QStringList, ascending);
        model.SortUserList(column); // from the entry direction 2 to ascending
        QCOMPARE(model.shownKeys(), ascending);
        model.SortUserList(column);
        // The second call on the same column flips the direction. Only the part after "me" is
        // reversed, since the user's own entry stays on top in both directions.
        QStringList descending = ascending.mid(1);
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(model.shownKeys(), QStringList{"me"} + descending);
    }

    // Covers a negative index and two beyond the table. The order must stay exactly as it was, so
    // such an index may neither sort nor fall back to some default column.
    void sortIndexOutsideTheTableDoesNothing()
    {
        LobbyFilters filters;
        UserListModel model(m_state.MyInfo, m_state.GroupInfo, filters, LobbyEdition::Current());
        model.LoadUserListPage(Page(1, 2, Records("u", 5)));
        const QStringList before = model.shownKeys();
        for (const int c : {-1, 20, 1000})
            model.SortUserList(c);
        QCOMPARE(model.shownKeys(), before);
    }
};

// The guiless main creates a QCoreApplication, which is enough because the model and QColor values
// need no window system. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestUserList)
#include "tst_userlist.moc"
