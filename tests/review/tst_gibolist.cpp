/*
 * Checks the record list without a window: reading server pages into entries, the text of each
 * cell, sorting, asking for further pages, and reading stored records for replay. Rows are built
 * with GiboRow and GiboPage in the server's field format and go through the same readers as real
 * replies, so field order matters throughout. GiboLibrary reports each page request to a callback,
 * which lets the paging test play the server by answering with prepared pages. Cell texts depend
 * on the global site name, so init() puts it back before every test, and the data-driven tests
 * keep their cases in the _data functions.
 */
#include "Catalogue.h"
#include "Fields.h"
#include "GiboRows.h"
#include "Sites.h"
#include "model/GiboCells.h"
#include "model/GiboLibrary.h"
#include "model/GiboListModel.h"
#include "model/GiboPaging.h"
#include "model/RelayMoves.h"
#include "model/TGiboEntry.h"
#include "records/Ranks.h"

#include <QTest>

namespace {

// Builds the entry through the field list instead of setting members, so the tests also cover the
// order in which the fields are read.
TGiboEntry Entry(const GiboRow& row)
{
    return TGiboEntry::FromFields(row.fields(), 0);
}

QString Text(int number, const QString& param = QString())
{
    return MessageText(number, {param});
}

// Cells may be padded with blanks to line up in the list; trimming lets the tests compare bare
// values.
QStringList Column(const GiboListModel& model, int column)
{
    QStringList cells;
    for (int r = 0; r < model.rowCount(); ++r)
        cells << model.Cell(r, column).trimmed();
    return cells;
}

} // namespace

class TestGiboList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pageReading_data();
    void pageReading();
    void cells_data();
    void cells();
    void winner_data();
    void winner();
    void operatorResult();
    void sorting();
    void paging_data();
    void paging();
    void searchesSendTheirBodies();
    void relayMoves();
    void relayRecordText();
    void recordReply_data();
    void recordReply();
};

void TestGiboList::init()
{
    // operatorResult() switches to the operator edition, whose list has other columns; later tests
    // expect the ordinary one.
    SiteName = QStringLiteral("quibeng");
}

void TestGiboList::pageReading_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QList<int>>("numbers");
    // The body starts with "|2|", so replacing its first three characters changes just the count
    // and leaves both rows as they were.
    const QString two = GiboPage(GiboRows(9, 8));
    QTest::newRow("whole page") << two << QList<int>{9, 8};
    QTest::newRow("count beyond the rows") << QString(two).replace(0, 3, "|5|") << QList<int>{9, 8};
    // The count is an upper bound, not a promise: 5 still gives the two rows present, while 1
    // stops after the first.
    QTest::newRow("count below the rows") << QString(two).replace(0, 3, "|1|") << QList<int>{9};
    QTest::newRow("count no number") << QString(two).replace(0, 3, "|x|") << QList<int>{};
    QTest::newRow("negative count") << QString(two).replace(0, 3, "|-3|") << QList<int>{};
    // Cutting 20 characters leaves the last row without all its fields; such a row is dropped
    // whole and the complete one before it is kept.
    QTest::newRow("a row cut short") << two.left(two.size() - 20) << QList<int>{9};
    QTest::newRow("empty page") << QStringLiteral("|0|") << QList<int>{};
    GiboRow bad;
    bad.number = "x12";
    // A number that cannot be read becomes 0 and the row stays in the page; paging later takes
    // such a number as the end of the list.
    QTest::newRow("number no number") << GiboPage({bad}) << QList<int>{0};
}

void TestGiboList::pageReading()
{
    QFETCH(QString, body);
    QFETCH(QList<int>, numbers);
    QList<int> got;
    for (const TGiboEntry& e : ReadGiboPage(body))
        got << e.Number;
    QCOMPARE(got, numbers);
}

