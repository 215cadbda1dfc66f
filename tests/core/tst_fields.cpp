/*
 * Checks the helpers that read fields out of separated text, turn them into integers, pad text,
 * and format clock and number strings, and also checks the caret helpers, the random draw and the
 * store of shared short strings. Most checks are table driven: a data slot fills rows of input and
 * expected output, and the slot of the same base name runs once per row. Where the separator and
 * mode allow, the same row goes through both the scanning readers and FieldList, so the two must
 * agree. Two pieces of state outlive a single check: the SiteName global, which the padding rows
 * set, and the SharedText store, which the last test fills.
 */
#include "FieldList.h"
#include "Fields.h"
#include "SharedText.h"
#include "Sites.h"

#include <QLocale>
#include <QTest>
#include <QTextEdit>

// Qt Test finds the tests by their private slots and runs them in declaration order, pairing each
// one with the slot that has the same name plus "_data". Renaming one of a pair without the other
// leaves the test without its rows.
class TestFields : public QObject
{
    Q_OBJECT
private slots:
    void separatedFields_data();
    void separatedFields();
    void captionFields_data();
    void captionFields();
    void integers_data();
    void integers();
    void padding_data();
    void padding();
    void clockAndNumberTexts_data();
    void clockAndNumberTexts();
    void thousands();
    void caret();
    void randomFrom1();
    void sharedShortTexts();
};

// The rows fix the numbering. With a bar or slash, field 0 is the text before the first separator,
// so "|a||c|" has "" at 0, "a" at 1 and "c" at 3. With a comma, counting starts at 1 and 0 reads
// as empty.
void TestFields::separatedFields_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("toEnd");
    QTest::addColumn<QString>("expected");
    const QChar bar('|'), comma(','), slash('/');
    QTest::newRow("|a||c| 0") << bar << "|a||c|" << 0 << false << "";
    QTest::newRow("|a||c| 1") << bar << "|a||c|" << 1 << false << "a";
    QTest::newRow("|a||c| 2 empty field") << bar << "|a||c|" << 2 << false << "";
    QTest::newRow("|a||c| 3") << bar << "|a||c|" << 3 << false << "c";
    QTest::newRow("|a||c| 4") << bar << "|a||c|" << 4 << false << "";
    QTest::newRow("|a||c| 9") << bar << "|a||c|" << 9 << false << "";
    // Reading to the end keeps the inner separators but drops the closing one, so field 1 onwards
    // of "|a||c|" is "a||c".
    QTest::newRow("|a||c| 1 to end") << bar << "|a||c|" << 1 << true << "a||c";
    QTest::newRow("|a||c| 3 to end") << bar << "|a||c|" << 3 << true << "c";
    // A bar field counts only once a bar closes it. The trailing "b" therefore reads as empty,
    // even when reading to the end.
    QTest::newRow("|a|b unclosed 2") << bar << "|a|b" << 2 << false << "";
    QTest::newRow("|a|b unclosed 2 to end") << bar << "|a|b" << 2 << true << "";
    QTest::newRow("a|b| 0") << bar << "a|b|" << 0 << false << "a";
    QTest::newRow("|a|b| 3") << bar << "|a|b|" << 3 << false << "";
    QTest::newRow("|a|b|c| 2 to end") << bar << "|a|b|c|" << 2 << true << "b|c";
    QTest::newRow("|a| 2 to end") << bar << "|a|" << 2 << true << "";
    QTest::newRow("empty 0") << bar << "" << 0 << false << "";
    QTest::newRow("empty 1") << bar << "" << 1 << false << "";
    QTest::newRow("empty 1 to end") << bar << "" << 1 << true << "";
    // A negative index reads as field 0, here "a".
    QTest::newRow("negative n") << bar << "a|b|" << -3 << false << "a";
    QTest::newRow("Korean field") << bar << QString::fromUtf8("|대국|흑|") << 2 << false
                                  << QString::fromUtf8("흑");
    // Unlike a bar field, the last comma field needs no closing separator.
    QTest::newRow("comma 5,6,7 3") << comma << "5,6,7" << 3 << false << "7";
    QTest::newRow("comma 5,6,7 4") << comma << "5,6,7" << 4 << false << "";
    QTest::newRow("comma 5,6,7 0") << comma << "5,6,7" << 0 << false << "";
    QTest::newRow("comma 5,6,7 1 to end") << comma << "5,6,7" << 1 << true << "5,6,7";
    QTest::newRow("comma empty 1") << comma << "" << 1 << false << "";
    QTest::newRow("header 2") << slash << "0/25/1/1/1/" << 2 << false << "1";
    QTest::newRow("header 0 route") << slash << "0/25/1/1/1/" << 0 << false << "0";
}

