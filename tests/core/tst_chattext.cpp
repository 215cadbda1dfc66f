/*
 * Checks how chat text from the server becomes HTML, along with emoticon pictures, bad word
 * lookup, display names and the chat ban menus. A slot ending in _data fills a table, and the slot
 * of the same name runs once for each row, reading the columns back by name with QFETCH. The site
 * name, the member data in m_state and the ban handlers are shared between tests, so init and
 * cleanup reset them around each row. Expected HTML is compared character by character, so quotes,
 * letter case and double blanks in the tables all count.
 */
#include "../TestClientState.h"
#include "Sites.h"
#include "records/ChatText.h"
#include "records/WordFilter.h"
#include "session/TMyInfo.h"

#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

// Qt Test finds the tests through the private slots of this class and runs them in the order
// declared. A data slot must carry the exact name of its test plus _data, or the test runs without
// rows and QFETCH fails.
class TestChatText : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void init();
    void cleanup();
    void fragments_data();
    void fragments();
    void serverTextIsEscaped_data();
    void serverTextIsEscaped();
    void colours_data();
    void colours();
    void markupFragments();
    void emoticonCodes_data();
    void emoticonCodes();
    void emoticonsInText_data();
    void emoticonsInText();
    void emoticonPictures();
    void namedEmoticonPictures();
    void wordListSizes();
    void badWords_data();
    void badWords();
    void wordFileFormat();
    void displayName_data();
    void displayName();
    void banMenus_data();
    void banMenus();
    void banClicks_data();
    void banClicks();
};

// Runs before each data row, not once per test, so a row that switches SiteName to an operator
// site cannot affect the next one.
void TestChatText::init()
{
    SiteName = QStringLiteral("quibbaduk");
    m_state.MyInfo = TMyInfo();
}

void TestChatText::cleanup()
{
    SiteName.clear();
    m_state.MyInfo = TMyInfo();
    // The handler set in banClicks holds a reference to a local list. Replacing it with nullptr
    // keeps a later click from writing to a list that no longer exists. These are the kinds for
    // which banClicks_data expects a click to arrive.
    for (int kind : {1, 5, 7})
        SetChatBanHandler(kind, nullptr);
}

// Link kinds build their target from ":;:", one digit and t1, so kind 1 with "ann" gives
// ":;:1ann". The digit is what tells the click targets apart, and it is not always the same as the
// kind.
void TestChatText::fragments_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("html");
    QTest::newRow("1") << 1 << "ann"
                       << "3D"
                       << "<A href=\":;:1ann\"><FONT color=\"#0000A0\">[ann  3D]</FONT></A>  ";
    QTest::newRow("2") << 2 << "Ann"
                       << "아마3D"
                       << "<A href=\":;:2Ann\"><FONT color=\"#0000A0\">[Ann  아마3D]</FONT></A>  ";
    // The target carries t1 while the visible text is t2, so the link still identifies the member
    // when a different name is shown.
    QTest::newRow("3") << 3 << "ann"
                       << "Ann"
                       << "<A href=\":;:3ann\"><FONT color=\"#0000A0\">Ann</FONT></A>  ";
    // Kind 4 uses link digit 3 as well: it leads to the same target as kind 3 and differs only in
    // showing "Ann(ann)".
    QTest::newRow("4") << 4 << "ann"
                       << "Ann"
                       << "<A href=\":;:3ann\"><FONT color=\"#0000A0\">Ann(ann)</FONT></A>  ";
    // A filled t2 shows that this kind ignores it; the "x" must not turn up in the output.
    QTest::newRow("10") << 10 << "hello"
                        << "x"
                        << "<FONT color=\"#804000\">hello</FONT>";
    QTest::newRow("11") << 11 << "hello"
                        << ""
                        << "<FONT color=\"#800040\">hello</FONT>";
    QTest::newRow("12") << 12 << "hello"
                        << ""
                        << "<br><FONT color=\"#800040\">hello</FONT><br>";
    // Here t2 is a colour with blue first and red last, so "0000FF" means red and comes out as
    // #ff0000.
    QTest::newRow("13") << 13 << "hello"
                        << "0000FF"
                        << "<FONT color=\"#ff0000\">hello</FONT>";
    QTest::newRow("14") << 14 << "hello"
                        << ""
                        << "<FONT color=\"#0000FF\">hello</FONT>";
    // Kinds 15 and 16 put a number into the link: digit 3 and "12" give ":;:312", digit 4 and "7"
    // give ":;:47". Kind 15 therefore shares its digit with the name links of kinds 3 and 4.
    QTest::newRow("15")
        << 15 << "12"
        << "Big game"
        << "<A href=\":;:312\"><FONT color=\"#0000A0\"><B>Big game</B></FONT></A>  ";
    QTest::newRow("16") << 16 << "7"
                        << "Lecture"
                        << "<A href=\":;:47\"><FONT color=\"#0000A0\">Lecture</FONT></A>  ";
    // Unhandled kinds, including a negative one and the gap between 4 and 10, must give an empty
    // string instead of falling back to plain text.
    for (int kind : {0, 5, 9, 17, -1})
        QTest::addRow("unknown %d", kind) << kind << "a"
                                          << "b"
                                          << "";
}

