/*
 * Paints a Go board held elsewhere and turns mouse clicks into signals. Setters store display
 * state and mostly ask for a repaint; display() gathers that state into a BoardDisplay, which both
 * paintEvent and PrintTo hand to PaintBoard. Clicks take the way back: BoardGeometry maps the
 * pixel to a point, click() filters it by mode, turn and rules, and a signal reports it. The
 * widget places no stone itself, so a new stone appears when the owning GameBoard emits changed.
 */
#include "TPlomarc.h"

#include "BoardPainter.h"
#include "PrintDialogService.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

using namespace BoardNumbers;

namespace {

Q_LOGGING_CATEGORY(lcBoard, "quib.board")

// What a widget given no board shows; nothing changes it.
const GameBoard& EmptyBoard()
{
    // One empty board serves all widgets without a board of their own, so ShowBoard has an object
    // to point to and connect even for nullptr.
    static const GameBoard empty;
    return empty;
}

} // namespace

TPlomarc::TPlomarc(QWidget* parent) : QWidget(parent), m_printHeader(5)
{
    // paintEvent fills the whole rectangle itself, which this attribute requires, as Qt then does
    // not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ShowBoard(nullptr);
}

TPlomarc::~TPlomarc()
{
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
}

void TPlomarc::ShowBoard(const GameBoard* shown)
{
    // Drops both connections to the previous board; otherwise its later destruction would switch
    // this widget to the empty board while it shows another. When the call comes from destroyed,
    // the QPointer is already null and there is nothing to disconnect.
    if (m_shown)
        disconnect(m_shown, nullptr, this, nullptr);
    m_shown = shown ? shown : &EmptyBoard();
    connect(m_shown, &GameBoard::changed, this, qOverload<>(&QWidget::update));
    // A board that goes away leaves the widget an empty one.
    if (shown)
        connect(m_shown, &QObject::destroyed, this, [this] { ShowBoard(nullptr); });
    update();
}

void TPlomarc::SetGameMode(int mode)
{
    m_gameMode = mode;
    update();
}

void TPlomarc::SetNumOfAdvatage(int stones)
{
    m_handicap = stones;
    update();
}

void TPlomarc::SetRotate(int quarterTurns)
{
    m_rotate = quarterTurns;
    update();
}

void TPlomarc::SetGameLanguage(int language)
{
    m_language = language;
    update();
}

void TPlomarc::MarkLastMove(int, int)
{
    update();
}

int TPlomarc::LastStoneColour() const
{
    return m_shown->LastStoneColour();
}

void TPlomarc::ResetDisplay()
{
    m_coordinates = false;
    m_counting = kCountingDisplay;
    m_countdownSeconds = -1;
    update();
}

void TPlomarc::SetTurn(int mayPlay)
{
    // No repaint here: click() reads the turn, display() does not.
    m_turn = mayPlay != 0;
}

void TPlomarc::SetInput(int on)
{
    m_input = on != 0;
}

void TPlomarc::SetDetail(int on)
{
    m_detail = on != 0;
    update();
}

QString TPlomarc::MarkedPointsText(int kind) const
{
    return m_shown->MarkedPointsText(kind);
}

QString TPlomarc::SekiPointsText(int kind) const
{
    return MarkedPointsText(kind);
}

void TPlomarc::PrintBoard()
{
    CurrentPrintDialogService().Print(this, [this](QPrinter& printer) { PrintTo(printer); });
}

void TPlomarc::SetPrintHeader(const QString& blackLine, const QString& whiteTime,
                              const QString& whiteLine, const QString& blackTime,
                              const QString& extra)
{
    m_printHeader = {blackLine, whiteTime, whiteLine, blackTime, extra};
}

void TPlomarc::PrintTo(QPrinter& printer) const
{
    QPainter painter(&printer);
    if (!painter.isActive()) {
        qCWarning(lcBoard) << "printer could not be opened";
        return;
    }
    const QRectF page = painter.viewport();
    QFont font = painter.font();
    // Text scales with the page: a height of 6000 pixels gives a font of 100 and rows of 160. The
    // lower bound of 8 keeps small pages readable.
    font.setPixelSize(std::max(8, int(page.height() / 60)));
    painter.setFont(font);
    const double line = font.pixelSize() * 1.6;
    // Each player's line carries that player's time used at its right end.
    const int lines[2][2] = {{0, 3}, {2, 1}};
    for (int i = 0; i < 2; ++i) {
        const QRectF row(page.left(), page.top() + i * line, page.width(), line);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, m_printHeader.value(lines[i][0]));
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, m_printHeader.value(lines[i][1]));
    }
    painter.drawText(QRectF(page.left(), page.top() + 2 * line, page.width(), line),
                     Qt::AlignLeft | Qt::AlignVCenter, m_printHeader.value(4));
    // Paper gets the coordinates whatever the screen shows, and no countdown. The change is made
    // on a copy, so the widget's own display stays as it was.
    BoardDisplay shown = display();
    shown.coordinates = true;
    shown.countdownSeconds = -1;
    // Three text rows and half a row of space lie above the board.
    const QRectF area = page.adjusted(0, 3.5 * line, 0, 0);
    PaintBoard(painter, BoardGeometry(area, true, m_rotate), Position(), Marks(), shown);
}

