/*
 * Calls the catalogue's lookups with chosen sites, numbers and arguments and compares the answers
 * with texts written out by hand. Most tests run over rows of data: the body assigns the global
 * SiteName, which decides the language, and then makes one call. The lookups differ on an unknown
 * number: GetMessageText empties the caller's string, while GetMessageText2, GetEmoticonHint and
 * GetServerErrorText leave it alone. To see which happened, the string is filled with a known word
 * before the call.
 */
#include "Catalogue.h"
#include "Fields.h"
#include "Sites.h"

#include <QTest>

// The tests share no members, but SiteName is global and keeps its value from one test to the
// next, so a test that looks up a text assigns it first.
class TestCatalogueLookup : public QObject
{
    Q_OBJECT
private slots:
    void messageText_data();
    void messageText();
    void messageTextEmptiesResult();
    void japaneseCommaList();
    void settingsAreReadAtLookup();
    void messageText2_data();
    void messageText2();
    void emoticonHint();
    void serverErrorText_data();
    void serverErrorText();
    void countedItems_data();
    void countedItems();
    void messageListOfTheSite();
};

namespace {
// Put into the string before a call. In a row's expected column it means that the lookup must not
// touch the string.
const QString Passed = QStringLiteral("passed");
} // namespace

void TestCatalogueLookup::messageText_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    for (const char* site : {"quibbaduk", "quibeng", "quibjapan", "quibcha"}) {
        // Numbers that give an empty text in all four languages: 0 and -1 lie below the table,
        // 2147, 2500 and 40000 beyond its last entry, 500 and 1000 in gaps, and 1262 exists but is
        // empty.
        for (int n : {0, -1, 2500, 40000, 500, 1000, 2147, 1262})
            QTest::addRow("%s %d", site, n) << site << n << none << "";
    }
    QTest::newRow("1012 params") << "quibeng" << 1012 << QStringList{"7", "abc"} << "Room No.7-abc";
    // A missing argument gives an empty text and no error, so only the fixed parts "Room No." and
    // "-" remain.
    QTest::newRow("1012 empty") << "quibeng" << 1012 << none << "Room No.-";
    // This entry is Korean for the English and Chinese sites as well; only Japanese has a text of
    // its own.
    QTest::newRow("2000 en") << "quibeng" << 2000 << QStringList{"12", "Go"} << "12번 대화방(Go)";
    QTest::newRow("2000 ko") << "quibbaduk" << 2000 << QStringList{"12", "Go"} << "12번 대화방(Go)";
    QTest::newRow("2000 zh") << "quibcha" << 2000 << QStringList{"12", "Go"} << "12번 대화방(Go)";
    QTest::newRow("2000 ja") << "quibjapan" << 2000 << QStringList{"12", "Go"} << "12番対話室(Go)";
    // The site decides the language: 16 is English, the operator, engine and
    // unknown sites are Korean.
    QTest::newRow("site 4") << "quibtestereng" << 66 << none << "|Finish ->||";
    QTest::newRow("site 16") << "quibaieng" << 66 << none << "|Finish ->||";
    QTest::newRow("site 11") << "quibjapan" << 66 << none << "|指定終了/計算完了||";
    QTest::newRow("site 15") << "quibcha" << 66 << none << "|全部勾选/数子完成||";
    QTest::newRow("site 12") << "quibai" << 66 << none << "|지정마침/계가완료||";
    QTest::newRow("site 91") << "admin" << 66 << none << "|지정마침/계가완료||";
    // Site names are matched with their case, so this spelling counts as unknown and gets Korean.
    QTest::newRow("site 0") << "QuibEng" << 66 << none << "|지정마침/계가완료||";
    // The text comes back as written, with three items after a count of 2.
    QTest::newRow("918") << "quibeng" << 918 << none << "|2|Normal|Handi Utopia|Bang out|";
    // Blanks at the end belong to the text, since callers get it untrimmed.
    QTest::newRow("1096 blank kept") << "quibeng" << 1096 << QStringList{"7"} << "7W won ";
    // The English text is a lone blank and ignores the argument, which the Korean text does use.
    QTest::newRow("1306 single blank") << "quibeng" << 1306 << QStringList{"Kim"} << " ";
    QTest::newRow("1306 ko") << "quibbaduk" << 1306 << QStringList{"Kim"} << "Kim 님에게 ";
    QTest::newRow("1121 leaves out 2") << "quibeng" << 1121 << QStringList{"5", "x"} << "GIBO No 5";
    // A lone CR must not be turned into LF or CR LF; the row after it checks that a CR LF pair
    // stays a pair.
    QTest::newRow("1112 lone CR") << "quibeng" << 1112 << QStringList{"A"}
                                  << "Message From A Is Arrived.\rWould you like to read?";
    QTest::newRow("1107 CR LF") << "quibbaduk" << 1107 << QStringList{"a", "3", "b"}
                                << "kra3번방에서 b님이 요청\r\n";
    // An argument is inserted as it is: a bar or line break in it is neither escaped nor removed.
    QTest::newRow("param with bar and break")
        << "quibeng" << 1013 << QStringList{"|x\n"} << "( |x\n Obs)";
    // The room number comes first, then the result of the game.
    const QStringList rankRecognition = {"7", "W+R", "kim"};
    QTest::newRow("1520 ko") << "quibbaduk" << 1520 << rankRecognition
                             << "7번방 대국이 끝났습니다(W+R). \nkim님의 승급을 인정하시겠습니까?";
    QTest::newRow("1520 ja") << "quibjapan" << 1520 << rankRecognition
                             << "7番室の対局が終了しました(W+R)。 \nkimさんの昇格を認めますか？";
    QTest::newRow("1520 zh") << "quibcha" << 1520 << rankRecognition
                             << "7号房间的对局已结束(W+R)。 \n您同意kim的升级吗？";
    QTest::newRow("1664 ellipsis") << "quibeng" << 1664 << none << "Ummm…";
    QTest::newRow("1580 blank") << "quibeng" << 1580 << none << " P";
    // The quotes are escaped in the data file and must come out without their backslashes.
    QTest::newRow("1241 quotes") << "quibeng" << 1241 << none << "click \"send\" once you have set";
    // All eight parameters, placed in the order 1, 2, 6, 7, 3, 4, 8, 5. Each value is its own
    // number, so a misplaced one is visible.
    QTest::newRow("1640 eight") << "quibbaduk" << 1640
                                << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                                << "흑 1(2)집 공제(6) 덤(7)   백 3(4)집 덤(8)     흑 5집 유리";
}

