/*
 * Drives the message box from its layout up to floods of messages arriving over a loopback
 * connection. Layout tests prepare a TfrmDlg directly and measure it, while behaviour tests call
 * ShowMessageDialog or ShowRoomMessageDialog, which block in a modal loop until the box closes.
 * Whatever acts on such a box must therefore be queued beforehand, through OnNextBox() or a timer,
 * and runs inside that loop. The flood tests rest on nesting: a frame read while one box is open
 * opens the next box inside it, up to MessageBox::MaxNestedBoxes, after which messages are only
 * noted in the frame log. SiteName, the dialog service and m_state outlive a single test, so
 * changes to them are undone.
 */
#include "../TestClientState.h"
#include "../core/Keyboard.h"
#include "Catalogue.h"
#include "Codec.h"
#include "DispatchFakes.h"
#include "DrawnChecks.h"
#include "Sites.h"
#include "TestServer.h"
#include "dispatch/Dispatcher.h"
#include "net/Frame.h"
#include "net/TComm.h"
#include "protocol/Protocol.h"
#include "services/DialogService.h"
#include "session/DeploySettings.h"
#include "session/TMyInfo.h"
#include "system/FrameLog.h"
#include "windows/RealDialogBox.h"
#include "windows/TfrmDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// Runs an action on the box that the next modal loop shows.
void OnNextBox(std::function<void(TfrmDlg*)> action)
{
    // The zero timer is queued now but fires only when an event loop runs, which is normally the
    // one of the box opened by the following call. If no box opens, the shot stays pending and
    // must be drained, or it would act on a later box.
    QTimer::singleShot(0, [action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TfrmDlg*>(w); box && box->isVisible()) {
                action(box);
                // One shot acts on one box, so a test that opens two boxes in a row has to call
                // this function twice.
                return;
            }
    });
}

// The frame log's lines, and what was open when each note came.
class RecordingSink : public FrameLogSink
{
public:
    int LineCount() const override { return int(lines.size()); }
    void Clear() override { lines.clear(); }
    void AddLine(const QString& line) override
    {
        // Messages can be a mebibyte long, so only the first 200 characters are kept. Checks on
        // the end of a line work only for short ones.
        lines << line.left(200);
        if (line.startsWith(QLatin1String("Note -> "))) {
            ++notes;
            // Notes are written when a box is refused, so the number of boxes open at that moment
            // is the depth at which the bound took effect.
            deepest = std::max(deepest, OpenMessageBoxes());
            if (onNote)
                onNote();
        }
    }
    QStringList lines;
    int notes = 0;
    int deepest = 0;
    std::function<void()> onNote;
};

// Each box opens the rest of a flood inside itself, as frames that arrive in
// its modal loop do, and answers Yes.
class NestingDialogs : public DialogService
{
public:
    // The flag chooses which of the two global functions nest() calls, so that both kinds of box
    // are tested against the same bound.
    explicit NestingDialogs(bool room) : m_room(room) {}
    bool ShowMessageDialog(int, const QString&, int, int, int, int) override { return nest(); }
    bool ShowRoomMessageDialog(int, const QString&, int, int, int, int) override { return nest(); }
    // Shared by all levels of the recursion: what an inner box uses up, the outer ones no longer
    // open.
    int remaining = 0;
    int shown = 0;
    int deepest = 0;
    QList<bool> refused;

private:
    // Stands in for a box's modal loop. Each shown box goes on with the rest of the flood, so the
    // calls nest until the bound is reached. From then on the innermost one uses up what remains,
    // each call coming back refused, and all outer loops find remaining at 0 when they resume.
    bool nest()
    {
        ++shown;
        deepest = std::max(deepest, OpenMessageBoxes());
        while (remaining > 0) {
            // The count drops before the nested call is made, so inner levels see the lower value.
            // With 30 at the start the texts run from "question 30" down to "question 1".
            const QString text = QStringLiteral("question %1").arg(remaining--);
            // The leading colons reach the global functions, which the overrides of the same names
            // would otherwise hide inside this class.
            const bool yes = m_room ? ::ShowRoomMessageDialog(4, text, 2, 900, 0)
                                    : ::ShowMessageDialog(4, text, 2);
            // After a refusal the depth here still equals the bound. After a box that was shown,
            // control is back one level further out and the depth is lower, so only refused
            // answers are collected.
            if (OpenMessageBoxes() == MessageBox::MaxNestedBoxes)
                refused << yes;
        }
        return true;
    }
    bool m_room;
};

