/*
 * Builds both pages of the legend once, in the constructor, and afterwards only shows one and
 * hides the other. Run is the whole path for a caller: it creates the window, picks the page,
 * notes the wanted corner and blocks until the window closes. The corner is applied in showEvent,
 * so PlaceCorner has to come before the window is shown.
 */
#include "TfrmPointView.h"

#include "Catalogue.h"
#include "LobbyIcons.h"
#include "Sites.h"
#include "model/PointLegend.h"
#include "system/SystemHelpers.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int CaptionText = 544;
constexpr int CloseText = 9;
constexpr int RpCaptionText = 2130;
constexpr int RpHeadingText = 2131;
constexpr int RpFirstLineText = 2132;
constexpr int LineStep = 20;
constexpr int FirstLineTop = 10;
constexpr int MarkLeft = 10;
constexpr int TextLeft = 32;
constexpr int PanelWidth = 640;
// A margin of 10 above and below, with 20 pixels for each bounded line between them.
constexpr int PanelHeight = FirstLineTop + PointLegend::BoundedLines * LineStep + 10;

// Plain text is forced because QLabel would otherwise guess, and a text that looks like markup
// would lose characters.
QLabel* Line(QWidget* parent, const QString& name, const QString& text, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

} // namespace

TfrmPointView::TfrmPointView(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPointView"));
    ApplySiteFonts(this);
    setWindowTitle(MessageText(CaptionText));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The bounds are padded with blanks, which line up only in a fixed font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    pnlPoint = new QWidget(this);
    pnlPoint->setObjectName(QStringLiteral("pnlPoint"));
    pnlPoint->setGeometry(0, 0, PanelWidth, PanelHeight);
    for (int k = 1; k <= PointLegend::Lines; ++k) {
        const int top = FirstLineTop + (k - 1) * LineStep;
        QLabel* mark = new QLabel(pnlPoint);
        mark->setObjectName(QStringLiteral("imgPoint%1").arg(k));
        mark->setPixmap(LobbyIcons::SmallIcon(PointLegend::MarkImage(k)));
        mark->setGeometry(MarkLeft, top, LobbyIcons::kIconSize, LobbyIcons::kIconSize);
        QLabel* line =
            Line(pnlPoint, QStringLiteral("lbPoint%1").arg(k), PointLegend::Line(k), fixed);
        line->setGeometry(TextLeft, top, PanelWidth - TextLeft, LineStep);
        // Lines past the bounded ones are still created and stored, but hidden, as the panel's
        // height leaves no room for them.
        const bool shown = k <= PointLegend::BoundedLines;
        mark->setVisible(shown);
        line->setVisible(shown);
        lbLines[k - 1] = line;
        imgMarks[k - 1] = mark;
    }

    gbRp = new QWidget(this);
    gbRp->setObjectName(QStringLiteral("gbRp"));
    lbRpCaption = Line(gbRp, QStringLiteral("lbRpCaption"), MessageText(RpCaptionText), font());
    lbRpCaption->setGeometry(MarkLeft, 0, PanelWidth - MarkLeft, LineStep);
    lbRpHeading = Line(gbRp, QStringLiteral("lbRpHeading"), MessageText(RpHeadingText), fixed);
    lbRpHeading->setGeometry(MarkLeft, LineStep, PanelWidth - MarkLeft, LineStep);
    // Fifteen consecutive messages, 2132 to 2146. The caption and the heading take the first two
    // rows, so the first line starts at 40 and the last at 320, inside the box's height of 17 * 20
    // + 10 = 350.
    for (int i = 0; i < 15; ++i) {
        lbRpLines[i] = Line(gbRp, QStringLiteral("lbRp%1").arg(i + 1),
                            MessageText(RpFirstLineText + i), fixed);
        lbRpLines[i]->setGeometry(MarkLeft, (i + 2) * LineStep, PanelWidth - MarkLeft, LineStep);
    }
    gbRp->setGeometry(0, PanelHeight, PanelWidth, 17 * LineStep + 10);
    gbRp->hide();

    btnClose = new QPushButton(MessageCaption(CloseText), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // The RP box sets the window's height for both pages: 350 puts the button at 354 and makes the
    // window 386 high, so changing the page never resizes it.
    const int height = gbRp->geometry().height();
    btnClose->setGeometry(PanelWidth - 90, height + 4, 80, 26);
    setFixedSize(PanelWidth, height + 36);
}

void TfrmPointView::ShowPage(int page)
{
    if (page == 1) {
        pnlPoint->show();
        gbRp->hide();
    } else if (page == 2) {
        gbRp->move(pnlPoint->pos());
        pnlPoint->hide();
        gbRp->show();
    }
}

void TfrmPointView::Run(int page, QWidget* parent, const QPoint& point, Qt::Corner corner)
{
    TfrmPointView legend(parent);
    legend.ShowPage(page);
    legend.PlaceCorner(point, corner);
    // The two hook calls enclose exec and must stay a pair; exec returns only when the legend is
    // closed.
    ModalDialogHook(1, 0);
    legend.exec();
    ModalDialogHook(2, 0);
}

void TfrmPointView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame's size is known once the window is shown.
    if (!m_point)
        return;
    // The + 1 puts the frame's last pixel column on the point itself: for x = 900 and a frame 646
    // wide, left is 255 and the right edge 255 + 646 - 1 = 900.
    const int left =
        m_corner == Qt::TopRightCorner ? m_point->x() - frameGeometry().width() + 1 : m_point->x();
    move(left, m_point->y());
}