void TestChatText::fragments()
{
    QFETCH(int, kind);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, html);
    QCOMPARE(FormatChatHtml(kind, t1, t2), html);
}

// Covers the places where outside text enters the HTML: the link target, the visible text and the
// colour attribute.
void TestChatText::serverTextIsEscaped_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("html");
    // The quote in t1 has to become &quot;. Left as it is, it would end the href attribute and the
    // rest would be read as a new IMG tag.
    QTest::newRow("link target quote") << 3 << "a\"><IMG src=x>"
                                       << "b&c"
                                       << "<A href=\":;:3a&quot;&gt;&lt;IMG src=x&gt;\"><FONT "
                                          "color=\"#0000A0\">b&amp;c</FONT></A>  ";
    // Kind 2 writes t1 twice, once in the link and once between the brackets, so both copies must
    // be escaped.
    QTest::newRow("sender name")
        << 2 << "<b>x</b>"
        << "1K"
        << "<A href=\":;:2&lt;b&gt;x&lt;/b&gt;\"><FONT color=\"#0000A0\">[&lt;b&gt;x&lt;/b&gt;  "
           "1K]</FONT></A>  ";
    QTest::newRow("notice") << 11 << "<script>"
                            << ""
                            << "<FONT color=\"#800040\">&lt;script&gt;</FONT>";
    // The colour is parsed as a number instead of being copied, so text that is not hex never
    // reaches the attribute and black is used.
    QTest::newRow("coloured colour") << 13 << "x"
                                     << "\"><b>"
                                     << "<FONT color=\"#000000\">x</FONT>";
}

void TestChatText::serverTextIsEscaped()
{
    QFETCH(int, kind);
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, html);
    QCOMPARE(FormatChatHtml(kind, t1, t2), html);
}

// The input is a hex number laid out as blue, green, red, and the HTML form swaps the outer pairs:
// "123456" becomes #563412.
void TestChatText::colours_data()
{
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("html");
    QTest::newRow("red") << "0000FF"
                         << "#ff0000";
    QTest::newRow("green") << "00FF00"
                           << "#00ff00";
    QTest::newRow("blue") << "FF0000"
                          << "#0000ff";
    QTest::newRow("black") << "000000"
                           << "#000000";
    QTest::newRow("operator default") << "004080"
                                      << "#804000";
    QTest::newRow("mixed") << "123456"
                           << "#563412";
    // Missing leading digits count as zero: "80ff" is 0080ff, so blue is 00, green 80 and red ff.
    QTest::newRow("short") << "80ff"
                           << "#ff8000";
    // Just the low 24 bits are used; the leading 02 is accepted and then dropped.
    QTest::newRow("high byte ignored") << "02FFFFFF"
                                       << "#ffffff";
    // From here on the text does not parse as an unsigned 32-bit hex number, so the default colour
    // applies. A sign or a $ prefix is refused, and so are nine digits, which overflow.
    QTest::newRow("not hex") << "xyz" << kDefaultChatColour;
    QTest::newRow("empty") << "" << kDefaultChatColour;
    QTest::newRow("negative") << "-1" << kDefaultChatColour;
    QTest::newRow("prefix") << "$FF" << kDefaultChatColour;
    QTest::newRow("too long") << "1FFFFFFFF" << kDefaultChatColour;
    // Fullwidth digits are digits in Unicode but not in hex input, so they must not be read as 12.
    QTest::newRow("fullwidth digit") << QString::fromUtf8("１２") << kDefaultChatColour;
}