// Calls reject() because the Escape key leaves the box open, as escapeKeepsTheBox() checks. The
// nested modal loops can then return one after the other, the innermost first.
void CloseAllBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TfrmDlg*>(w); box && box->isVisible())
            box->reject();
}

// The real box over the real transport and dispatch, at the test server.
struct LoopbackClient
{
    ClientState& state;
    FakeServices services{state};
    TestServer server;
    TComm comm;
    Dispatcher dispatcher{state};
    RecordingSink sink;
    explicit LoopbackClient(ClientState& clientState) : state(clientState)
    {
        // Without a dialog service the built-in box is used, so real windows open and real modal
        // loops nest.
        SetDialogService(nullptr);
        state.MyInfo = TMyInfo();
        state.MyInfo.UserId = QStringLiteral("kim");
        state.MyInfo.Password = QStringLiteral("pw");
        state.MyInfo.DebugMode = true;
        dispatcher.Bind(&comm);
        dispatcher.Log().SetSink(&sink);
    }
    ~LoopbackClient()
    {
        // Members are destroyed in reverse order, the sink first. Detaching sink and transport
        // here keeps the dispatcher from holding pointers to objects that are already gone or
        // going.
        dispatcher.Log().SetSink(nullptr);
        dispatcher.Bind(nullptr);
        state.MyInfo = TMyInfo();
    }
    bool start() { return server.listen() && server.connectClient(comm); }
    // The hello's acceptance is answered with the login: the client still
    // reads, dispatches and sends.
    bool answers()
    {
        // Earlier frames are dropped so that the frame at index 0 is the reply to the one sent
        // next.
        server.clearFrames();
        server.lastConnection()->sendFrame(0, 0, 1, 1, "|OK|");
        return server.waitForFrames(1) && server.frames().at(0).url.Major == 1 &&
               server.frames().at(0).url.Minor == 1;
    }
};

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    // Several tests change the site and some leave another one behind, and on certain sites most
    // boxes are not shown at all.
    void init() { SiteName = "quibbaduk"; }
    void kinds_data();
    void kinds();
    void buttons_data();
    void buttons();
    void buttonCaptionsCanBeRead();
    void width_data();
    void width();
    void placement();
    void results_data();
    void results();
    void autoClose();
    void escapeKeepsTheBox();
    void plainText();
    void engineEditions_data();
    void engineEditions();
    void membershipPage();
    void nestedBoxes_data();
    void nestedBoxes();
    void longText_data();
    void longText();
    void floodOfErrorReplies();
    void hugeNotice();
    void decidingQuestionBeyondTheBound();
};

// Information and selection share one picture, and an unknown kind has neither caption nor
// picture.
void TestMessageBox::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("picture");
    QTest::newRow("information") << 1 << MessageText(1) << "imgQ";
    QTest::newRow("warning") << 2 << MessageText(2) << "imgW";
    QTest::newRow("confirm") << 3 << MessageText(3) << "imgI";
    QTest::newRow("selection") << 4 << MessageText(4) << "imgQ";
    QTest::newRow("other") << 7 << QString() << "";
}