void TestCatalogueLookup::messageText()
{
    QFETCH(QString, site);
    QFETCH(int, number);
    QFETCH(QStringList, params);
    QFETCH(QString, expected);
    SiteName = site;
    QCOMPARE(MessageText(number, params), expected);
}

void TestCatalogueLookup::messageTextEmptiesResult()
{
    SiteName = "quibeng";
    // The string starts out filled, so an empty result proves that the call cleared it. This holds
    // for an entry that is empty, 1262, and for a number that does not exist, 40000.
    QString text = Passed;
    GetMessageText(1262, text);
    QCOMPARE(text, QString());
    text = Passed;
    GetMessageText(40000, text);
    QCOMPARE(text, QString());
    GetMessageText(7, text);
    QCOMPARE(text, QStringLiteral("Ok"));
}

void TestCatalogueLookup::japaneseCommaList()
{
    SiteName = "quibjapan";
    const QString list = MessageText(932);
    // The count is field 1, so the 14 items are fields 2 to 15 and "ID" is the last. The first
    // item is empty and the second keeps its blanks, so fields are neither skipped nor trimmed.
    QCOMPARE(GetCommaFieldInt(list, 1), 14);
    QCOMPARE(GetCommaField(list, 2), QString());
    QCOMPARE(GetCommaField(list, 3), QStringLiteral(" 所属 "));
    QCOMPARE(GetCommaField(list, 15), QStringLiteral("ID"));
}

void TestCatalogueLookup::settingsAreReadAtLookup()
{
    SiteName = "quibeng";
    // The settings are assigned while the program runs and must show in the very next lookup. Text
    // 347 is nothing but the radio setting; 1111 has the home page in the middle of a sentence.
    CatalogueSettings::RadioChannel = "Radio X";
    CatalogueSettings::HomePageAddress = "http://example.org";
    QCOMPARE(MessageText(347), QStringLiteral("Radio X"));
    QVERIFY(MessageText(1111).contains("Quib Home(http://example.org).\nIf you"));
    for (const char* site : {"quibbaduk", "quibjapan", "quibcha"}) {
        SiteName = site;
        QCOMPARE(MessageText(347), QStringLiteral("Radio X"));
        QVERIFY2(MessageText(1111).contains("(http://example.org)"), site);
    }
    // The settings are global, so they are emptied again for the tests that follow.
    CatalogueSettings::RadioChannel.clear();
    CatalogueSettings::HomePageAddress.clear();
}

