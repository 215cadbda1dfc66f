/*
 * Tests the chat line store ChatLines alone and the widget ChatListView that draws such lines.
 * Markup strings go in through AddLine and typed text through AddText; the tests then read back
 * counts, plain text, row rectangles, grabbed pixels, scroll positions and emitted signals. Each
 * test builds its own store or view, so nothing carries over between them except the constant
 * background colour. Tests of the view go through makeView first, because pixel counts and row
 * heights depend on the palette, font size and widget size it sets.
 */
#include "ChatListPoints.h"
#include "records/ChatText.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Serves both as the palette's Base colour in makeView and as the reference in countNonBackground,
// so the two must stay the same colour for an empty area to count as 0.
const QColor kBackground(0xfd, 0xfa, 0xea);

// A member's line as the lobby builds it: the sender link and the body.
QString memberLine(const QString& id, const QString& text)
{
    // The typed text goes through EmoticonsToHtml, which escapes markup and turns codes into
    // pictures. With id "kim" and text "hello" the line reads "[kim  5단]  hello", so the name
    // starts at character 1, after the bracket.
    return FormatChatHtml(ChatOtherSender, id, QStringLiteral("5단")) + EmoticonsToHtml(text);
}

// Compares pixel by pixel over the area, edges included, since QRect's bottom and right still lie
// inside it. An area of no height or width gives 0.
int countNonBackground(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) != kBackground;
    return count;
}

// Fixes everything the measurements depend on: base colour, font size and widget size. Tests that
// need scrolling pass a small height, and those that need wrapping or more room pass their own
// width.
void makeView(ChatListView& view, int width = 300, int height = 200)
{
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, kBackground);
    view.setPalette(palette);
    view.SetFontSize(9);
    view.resize(width, height);
    view.show();
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills a
// table, and the slot of the same name without the ending runs once for each row, fetching cells
// by column name. A column renamed in one must be renamed in the other.
class TestChatListView : public QObject
{
    Q_OBJECT
private slots:
    void trimOldest_data();
    void trimOldest();
    void linesStayBounded_data();
    void linesStayBounded();
    void plainLines_data();
    void plainLines();
    void textAsTyped();
    void textByteLength_data();
    void textByteLength();

    void linesRender();
    void rowHeightsFollowWidthAndFont();
    void fontSizes_data();
    void fontSizes();
    void linkGivesRawTarget_data();
    void linkGivesRawTarget();
    void pressesOutsideLinks();
    void memberMarkupStaysText();
    void followNewLines();
    void trimmingKeepsLinesInView();
    void manyLinesInTheView();
};

// Trimming starts only when more than "above" lines are held: 200 held with a limit of 200 stays
// at 200, while 201 loses 20 and leaves 181. A count larger than what is held empties the store,
// as in the clearing rows.
void TestChatListView::trimOldest_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    QTest::newRow("lobby at the limit") << 200 << 200 << 20 << 200;
    QTest::newRow("lobby past the limit") << 201 << 200 << 20 << 181;
    QTest::newRow("operators past the limit") << 1001 << 1000 << 200 << 801;
    QTest::newRow("chat room past the limit") << 501 << 500 << 100 << 401;
    QTest::newRow("clearing") << 501 << 500 << 501 << 0;
    QTest::newRow("more than held") << 30 << 10 << 100 << 0;
}

void TestChatListView::trimOldest()
{
    QFETCH(int, held);
    QFETCH(int, above);
    QFETCH(int, count);
    QFETCH(int, left);
    ChatLines lines;
    for (int i = 0; i < held; ++i)
        lines.AddLine(QString::number(i));
    QCOMPARE(lines.TrimOldest(above, count), held - left);
    QCOMPARE(lines.Count(), left);
    QCOMPARE(lines.FirstNumber(), held - left);
    // An emptied store has no first or last line to compare.
    if (left > 0) {
        QCOMPARE(lines.Line(0), QString::number(held - left));
        QCOMPARE(lines.Line(left - 1), QString::number(held - 1));
    }
}