void TPlomarc::ToggleCoordinates()
{
    m_coordinates = !m_coordinates;
    update();
}

void TPlomarc::SetCountingMode(int mode)
{
    m_counting = mode == kCountingMarking ? kCountingMarking : kCountingDisplay;
    update();
}

void TPlomarc::ShowCountdown(int seconds, int colour)
{
    m_countdownSeconds = seconds;
    m_countdownColour = colour;
    update();
}

QPoint TPlomarc::PointCentre(int row, int column) const
{
    // Must be built with the same arguments as in paintEvent and mousePressEvent, or the returned
    // centre would miss the drawn point. Coordinates count only together with detail.
    const BoardGeometry g(QRectF(rect()), m_coordinates && m_detail, m_rotate);
    return g.Centre({row, column}).toPoint();
}

BoardDisplay TPlomarc::display() const
{
    BoardDisplay d;
    d.moveNumbers = (m_gameMode & kModeMoveNumbers) != 0;
    d.numberOffset = m_handicap;
    d.coordinates = m_coordinates;
    d.labelLanguage = m_language;
    d.detail = m_detail;
    d.quarterTurns = m_rotate;
    d.countdownSeconds = m_countdownSeconds;
    d.countdownColour = GameBoard::StoneOf(m_countdownColour);
    for (const Point p : m_shown->TriedPoints())
        d.tried.set(std::size_t(PointIndex(p)));
    return d;
}

void TPlomarc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const BoardDisplay d = display();
    PaintBoard(painter, BoardGeometry(QRectF(rect()), d.coordinates && d.detail, m_rotate),
               Position(), Marks(), d);
}

void TPlomarc::mousePressEvent(QMouseEvent* event)
{
    const BoardGeometry g(QRectF(rect()), m_coordinates && m_detail, m_rotate);
    const std::optional<Point> p = g.PointAt(event->position());
    if (!p)
        return;
    // Right clicks are answered before click() looks at m_enable, so coordinates can be picked on
    // a disabled board too.
    if (event->button() == Qt::RightButton)
        emit OnCoordinate(ColumnLabel(p->col, m_language), RowLabel(p->row, m_language));
    else if (event->button() == Qt::LeftButton)
        click(*p);
}

void TPlomarc::click(Point p)
{
    if (!m_enable)
        return;
    // While marking, a click is used up here even without input, so it cannot fall through and be
    // reported as a move.
    if (m_counting == kCountingMarking && (m_gameMode & kModeCountingListener)) {
        if (m_input) {
            emit OnMarkToggle(p.row, p.col);
            emit OnErrorEvent(kErrorMarksChanged);
        }
        return;
    }
    const bool play = (m_gameMode & kModePlay) != 0;
    const bool replay = (m_gameMode & kModeReplay) != 0;
    if ((m_gameMode & kModeNoPlay) || (!play && !replay))
        return;
    // When replaying, the stone takes the colour of the side to move; in play mode it is the
    // user's colour, and a user colour that is no stone ends the click.
    Stone colour = Position().SideToMove();
    if (play) {
        colour = GameBoard::StoneOf(m_userColor);
        if (colour == Stone::Empty)
            return;
    }
    if (!m_turn || !m_input) {
        emit OnErrorEvent(kErrorNotYourTurn);
        return;
    }
    // Tested after the turn and input switches, so those still hold back free placement. An
    // occupied point is ignored, and a user without a colour gets the one chosen above.
    if (m_freePlacement) {
        const Stone own = GameBoard::StoneOf(m_userColor);
        if (Position().At(p) == Stone::Empty)
            emit OnPosition(p.row, p.col, GameBoard::ColourOf(own != Stone::Empty ? own : colour));
        return;
    }
    // An illegal move is dropped without a signal.
    if (Position().CheckMove(p, colour) != BoardPosition::Legality::Legal)
        return;
    emit OnPosition(p.row, p.col, GameBoard::ColourOf(colour));
}