void TestMessageBox::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, picture);
    TfrmDlg box;
    box.Prepare(kind, "text", 1, 0);
    // A child widget counts as visible only while its window is shown, so the picture checks below
    // need this call.
    box.show();
    QCOMPARE(box.windowTitle(), caption);
    for (QLabel* img : {box.imgI, box.imgW, box.imgQ}) {
        // The three pictures lie on the same spot and are told apart by visibility alone. With an
        // empty name in the table, all of them must be hidden.
        QCOMPARE(img->isVisible(), img->objectName() == picture);
        QCOMPARE(img->pos(), QPoint(10, 15));
    }
    QCOMPARE(box.ibtnYes->text(), MessageText(5));
    // The membership button carries the same caption as Yes, although it is a separate button with
    // its own action.
    QCOMPARE(box.fbtnMember->text(), MessageText(5));
    QCOMPARE(box.ibtnOk->text(), MessageText(7));
    QCOMPARE(box.ibtnNo->text(), MessageText(6));
}

void TestMessageBox::buttons_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("shown"); // member, yes, ok, no
    QTest::addColumn<int>("firstLeft");
    // A 250-pixel box: centre (250 - 57) / 2 = 96, Yes at 61, No at 128.
    QTest::newRow("none") << 0 << "----" << -1;
    QTest::newRow("ok") << 1 << "--O-" << 96;
    QTest::newRow("yes no") << 2 << "-Y-N" << 61;
    QTest::newRow("membership no") << 3 << "M--N" << 61;
}

void TestMessageBox::buttons()
{
    QFETCH(int, buttons);
    QFETCH(QString, shown);
    QFETCH(int, firstLeft);
    TfrmDlg box;
    box.Prepare(3, "short", buttons, 0);
    box.show();
    QCOMPARE(box.width(), 250);
    const QPushButton* all[] = {box.fbtnMember, box.ibtnYes, box.ibtnOk, box.ibtnNo};
    QString got;
    // Builds a string to compare with the expected one: a hidden button gives a dash, a visible
    // one its expected letter, or a question mark if it should be hidden. If Yes appeared beside
    // OK, the result would be "-?O-" against "--O-", so a failure names the culprit.
    for (int i = 0; i < 4; ++i)
        got += all[i]->isVisible() ? shown.at(i) == '-' ? QChar('?') : shown.at(i) : QChar('-');
    QCOMPARE(got, shown);
    if (firstLeft < 0)
        return;
    for (const QPushButton* b : all)
        if (b->isVisible())
            QCOMPARE(b->y(), 62);
    if (buttons == 1) {
        QCOMPARE(box.ibtnOk->x(), firstLeft);
    } else {
        const QPushButton* first = buttons == 2 ? box.ibtnYes : box.fbtnMember;
        QCOMPARE(first->x(), firstLeft);
        // No starts where the 57-pixel first button ends plus a gap of 10: 61 + 57 + 10 = 128.
        QCOMPARE(box.ibtnNo->x(), firstLeft + 57 + 10);
    }
}

// White captions on the buttons' green, read as drawn.
void TestMessageBox::buttonCaptionsCanBeRead()
{
    TfrmDlg box;
    box.Prepare(3, "short", 3, 0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (QPushButton* b : {box.fbtnMember, box.ibtnNo}) {
        const QImage drawn = b->grab().toImage();
        // The face just inside the white border, and the lightest pixel of the caption.
        const QColor face = drawn.pixelColor(3, drawn.height() / 2);
        // Starting from the face colour means that a caption that is not drawn at all gives a
        // ratio of 1 and fails. The margin of 4 pixels in the loops keeps out the white border,
        // which would otherwise be taken for the caption.
        QColor caption = face;
        for (int y = 4; y < drawn.height() - 4; ++y)
            for (int x = 4; x < drawn.width() - 4; ++x)
                if (drawn.pixelColor(x, y).lightness() > caption.lightness())
                    caption = drawn.pixelColor(x, y);
        const double ratio = DrawnChecks::ContrastRatio(caption, face);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                              .arg(b->objectName(), caption.name(), face.name())
                                              .arg(ratio, 0, 'f', 2)));
    }
}