// The second comparison makes sure that kind 13 goes through the same conversion, so both give the
// same colour for good and bad input alike.
void TestChatText::colours()
{
    QFETCH(QString, windows);
    QFETCH(QString, html);
    QCOMPARE(ChatColourToHtml(windows), html);
    QCOMPARE(FormatChatHtml(13, "t", windows), "<FONT color=\"" + html + "\">t</FONT>");
}

// FormatChatHtmlMarkup inserts its text as finished HTML, so the caller must have escaped it
// already. EmoticonsToHtml does that; a second escape would turn &lt; into &amp;lt; and show the
// image tag as text.
void TestChatText::markupFragments()
{
    const QString line = EmoticonsToHtml("a<b :)");
    QCOMPARE(FormatChatHtmlMarkup(13, line, "0000FF"),
             QString("<FONT color=\"#ff0000\">a&lt;b<IMG src=\"idx:0\" align=\"top\"></FONT>"));
    QCOMPARE(FormatChatHtmlMarkup(12, "<i>x</i>", ""),
             QString("<br><FONT color=\"#800040\"><i>x</i></FONT><br>"));
    // Links never take markup.
    QCOMPARE(FormatChatHtmlMarkup(3, "x", "y"), QString());
}

// The position in this array is the picture index used by GetEmoticonCode and by the "idx:N" image
// names, so inserting or reordering entries changes which picture belongs to a code. The leading
// blank is part of each code.
void TestChatText::emoticonCodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    const char* const expected[] = {
        " :)",    " :(",    " :`(",   " :D",    " ;)",    " :o",    " :I",    " :@",    " B)",
        " :P",    " :$",    " :S",    " (#)",   " (#!)",  " (#U)",  " (#O)",  " (V)",   " )=~",
        " [C]",   " [N]",   " [K]",   " ~(:>",  " (**)",  " (//)",  " (@)",   " (S)",   " (M)",
        " (*)",   " (um)",  " (ra)",  " (li)",  " (do)",  " (ca)",  " (pe)",  " (fi)",  " (bu)",
        " (ti)",  " (lio)", " (fo)",  " (rab)", " (wo)",  " (ri)",  " (sou)", " (br)",  " (pi)",
        " >(/)<", " (ch)",  " (B)",   " (so)",  " (soj)", " (wi)",  " (co)",  " (sp)",  " (cs)",
        " (for)", " (L)",   " (L!)",  " `(8)",  " (E)",   " (F)",   " (F!)",  " (K)",   " (T)",
        " (I)",   " (G)",   " (car)", " (Y)",   " (N)",   " (ph)",  " (mp)",  " (cam)", " (ga)",
        " (ba)",  " (bo)",  " (coi)", " (che)", " (bic)", " (is)",  " (A)",   " `(6)",  " (swo)",
        " (gun)", " (bkb)", " (bsb)", " (soc)", " (msl)", " (msr)", " (wsl)", " (wsr)",
    };
    // The loop runs to kEmoticonCount, not to the length of the array. A new code therefore needs
    // its entry above, or the read goes past the end.
    for (int i = 0; i < kEmoticonCount; ++i)
        QTest::addRow("%d", i) << i << QString::fromLatin1(expected[i]);
}

// Each code alone in a line becomes its own picture, and vanishes when stripped.
void TestChatText::emoticonCodes()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QCOMPARE(GetEmoticonCode(index), code);
    const QString tag = QStringLiteral("<IMG src=\"idx:%1\" align=\"top\">").arg(index);
    // Since the code brings its own blank, the input reads "x :)y" for index 0. That blank goes
    // away together with the code, which is why stripping leaves "xy" and not "x y".
    QCOMPARE(EmoticonsToHtml("x" + code + "y"), "x" + tag + "y");
    QCOMPARE(StripEmoticons("x" + code + "y"), QString("xy"));
    // Without the blank before it the code stays text.
    QCOMPARE(StripEmoticons(code.mid(1)), code.mid(1));
}