void TestGiboList::cells_data()
{
    QTest::addColumn<int>("handicap");
    QTest::addColumn<QString>("komi");
    QTest::addColumn<QString>("roomType");
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("moves");
    // The handicap decides the conditions text even though a komi of 0.5 is given. The moves cell
    // counts the handicap stones in: 102 here against 100 in the cases without any.
    QTest::newRow("handicap 2, komi 0.5")
        << 2 << "0.5"
        << "001000" << Text(1032, "2") << MessageText(1590) << "102";
    QTest::newRow("komi") << 0 << "6.5"
                          << "002000" << Text(1031, "6.5") << MessageText(1591) << "100";
    // A komi of 0.0 without handicap is an even game. The kind is picked by the third character of
    // the room type, here 6, whose text is joined from two messages.
    QTest::newRow("even") << 0 << "0.0"
                          << "006000" << Text(1030) << MessageText(1595) + MessageText(1903)
                          << "100";
    QTest::newRow("contest") << 0 << "0.0"
                             << "00c000" << Text(1030) << MessageText(2020) << "100";
    QTest::newRow("unknown kind") << 0 << "0.0"
                                  << "00z000" << Text(1030) << QString() << "100";
    // With only two characters there is no third one to look at, and the kind stays empty, just as
    // for an unknown letter.
    QTest::newRow("short room type") << 0 << "0.0"
                                     << "00" << Text(1030) << QString() << "100";
}

void TestGiboList::cells()
{
    QFETCH(int, handicap);
    QFETCH(QString, komi);
    QFETCH(QString, roomType);
    GiboRow row;
    row.handicap = handicap;
    row.komi = komi;
    row.roomType = roomType;
    GiboListModel model;
    model.Append({Entry(row)}, {CurrentSite(), false, QString(), QString()});
    // QTEST compares with the column of that name in the current data row, so these names must
    // match those in cells_data().
    QTEST(model.Cell(0, 8), "conditions");
    QTEST(model.Cell(0, 2), "kind");
    QTEST(model.Cell(0, 9).trimmed(), "moves");
    // Record numbers are padded on the left to seven characters, so this cell is compared
    // untrimmed.
    QCOMPARE(model.Cell(0, 1), PadLeftSpaces(QStringLiteral("1"), 7));
    QCOMPARE(model.Cell(0, 5), GetGradeText(33));
    QCOMPARE(model.columnCount(), 12);
}

void TestGiboList::winner_data()
{
    QTest::addColumn<QString>("black");
    QTest::addColumn<QString>("white");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("cell");
    QTest::newRow("lost as white") << "kim"
                                   << "me"
                                   << "RE[B+R]"
                                   << "0";
    QTest::newRow("won as black") << "me"
                                  << "kim"
                                  << "RE[B+3.5]"
                                  << "1";
    QTest::newRow("won as white") << "kim"
                                  << "me"
                                  << "RE[W+T]"
                                  << "1";
    // A draw is no win and reads 0, while a record without a result leaves the cell empty.
    QTest::newRow("draw") << "me"
                          << "kim"
                          << "RE[V]"
                          << "0";
    QTest::newRow("no result") << "me"
                               << "kim"
                               << "RE[]"
                               << "";
    // When neither player is the member, the cell reads 1 whoever won, so such rows are not
    // greyed.
    QTest::newRow("two other players") << "kim"
                                       << "lee"
                                       << "RE[B+R]"
                                       << "1";
}

void TestGiboList::winner()
{
    QFETCH(QString, black);
    QFETCH(QString, white);
    QFETCH(QString, result);
    QFETCH(QString, cell);
    GiboRow row;
    row.black = black;
    row.white = white;
    row.result = result;
    GiboListModel model;
    model.SetOwnRecords(true);
    model.Append({Entry(row)}, {CurrentSite(), true, QStringLiteral("me"), QString()});
    QCOMPARE(model.Cell(0, GiboListModel::kWinnerColumn), cell);
    // Anything but 1 is greyed in the member's own list, the empty cell included. Switching that
    // list off removes the grey without the rows being added again.
    QCOMPARE(model.Grey(0), cell != QLatin1String("1"));
    model.SetOwnRecords(false);
    QVERIFY(!model.Grey(0));
    // Outside the member's own records the cell is 1 for every case in the table, even a lost
    // game.
    QCOMPARE(GiboCells::WinnerCell(Entry(row), false, QStringLiteral("me")), QStringLiteral("1"));
}