// The normal box is as wide as its longest line at 8 pixels a byte plus 11, the room box as its
// first line plus 20, and neither falls below 250. Twenty letters need only 171, so the box stays
// at 250, while forty give 331 and 340. The text moves up for a third and a fourth line, from 15
// to 10 and then 5, but only in the normal box.
void TestMessageBox::width_data()
{
    QTest::addColumn<QString>("msg");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("roomWidth");
    QTest::newRow("empty") << "" << 250 << 15 << 250;
    QTest::newRow("20 characters") << QString(20, 'a') << 250 << 15 << 250;
    QTest::newRow("40 characters") << QString(40, 'a') << 331 << 15 << 340;
    QTest::newRow("two short lines") << "ab\ncdefgh" << 250 << 15 << 250;
    QTest::newRow("three lines") << "a\nb\nc" << 250 << 10 << 250;
    QTest::newRow("four lines") << "a\nb\nc\nd" << 250 << 5 << 250;
    // Everything after the third break counts as one line, including the break inside it: 30 + 1 +
    // 10 = 41 characters, so 339 pixels. The room box sees only the short first line and keeps
    // 250.
    QTest::newRow("fourth line takes the rest")
        << "a\nb\nc\n" + QString(30, 'x') + "\n" + QString(10, 'y') << (41 * 8 + 11) << 5 << 250;
    // The first line counts together with its break, 41 characters for the room box, although the
    // second line is longer.
    QTest::newRow("room box measures the first line")
        << QString(40, 'a') + "\n" + QString(60, 'b') << (60 * 8 + 11) << 15 << (41 * 8 + 20);
    // Korean characters are two bytes each in the code page.
    QTest::newRow("double-byte text")
        << QString(20, QChar(0xD55C)) << (40 * 8 + 11) << 15 << (40 * 8 + 20);
}

void TestMessageBox::width()
{
    QFETCH(QString, msg);
    QFETCH(int, width);
    QFETCH(int, top);
    QFETCH(int, roomWidth);
    TfrmDlg box;
    // Prepare alone sets size and position, so these measures are taken without showing the box.
    box.Prepare(3, msg, 1, 0);
    QCOMPARE(box.width(), width);
    QCOMPARE(box.height(), TfrmDlg::DesignHeight);
    QCOMPARE(box.lbMsg1->y(), top);
    QCOMPARE(box.lbMsg1->text(), msg);
    TfrmDlg room;
    room.PrepareRoom(1, msg, 1, 0);
    QCOMPARE(room.width(), roomWidth);
    QCOMPARE(room.lbMsg1->y(), 15);
}

// A 0 passed to PlaceAt means centred in that direction: the first call fixes the left edge and
// centres vertically, the second does the reverse.
void TestMessageBox::placement()
{
    TfrmDlg box;
    box.Prepare(3, QString(40, 'a'), 1, 0);
    box.PlaceAt(120, 0);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(box.pos(), QPoint(120, (screen.height() - 92) / 2));
    box.PlaceAt(0, 30);
    QCOMPARE(box.pos(), QPoint((screen.width() - 331) / 2, 30));
    TfrmDlg room;
    room.PrepareRoom(1, QString(35, 'a'), 1, 0); // 35 * 8 + 20 = 300
    // Here the first number is the right edge, so a box 300 wide ends at 900 and starts at 600.
    // The 0 for the top is a real coordinate this time, not a request to centre.
    room.PlaceRightAt(900, 0);
    QCOMPARE(room.pos(), QPoint(600, 0));
}

// Only Yes gives true. OK and the membership button close the box with false, just as closing the
// window does, so a caller cannot tell these apart by the result.
void TestMessageBox::results_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("result");
    QTest::newRow("yes") << 2 << "ibtnYes" << true;
    QTest::newRow("no") << 2 << "ibtnNo" << false;
    QTest::newRow("ok") << 1 << "ibtnOk" << false;
    QTest::newRow("membership") << 3 << "fbtnMember" << false;
    QTest::newRow("title-bar close") << 0 << "" << false;
}