// The largest size is one more than the limit because trimming comes before adding: 200 lines pass
// untouched and grow to 201, and the next round cuts them to 181 before adding. A limit of -1
// marks the row that never trims, where AddLine alone has to hold the store at kMaxLines.
void TestChatListView::linesStayBounded_data()
{
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("most");
    QTest::newRow("lobby trimming") << 200 << 20 << 201;
    QTest::newRow("operators' trimming") << 1000 << 200 << 1001;
    QTest::newRow("no trimming") << -1 << 0 << ChatLines::kMaxLines;
}

void TestChatListView::linesStayBounded()
{
    QFETCH(int, above);
    QFETCH(int, count);
    QFETCH(int, most);
    ChatLines lines;
    int largest = 0;
    for (int i = 0; i < 10000; ++i) {
        if (above >= 0)
            lines.TrimOldest(above, count);
        lines.AddLine(QString::number(i));
        largest = std::max(largest, lines.Count());
    }
    QCOMPARE(largest, most);
    QCOMPARE(lines.Line(lines.Count() - 1), QStringLiteral("9999"));
    // FirstNumber counts the lines dropped so far, including those AddLine drops by itself at
    // kMaxLines, so dropped plus held equals the 10000 added.
    QCOMPARE(lines.FirstNumber() + lines.Count(), 10000);
}

void TestChatListView::plainLines_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    // The emoticon picture yields no text, and the blank before it does not remain at the end of
    // the line.
    QTest::newRow("member line") << memberLine(QStringLiteral("홍길동"), QStringLiteral("hi :)"))
                                 << QStringLiteral("[홍길동  5단]  hi");
    QTest::newRow("member markup")
        << memberLine(QStringLiteral("a&b"), QStringLiteral("<b>x</b> &amp;"))
        << QStringLiteral("[a&b  5단]  <b>x</b> &amp;");
    // A tag that never closes swallows the rest of the line.
    QTest::newRow("unclosed tag") << QStringLiteral("ab<FONT color") << QStringLiteral("ab");
    QTest::newRow("line breaks of a heading")
        << FormatChatHtml(ChatNoticeLine, QStringLiteral("help"), QString())
        << QStringLiteral("help");
    // References are decoded once only: "&amp;lt;" becomes "&lt;" and must not go on to become
    // "<".
    QTest::newRow("references") << QStringLiteral("&quot;&lt;&gt;&amp;lt;")
                                << QStringLiteral("\"<>&lt;");
}

void TestChatListView::plainLines()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(ChatMarkupToText(html), text);
    ChatLines lines;
    lines.AddLine(html);
    QCOMPARE(lines.PlainLine(0), text);
}

void TestChatListView::textAsTyped()
{
    ChatLines lines;
    // "\r\n" is one break, and a lone "\n" or "\r" is one each. The leading break therefore gives
    // an empty first line, and the text splits into four.
    lines.AddText(QStringLiteral("\r\n<b>a</b>  &amp;\nb\rc"));
    QCOMPARE(lines.Count(), 4);
    const QStringList expected = {QString(), QStringLiteral("<b>a</b>  &amp;"), QStringLiteral("b"),
                                  QStringLiteral("c")};
    for (int i = 0; i < lines.Count(); ++i)
        QCOMPARE(lines.PlainLine(i), expected.at(i));

    ChatListView view;
    makeView(view);
    view.AddText(QStringLiteral("[x] <i>a</i>   b"));
    // The view has to show typed tags as characters and keep the run of three blanks, which HTML
    // would normally collapse into one.
    QCOMPARE(view.LineDocument(0)->toPlainText(), QStringLiteral("[x] <i>a</i>   b"));
}

// The expected sizes count one byte for a Latin character, two for a Hangul syllable and two more
// for each line. "a" and "가" give (1 + 2) + (2 + 2) = 7. "<&>" gives 3 + 2 = 5, so the shown
// characters are measured and not their escaped markup.
void TestChatListView::textByteLength_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("bytes");
    QTest::newRow("empty") << QStringList() << 0;
    QTest::newRow("latin") << QStringList{QStringLiteral("ab")} << 4;
    QTest::newRow("korean") << QStringList{QStringLiteral("가나")} << 6;
    QTest::newRow("two lines") << QStringList{QStringLiteral("a"), QStringLiteral("가")} << 7;
    QTest::newRow("escaped markup") << QStringList{QStringLiteral("<&>")} << 5;
}