void TestFields::separatedFields()
{
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, toEnd);
    QFETCH(QString, expected);
    QString got;
    // The separator column only picks the reader, since each reader has its own separator built
    // in. Anything other than a bar or comma goes to the header reader.
    if (separator == QLatin1Char('|'))
        got = GetField(text, n, toEnd);
    else if (separator == QLatin1Char(','))
        got = GetCommaField(text, n, toEnd);
    else
        got = GetHeaderField(text, n, toEnd);
    QCOMPARE(got, expected);
    // The list split once reads every field as the scanning reader does.
    if (!toEnd && separator != QLatin1Char(','))
        QCOMPARE(FieldList(text, separator).Field(n), expected);
}

void TestFields::captionFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("caption and hint") << "|First|First Move|"
                                      << "First"
                                      << "First Move";
    QTest::newRow("caption without hint") << "|Exit||"
                                          << "Exit"
                                          << "";
    // Text without bars is the whole caption, with its blanks kept and an empty hint.
    QTest::newRow("plain text is its caption") << "Ok"
                                               << "Ok"
                                               << "";
    QTest::newRow("padded plain text") << " Show "
                                       << " Show "
                                       << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestFields::captionFields()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QCOMPARE(GetCaptionField(text, 1), caption);
    QCOMPARE(GetCaptionField(text, 2), hint);
}

// Bad or missing numbers give 0 rather than an error. Leading blanks are accepted, but a trailing
// blank makes the field 0.
void TestFields::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<qint64>("asInt");
    QTest::addColumn<qint64>("asInt64");
    // The casts matter: a value streamed into a row must have exactly the column's type, and a
    // plain 12 would be an int.
    QTest::newRow("|12|x| 1") << "|12|x|" << 1 << qint64(12) << qint64(12);
    QTest::newRow("|12|x| 2 not a number") << "|12|x|" << 2 << qint64(0) << qint64(0);
    QTest::newRow("|-7|") << "|-7|" << 1 << qint64(-7) << qint64(-7);
    QTest::newRow("|| empty") << "||" << 1 << qint64(0) << qint64(0);
    QTest::newRow("leading blanks") << "|  42|" << 1 << qint64(42) << qint64(42);
    QTest::newRow("trailing blank") << "|42 |" << 1 << qint64(0) << qint64(0);
    // 5000000000 is above the int maximum of 2147483647, so the int readers give 0 instead of a
    // truncated value, while the 64-bit readers return it whole.
    QTest::newRow("64-bit only") << "|5000000000|" << 1 << qint64(0) << qint64(5000000000LL);
    QTest::newRow("missing field") << "|1|" << 3 << qint64(0) << qint64(0);
}

void TestFields::integers()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(qint64, asInt);
    QFETCH(qint64, asInt64);
    QCOMPARE(qint64(GetFieldInt(text, n)), asInt);
    QCOMPARE(GetFieldInt64(text, n), asInt64);
    QCOMPARE(qint64(FieldList(text).Int(n)), asInt);
    QCOMPARE(FieldList(text).Int64(n), asInt64);
    // The extracted field holds no comma, so it is comma field 1 of itself and must convert to the
    // same number.
    const QString commaList = GetField(text, n);
    QCOMPARE(qint64(GetCommaFieldInt(commaList, 1)), asInt);
}