void TestGiboList::operatorResult()
{
    SiteName = QStringLiteral("admin");
    QVERIFY(IsOperatorEdition(CurrentSite()));
    GiboRow row;
    // Only the RE[...] part is turned into text; what stands before it is kept in front.
    row.result = QStringLiteral("x-RE[W+T]");
    row.points = 300;
    GiboListModel model;
    model.SetColumnCount(GiboListModel::kColumns);
    model.Append({Entry(row)}, {CurrentSite(), false, QString(), QString()});
    QCOMPARE(model.Cell(0, 10), QStringLiteral("x-") + MessageText(1066));
    QCOMPARE(model.Cell(0, 11), QStringLiteral("300"));
    // The operator list has one column more than the 12 that cells() finds.
    QCOMPARE(model.columnCount(), 13);
}

void TestGiboList::sorting()
{
    QList<TGiboEntry> entries;
    // Pairs of record number and move count. The counts 10, 2 and 7 tell a numeric sort from a
    // text sort, which would put "10" before "2".
    const QList<std::pair<int, int>> rows{{3, 10}, {2, 2}, {1, 7}};
    const QList<int> grades{55, 11, 31};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        GiboRow r;
        r.number = QString::number(rows[i].first);
        r.moves = rows[i].second;
        r.whiteGrade = grades[i];
        entries << Entry(r);
    }
    GiboListModel model;
    model.Append(entries, {CurrentSite(), false, QString(), QString()});
    // The chosen record stays chosen wherever the sort puts it.
    const QPersistentModelIndex chosen = model.index(0, 3);
    // A fresh list holds descending, so the first click sorts ascending.
    model.SortBy(9);
    QCOMPARE(Column(model, 9), QStringList({"2", "7", "10"}));
    // Record 3 has the most moves, 10, so the ascending sort takes it from row 0 to row 2, and the
    // persistent index follows it.
    QCOMPARE(chosen.row(), 2);
    QCOMPARE(model.RecordNumber(chosen.row()), 3);
    model.SortBy(9);
    QCOMPARE(Column(model, 9), QStringList({"10", "7", "2"}));
    // Grades: strongest first when ascending.
    model.SortBy(5);
    QCOMPARE(Column(model, 5), QStringList({GetGradeText(11), GetGradeText(31), GetGradeText(55)}));
    // The empty points cells are no numbers: nothing moves, and nothing is lost.
    const QStringList before = Column(model, 1);
    model.SortBy(11);
    QCOMPARE(Column(model, 1), before);
    model.SortBy(0);
    QCOMPARE(Column(model, 1), before);
    model.ResetDirections();
    // Direction 2 is the descending state of a fresh list, so the next click on the column sorts
    // ascending again.
    QCOMPARE(model.Direction(9), 2);
}