void TestMessageBox::results()
{
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(bool, result);
    OnNextBox([press](TfrmDlg* box) {
        if (press.isEmpty())
            box->close();
        else
            QTest::mouseClick(box->findChild<QPushButton*>(press), Qt::LeftButton);
    });
    QCOMPARE(ShowMessageDialog(4, "question?", buttons), result);
    // The first shot has been used up by the first box, so the room box needs its own before the
    // call blocks.
    OnNextBox([press](TfrmDlg* box) {
        if (press.isEmpty())
            box->close();
        else
            QTest::mouseClick(box->findChild<QPushButton*>(press), Qt::LeftButton);
    });
    QCOMPARE(ShowRoomMessageDialog(1, "question?", buttons, 900, 10), result);
}

// The last argument is the time in seconds after which the box closes itself, with the result
// false. A box without buttons has to close as well, or the call would not return.
void TestMessageBox::autoClose()
{
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ShowMessageDialog(4, "closes by itself", 2, 0, 0, 1), false);
    // The limit is 900 ms and not 1000, which leaves room for a timer that fires slightly early.
    QVERIFY(clock.elapsed() >= 900);
    clock.restart();
    QCOMPARE(ShowRoomMessageDialog(1, "closes by itself", 0, 900, 0, 1), false);
    QVERIFY(clock.elapsed() >= 900);
}

void TestMessageBox::escapeKeepsTheBox()
{
    bool stillOpen = false;
    // Visibility is read one turn of the event loop after the key press, so a close that the key
    // had set off would show. The box is the timer's context: if it were destroyed first, the
    // check would be dropped and stillOpen would stay false.
    OnNextBox([&stillOpen](TfrmDlg* box) {
        Keyboard::Press(box, Qt::Key_Escape);
        QTimer::singleShot(0, box, [&stillOpen, box] { stillOpen = box->isVisible(); });
    });
    // With no buttons and Escape ignored, the one-second limit is what ends this call.
    QCOMPARE(ShowMessageDialog(3, "no buttons", 0, 0, 0, 1), false);
    QVERIFY(stillOpen);
}

void TestMessageBox::plainText()
{
    TfrmDlg box;
    box.Prepare(3, "<b>bold</b>", 1, 0);
    // A QLabel guesses the format by default and would render the tags. Message texts can come
    // from the server, so they must appear literally.
    QCOMPARE(box.lbMsg1->textFormat(), Qt::PlainText);
    QCOMPARE(box.lbMsg1->text(), QStringLiteral("<b>bold</b>"));
}

// On the two engine sites an ordinary message is not shown, while the second-login text starting
// with (204) and the exit question still are. Room boxes are not shown there even for these texts.
void TestMessageBox::engineEditions_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("roomShown");
    QTest::newRow("site 16, ordinary text") << "quibaieng"
                                            << "hello" << false << false;
    QTest::newRow("site 12, ordinary text") << "quibai"
                                            << "hello" << false << false;
    QTest::newRow("site 16, second login") << "quibaieng"
                                           << "(204)again?" << true << false;
    QTest::newRow("site 12, exit question") << "quibai" << MessageText2(4) << true << false;
    QTest::newRow("site 1") << "quibbaduk"
                            << "hello" << true << true;
}

void TestMessageBox::engineEditions()
{
    QFETCH(QString, site);
    QFETCH(QString, msg);
    QFETCH(bool, shown);
    QFETCH(bool, roomShown);
    SiteName = site;
    bool seen = false;
    auto pressYes = [&seen](TfrmDlg* box) {
        seen = true;
        QTest::mouseClick(box->ibtnYes, Qt::LeftButton);
    };
    OnNextBox(pressYes);
    // The shot presses Yes, so a box that is shown returns true. A box that is held back returns
    // false at once without running a loop.
    QCOMPARE(ShowMessageDialog(4, msg, 2), shown);
    QCOMPARE(seen, shown);
    QCoreApplication::processEvents(); // the unused single shot fires here
    seen = false;
    OnNextBox(pressYes);
    QCOMPARE(ShowRoomMessageDialog(4, msg, 2, 900, 10), roomShown);
    QCOMPARE(seen, roomShown);
    // The shot still pending from a box that was held back refers to the local variable seen, so
    // it has to fire before this function returns.
    QCoreApplication::processEvents();
}