void TestChatText::emoticonsInText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("stripped");
    const QString t0 = "<IMG src=\"idx:0\" align=\"top\">";
    const QString t56 = "<IMG src=\"idx:56\" align=\"top\">";
    // Repeated codes are all replaced, and since each takes its blank along, the pictures for the
    // second smile and the heart end up side by side.
    QTest::newRow("two smiles and a heart") << "hi :) you :) (L!)"
                                            << "hi" + t0 + " you" + t0 + t56 << "hi you";
    // At the start of the text there is no blank before the code, so it is not recognised and
    // stays as typed.
    QTest::newRow("leading code") << ":) hi"
                                  << ":) hi"
                                  << ":) hi";
    // This code contains ">", which escaping would turn into &gt;. It must still be found as a
    // code while the text around it is escaped.
    QTest::newRow("escaped around") << "<a> ~(:> &"
                                    << "&lt;a&gt;<IMG src=\"idx:21\" align=\"top\"> &amp;"
                                    << "<a> &";
    QTest::newRow("code chars escaped") << "a >(/)<"
                                        << "a<IMG src=\"idx:45\" align=\"top\">"
                                        << "a";
    // U+E000 is a private use character. Both conversions remove it and leave no gap, so it cannot
    // show up in the output.
    QTest::newRow("private marks dropped") << QString("a") + QChar(0xE000) + "b"
                                           << "ab"
                                           << "ab";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // The closing bracket keeps these codes apart: " (L)" is not the start of " (L!)", so they
    // become pictures 55 and 56.
    QTest::newRow("longer code first in table")
        << "x (L) (L!)"
        << "x<IMG src=\"idx:55\" align=\"top\">" + t56 << "x";
}

void TestChatText::emoticonsInText()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, stripped);
    QCOMPARE(EmoticonsToHtml(text), html);
    QCOMPARE(StripEmoticons(text), stripped);
}

void TestChatText::emoticonPictures()
{
    // Valid indexes run from 0 to 88. One past the end and a negative index give an empty code,
    // not an error.
    QCOMPARE(GetEmoticonCode(89), QString());
    QCOMPARE(GetEmoticonCode(-1), QString());
    QVERIFY(EmoticonImage(89).isNull());
    QSet<QByteArray> seen;
    for (int i = 0; i < kEmoticonCount; ++i) {
        const QImage image = EmoticonImage(i);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(19, 19));
        // The pixel bytes are copied into the set, so they stay valid after the image goes out of
        // scope at the end of the pass.
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()),
                              image.sizeInBytes());
        seen.insert(bits);
    }
    // A set drops duplicates, so it reaches the full count only if no two pictures have the same
    // pixels.
    QCOMPARE(seen.size(), kEmoticonCount);

    QTextDocument document;
    // The pictures are registered under their "idx:N" names before the HTML is set, so the
    // document can resolve the image sources.
    AddEmoticonResources(&document);
    document.setHtml(FormatChatHtml(2, "ann", "1K") + EmoticonsToHtml("hi (L!)"));
    QStringList names;
    // An image in a document is a fragment with an image format whose name is its src. Walking all
    // blocks proves that "(L!)" gave one image and the name link gave none.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                names << it.fragment().charFormat().toImageFormat().name();
        }
    }
    QCOMPARE(names, QStringList{"idx:56"});
    const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl("idx:56"));
    QVERIFY(picture.canConvert<QImage>());
    QCOMPARE(picture.value<QImage>(), EmoticonImage(56));
}

// Given the HTML as well, AddEmoticonResources registers the pictures named in it: 0 and 56 are
// there, 1 is not. The second smile repeats a name, and 99 is out of range and must be skipped.
void TestChatText::namedEmoticonPictures()
{
    QTextDocument document;
    const QString html = EmoticonsToHtml("a :) b (L!) c :)") + "<IMG src=\"idx:99\">";
    AddEmoticonResources(&document, html);
    document.setHtml(html);
    // A name without a resource yields an invalid QVariant, which converts to a null image, so
    // isNull means "not registered".
    const auto picture = [&](const char* name) {
        return document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    };
    QCOMPARE(picture("idx:0"), EmoticonImage(0));
    QCOMPARE(picture("idx:56"), EmoticonImage(56));
    QVERIFY(picture("idx:1").isNull());
    QVERIFY(picture("idx:99").isNull());
}

void TestChatText::wordListSizes()
{
    const QList<QStringList>& lists = BadWordLists();
    QCOMPARE(lists.size(), 5);
    // Fixed sizes reveal a word that was lost, added or put into the wrong section. A deliberate
    // change to the lists needs the same change here.
    const QList<int> sizes = {9, 26, 22, 1, 6};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(lists.at(i).size(), sizes.at(i));
}