// Width is counted in bytes of the edition's code page, not in characters. Text that fits gets
// width - bytes + 1 blanks, and wider text is returned unchanged. "12" at width 3 gets 3 - 2 + 1 =
// 2 blanks; two Korean characters take 4 bytes, so at width 6 they get 3.
void TestFields::padding_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("12 width 3 gives W+1") << "quibeng"
                                          << "12" << 3 << "  12"
                                          << "12  ";
    QTest::newRow("1234 width 3 unchanged") << "quibeng"
                                            << "1234" << 3 << "1234"
                                            << "1234";
    QTest::newRow("equal width") << "quibeng"
                                 << "abc" << 3 << " abc"
                                 << "abc ";
    QTest::newRow("empty") << "quibeng"
                           << "" << 2 << "   "
                           << "   ";
    // Each of these characters is two bytes in its edition's code page.
    QTest::newRow("Korean, two bytes a character")
        << "quibbaduk" << QStringLiteral("대국") << 6 << QStringLiteral("   대국")
        << QStringLiteral("대국   ");
    QTest::newRow("Korean in the English edition")
        << "quibeng" << QStringLiteral("김a") << 4 << QStringLiteral("  김a")
        << QStringLiteral("김a  ");
    QTest::newRow("Korean exactly the width") << "quibbaduk" << QStringLiteral("대국") << 4
                                              << QStringLiteral(" 대국") << QStringLiteral("대국 ");
    QTest::newRow("Korean wider in bytes than the width")
        << "quibbaduk" << QStringLiteral("대국전") << 5 << QStringLiteral("대국전")
        << QStringLiteral("대국전");
    QTest::newRow("Japanese") << "quibjapan" << QStringLiteral("対局x") << 7
                              << QStringLiteral("   対局x") << QStringLiteral("対局x   ");
    QTest::newRow("Japanese half-width kana, one byte")
        << "quibjapan" << QStringLiteral("ｱｲ") << 3 << QStringLiteral("  ｱｲ")
        << QStringLiteral("ｱｲ  ");
    QTest::newRow("Chinese") << "quibcha" << QStringLiteral("贴目") << 5 << QStringLiteral("  贴目")
                             << QStringLiteral("贴目  ");
    QTest::newRow("ASCII in the Chinese edition") << "quibcha"
                                                  << "ab" << 3 << "  ab"
                                                  << "ab  ";
}

void TestFields::padding()
{
    QFETCH(QString, site);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, left);
    QFETCH(QString, right);
    // Must be set before the padding calls, because the site decides how many bytes a character
    // takes. It is not restored afterwards.
    SiteName = site;
    QCOMPARE(PadLeftSpaces(text, width), left);
    QCOMPARE(PadRightSpaces(text, width), right);
}

// The helpers are called here, while the table is built, so the test slot has only strings to
// compare.
void TestFields::clockAndNumberTexts_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    QTest::newRow("HMS 0") << SecondsToHMS(0) << "00:00:00";
    QTest::newRow("HMS negative") << SecondsToHMS(-5) << "00:00:00";
    QTest::newRow("HMS 3661") << SecondsToHMS(3661) << "01:01:01";
    QTest::newRow("HMS 100 hours") << SecondsToHMS(360000) << "100:00:00";
    // Zero has its own form, "0:00", while other values have blanks around the colon.
    QTest::newRow("MS 0") << SecondsToMS(0) << "0:00";
    QTest::newRow("MS 61") << SecondsToMS(61) << "1 : 01";
    QTest::newRow("MS 65") << SecondsToMS(65) << "1 : 05";
    QTest::newRow("MS 9") << SecondsToMS(9) << "0 : 09";
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, and the hour is left out.
    QTest::newRow("MS hours dropped") << SecondsToMS(3725) << "2 : 05";
    QTest::newRow("float 12.345") << FormatFloatDigits(1, 12.345) << "12.3";
    QTest::newRow("float 7") << FormatFloatDigits(1, 7) << "7.0";
    // Digits are cut, not rounded: 66.666... gives "66.6", not "66.7".
    QTest::newRow("float 2 of 3") << FormatFloatDigits(1, 200.0 / 3) << "66.6";
    QTest::newRow("float 1 of 2") << FormatFloatDigits(1, 50) << "50.0";
    QTest::newRow("float two digits") << FormatFloatDigits(2, 3.14159) << "3.14";
    QTest::newRow("int text cut") << FloatToIntText(12.9) << "12";
    // The cut goes toward zero, so -3.7 gives "-3" and not "-4".
    QTest::newRow("int text negative") << FloatToIntText(-3.7) << "-3";
    QTest::newRow("int text whole") << FloatToIntText(15) << "15";
}