void TestChatListView::textByteLength()
{
    QFETCH(QStringList, texts);
    QFETCH(int, bytes);
    ChatLines lines;
    for (const QString& text : texts)
        lines.AddText(text);
    QCOMPARE(lines.TextByteLength(), bytes);
}

void TestChatListView::linesRender()
{
    ChatListView view;
    makeView(view);
    // A blank view must count 0 first, or the later counts would not prove that text was drawn.
    const QImage empty = view.viewport()->grab().toImage();
    QCOMPARE(countNonBackground(empty, empty.rect()), 0);

    view.AddLine(memberLine(QStringLiteral("kim"), QStringLiteral("hello")));
    view.AddLine(EmoticonsToHtml(QStringLiteral("smile :) (L)")));
    view.AddLine(FormatChatHtml(ChatSystemText, QStringLiteral("notice"), QString()));
    QCOMPARE(view.Count(), 3);
    const QImage image = view.viewport()->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        const QRect rect = view.LineRect(i);
        QVERIFY(rect.height() >= view.ItemHeight());
        // Rows stack without gap or overlap. QRect's bottom is the last row of pixels inside it,
        // hence the + 1.
        QCOMPARE(rect.top(), i == 0 ? 0 : view.LineRect(i - 1).bottom() + 1);
        QVERIFY2(countNonBackground(image, rect) > 20, qPrintable(QString::number(i)));
    }
    // The row has to grow to the picture's height when that exceeds the text's.
    QVERIFY(view.LineRect(1).height() >= EmoticonImage(0).height());
    const QRect below(0, view.LineRect(2).bottom() + 1, image.width(),
                      image.height() - view.LineRect(2).bottom() - 1);
    QCOMPARE(countNonBackground(image, below), 0);

    // The emoticon picture is painted: its yellow face shows in the second row.
    bool yellow = false;
    const QRect face = view.LineRect(1);
    for (int y = face.top(); y <= face.bottom() && !yellow; ++y)
        for (int x = face.left(); x <= face.right() && !yellow; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The background itself has a hue of about 50, inside this range, but a saturation of
            // only about 19. The saturation check is what keeps it from passing as the face.
            yellow = c.hsvHue() >= 30 && c.hsvHue() <= 60 && c.hsvSaturation() > 150;
        }
    QVERIFY(yellow);
}

// The view gets narrower, then its font larger, after the line was added, so heights measured
// earlier must not be reused. Forty words wrap into more rows at width 150 than at 400.
void TestChatListView::rowHeightsFollowWidthAndFont()
{
    ChatListView view;
    makeView(view, 400, 300);
    view.AddLine(memberLine(QStringLiteral("lee"), QString(QStringLiteral("word ")).repeated(40)));
    const int wide = view.LineRect(0).height();
    view.resize(150, 300);
    const int narrow = view.LineRect(0).height();
    QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
    QCOMPARE(view.LineDocument(0)->textWidth(), qreal(view.viewport()->width()));
    view.SetFontSize(16);
    QVERIFY(view.LineRect(0).height() > narrow);
}

// A click moves the size by 2, and the limits 10 and 16 are checked before the step, not after: 15
// goes to 17, while 16 stays. "++++-" from 10 runs 12, 14, 16, 16, 14. The item height changes by
// one pixel per size, so heightChange equals endSize minus size.
void TestChatListView::fontSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("endSize");
    QTest::addColumn<int>("heightChange");
    QTest::newRow("12 larger twice") << 12 << "++" << 16 << 4;
    QTest::newRow("16 larger") << 16 << "+" << 16 << 0;
    QTest::newRow("15 larger") << 15 << "+" << 17 << 2;
    QTest::newRow("10 smaller") << 10 << "-" << 10 << 0;
    QTest::newRow("16 smaller to the end") << 16 << "-----" << 10 << -6;
    QTest::newRow("up and down") << 10 << "++++-" << 14 << 4;
}

void TestChatListView::fontSizes()
{
    QFETCH(int, size);
    QFETCH(QString, clicks);
    QFETCH(int, endSize);
    QFETCH(int, heightChange);
    ChatListView view;
    makeView(view);
    view.SetFontSize(size);
    const int height = view.ItemHeight();
    for (const QChar click : clicks)
        click == QLatin1Char('+') ? view.FontLarger() : view.FontSmaller();
    QCOMPARE(view.FontSize(), endSize);
    QCOMPARE(view.ItemHeight(), height + heightChange);
}

