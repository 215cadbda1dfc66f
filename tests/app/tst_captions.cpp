/*
 * Measures whether the captions of four windows fit, for each of four site names. captionsFit_data
 * lists the combinations; captionsFit builds the window of a row, waits until it is on screen and
 * hands it to Clipped, which asks NeedAndRoom about the widgets inside. A needed width of zero
 * means that there is nothing to measure. The bed and the client state live through all rows, so
 * the bed is reset before a row makes its window and closed after it.
 */
#include "../TestClientState.h"
#include "../game/RoomTestBed.h"
#include "TfrmDlgResult.h"
#include "TfrmMatchBaduk.h"
#include "TfrmWaitRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "model/RoomRecord.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

namespace {

// Turns the text of a button into what is painted, so that its width is not overrated: "Save &&
// E&xit" becomes "Save & Exit".
QString Shown(QString text)
{
    // The mnemonic marker is not drawn; a doubled one draws one '&'.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The doubled markers must already be parked under another character here, or both halves
    // would go and the drawn '&' would be missing from the width.
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// horizontalAdvance does not break at newlines, so the lines are measured one by one and the
// widest counts. Lines of 40 and 65 pixels give 65; an empty text gives 0.
int Widest(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The room a widget's text has to fit in, and the room it needs; zero when
// the widget shows no text of its own.
QPair<int, int> NeedAndRoom(QWidget* w)
{
    const QFontMetrics metrics(w->font());
    // For check boxes and radio buttons the size hint already includes the indicator and its gap,
    // so it is compared with the whole width of the widget.
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return {box->text().isEmpty() ? 0 : box->sizeHint().width(), box->width()};
    if (auto* radio = qobject_cast<QRadioButton*>(w))
        return {radio->text().isEmpty() ? 0 : radio->sizeHint().width(), radio->width()};
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        const QString text = Shown(button->text());
        if (text.isEmpty())
            return {0, 0};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        int need = Widest(metrics, text);
        // The icon takes its width and a gap of 4 from the same room: a caption of 30 pixels
        // beside an icon of 16 needs 30 + 16 + 4 = 50.
        if (!button->icon().isNull())
            need += button->iconSize().width() + 4;
        return {need, contents.width()};
    }
    if (auto* tool = qobject_cast<QToolButton*>(w)) {
        const QString text = Shown(tool->text());
        if (text.isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {0, 0};
        int need = Widest(metrics, text);
        if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !tool->icon().isNull())
            need += tool->iconSize().width() + 4;
        return {need, tool->width() - 2};
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QString text = label->text();
        // Wrapped or rich text has no fixed line width that Widest could measure, so such labels
        // are passed over. Under AutoText the content decides, hence the look at the text itself.
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (text.isEmpty() || label->wordWrap() || rich)
            return {0, 0};
        // QLabel's default indent is -1, which must not add to the room. A label 100 wide without
        // a frame, with margin 2 and that indent, has 100 - 4 - 0 = 96 pixels.
        const int indent = qMax(0, label->indent());
        return {Widest(metrics, text),
                label->contentsRect().width() - 2 * label->margin() - indent};
    }
    return {0, 0};
}

// Every shown button and label of a window whose text does not fit.
QStringList Clipped(QWidget* window)
{
    QStringList clipped;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        const auto [need, room] = NeedAndRoom(w);
        const QFontMetrics metrics(w->font());
        const bool tooNarrow = need > room;
        // Two pixels of height are forgiven. With ascent 11 and descent 3, a height of 12 passes
        // and 11 is reported.
        const bool tooLow = need > 0 && w->height() < metrics.ascent() + metrics.descent() - 2;
        // A sibling laid over the text hides it as well as a short width does.
        bool covered = false;
        // Only buttons and labels under the same parent count as cover, and any overlap of the two
        // rectangles is enough, whichever lies on top.
        if (need > 0 && w->parentWidget()) {
            for (QWidget* other :
                 w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                covered |=
                    other != w && other->isVisibleTo(window) &&
                    (qobject_cast<QAbstractButton*>(other) || qobject_cast<QLabel*>(other)) &&
                    other->geometry().intersects(w->geometry());
        }
        // Kinds that NeedAndRoom does not know get {0, 0} and trip none of the three tests, so a
        // widget reported here is a button or a label and one of the casts below succeeds.
        if (tooNarrow || tooLow || covered)
            clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6%7")
                           .arg(w->objectName(), qobject_cast<QAbstractButton*>(w)
                                                     ? qobject_cast<QAbstractButton*>(w)->text()
                                                     : qobject_cast<QLabel*>(w)->text())
                           .arg(need)
                           .arg(metrics.ascent() + metrics.descent())
                           .arg(room)
                           .arg(w->height())
                           .arg(covered ? QStringLiteral(", covered") : QString());
    }
    return clipped;
}

} // namespace

// Every caption of the lobby, the game room, the negotiation dialog and the
// result banner shows in full in the English, Korean and engine editions.
class TestCaptions : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void initTestCase();
    void cleanup();
    void captionsFit_data();
    void captionsFit();

private:
    RoomTestBed bed{m_state};
};

