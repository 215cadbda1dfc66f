/*
 * Compares what the lobby's delegate paints with what Qt's own delegate paints, pixel by pixel.
 * Each case builds two one-cell tables with the same content, one for each way of painting, and
 * grabs the cell from both. A further case changes a text after it has been painted once, to catch
 * a stale layout. The badge test needs no table and measures the contrast inside the icons
 * directly.
 */
#include "../core/DrawnChecks.h"
#include "LobbyIcons.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

// The lobby's lists keep their cells' laid-out texts: a cell must look as the
// style would have drawn it, whatever its text, alignment, colour, icon or
// selection.
class TestLobbyIconDelegate : public QObject
{
    Q_OBJECT
private slots:
    void cellsLookAsTheStyleDrawsThem_data();
    void cellsLookAsTheStyleDrawsThem();
    void changedTextIsShown();
    void badgeLettersCanBeRead_data();
    void badgeLettersCanBeRead();
};

namespace {

// The model stores the icon under this role and the delegate is constructed with it, so both must
// use the same number.
constexpr int kIconRole = Qt::UserRole + 7;

// The same cells drawn wholly by the style.
class StyleDrawn : public LobbyIconDelegate
{
public:
    using LobbyIconDelegate::LobbyIconDelegate;
    // Skips LobbyIconDelegate's painting and goes straight to the Qt base class. Nothing else is
    // overridden, so a difference between the images comes from paint().
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
    }
};

// A table with a single cell, shown as soon as it is constructed. The model is declared before the
// view and so outlives it on destruction.
struct Shown
{
    QStandardItemModel model{1, 1};
    QTableView view;

    Shown(LobbyIconDelegate* delegate, const QString& text, Qt::Alignment alignment,
          const QVariant& icon, const QColor& colour, bool selected, int width)
    {
        model.setItem(0, 0, new QStandardItem(text));
        model.setData(model.index(0, 0), icon, kIconRole);
        // An invalid colour means none was asked for. The role then stays unset and the text keeps
        // its default colour.
        if (colour.isValid())
            model.setData(model.index(0, 0), colour, Qt::ForegroundRole);
        view.setModel(&model);
        // A view does not take ownership of its delegate, so the parent is what gets it deleted.
        delegate->setParent(&view);
        delegate->setColumnAlignments({alignment});
        view.setItemDelegate(delegate);
        // Without wrapping, a text that is too long has to be cut on one line, which is what the
        // narrow column case tests.
        view.setWordWrap(false);
        view.setShowGrid(false);
        view.setColumnWidth(0, width);
        view.resize(width + 40, 60);
        if (selected)
            view.selectRow(0);
        view.show();
    }

    // Grabs only the cell's rectangle, so headers and empty table space don't enter the
    // comparison.
    QImage cell() { return view.viewport()->grab(view.visualRect(model.index(0, 0))).toImage(); }
};

} // namespace

void TestLobbyIconDelegate::cellsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QVariant>("icon");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("width");

    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("name") << "quibmember" << left << QVariant() << QColor() << false << 120;
    QTest::newRow("number on the right") << "12,345" << int(Qt::AlignRight | Qt::AlignVCenter)
                                         << QVariant() << QColor() << false << 120;
    QTest::newRow("centred") << "5k" << int(Qt::AlignCenter) << QVariant() << QColor() << false
                             << 60;
    QTest::newRow("with its icon")
        << "room title" << left << QVariant(10) << QColor() << false << 140;
    // At 90 pixels the text doesn't fit, so both ways of painting must shorten it at the same
    // place.
    QTest::newRow("cut to the column") << "a room title far too long for the column it stands in"
                                       << left << QVariant() << QColor() << false << 90;
    QTest::newRow("coloured") << "operator" << left << QVariant() << QColor(Qt::red) << false
                              << 120;
    QTest::newRow("selected") << "quibmember" << left << QVariant(8) << QColor() << true << 120;
    QTest::newRow("Korean") << QStringLiteral("바둑 한 판") << left << QVariant() << QColor()
                            << false << 120;
    // A layout that detects rich text would drop the tags and draw bold letters. The cell has to
    // show the characters as typed.
    QTest::newRow("markup stays text")
        << "<b>bold</b>" << left << QVariant() << QColor() << false << 120;
}

void TestLobbyIconDelegate::cellsLookAsTheStyleDrawsThem()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QVariant, icon);
    QFETCH(QColor, colour);
    QFETCH(bool, selected);
    QFETCH(int, width);

    Shown kept(new LobbyIconDelegate(kIconRole, nullptr), text, Qt::Alignment(alignment), icon,
               colour, selected, width);
    Shown drawn(new StyleDrawn(kIconRole, nullptr), text, Qt::Alignment(alignment), icon, colour,
                selected, width);
    const QImage a = kept.cell();
    const QImage b = drawn.cell();
    // Comparing sizes first gives a clearer failure than two unequal images would.
    QCOMPARE(a.size(), b.size());
    QCOMPARE(a, b);
}

void TestLobbyIconDelegate::changedTextIsShown()
{
    Shown kept(new LobbyIconDelegate(kIconRole, nullptr), QStringLiteral("first"),
               Qt::AlignLeft | Qt::AlignVCenter, QVariant(), QColor(), false, 120);
    Shown drawn(new StyleDrawn(kIconRole, nullptr), QStringLiteral("second"),
                Qt::AlignLeft | Qt::AlignVCenter, QVariant(), QColor(), false, 120);
    // This grab makes the delegate paint "first", so there is an old layout that could wrongly be
    // used again after the change.
    const QImage before = kept.cell();
    kept.model.setData(kept.model.index(0, 0), QStringLiteral("second"));
    QTRY_VERIFY(kept.cell() != before);
    // The other table held "second" from the start, so equality shows that nothing of the old text
    // is left.
    QCOMPARE(kept.cell(), drawn.cell());
}

void TestLobbyIconDelegate::badgeLettersCanBeRead_data()
{
    QTest::addColumn<int>("icon");
    for (int icon : {0, 1, 2, 14, 26, 39, 45, 53, 71, 74, 80, 86})
        QTest::newRow(qPrintable(QString::number(icon))) << icon;
}

// A badge's letter against the badge's colour, as drawn.
void TestLobbyIconDelegate::badgeLettersCanBeRead()
{
    QFETCH(int, icon);
    const QImage drawn = LobbyIcons::SmallIcon(icon).toImage();
    // This pixel, left of the area searched below, stands for the badge's colour. It must be
    // opaque, or its colour would not be the one seen on screen.
    const QColor fill = drawn.pixelColor(3, 8);
    QCOMPARE(fill.alpha(), 255);
    // Searches columns 5 to 10 and rows 4 to 12 for the pixel that contrasts most with the fill.
    // The maximum is used because smoothed letter edges blend into the badge and would pull an
    // average down. The search starts at 1, the ratio of two equal colours.
    double best = 1;
    for (int y = 4; y < 13; ++y)
        for (int x = 5; x < 11; ++x)
            best = std::max(best, DrawnChecks::ContrastRatio(drawn.pixelColor(x, y), fill));
    QVERIFY2(best >= 4.5,
             qPrintable(
                 QStringLiteral("%1 on %2: %3:1").arg(icon).arg(fill.name()).arg(best, 0, 'f', 2)));
}

// The tables are widgets and need a full QApplication, which this macro creates.
QTEST_MAIN(TestLobbyIconDelegate)
#include "tst_lobbyicondelegate.moc"