void TestMessageBox::membershipPage()
{
    RecordingOpener opener;
    SetUrlOpener(&opener);
    RealDialogBox dialogs(m_state.Deploy);
    SetDialogService(&dialogs);
    // The host is set after the dialog service has been built, and the expected page address
    // contains this later value.
    m_state.Deploy.ServiceWebHost = "https://www.example.org";
    Effects().clear();
    SiteName = "quibbaduk";
    OnNextBox([](TfrmDlg* box) { QTest::mouseClick(box->fbtnMember, Qt::LeftButton); });
    QCOMPARE(ShowMessageDialog(4, "members only", 3), false);
    SiteName = "quibeng";
    OnNextBox([](TfrmDlg* box) { QTest::mouseClick(box->fbtnMember, Qt::LeftButton); });
    QCOMPARE(ShowMessageDialog(4, "members only", 3), false);
    // The list was not cleared between the two clicks, so together they must open exactly one
    // page. The sites differ, and one of them closes its box without opening anything.
    QCOMPARE(Effects(), QStringList{"open https://www.example.org/member/charge/index.htm"});
    Effects().clear();
    SiteName = "quibbaduk";
    OnNextBox([](TfrmDlg* box) { QTest::mouseClick(box->fbtnMember, Qt::LeftButton); });
    QCOMPARE(ShowRoomMessageDialog(4, "members only", 3, 900, 10), false);
    QCOMPARE(Effects(), QStringList{"open https://www.example.org/member/charge/index.htm"});
    // The built-in box knows no deployment, so its button opens no page.
    SetDialogService(nullptr);
    Effects().clear();
    OnNextBox([](TfrmDlg* box) { QTest::mouseClick(box->fbtnMember, Qt::LeftButton); });
    QCOMPARE(ShowMessageDialog(4, "members only", 3), false);
    QCOMPARE(Effects(), QStringList());
    SiteName = "quibeng";
    SetUrlOpener(nullptr);
    m_state.Deploy.ServiceWebHost.clear();
}

void TestMessageBox::nestedBoxes_data()
{
    QTest::addColumn<bool>("room");
    QTest::newRow("message box") << false;
    QTest::newRow("room box") << true;
}

// Asks one question and lets 30 more arrive inside it, 31 in all. If the bound were 10, ten boxes
// would be shown and 21 refused and noted.
void TestMessageBox::nestedBoxes()
{
    QFETCH(bool, room);
    NestingDialogs dialogs(room);
    SetDialogService(&dialogs);
    FrameLog log(m_state.MyInfo, m_state.ProgramDir);
    RecordingSink sink;
    log.SetSink(&sink);
    SetMessageBoxLog(&log);
    m_state.MyInfo.DebugMode = true;
    dialogs.remaining = 30;
    // The first question is itself a shown box and counts towards the bound. It returns Yes only
    // after the whole flood inside it has been dealt with.
    QVERIFY(ShowMessageDialog(4, "first", 2));
    SetMessageBoxLog(nullptr);
    SetDialogService(nullptr);
    m_state.MyInfo.DebugMode = false;

    QCOMPARE(dialogs.shown, MessageBox::MaxNestedBoxes);
    QCOMPARE(dialogs.deepest, MessageBox::MaxNestedBoxes);
    // The boxes beyond the bound answer No and leave their text in the log.
    const int beyond = 31 - MessageBox::MaxNestedBoxes;
    QCOMPARE(dialogs.refused, QList<bool>(beyond, false));
    QCOMPARE(sink.notes, beyond);
    // The texts count downwards, so the last one refused is number 1.
    QVERIFY(sink.lines.last().endsWith(QLatin1String("box not shown: question 1")));
    QCOMPARE(OpenMessageBoxes(), 0);
}

