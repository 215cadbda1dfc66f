#include "TPlomarc.h"

#include "BoardPainter.h"

#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

using namespace BoardNumbers;

namespace {

Q_LOGGING_CATEGORY(lcBoard, "quib.board")

Stone StoneOf(int colour)
{
    return colour == kColourBlack ? Stone::Black
                                  : (colour == kColourWhite ? Stone::White : Stone::Empty);
}

int ColourOf(Stone stone)
{
    return stone == Stone::Black ? kColourBlack
                                 : (stone == Stone::White ? kColourWhite : kColourNone);
}

QString ToText(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

TPlomarc::TPlomarc(QWidget* parent) : QWidget(parent), m_printHeader(5)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPlomarc::~TPlomarc() = default;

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

bool TPlomarc::PlaceStone(int row, int column, int number, int colour)
{
    const Point p{row, column};
    const Stone stone = StoneOf(colour);
    if (stone != Stone::Empty && IsPassPoint(p)) {
        m_position.Pass(stone, number);
        m_figure = 0;
        update();
        return true;
    }
    if (!m_position.Place(p, stone, number)) {
        qCWarning(lcBoard) << "stone refused at" << row << column << "colour" << colour;
        emit OnErrorEvent(kErrorInternal);
        return false;
    }
    const HistoryEntry& entry = *m_position.LastEntry();
    m_figure = 1 + int(entry.captured.size());
    update();
    if (!entry.captured.empty())
        emit OnNumOfEat(ColourOf(Opponent(stone)), int(entry.captured.size()));
    if (!entry.lost.empty())
        emit OnNumOfEat(colour, int(entry.lost.size()));
    return true;
}

void TPlomarc::MarkLastMove(int, int)
{
    update();
}

int TPlomarc::LastStoneColour() const
{
    const HistoryEntry* last = m_position.LastEntry();
    return last ? ColourOf(last->colour) : kColourNone;
}

void TPlomarc::ClearBoard()
{
    m_position.Clear();
    m_marks.Clear();
    m_figure = 0;
    m_coordinates = false;
    m_counting = kCountingDisplay;
    m_countdownSeconds = -1;
    update();
}

bool TPlomarc::TakeBackLastStone(int)
{
    if (m_marks.TakeBackVariation()) {
        update();
        return true;
    }
    const HistoryEntry* last = m_position.LastEntry();
    if (!last)
        return false;
    m_figure = last->pass ? 0 : 1 + int(last->captured.size());
    const Point p = last->point;
    const bool pass = last->pass;
    m_position.TakeBack();
    if (!pass)
        m_marks.ClearPoint(p);
    update();
    return true;
}

void TPlomarc::MarkPoint(int row, int column, int kind)
{
    const Point p{row, column};
    switch (kind) {
    case kMarkNone:
        m_marks.ClearPoint(p);
        break;
    case kMarkBlackArea:
        m_marks.SetArea(p, Stone::Black);
        break;
    case kMarkWhiteArea:
        m_marks.SetArea(p, Stone::White);
        break;
    case kMarkDeadBlack:
        m_marks.SetDead(p, Stone::Black);
        break;
    case kMarkDeadWhite:
        m_marks.SetDead(p, Stone::White);
        break;
    default:
        return;
    }
    update();
}

void TPlomarc::ClearMarks(int kind)
{
    switch (kind) {
    case kMarkDead:
        m_marks.ClearDead(Stone::Empty);
        break;
    case kMarkDeadBlack:
        m_marks.ClearDead(Stone::Black);
        break;
    case kMarkDeadWhite:
        m_marks.ClearDead(Stone::White);
        break;
    case kMarkSeki:
        m_marks.ClearSeki();
        break;
    case kMarkArea:
        m_marks.ClearArea();
        break;
    default:
        return;
    }
    update();
}

void TPlomarc::SetTurn(int mayPlay)
{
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

std::vector<Point> TPlomarc::pointsOfKind(int kind) const
{
    switch (kind) {
    case kMarkDead: {
        std::vector<Point> points;
        for (int i = 0; i < kBoardPoints; ++i) {
            if (m_marks.DeadAt(PointFromIndex(i)) != Stone::Empty)
                points.push_back(PointFromIndex(i));
        }
        return points;
    }
    case kMarkDeadBlack:
        return m_marks.DeadPoints(Stone::Black);
    case kMarkDeadWhite:
        return m_marks.DeadPoints(Stone::White);
    case kMarkSeki:
        return m_marks.SekiPoints();
    default:
        return {};
    }
}

QString TPlomarc::MarkedPointsText(int kind) const
{
    return ToText(PointListText(pointsOfKind(kind)));
}

QString TPlomarc::SekiPointsText(int kind) const
{
    return ToText(PointListText(pointsOfKind(kind)));
}

void TPlomarc::MarkSekiIndex(int index, int)
{
    if (index < 0 || index >= kBoardPoints)
        return;
    m_marks.SetSeki(PointFromIndex(index), true);
    update();
}

void TPlomarc::PrintBoard()
{
    // The lambda owns the printer, so it lives exactly as long as the dialog.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer.get(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, printer] { PrintTo(*printer); });
    dialog->open();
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
    BoardDisplay shown = display();
    shown.coordinates = true;
    shown.countdownSeconds = -1;
    const QRectF area = page.adjusted(0, 3.5 * line, 0, 0);
    PaintBoard(painter, BoardGeometry(area, true, m_rotate), m_position, m_marks, shown);
}

void TPlomarc::PlaceVariationStone(int row, int column, int number, int colour)
{
    const Point p{row, column};
    const Stone stone = StoneOf(colour);
    if (!OnBoard(p) || stone == Stone::Empty)
        return;
    m_marks.AddVariation({p, stone, number});
    update();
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
    d.countdownColour = StoneOf(m_countdownColour);
    return d;
}

void TPlomarc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const BoardDisplay d = display();
    PaintBoard(painter, BoardGeometry(QRectF(rect()), d.coordinates && d.detail, m_rotate),
               m_position, m_marks, d);
}

void TPlomarc::mousePressEvent(QMouseEvent* event)
{
    const BoardGeometry g(QRectF(rect()), m_coordinates && m_detail, m_rotate);
    const std::optional<Point> p = g.PointAt(event->position());
    if (!p)
        return;
    if (event->button() == Qt::RightButton)
        emit OnCoordinate(ColumnLabel(p->col, m_language), RowLabel(p->row, m_language));
    else if (event->button() == Qt::LeftButton)
        click(*p);
}

void TPlomarc::markByClick(Point p)
{
    if (m_position.At(p) != Stone::Empty)
        m_marks.ToggleDead(m_position.StringAt(p), m_position.At(p));
    else
        m_marks.SetSeki(p, !m_marks.SekiAt(p));
    update();
    emit OnErrorEvent(kErrorMarksChanged);
}

void TPlomarc::click(Point p)
{
    if (!m_enable)
        return;
    if (m_counting == kCountingMarking && (m_gameMode & kModeCountingListener)) {
        if (m_input)
            markByClick(p);
        return;
    }
    const bool play = (m_gameMode & kModePlay) != 0;
    const bool replay = (m_gameMode & kModeReplay) != 0;
    if ((m_gameMode & kModeNoPlay) || (!play && !replay))
        return;
    Stone colour = m_position.SideToMove();
    if (play) {
        colour = StoneOf(m_userColor);
        if (colour == Stone::Empty)
            return;
    }
    if (!m_turn || !m_input) {
        emit OnErrorEvent(kErrorNotYourTurn);
        return;
    }
    if (m_freePlacement) {
        const Stone own = StoneOf(m_userColor);
        if (m_position.At(p) == Stone::Empty)
            emit OnPosition(p.row, p.col, ColourOf(own != Stone::Empty ? own : colour));
        return;
    }
    if (m_position.CheckMove(p, colour) != BoardPosition::Legality::Legal)
        return;
    emit OnPosition(p.row, p.col, ColourOf(colour));
}