void TestGiboList::paging_data()
{
    // The pages the server answers, in turn; the list asks again each time
    // its last row is in view, until it ends.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<int>("site");
    QTest::addColumn<QStringList>("froms");
    QTest::addColumn<int>("rows");
    // Each request asks from one below the last number received: 107 to 58 is followed by 57, then
    // 57 to 8 by 7. The third page reaches record 1, which ends the list after 50 + 50 + 7 = 107
    // rows.
    QTest::newRow("50, 50 and 7 to record 1")
        << QStringList{GiboPage(GiboRows(107, 58)), GiboPage(GiboRows(57, 8)),
                       GiboPage(GiboRows(7, 1))}
        << false << 4 << QStringList{"-1", "57", "7"} << 107;
    QTest::newRow("empty first page") << QStringList{"|0|"} << false << 4 << QStringList{"-1"} << 0;
    QTest::newRow("empty later page") << QStringList{GiboPage(GiboRows(60, 11)), "|0|"} << false
                                      << 4 << QStringList{"-1", "10"} << 50;
    GiboRow bad;
    bad.number = "x";
    // Both numbers read as 0, so there is no place to continue from. The two rows are still shown.
    QTest::newRow("malformed numbers")
        << QStringList{GiboPage({bad, bad})} << false << 4 << QStringList{"-1"} << 2;
    // The second page would lead to 40 again. Asking for it once more could go on forever, so the
    // list ends there, though the repeated rows are added.
    QTest::newRow("repeated page")
        << QStringList{GiboPage(GiboRows(90, 41)), GiboPage(GiboRows(90, 41))} << false << 4
        << QStringList{"-1", "40"} << 100;
    QTest::newRow("restricted member: first page only")
        << QStringList{GiboPage(GiboRows(90, 41))} << true << 4 << QStringList{"-1"} << 50;
    QList<GiboRow> relay = GiboRows(30, 1);
    for (GiboRow& r : relay)
        r.roomType = QStringLiteral("00r000");
    // The rows of this kind are left out of the list on site 4, while the same page on site 1
    // gives all 30.
    QTest::newRow("site 4: a first page of kind r shows nothing")
        << QStringList{GiboPage(relay)} << false << 4 << QStringList{"-1"} << 0;
    QTest::newRow("kind r shown elsewhere")
        << QStringList{GiboPage(relay)} << false << 1 << QStringList{"-1"} << 30;
}

void TestGiboList::paging()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, restricted);
    QFETCH(int, site);
    QStringList froms;
    // The callback only notes the starting number; nothing is answered by itself. It refers to
    // froms, which is therefore declared before the library.
    GiboLibrary library([&](const GiboQuery&, int from) { froms << QString::number(from); });
    const GiboLibrary::Member member{QStringLiteral("me"), site, restricted, QString()};
    library.Start(GiboQuery(), false);
    // Answers a page only while a request is outstanding. The loop ends when the library stops
    // asking or the prepared pages run out.
    for (qsizetype answered = 0; answered < froms.size() && answered < pages.size();) {
        library.ShowGiboList(pages.at(answered++), member);
        // The view draws its last row again and again; that asks once.
        library.LastRowShown(member);
        library.LastRowShown(member);
    }
    QTEST(froms, "froms");
    QTEST(library.Model().rowCount(), "rows");
}

void TestGiboList::searchesSendTheirBodies()
{
    // The bodies of each list; the builders' frames are checked in the core's tests.
    QCOMPARE(GiboQuery::Professional(GiboLibrary::kProfessionalLowest).upper, QStringLiteral("11"));
    QCOMPARE(GiboQuery::Professional(GiboLibrary::kProfessionalLowest).lower, QStringLiteral("18"));
    QCOMPARE(GiboQuery::Professional(37).lower, QStringLiteral("19"));
    // The list is capped: the page that fills it is the last asked for.
    GiboPaging paging;
    paging.Start();
    QList<TGiboEntry> page;
    // Fifty entries, 20000 down to 19951. They stop far above record 1, so only the cap can end
    // the list.
    for (int n = 20000; n > 19950; --n) {
        GiboRow r;
        r.number = QString::number(n);
        page << Entry(r);
    }
    // With room for 10 rows, only 10 of the 50 are taken, and the full list then asks for nothing
    // more.
    QCOMPARE(paging.PageArrived(page, GiboPaging::kMaxRows - 10), 10);
    QVERIFY(!paging.TakeNextPage(false, GiboPaging::kMaxRows));
}

