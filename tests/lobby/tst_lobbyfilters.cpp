/*
 * Drives the lobby's strength filters from the grade arithmetic up to the lists a player sees. Own
 * grade and mode become a range of positions, the range decides which rooms and users are shown,
 * and the filter settings go to an ini file and back. The GradeRange functions are tested on their
 * own with tables of values. The list tests build a Hall, act through LobbyFilterActions and read
 * the two models. Positions run from 0, the strongest, to 45, the weakest, and are not the grade
 * codes that the records carry.
 */
#include "../TestClientState.h"
#include "Catalogue.h"
#include "LobbyRecords.h"
#include "Sites.h"
#include "model/GradeRange.h"
#include "model/LobbyFilterActions.h"
#include "model/LobbyFilters.h"
#include "model/RoomListModel.h"
#include "model/UserListModel.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that can't be opened yields a marker instead of empty bytes, so a comparison with the
// expected content fails visibly.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A hall with one user and one room (white and black alike) per grade code.
struct Hall
{
    // Members are built in this order, and the later ones are given the earlier ones, so actions
    // has to stay last. The caller's TMyInfo is held by reference and must outlive the hall.
    const TMyInfo& me;
    TGroupInfo groups;
    LobbyFilters filters;
    RoomListModel rooms{me, filters, LobbyEdition::OfSite(1)};
    UserListModel users{me, groups, filters, LobbyEdition::OfSite(1)};
    LobbyFilterActions actions{me, filters, rooms, users};

    Hall(const TMyInfo& own, const QList<int>& grades) : me(own)
    {
        // Ids and room numbers are made from the grade: grade 55 gives user "u55" and room 55. The
        // tests can therefore read the shown keys as grades, provided that no grade is listed
        // twice.
        QStringList userRecords, roomRecords;
        for (const int grade : grades) {
            UserFields u;
            u.id = QStringLiteral("u%1").arg(grade);
            u.grade = grade;
            userRecords << u.record();
            RoomFields r;
            r.number = grade;
            r.whiteGrade = r.blackGrade = grade;
            roomRecords << r.record();
        }
        users.LoadUserListPage(Page(1, 1, userRecords));
        rooms.LoadRoomListPage(Page(1, 1, roomRecords));
    }

    // Room numbers equal grades here. Sorting them makes the result independent of the order in
    // which the list shows its rooms.
    QList<int> shownRoomGrades() const
    {
        QList<int> grades = rooms.shownKeys();
        std::sort(grades.begin(), grades.end());
        return grades;
    }
};

} // namespace

class TestLobbyFilters : public QObject
{
    Q_OBJECT

    TestClientState m_state;
private slots:
    // Qt Test calls this before each test function and each data row. SiteName is global and
    // rangeText() changes it, so it has to be set again here.
    void init()
    {
        SiteName = QStringLiteral("quibbaduk");
        m_state.Fresh();
        m_state.MyInfo.UserId = QStringLiteral("me");
        m_state.MyInfo.DisplayKey = QStringLiteral("kr");
    }