void TestCaptions::initTestCase()
{
    QVERIFY(bed.start(this));
}

void TestCaptions::cleanup()
{
    // Qt Test runs this after each row, also after one that a failed check has left early.
    bed.close();
}

void TestCaptions::captionsFit_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("window");
    for (const char* site : {"quibeng", "quibbaduk", "quibaieng", "quibai"}) {
        for (const char* window : {"lobby", "room", "negotiation", "banner"})
            QTest::addRow("%s %s", site, window) << site << window;
    }
}

void TestCaptions::captionsFit()
{
    QFETCH(QString, site);
    QFETCH(QString, window);
    bed.reset(site);
    // Frees the windows made here, also on an early return. For the room it stays empty, and
    // cleanup closes the bed instead.
    std::unique_ptr<QWidget> owned;
    QWidget* shown = nullptr;
    if (window == QLatin1String("lobby")) {
        // The lobby as the main window holds it at its smallest size: 970 x 710
        // less the toolbar and the bottom line.
        owned = std::make_unique<QWidget>();
        owned->resize(913, 690);
        auto* lobby = new TfrmWaitRoom(m_state);
        lobby->setParent(owned.get());
        lobby->setGeometry(0, 0, 913, 690);
        // Members of classes 1 and 2 see the winning-streak button where it exists.
        if (site == QLatin1String("quibbaduk") || site == QLatin1String("quibai"))
            lobby->findChild<QWidget*>(QStringLiteral("fbtnYenGame"))->show();
        shown = owned.get();
        shown->show();
    } else if (window == QLatin1String("room")) {
        shown = bed.open(QStringLiteral("black"));
        QVERIFY(shown);
    } else if (window == QLatin1String("negotiation")) {
        NegotiationSetup setup;
        setup.hall = 1;
        setup.hallKind = 2;
        setup.requester.Id = setup.requester.DisplayName = QStringLiteral("kim");
        setup.requested.Id = setup.requested.DisplayName = QStringLiteral("lee");
        setup.roomTypeCode = QString(10, QLatin1Char(' '));
        auto dialog = std::make_unique<TfrmMatchBaduk>(m_state, setup, RoomEdition::Current());
        dialog->SetupStage(1);
        owned = std::move(dialog);
        shown = owned.get();
        shown->show();
    } else {
        auto banner = std::make_unique<TfrmDlgResult>();
        // The unique_ptr deletes the banner; with this attribute on, closing it would delete it as
        // well.
        banner->setAttribute(Qt::WA_DeleteOnClose, false);
        TfrmDlgResult::Setup setup;
        setup.winner = 1;
        setup.ownRole = RoomRoles::Black;
        setup.gameClass = QLatin1Char('1');
        setup.label = QStringLiteral("B won by 3.5");
        banner->ShowResult(setup);
        owned = std::move(banner);
        shown = owned.get();
        shown->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Captions read from texts without '|' fields show those texts.
    for (const char* name : {"ibtnOk", "ibtnRematch", "lbtnHelp", "fbtnHide"}) {
        // Clipped passes over empty captions because they need no width, so a lost caption has to
        // be caught here. Buttons that the window lacks or hides are skipped.
        if (auto* button = shown->findChild<QAbstractButton*>(QLatin1String(name));
            button && button->isVisibleTo(shown))
            QVERIFY2(!button->text().trimmed().isEmpty(), name);
    }
    const QStringList clipped = Clipped(shown);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