void TestGiboList::relayMoves()
{
    // The handicap points are followed by BC and WC: exactly two stones.
    const QString record = "(;FF[4]GM[1]SZ[19]PB[kim::35:Kim:KR]PW[lee::33:Lee:KR]RE[W+R]"
                           "TM[1800]OT[3:30]KM[0.5]HA[2]AB[dp][pd]BC[kr]WC[kr]"
                           ";W[qp]WL[600];B[dd]BL[600];W[fq]WL[590];B[cn]BL[580];W[tt]WL[570];)";
    RelayMoves store;
    store.LoadRecord("|42|" + record + "|");
    QCOMPARE(store.Handicap(), 2);
    // Two handicap stones and five moves. MoveText() leaves the stones out, so up to entry 5 it
    // gives the three moves at 3, 4 and 5.
    QCOMPARE(store.LastIndex(), 7);
    QCOMPARE(store.RecordNumber(), 42);
    QCOMPARE(store.Moves().Color[1], 2);
    QCOMPARE(store.MoveText(5), std::optional<QString>("|W[qp]|B[dd]|W[fq]|"));
    // Beyond the last entry the store ends; a pass keeps its letters.
    QCOMPARE(store.MoveText(99), std::optional<QString>("|W[qp]|B[dd]|W[fq]|B[cn]|W[tt]|"));

    RelayMoves none;
    // Handicap stones alone are not moves: the stones are counted, but both texts are absent
    // rather than empty.
    none.LoadRecord("|7|(;FF[4]GM[1]SZ[19]HA[2]AB[dp][pd];)|");
    QCOMPARE(none.Handicap(), 2);
    QVERIFY(!none.HasMoves());
    QCOMPARE(none.MoveText(2), std::nullopt);
    QCOMPARE(none.RecordText(), std::nullopt);

    // A record longer than a move list keeps its first 500 entries.
    QString many = "(;FF[4]GM[1]SZ[19]";
    for (int i = 0; i < 700; ++i)
        many += i % 2 ? ";W[aa]WL[1]" : ";B[bb]BL[1]";
    RelayMoves full;
    full.LoadRecord("|1|" + many + ";)|");
    QCOMPARE(full.LastIndex(), 500);
}

void TestGiboList::relayRecordText()
{
    const QString record = "(;FF[4]GM[1]SZ[19]PB[kim::35:Kim:KR]PW[lee::33:Lee:US]RE[B+3.5]"
                           "TM[1800]OT[3:30]KM[6.5];B[pd]BL[1790];W[dd]WL[1780];)";
    RelayMoves store;
    store.LoadRecord("|9|" + record + "|");
    // White comes before black, and each player is rearranged from id, grade, name, country to id,
    // name, grade, country. OT[3:30] is split into two fields, the missing handicap becomes 0, and
    // the clock after each move is dropped.
    QCOMPARE(store.RecordText(),
             std::optional<QString>(
                 "|RE[B+3.5]|1800|3|30|6.5|0||lee|Lee|33|US|kim|Kim|35|KR|B[pd]|W[dd]|"));
}

void TestGiboList::recordReply_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("record") << "|17|(;SZ[19])|" << 17 << "(;SZ[19])";
    QTest::newRow("extra fields") << "|17|(;SZ[19])|x|" << 17 << "(;SZ[19])";
    QTest::newRow("no text") << "|17|" << 17 << "";
    QTest::newRow("number no number") << "|x7|(;)|" << 0 << "(;)";
    // The value does not fit an int, so it reads as 0 like a malformed one; the record text is
    // kept all the same.
    QTest::newRow("number out of range") << "|99999999999|(;)|" << 0 << "(;)";
    QTest::newRow("empty body") << "" << 0 << "";
}

void TestGiboList::recordReply()
{
    QFETCH(QString, body);
    QFETCH(int, number);
    QFETCH(QString, text);
    const GiboLibrary::StoredRecord record = GiboLibrary::ReadStoredRecord(body);
    QCOMPARE(record.number, number);
    QCOMPARE(record.text, text);
}

QTEST_MAIN(TestGiboList)
#include "tst_gibolist.moc"