void TestMessageBox::longText_data()
{
    QTest::addColumn<QString>("msg");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QTest::newRow("1 MiB on one line") << QString(1 << 20, 'a');
    QTest::newRow("1 MiB of words") << QString("word ").repeated((1 << 20) / 5);
    // Half as many characters as in the other long rows, since each takes two bytes in the code
    // page on which the width is based.
    QTest::newRow("1 MiB of Korean") << QString(1 << 19, QChar(0xD55C));
    QTest::newRow("1 MiB of short lines") << QString("line\n").repeated((1 << 20) / 5);
    // Each letter takes 8 pixels, so ten more than fit make the line about 80 pixels too wide. On
    // a screen 1920 wide that is 250 letters, or 2000 pixels.
    QTest::newRow("a line a little wider than the screen") << QString(screen.width() / 8 + 10, 'b');
}

void TestMessageBox::longText()
{
    QFETCH(QString, msg);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Only text beyond the limit is cut and must end in an ellipsis. A merely wide line has to be
    // broken without one.
    const bool cut = msg.size() > MessageBox::MaxShownLength;
    for (bool room : {false, true}) {
        TfrmDlg box;
        if (room)
            box.PrepareRoom(1, msg, 1, 0);
        else
            box.Prepare(3, msg, 1, 0);
        box.show();
        QVERIFY(box.width() <= screen.width());
        QVERIFY(box.height() <= screen.height());
        const QString shown = box.lbMsg1->text();
        QCOMPARE(shown.endsWith(QChar(0x2026)), cut);
        // Breaks are taken out before counting because wrapping adds some, and the extra 1 allows
        // for the ellipsis.
        QVERIFY(QString(shown).remove('\n').size() <= MessageBox::MaxShownLength + 1);
        // The same margins as in width_data(): 20 for the room box and 11 for the normal one.
        const int margin = room ? 20 : 11;
        for (const QString& line : shown.split('\n'))
            QVERIFY(Codec::ByteLength(line) * 8 + margin <= screen.width());
        // The text stays above the button, and the button inside the box.
        QVERIFY(box.lbMsg1->geometry().bottom() < box.ibtnOk->y());
        QVERIFY(box.ibtnOk->geometry().bottom() < box.height());
    }
}

// Sends 5000 error replies in one go. The first ones fill the nesting up to the bound, and the
// others are read inside the innermost box's loop, where each leaves a note.
void TestMessageBox::floodOfErrorReplies()
{
    LoopbackClient client(m_state);
    QVERIFY(client.start());
    const int Burst = 5000;
    const int beyond = Burst - MessageBox::MaxNestedBoxes;
    client.sink.onNote = [&client] {
        // The note is written in the middle of dispatching a frame, so closing is put off until
        // that has returned to the event loop. Boxes closed before the last note would make room
        // for further ones, and the number of notes would no longer match.
        if (client.sink.notes == beyond)
            QTimer::singleShot(0, CloseAllBoxes);
    };
    QTimer safety; // a box left open would hold the test for ever
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, CloseAllBoxes);
    safety.start(120000);

    QByteArray burst;
    for (int i = 0; i < Burst; ++i)
        burst += Frame::Build(0, 1, 4, 2, "|q" + QByteArray::number(i) + "|busy|");
    client.server.lastConnection()->sendRaw(burst);
    // This wait handles the events that open the boxes, so it gets control back only after all
    // their loops have ended. Its own timeout cannot end a box, which is why the timer above
    // exists.
    QTRY_COMPARE_WITH_TIMEOUT(client.sink.notes, beyond, 120000);
    QTRY_COMPARE_WITH_TIMEOUT(OpenMessageBoxes(), 0, 10000);
    QCOMPARE(client.sink.deepest, MessageBox::MaxNestedBoxes);
    // Frames are numbered from 0, so the last note has to be for number 4999. Together with the
    // empty buffer this shows that the burst was read to its end.
    QVERIFY(client.sink.lines.last().contains(QStringLiteral("(q%1)busy").arg(Burst - 1)));
    QCOMPARE(client.comm.Buffered(), 0);
    QVERIFY(client.comm.Connected());
    QVERIFY(client.answers());
}