void TestFields::clockAndNumberTexts()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TestFields::thousands()
{
    // The separator is the system's, whatever it is on the test machine.
    const QString sep = QLocale::system().groupSeparator();
    QCOMPARE(FormatThousands(1234567), "1" + sep + "234" + sep + "567");
    QCOMPARE(FormatThousands(999), QStringLiteral("999"));
    QCOMPARE(FormatThousands(-1000), "-1" + sep + "000");
}

void TestFields::caret()
{
    QTextEdit edit;
    edit.setPlainText("first\nsecond line\nx");
    QTextCursor c = edit.textCursor();
    c.setPosition(9); // "sec|ond"
    // textCursor() returns a copy, so the move has no effect on the editor until the cursor is set
    // back.
    edit.setTextCursor(c);
    QCOMPARE(GetRichEditLine(&edit), 1);
    QCOMPARE(GetRichEditColumn(&edit), 3);
    // Columns out of range are clamped to the current line: 100 becomes 11, the length of "second
    // line", and -4 becomes 0. The caret must not spill into a neighbouring line.
    SetRichEditColumn(&edit, 100);
    QCOMPARE(GetRichEditColumn(&edit), 11);
    SetRichEditColumn(&edit, -4);
    QCOMPARE(GetRichEditColumn(&edit), 0);
    QCOMPARE(GetRichEditLine(&edit), 1);
}

void TestFields::randomFrom1()
{
    // 31 slots let the value 30 be an index; slot 0 stays unused.
    bool seen[31] = {};
    for (int i = 0; i < 3000; ++i) {
        const int v = RandomFrom1(30);
        // A failed QVERIFY leaves the function, so a value out of range never reaches the array
        // write below.
        QVERIFY(v >= 1 && v <= 30);
        seen[v] = true;
    }
    // Both ends must turn up as well. With an even spread, 3000 draws average 100 per value, so a
    // missing one points to a wrong range rather than bad luck.
    for (int v = 1; v <= 30; ++v)
        QVERIFY2(seen[v], qPrintable(QString::number(v)));
}

void TestFields::sharedShortTexts()
{
    // Rows of the lists share one copy of a short text that repeats.
    const QString record = QStringLiteral("|kr|kr|007000|");
    const FieldList fields(record);
    const QString first = SharedText::Of(fields.View(1));
    const QString second = SharedText::Of(fields.View(2));
    QCOMPARE(first, QStringLiteral("kr"));
    // Compares addresses, not contents. The two fields lie at different places in the record, so
    // equal pointers mean that one stored copy served both.
    QCOMPARE(second.constData(), first.constData());
    QVERIFY(SharedText::Of(QStringView()).isEmpty());
    // A long text is a copy of its own.
    const QString title(SharedText::MaxLength + 1, QLatin1Char('t'));
    // Both temporaries live until the end of the expression, so their buffers exist together and
    // cannot share an address by reuse.
    QVERIFY(SharedText::Of(title).constData() != SharedText::Of(title).constData());
    // A server sending ever new texts fills the store and no more: later
    // texts are still read right, each a copy.
    for (int i = 0; i < SharedText::MaxKept + 10; ++i)
        QCOMPARE(SharedText::Of(QString::number(i)), QString::number(i));
    const QString late = QStringLiteral("late");
    QCOMPARE(SharedText::Of(late), late);
    // Being short is not enough once the store is full: "late" is copied on each call. The store
    // stays full afterwards, so a test added after this one could not see a new text being shared.
    QVERIFY(SharedText::Of(late).constData() != SharedText::Of(late).constData());
    // Filling the store evicts nothing, so "kr", kept before the loop, still gives the same
    // buffer.
    QCOMPARE(SharedText::Of(QStringLiteral("kr")).constData(), first.constData());
}

// The generated main creates the application object that the QTextEdit in the caret test needs.
// The moc include below is required because the Q_OBJECT class is declared in a source file rather
// than a header.
QTEST_MAIN(TestFields)
#include "tst_fields.moc"