// These ids hold characters that URL or HTML handling could alter: a percent code, a fragment
// mark, quotes, outer blanks and the link prefix itself. The target must come back with the id
// unchanged.
void TestChatListView::linkGivesRawTarget_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("korean") << QStringLiteral("홍길동");
    QTest::newRow("korean with the link prefix") << QStringLiteral("김:;:철수");
    QTest::newRow("percent and fragment") << QStringLiteral("바둑%41#x?y=1");
    QTest::newRow("markup characters") << QStringLiteral("a&b<c>\"d'");
    QTest::newRow("blanks") << QStringLiteral(" 이 순신 ");
}

void TestChatListView::linkGivesRawTarget()
{
    QFETCH(QString, id);
    ChatListView view;
    makeView(view);
    // Puts the member's line at index 1, so a handler that reported 0 for whatever was hit would
    // fail.
    view.AddLine(FormatChatHtml(ChatSystemText, QStringLiteral("before"), QString()));
    view.AddLine(memberLine(id, QStringLiteral("hello")));
    QSignalSpy clicks(&view, &ChatListView::anchorClicked);
    QSignalSpy presses(&view, &ChatListView::mouseDown);

    // Character 0 is the bracket, so character 2 lies within the name, even for the id that starts
    // with a blank.
    const QPoint onName = pointOfCharacter(view, 1, 2);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onName);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 1);
    QCOMPARE(clicks.at(0).at(1).toString(), QStringLiteral(":;:2") + id);
    QCOMPARE(clicks.at(0).at(2).toPoint(), view.viewport()->mapToGlobal(onName));
    QCOMPARE(presses.size(), 1);
    QCOMPARE(presses.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(presses.at(0).at(2).toString(), QStringLiteral(":;:2") + id);

    // A right press is reported through mouseDown with its line and target, but its release must
    // not count as a click on the link, so clicks stays at 1.
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, onName);
    QCOMPARE(presses.size(), 2);
    QCOMPARE(presses.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(presses.at(1).at(1).toInt(), 1);
    QCOMPARE(presses.at(1).at(2).toString(), QStringLiteral(":;:2") + id);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, {}, onName);
    QCOMPARE(clicks.size(), 1);
}

void TestChatListView::pressesOutsideLinks()
{
    ChatListView view;
    makeView(view);
    view.AddLine(memberLine(QStringLiteral("park"), QStringLiteral("some words here")));
    QSignalSpy clicks(&view, &ChatListView::anchorClicked);
    QSignalSpy presses(&view, &ChatListView::mouseDown);
    const QString shown = view.LineDocument(0)->toPlainText();
    const QPoint onBody = pointOfCharacter(view, 0, shown.indexOf(QLatin1String("words")));
    const QPoint onName = pointOfCharacter(view, 0, 1);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onBody);
    // This point is in the empty area under the single line, where mouseDown reports line -1 and
    // not the nearest line.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, 150));
    // Pressed on the name but released elsewhere: no click on the link.
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, onName);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, onBody);
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(presses.size(), 3);
    QCOMPARE(presses.at(0).at(1).toInt(), 0);
    QCOMPARE(presses.at(0).at(2).toString(), QString());
    QCOMPARE(presses.at(1).at(1).toInt(), -1);
    QCOMPARE(presses.at(2).at(2).toString(), QStringLiteral(":;:2park"));
}

void TestChatListView::memberMarkupStaysText()
{
    ChatListView view;
    makeView(view);
    const QString typed =
        QStringLiteral("<b>bold</b> <a href=\"x\">y</a> &amp; <IMG src=\"idx:3\"> :)");
    view.AddLine(memberLine(QStringLiteral("choi"), typed));
    const QTextDocument* document = view.LineDocument(0);
    const QString shown = document->toPlainText();
    QVERIFY2(
        shown.contains(QStringLiteral("<b>bold</b> <a href=\"x\">y</a> &amp; <IMG src=\"idx:3\">")),
        qPrintable(shown));
    // One picture only, the emoticon code's; no bold text, one link (the sender).
    int pictures = 0, bold = 0;
    // One link can be split into several fragments, so distinct targets are collected instead of
    // counting anchor fragments.
    QSet<QString> links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            pictures += format.isImageFormat();
            bold += format.fontWeight() > QFont::Normal;
            if (format.isAnchor())
                links.insert(format.anchorHref());
        }
    }
    QCOMPARE(pictures, 1);
    QCOMPARE(bold, 0);
    QCOMPARE(links, QSet<QString>{QStringLiteral(":;:2choi")});
    QSignalSpy clicks(&view, &ChatListView::anchorClicked);
    // The typed "href" is plain text on screen, so clicking it must not emit anchorClicked.
    const QPoint onTypedLink = pointOfCharacter(view, 0, shown.indexOf(QLatin1String("href")));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onTypedLink);
    QCOMPARE(clicks.size(), 0);
}