void TestCatalogueLookup::messageText2_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("expected");
    const QStringList none;
    // Numbers just outside the defined ranges, such as 142 after 1-141 and 244 between 243 and
    // 245, besides zero and a negative one. None of them may change the string.
    for (int n : {0, 142, 199, 244, 300, 357, 1819, -5})
        QTest::addRow("%d", n) << "quibeng" << n << none << Passed;
    // Entry 25 exists and is empty, so the string must become empty and not keep its old value.
    for (const char* site : {"quibbaduk", "quibeng", "quibjapan", "quibcha"})
        QTest::addRow("25 %s", site) << site << 25 << none << "";
    QTest::newRow("43 zh") << "quibcha" << 43 << none << "";
    QTest::newRow("43 ja") << "quibjapan" << 43 << none
                           << "キュージーリーグ会員は他の対局室へ入場できません。";
    QTest::newRow("4 ja") << "quibjapan" << 4 << none << "プログラムを終了しますか？";
    QTest::newRow("1820 en") << "quibeng" << 1820 << QStringList{"12"}
                             << "Consecutive Winnings Match has just begun in room # 12";
    // Parameters go by number and not by place in the sentence: the room "R" is the first
    // argument, yet it stands last in English and first in Korean.
    QTest::newRow("245 en") << "quibeng" << 245 << QStringList{"R", "A", "B", "(A)"}
                            << "Players A - Bs Consecutive Winnings Match(A) has just begun in R";
    QTest::newRow("245 ko") << "quibbaduk" << 245 << QStringList{"R", "A", "B", "(A)"}
                            << "R A - B 님의 연승전(A) 대국 시작";
    QTest::newRow("248 en") << "quibeng" << 248 << none << "시합 기보는 인쇄 할 수 없습니다.";
    // An empty argument still holds its place, so "3" remains the second and "kim" the third.
    QTest::newRow("354 zh") << "quibcha" << 354 << QStringList{"", "3", "kim"}
                            << "[求助] 3号房间 - kim";
    // The leading blanks and the CR LF pairs are part of the text and must survive.
    QTest::newRow("97 CR LF") << "quibeng" << 97 << none
                              << "       Wait opponent for 5 mins\r\njudgement will automatically "
                                 "be requested after 5 mins\r\n     master make final judgement";
}

void TestCatalogueLookup::messageText2()
{
    QFETCH(QString, site);
    QFETCH(int, number);
    QFETCH(QStringList, params);
    QFETCH(QString, expected);
    SiteName = site;
    // A fresh string for each row; rows that expect Passed rely on this.
    QString text = Passed;
    GetMessageText2(number, text, params);
    QCOMPARE(text, expected);
}

void TestCatalogueLookup::emoticonHint()
{
    for (const char* site : {"quibeng", "quibbaduk", "quibjapan"}) {
        SiteName = site;
        QString text = Passed;
        // Only number 0 has a hint, and it is the same Korean word for these sites. Numbers 1 and
        // -1 leave the string alone, which is why it is not refilled before the last call.
        GetEmoticonHint(0, text);
        QCOMPARE(text, QStringLiteral("웃음"));
        text = Passed;
        GetEmoticonHint(1, text);
        QCOMPARE(text, Passed);
        GetEmoticonHint(-1, text);
        QCOMPARE(text, Passed);
    }
}