// FindBadWord returns the matching list entry itself, or an empty string when nothing matches. It
// looks for the entry anywhere in the text, even inside a longer word.
void TestChatText::badWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("first list") << "야 씨발 뭐야"
                                << "씨발";
    QTest::newRow("second list") << "이 병신아"
                                 << "병신";
    QTest::newRow("third list") << "꺼져라"
                                << "꺼져";
    QTest::newRow("fourth list") << "ㅅㅂ"
                                 << "ㅅㅂ";
    QTest::newRow("english") << "oh shit!"
                             << "shit";
    QTest::newRow("inside a word") << "xxfuckxx"
                                   << "fuck";
    // The order of the lists decides, not the position in the text: the English word comes first
    // here, but the Korean one is in an earlier list and is returned.
    QTest::newRow("earlier list wins") << "shit 씨발"
                                       << "씨발";
    // The same holds within one list, so the second word of this text is the result.
    QTest::newRow("earlier word wins") << "개년 개새끼"
                                       << "개새끼";
    // Letter case is not folded, so neither word matches its lower case entry.
    QTest::newRow("letter case counts") << "FUCK Shit"
                                        << "";
    QTest::newRow("split by a blank") << "병 신"
                                      << "";
    QTest::newRow("near miss english") << "a nice shirt"
                                       << "";
    QTest::newRow("near miss korean") << "시바견 귀엽다"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("plain greeting") << "안녕하세요 :)"
                                    << "";
}

void TestChatText::badWords()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    // The result must be the same on member sites and on the operator site, so the lookup may not
    // depend on SiteName.
    for (const char* site : {"quibbaduk", "quibeng", "quibjapan", "admin"}) {
        SiteName = site;
        QCOMPARE(FindBadWord(text), word);
    }
}

void TestChatText::wordFileFormat()
{
    // Covers a comment line, both kinds of line ending, blanks around a word and an empty line. A
    // "[n]" line opens a new list, and section 2 without words must still take its place, or "ef"
    // would move from index 2 to index 1.
    const QList<QStringList> lists =
        ParseBadWordLists("# comment\n[1]\r\nab\n  cd  \n\n[2]\n[3]\nef\n");
    QCOMPARE(lists.size(), 3);
    QCOMPARE(lists.at(0), (QStringList{"ab", "cd"}));
    QVERIFY(lists.at(1).isEmpty());
    QCOMPARE(lists.at(2), QStringList{"ef"});
}

// The id is shown when the other member's key matches the own key or when the name is empty;
// otherwise the name is shown. Letter case is ignored in the match.
void TestChatText::displayName_data()
{
    QTest::addColumn<QString>("ownKey");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("other key") << "KR"
                               << "ann"
                               << "Ann"
                               << "JP"
                               << "Ann";
    QTest::newRow("same key") << "KR"
                              << "ann"
                              << "Ann"
                              << "KR"
                              << "ann";
    QTest::newRow("same key case and blanks") << "KR"
                                              << "ann"
                                              << "Ann"
                                              << "  kr "
                                              << "ann";
    QTest::newRow("empty name") << "KR"
                                << "ann"
                                << ""
                                << "JP"
                                << "ann";
    QTest::newRow("empty name same key") << "KR"
                                         << "ann"
                                         << ""
                                         << "KR"
                                         << "ann";
    // Two empty keys count as equal, so the id is shown even though neither side has a key.
    QTest::newRow("no own key, no key") << ""
                                        << "ann"
                                        << "Ann"
                                        << ""
                                        << "ann";
    QTest::newRow("no own key") << ""
                                << "ann"
                                << "Ann"
                                << "KR"
                                << "Ann";
    // Only the other member's key is trimmed; the member's own is taken as stored.
    QTest::newRow("own key with a blank") << "KR "
                                          << "ann"
                                          << "Ann"
                                          << "KR"
                                          << "Ann";
    QTest::newRow("own key with blanks, other the same padded") << " KR"
                                                                << "ann"
                                                                << "Ann"
                                                                << " kr "
                                                                << "Ann";
    // The other key is trimmed to an empty string while the own key remains one blank. They
    // differ, so unlike two empty keys this gives the name.
    QTest::newRow("own key blank, other blank") << " "
                                                << "ann"
                                                << "Ann"
                                                << "  "
                                                << "Ann";
}