void TestChatListView::followNewLines()
{
    ChatListView view;
    makeView(view, 300, 100);
    QScrollBar* bar = view.verticalScrollBar();
    for (int i = 0; i < 50; ++i)
        view.AddLine(QString::number(i));
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    // LineRect is relative to the viewport, so this shows that the last line is fully in view, not
    // merely that the bar is at its end.
    QVERIFY(view.LineRect(49).bottom() < view.viewport()->height());

    // With following off, a new line must leave the reader's position alone until ScrollToLastLine
    // is called. The line added here is the 51st, hence index 50.
    view.SetFollowNewLines(false);
    bar->setValue(0);
    view.AddLine(QStringLiteral("new"));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(view.LineAt(QPoint(5, 1)), 0);
    view.ScrollToLastLine();
    QCOMPARE(view.LineAt(QPoint(5, view.viewport()->height() - 2)), 50);
}

void TestChatListView::trimmingKeepsLinesInView()
{
    ChatListView view;
    makeView(view, 300, 100);
    view.SetFollowNewLines(false);
    for (int i = 0; i < 201; ++i)
        view.AddLine(QString::number(i));
    // The rectangle's top is relative to the viewport. Adding the current scroll value turns it
    // into the position in the whole list that the bar expects.
    view.verticalScrollBar()->setValue(view.LineRect(100).top() +
                                       view.verticalScrollBar()->value());
    QCOMPARE(view.LineAt(QPoint(5, 1)), 100);
    QCOMPARE(view.TrimOldest(200, 20), 20);
    QCOMPARE(view.Count(), 181);
    QCOMPARE(view.Lines().Line(0), QStringLiteral("20"));
    // Dropping 20 lines moves line "100" from index 100 to 80. The scroll value must shrink by the
    // height of the dropped rows for that line to stay at the top.
    QCOMPARE(view.Lines().Line(view.LineAt(QPoint(5, 1))), QStringLiteral("100"));

    view.Clear();
    QCOMPARE(view.Count(), 0);
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);
    view.AddLine(QStringLiteral("after"));
    QCOMPARE(view.LineDocument(0)->toPlainText(), QStringLiteral("after"));
}

// Nothing here calls TrimOldest, so the view must stay within kMaxLines through AddLine alone and
// still follow the newest line while old ones fall away.
void TestChatListView::manyLinesInTheView()
{
    ChatListView view;
    makeView(view);
    for (int i = 0; i < 10000; ++i)
        view.AddLine(memberLine(QStringLiteral("m%1").arg(i), QStringLiteral("line %1 :)").arg(i)));
    QCOMPARE(view.Count(), ChatLines::kMaxLines);
    QCOMPARE(view.Lines().PlainLine(view.Count() - 1), QStringLiteral("[m9999  5단]  line 9999"));
    QCOMPARE(view.LineAt(QPoint(5, view.viewport()->height() - 2)), view.Count() - 1);
    const QImage image = view.viewport()->grab().toImage();
    QVERIFY(countNonBackground(image, view.LineRect(view.Count() - 1)) > 20);
    // The oldest held line is far above the visible part, yet its document must be available on
    // request. An index equal to the count is out of range and gives null.
    QVERIFY(!view.LineDocument(0)->toPlainText().isEmpty());
    QCOMPARE(view.LineDocument(view.Count()), nullptr);
}

// The test class is declared in a .cpp, so the moc output for its Q_OBJECT has to be included
// here, after the class definition.
QTEST_MAIN(TestChatListView)
#include "tst_chatlistview.moc"