void TestMessageBox::hugeNotice()
{
    LoopbackClient client(m_state);
    QVERIFY(client.start());
    QSize size;
    QString shown;
    QTimer watch; // takes the box's measure when it appears and closes it
    // Repeats every 10 ms because the moment at which the box appears is not known. The ticks go
    // on inside the modal loop, where one of them copies size and text before pressing OK.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TfrmDlg*>(w); box && box->isVisible()) {
                size = box->size();
                shown = box->lbMsg1->text();
                box->ibtnOk->click();
            }
    });
    watch.start(10);
    client.server.lastConnection()->sendFrame(0, 1, 4, 2, "|q1|" + QByteArray(1 << 20, 'n') + "|");
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
    watch.stop();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QVERIFY(size.width() <= screen.width() && size.height() <= screen.height());
    // The error code from the first field is put in brackets in front of the text. On failure only
    // the first 40 characters are printed.
    QVERIFY2(shown.startsWith(QLatin1String("(q1)nnn")), qPrintable(shown.left(40)));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(QString(shown).remove('\n').size() <= MessageBox::MaxShownLength + 1);
    QCOMPARE(OpenMessageBoxes(), 0);
    QVERIFY(client.answers());
}

// The second-login question (error 204) comes while the bound of boxes is
// reached: it is shown all the same, and the member's Yes is what is done; a
// second one while it is open is not shown and leaves the connection.
void TestMessageBox::decidingQuestionBeyondTheBound()
{
    LoopbackClient client(m_state);
    QVERIFY(client.start());
    Effects().clear();
    int openWhenAsked = 0;
    // The log line is the only sign of a question that was not shown, and exactly one is expected.
    // Two would mean that the first question had been held back as well.
    const auto secondLeft = [&client] {
        return client.sink.lines.filter(QLatin1String("box not shown: (204)")).size() == 1;
    };
    // Once the second question has come and gone unshown, the first one is
    // answered Yes and every box closed.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Answering earlier would close the first question before the second arrives, and the case
        // of two at once would not be tested.
        if (!secondLeft())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TfrmDlg*>(w);
                box && box->isVisible() && box->lbMsg1->text().startsWith(QLatin1String("(204)"))) {
                openWhenAsked = OpenMessageBoxes();
                box->ibtnYes->click();
                // Put off by one turn so that the click on Yes is finished before the ordinary
                // boxes beneath are closed.
                QTimer::singleShot(0, CloseAllBoxes);
            }
    });
    watch.start(10);
    QTimer safety; // a question never shown would leave the boxes open for ever
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, CloseAllBoxes);
    safety.start(60000);
    QByteArray burst;
    // Ordinary error replies take up each permitted level, so both login questions behind them
    // arrive with the bound already reached.
    for (int i = 0; i < MessageBox::MaxNestedBoxes; ++i)
        burst += Frame::Build(0, 1, 4, 2, "|q" + QByteArray::number(i) + "|busy|");
    burst += Frame::Build(0, 1, 1, 2, "|204|already logged in|");
    burst += Frame::Build(0, 1, 1, 2, "|204|once more|");
    client.server.lastConnection()->sendRaw(burst);
    // One more than the bound, because the question opens on top of a full stack.
    QTRY_COMPARE_WITH_TIMEOUT(openWhenAsked, MessageBox::MaxNestedBoxes + 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(OpenMessageBoxes(), 0, 10000);
    watch.stop();
    QVERIFY(secondLeft());
    QCOMPARE(Effects().filter(QLatin1String("login.")), QStringList());
    // The answer has to cross the connection, so the server's frames are polled until the request
    // arrives that ends the other session.
    QTRY_VERIFY(std::any_of(
        client.server.frames().cbegin(), client.server.frames().cend(), [](const RecordedFrame& f) {
            return f.url.Major == 1 && f.url.Minor == Protocol::Service::ForceDisconnect;
        }));
    QVERIFY(client.comm.Connected());
    QVERIFY(client.answers());
}

// These tests create widgets, so they need a full QApplication and not just an event loop.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