void TestChatText::displayName()
{
    QFETCH(QString, ownKey);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    QCOMPARE(GetDisplayName(ownKey, id, name, key), shown);
}

namespace {

// Flattens a menu to strings such as "1 분=100001", so one comparison covers the order, label and
// tag of its items. An action without data would show as 0.
QStringList Items(const QMenu& menu)
{
    QStringList items;
    for (const QAction* a : menu.actions())
        items << a->text() + "=" + QString::number(a->data().toInt());
    return items;
}

} // namespace

void TestChatText::banMenus_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QStringList>("bans");
    QTest::addColumn<QStringList>("lines");
    // A ban tag is 100000 plus the minutes: 12 hours are 720 minutes and give 100720, 72 hours
    // give 104320.
    const QStringList all = {
        "1 분=100001",   "2 분=100002",    "3 분=100003",    "4 분=100004",    "5 분=100005",
        "10 분=100010",  "20 분=100020",   "30 분=100030",   "1 시간=100060",  "2 시간=100120",
        "3 시간=100180", "12 시간=100720", "24 시간=101440", "48 시간=102880", "72 시간=104320",
    };
    // A line tag is 200000 plus the seconds, and the last item, which lifts the block, is the one
    // with zero seconds.
    const QStringList lines = {"10 초=200010", "20 초=200020", "30 초=200030", "60 초=200060",
                               "해 제=200000"};
    QTest::newRow("operator") << "admin" << 0 << all << lines;
    // With member type 8 this would get the short list on a member site. The operator site name
    // takes precedence and gives the full menus.
    QTest::newRow("operator 93") << "adminu" << 8 << all << lines;
    // Member type 8 gets just the 1 and 5 minute bans and no line items, on either member site.
    QTest::newRow("chat-ban member")
        << "quibbaduk" << 8 << QStringList{"1 분=100001", "5 분=100005"} << QStringList{};
    QTest::newRow("chat-ban member english")
        << "quibeng" << 8 << QStringList{"1 분=100001", "5 분=100005"} << QStringList{};
    QTest::newRow("member") << "quibbaduk" << 1 << QStringList{} << QStringList{};
}

void TestChatText::banMenus()
{
    QFETCH(QString, site);
    QFETCH(int, memberType);
    QFETCH(QStringList, bans);
    QFETCH(QStringList, lines);
    SiteName = site;
    m_state.MyInfo.MemberType = memberType;
    QMenu ban, line;
    BuildChatBanMenus(m_state.MyInfo, 1, &ban, &line);
    QCOMPARE(Items(ban), bans);
    QCOMPARE(Items(line), lines);
    // The actions must belong to the menu, so that they are deleted with it and do not pile up
    // when menus are built again and again.
    for (QAction* a : ban.actions())
        QCOMPARE(a->parent(), &ban);
    // Windows without a line menu get their ban items only.
    QMenu banOnly;
    // Passing nullptr for the line menu is allowed, and kind 5 offers the same ban items as kind
    // 1.
    BuildChatBanMenus(m_state.MyInfo, 5, &banOnly, nullptr);
    QCOMPARE(Items(banOnly), bans);
}

// The bound column tells whether a click should reach the handler. For kind 3 the menus are still
// filled, but a click must have no effect.
void TestChatText::banClicks_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("bound");
    QTest::newRow("lobby") << 1 << true;
    QTest::newRow("observation room") << 5 << true;
    QTest::newRow("one-to-one") << 7 << true;
    QTest::newRow("other") << 3 << false;
}

void TestChatText::banClicks()
{
    QFETCH(int, kind);
    QFETCH(bool, bound);
    // An operator site is needed to fill both menus; with a member's short list at(4) would be out
    // of range and the line menu empty.
    SiteName = QStringLiteral("admina");
    QList<int> tags;
    SetChatBanHandler(kind, [&tags](int tag) { tags << tag; });
    QMenu ban, line;
    BuildChatBanMenus(m_state.MyInfo, kind, &ban, &line);
    // Index 4 is the 5 minute ban with tag 100005, and the last line item has tag 200000. The
    // handler must get both in the order of the clicks.
    ban.actions().at(4)->trigger();
    line.actions().last()->trigger();
    QCOMPARE(tags, bound ? (QList<int>{100005, 200000}) : QList<int>());
}

// QMenu needs an application object, which this macro creates. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestChatText)
#include "tst_chattext.moc"