    // Code 11 is position 0 and code 80 is position 45. Up ends one position above the own grade,
    // Down starts one below it, and Even takes one on either side. Results are held within 0 to
    // 45, so Up at 0 gives 0 to 0 and not 0 to -1.
    void strengthRange_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("Up at 0") << 2 << 11 << 0 << 0;
        QTest::newRow("Even at 0") << 3 << 11 << 0 << 1;
        QTest::newRow("Down at 0") << 4 << 11 << 1 << 45;
        QTest::newRow("Up at 45") << 2 << 80 << 0 << 44;
        QTest::newRow("Even at 45") << 3 << 80 << 44 << 45;
        QTest::newRow("Down at 45") << 4 << 80 << 45 << 45;
        QTest::newRow("Even, provisional 5 kyu") << 3 << 155 << 19 << 21;
        // Unlisted codes behave like position -1 and are not held within the list: Up ends at -1 -
        // 1 = -2, Even runs from -2 to 0, and Down starts at -1 + 1 = 0.
        QTest::newRow("Up, unlisted") << 2 << 0 << 0 << -2;
        QTest::newRow("Even, unlisted") << 3 << 21 << -2 << 0;
        QTest::newRow("Down, unlisted") << 4 << 99 << 0 << 45;
        QTest::newRow("all") << 1 << 55 << 0 << 45;
        QTest::newRow("no strength mode") << 5 << 55 << -1 << -1;
    }
    void strengthRange()
    {
        QFETCH(int, mode);
        QFETCH(int, grade);
        const GradeRange::Range range = GradeRange::StrengthRange(mode, grade);
        QTEST(range.start, "start");
        QTEST(range.end, "end");
    }

    // The ends are positions, while a and b are grade codes, and one code inside the range is
    // enough. Code 135 is a provisional 5-dan at position 11, which lies within 9 to 15.
    void gradeInRange_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("provisional 5-dan in 1-dan..7-dan") << 9 << 15 << 135 << 0 << true;
        QTest::newRow("ends either way round") << 20 << 5 << 16 << 16 << true;
        QTest::newRow("just outside") << 20 << 5 << 15 << 15 << false;
        QTest::newRow("second code") << 0 << 0 << 55 << 11 << true;
        QTest::newRow("outside") << 0 << 8 << 55 << 60 << false;
        // The range covers the whole list, yet these codes fail because they have no position in
        // it.
        QTest::newRow("streak code never") << 0 << 45 << 21 << 22 << false;
        QTest::newRow("no grade never") << 0 << 45 << 0 << 0 << false;
    }
    void gradeInRange()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, a);
        QFETCH(int, b);
        QTEST(GradeRange::IsGradeInRange(start, end, a, b), "inRange");
    }

    // The weaker end is written first, whichever way round the ends are given. In the English row,
    // 9 and 45 give "30K~7D", because 45 is the weakest position.
    void rangeText_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::newRow("Korean, weaker first") << "quibbaduk" << 20 << 5 << "5급~Pro 四단";
        QTest::newRow("Korean amateur") << "quibbaduk" << 16 << 9 << "1급~아마7단";
        QTest::newRow("English") << "quibeng" << 9 << 45 << "30K~7D";
        QTest::newRow("Japanese") << "quibjapan" << 0 << 15 << "アマ1段~Pro 九段";
        QTest::newRow("Chinese 6-dan") << "quibcha" << 10 << 10 << "也于6段~也于6段";
        QTest::newRow("English engine edition keeps Korean")
            << "quibaieng" << 45 << 45 << "30급~30급";
        // One end below 0 is enough to get the message text instead of a range.
        QTest::newRow("one end unset") << "quibbaduk" << -2 << 0 << MessageText(1570);
    }
    void rangeText()
    {
        QFETCH(QString, site);
        SiteName = site;
        QFETCH(int, start);
        QFETCH(int, end);
        QTEST(GradeRange::GetGradeRangeText(start, end, CurrentSite()), "text");
    }

    // Each row names the grades that must remain, for rooms and users alike. With own grade 80 at
    // position 45, Up means 0 to 44, so only 80 itself drops out.
    void strengthRebuilds_data()
    {
        QTest::addColumn<int>("ownGrade");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("rooms");
        // The hall has grades 11 (position 0), 12, 31, 55, 79 and 80 (position 45).
        QTest::newRow("Up at 0") << 11 << 2 << QList<int>{11};
        QTest::newRow("Even at 0") << 11 << 3 << QList<int>{11, 12};
        QTest::newRow("Down at 0") << 11 << 4 << QList<int>{12, 31, 55, 79, 80};
        QTest::newRow("Up at 45") << 80 << 2 << QList<int>{11, 12, 31, 55, 79};
        QTest::newRow("Even at 45") << 80 << 3 << QList<int>{79, 80};
        QTest::newRow("Down at 45") << 80 << 4 << QList<int>{80};
        // An unlisted grade gives a range with an end below 0, which is no range.
        QTest::newRow("Up, unlisted") << 0 << 2 << QList<int>{11, 12, 31, 55, 79, 80};
        QTest::newRow("Even, unlisted") << 0 << 3 << QList<int>{11, 12, 31, 55, 79, 80};
        // StrengthRange gives 0 to 45 for this case, which has no end below 0. All six grades are
        // listed, so the whole hall is shown either way.
        QTest::newRow("Down, unlisted") << 0 << 4 << QList<int>{11, 12, 31, 55, 79, 80};
    }
    void strengthRebuilds()
    {
        QFETCH(int, ownGrade);
        QFETCH(int, mode);
        QFETCH(QList<int>, rooms);
        // The strength modes start from the own grade, so it must be in place before a mode is
        // chosen.
        m_state.MyInfo.GradeCode = ownGrade;
        Hall hall(m_state.MyInfo, {11, 12, 31, 55, 79, 80});
        hall.actions.ChooseRoomStrength(mode);
        QCOMPARE(hall.filters.RoomMode, mode);
        QCOMPARE(hall.shownRoomGrades(), rooms);
        hall.actions.ChooseUserStrength(mode);
        QCOMPARE(hall.filters.UserMode, mode);
        // An equal count together with each expected user being shown proves that the two sets are
        // the same.
        QCOMPARE(hall.users.rowCount(), int(rooms.size()));
        for (const int grade : rooms)
            QVERIFY(hall.users.isShown(QStringLiteral("u%1").arg(grade)));
        // The range text falls back to message 1570 exactly when the range is not in force.
        const bool inForce = GradeRange::InForce(hall.filters.UserStart, hall.filters.UserEnd);
        QCOMPARE(hall.filters.UserRangeText(1) == MessageText(1570), !inForce);

        // Arriving entries follow the same rule as the rebuild.
        for (const int grade : {11, 12, 31, 55, 79, 80}) {
            // New ids, and room numbers from 100 up, make these entries arrivals. Reusing a shown
            // key would test something else, since a row already shown stays until the next
            // rebuild.
            UserFields u;
            u.id = QStringLiteral("late%1").arg(grade);
            u.grade = grade;
            hall.users.UpdateUser(Change(3, u.record()));
            QCOMPARE(hall.users.isShown(u.id), rooms.contains(grade));
            RoomFields r;
            r.number = 100 + grade;
            r.whiteGrade = r.blackGrade = grade;
            hall.rooms.UpdateRoom(Change(3, r.record()));
            QCOMPARE(hall.rooms.isShown(r.number), rooms.contains(grade));
        }
    }

    // Every user has grade 80 at position 45, while Up from grade 11 leaves only position 0.
    // Whoever is still shown is therefore kept for a reason other than grade: the own id, an id
    // containing 운영자, or type 4 or 5. Type 6 is not kept, nor is kim, who has 운영자 only as a
    // nickname.
    void usersKeptOutsideTheRange()
    {
        m_state.MyInfo.GradeCode = 11;
        Hall hall(m_state.MyInfo, {80});
        const auto add = [&](const QString& id, int type, const QString& nick, const QString& key) {
            UserFields u;
            u.id = id;
            u.grade = 80;
            u.type = type;
            u.nick = nick;
            u.key = key;
            hall.users.UpdateUser(Change(3, u.record()));
        };
        add(QStringLiteral("me"), 3, {}, QStringLiteral("kr"));
        add(QStringLiteral("운영자2"), 3, {}, QStringLiteral("kr"));
        add(QStringLiteral("kim"), 3, QStringLiteral("운영자"), QStringLiteral("us"));
        add(QStringLiteral("pro"), 4, {}, QStringLiteral("kr"));
        add(QStringLiteral("teacher"), 5, {}, QStringLiteral("kr"));
        add(QStringLiteral("teacher6"), 6, {}, QStringLiteral("kr"));
        hall.actions.ChooseUserStrength(LobbyFilters::Up);
        QStringList shown = hall.users.shownKeys();
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, (QStringList{"me", "pro", "teacher", "운영자2"}));
        // The range dialog's rebuild keeps them too.
        hall.actions.SetUserRange(0, 0);
        QCOMPARE(hall.users.rowCount(), 4);
        hall.actions.ShowAllUsers();
        // The hall's own u80 and the six added users make seven.
        QCOMPARE(hall.users.rowCount(), 7);
        QCOMPARE(hall.users.shownKeys().first(), QStringLiteral("me"));
    }

    // Grade 55 is position 20, so a range of 20 to 20 shows room 55 and hides room 60.
    void shownRowStaysUntilRebuild()
    {
        m_state.MyInfo.GradeCode = 55;
        Hall hall(m_state.MyInfo, {55, 60});
        hall.actions.SetRoomRange(20, 20);
        QCOMPARE(hall.rooms.shownKeys(), QList<int>{55});
        RoomFields stronger;
        stronger.number = 55;
        stronger.whiteGrade = stronger.blackGrade = 11;
        stronger.observers = 3;
        // The room moves to grade 11, outside the range. The row stays, but its new data is taken
        // in, as the count of 3 observers shows.
        hall.rooms.UpdateRoom(Change(3, stronger.record()));
        QCOMPARE(hall.rooms.shownKeys(), QList<int>{55});
        QCOMPARE(hall.rooms.usersInRooms(), 3);
        // Setting the same range again still rebuilds the list, and now neither room fits.
        hall.actions.SetRoomRange(20, 20);
        QCOMPARE(hall.rooms.rowCount(), 0);
        hall.actions.ClearRoomRange();
        QCOMPARE(hall.rooms.rowCount(), 2);
    }

    // Choosing a priority puts its number into RoomListPriority, 6 for Bet, and column clicks then
    // leave the order alone. ShowAllRooms() sets mode and priority back to 1, after which a click
    // sorts again.
    void priorityAndColumnClicks()
    {
        Hall hall(m_state.MyInfo, {55, 60, 11});
        hall.actions.ChooseRoomPriority(LobbyFilters::Bet);
        QCOMPARE(hall.filters.RoomListPriority, 6);
        const QList<int> before = hall.rooms.shownKeys();
        hall.actions.RoomColumnClicked(1); // sorts only while every room is shown
        QCOMPARE(hall.rooms.shownKeys(), before);
        hall.actions.ShowAllRooms();
        QCOMPARE(hall.filters.RoomMode, int(LobbyFilters::All));
        QCOMPARE(hall.filters.RoomListPriority, 1);
        hall.actions.RoomColumnClicked(1);
        QCOMPARE(hall.rooms.shownKeys(), (QList<int>{11, 55, 60}));
    }

    void settingsRoundTrip_data()
    {
        QTest::addColumn<QList<int>>("values"); // the eight keys in file order
        QTest::addColumn<QList<int>>("loaded");
        QTest::newRow("ranges and modes")
            << QList<int>{3, 20, 45, 0, 7, -1, 4, 2} << QList<int>{3, 20, 45, 0, 7, -1, 4, 2};
        // Modes 6 and 7 are not restored for rooms: loading turns them into 1, while the other
        // seven values come back unchanged.
        QTest::newRow("bet comes back as all")
            << QList<int>{-1, -1, -1, -1, -1, -1, 6, 1} << QList<int>{-1, -1, -1, -1, -1, -1, 1, 1};
        QTest::newRow("match comes back as all")
            << QList<int>{0, 0, 0, 0, 1, 2, 7, 3} << QList<int>{0, 0, 0, 0, 1, 2, 1, 3};
    }
    void settingsRoundTrip()
    {
        QFETCH(QList<int>, values);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("me.ini"));
        {
            // The inner block closes the file, so its content is on disk before Save() works on
            // the same path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[USER]\r\nINVITE=1\r\n");
        }
        LobbyFilters saved;
        saved.setSettingsFile(path);
        // The order matches the columns of the data rows, so values.at(i) belongs to fields[i].
        int* fields[] = {&saved.RoomStart, &saved.RoomEnd, &saved.UserStart, &saved.UserEnd,
                         &saved.Grade1,    &saved.Grade2,  &saved.RoomMode,  &saved.UserMode};
        for (int i = 0; i < 8; ++i)
            *fields[i] = values.at(i);
        saved.Save();
        const QByteArray bytes = FileBytes(path);
        // Saving must leave the other section as it was, including its CRLF line ends.
        QVERIFY(bytes.startsWith("[USER]\r\nINVITE=1\r\n"));
        QVERIFY(bytes.indexOf("STARTGRADE1") < bytes.indexOf("ENDGRADE1"));
        QVERIFY(bytes.indexOf("GRADE2") < bytes.indexOf("ROOMGRADE"));
        QVERIFY(bytes.indexOf("ROOMGRADE") < bytes.indexOf("USERGRADE"));

        // A second object makes sure that the values come from the file and not from memory.
        LobbyFilters loaded;
        loaded.setSettingsFile(path);
        loaded.Load();
        const QList<int> got = {loaded.RoomStart, loaded.RoomEnd, loaded.UserStart,
                                loaded.UserEnd,   loaded.Grade1,  loaded.Grade2,
                                loaded.RoomMode,  loaded.UserMode};
        QTEST(got, "loaded");
    }

    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        LobbyFilters filters;
        // A mode other than the default shows that Load() resets the fields even when there is no
        // file to read.
        filters.RoomMode = 4;
        filters.setSettingsFile(dir.filePath(QStringLiteral("nobody.ini")));
        filters.Load();
        QCOMPARE(filters.RoomStart, -1);
        QCOMPARE(filters.Grade2, -1);
        QCOMPARE(filters.RoomMode, 1);
        QCOMPARE(filters.UserMode, 1);
        QCOMPARE(filters.RoomPanelForMode(), 0);
        QCOMPARE(filters.UserPanelForMode(), 0);
    }

    void unchangedSaveLeavesTheFile()
    {
        // Odd spacing and a foreign line are kept only as long as nothing is rewritten.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("me.ini"));
        const QByteArray original = "; kept\n[waitroom]\nSTARTGRADE1 = 3\nENDGRADE1=5\n"
                                    "STARTGRADE2=-1\nENDGRADE2=-1\nGRADE1=-1\nGRADE2=-1\n"
                                    "ROOMGRADE=3\nUSERGRADE=1\n[USER]\nMEMO=0\n";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        LobbyFilters filters;
        filters.setSettingsFile(path);
        filters.Load();
        filters.Save();
        Hall hall(m_state.MyInfo, {55});
        hall.filters.setSettingsFile(path);
        hall.filters.Load();
        // These calls repeat what the file already says: rooms 3 to 5, and no user range. The
        // actions save by themselves, so the file would change here if equal values were written
        // again.
        hall.actions.SetRoomRange(3, 5);
        hall.actions.ClearUserRange();
        QCOMPARE(FileBytes(path), original);
        // Swapped ends cover the same grades but are different values, so this time the file is
        // rewritten.
        hall.actions.SetRoomRange(5, 3);
        QVERIFY(FileBytes(path) != original);
    }
};

// No widget is created, so an application without a GUI is enough. The moc include below is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestLobbyFilters)
#include "tst_lobbyfilters.moc"