void TestCatalogueLookup::serverErrorText_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The expected text for all spellings of 404 below. In hexadecimal it is 194: 1 * 256 + 9 * 16
    // + 4 = 404.
    const QString e404 = QStringLiteral("Game room is already closed.");
    QTest::newRow("404") << "quibeng"
                         << "404" << e404;
    QTest::newRow("leading blank") << "quibeng"
                                   << " 404" << e404;
    QTest::newRow("leading blanks") << "quibeng"
                                    << "   404" << e404;
    QTest::newRow("plus") << "quibeng"
                          << "+404" << e404;
    // The prefixes $, 0x and X all mark a hexadecimal code.
    QTest::newRow("hex $") << "quibeng"
                           << "$194" << e404;
    QTest::newRow("hex 0x") << "quibeng"
                            << "0x194" << e404;
    QTest::newRow("hex x") << "quibeng"
                           << "X194" << e404;
    // Leading zeros do not count towards the length, so nine digits are accepted here. In the next
    // row the ninth digit is significant: the value is 2^32 + 404, which would become 404 if it
    // were cut to 32 bits, and it must be refused.
    QTest::newRow("hex leading zeros") << "quibeng"
                                       << "$000000194" << e404;
    QTest::newRow("hex too long") << "quibeng"
                                  << "$100000194" << Passed;
    // Blanks are allowed before the number but not after it; the code is then refused as a whole
    // and no part of it is used.
    QTest::newRow("trailing blank") << "quibeng"
                                    << "404 " << Passed;
    // The letter alone is a hexadecimal prefix without digits, which is no number.
    QTest::newRow("letters") << "quibeng"
                             << "x" << Passed;
    QTest::newRow("empty") << "quibeng"
                           << "" << Passed;
    QTest::newRow("blank only") << "quibeng"
                                << " " << Passed;
    QTest::newRow("sign only") << "quibeng"
                               << "-" << Passed;
    QTest::newRow("tab") << "quibeng"
                         << "\t404" << Passed;
    // This is 4294967296 + 404, so a conversion that wrapped at 32 bits would wrongly find entry
    // 404.
    QTest::newRow("overflow") << "quibeng"
                              << "4294967700" << Passed;
    // This row and those for 109, 550, 466 and 902 are valid numbers that fall in gaps of the
    // table or past its end.
    QTest::newRow("99") << "quibeng"
                        << "99" << Passed;
    QTest::newRow("109") << "quibeng"
                         << "109" << Passed;
    QTest::newRow("550") << "quibeng"
                         << "550" << Passed;
    QTest::newRow("0") << "quibeng"
                       << "0" << Passed;
    // Entry 3 exists, so this fails if the sign is dropped.
    QTest::newRow("-3") << "quibeng"
                        << "-3" << Passed;
    QTest::newRow("466 gap") << "quibeng"
                             << "466" << Passed;
    QTest::newRow("902") << "quibeng"
                         << "902" << Passed;
    const QString e901 = QStringLiteral("강의방 입장 권한이 없습니다.");
    // Entry 901 holds the same Korean text for all languages, the operator's site included.
    for (const char* site : {"quibbaduk", "quibeng", "quibjapan", "quibcha", "admin"})
        QTest::addRow("901 %s", site) << site << "901" << e901;
    QTest::newRow("204 en") << "quibaieng"
                            << "204"
                            << "You are already connected and currently in use. \nDo you wish to "
                               "quit connection and reconnect?";
    // The English slot of 212 holds Korean, while Japanese has a translation.
    QTest::newRow("212 en") << "quibeng"
                            << "212"
                            << "현재 운영자가 접속하고 있지 않습니다.";
    QTest::newRow("212 ja") << "quibjapan"
                            << "212"
                            << "現在、運営者が接続していません。";
}

void TestCatalogueLookup::serverErrorText()
{
    QFETCH(QString, site);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    SiteName = site;
    // Codes that are malformed or unknown must leave this word in place.
    QString text = Passed;
    GetServerErrorText(code, text);
    QCOMPARE(text, expected);
}

void TestCatalogueLookup::countedItems_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // The first field is the count and the items follow it.
    QTest::newRow("leading bar") << "|3|a|b|c|" << QStringList{"a", "b", "c"};
    // The count decides and not the number of fields: the surplus "b" is dropped here, and in the
    // next row the two missing items are filled in as empty strings.
    QTest::newRow("fewer counted than written") << "|1|a|b|" << QStringList{"a"};
    QTest::newRow("more counted than written") << "|3|a|" << QStringList{"a", "", ""};
    QTest::newRow("empty") << "" << QStringList{};
    // A first field that is not a number gives no items, and neither does a negative count.
    QTest::newRow("no count") << "|a|b|" << QStringList{};
    QTest::newRow("negative count") << "|-2|a|" << QStringList{};
}

void TestCatalogueLookup::countedItems()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(CountedItems(text), items);
}

void TestCatalogueLookup::messageListOfTheSite()
{
    // The column captions of the member picker, in English and in Korean.
    SiteName = QStringLiteral("quibeng");
    // The last caption stays Korean in the English list. The parentheses keep the commas of the
    // braced list from splitting the macro's arguments.
    QCOMPARE(MessageList(920), (QStringList{"User ID", "Rank", "Level", "Grade", "아이디"}));
    SiteName = QStringLiteral("quibbaduk");
    QCOMPARE(MessageList(920).size(), 5);
    QCOMPARE(MessageList(920).first(), QStringLiteral("이용자 대국명"));
}

// The lookups need no application object. The moc file follows because the test class is declared
// in this source file.
QTEST_APPLESS_MAIN(TestCatalogueLookup)
#include "tst_catalogue_lookup.moc"
