#pragma once

#include "BoardConstants.h"
#include "model/GameBoard.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPrinter;
struct BoardDisplay;

// The Go board that the game, record and observation windows place on
// themselves: a painted view over the stones and marks of a GameBoard,
// driven by the windows' display properties and reporting clicks as events.
// It shows the board it is given, which another widget may show too, and
// never changes it: stones and marks change through the game that owns the
// board. With no board given it shows an empty one. Colours on this
// interface are 2 black and 4 white.
class TPlomarc : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString ImagePath READ ImagePath WRITE SetImagePath)
    Q_PROPERTY(int GameMode READ GameMode WRITE SetGameMode)
    Q_PROPERTY(int UserColor READ UserColor WRITE SetUserColor)
    Q_PROPERTY(int NumOfAdvatage READ NumOfAdvatage WRITE SetNumOfAdvatage)
    Q_PROPERTY(int LogicalPos READ LogicalPos WRITE SetLogicalPos)
    Q_PROPERTY(int BreakPoint READ BreakPoint WRITE SetBreakPoint)
    Q_PROPERTY(bool Enable READ Enable WRITE SetEnable)
    Q_PROPERTY(int Rotate READ Rotate WRITE SetRotate)
    Q_PROPERTY(int GameLanguage READ GameLanguage WRITE SetGameLanguage)

public:
    explicit TPlomarc(QWidget* parent = nullptr);
    ~TPlomarc() override;

    // Shows this board from now on; nullptr shows an empty board.
    void ShowBoard(const GameBoard* board);
    const GameBoard& Shown() const { return *m_shown; }

    // The folder of board pictures the windows name; the board is painted,
    // so it is only kept.
    QString ImagePath() const { return m_imagePath; }
    void SetImagePath(const QString& path) { m_imagePath = path; }
    int GameMode() const { return m_gameMode; }
    void SetGameMode(int mode);
    int UserColor() const { return m_userColor; }
    void SetUserColor(int colour) { m_userColor = colour; }
    // Handicap stones: they show no number and the first move shows 1.
    int NumOfAdvatage() const { return m_handicap; }
    void SetNumOfAdvatage(int stones);
    int LogicalPos() const { return m_logicalPos; }
    void SetLogicalPos(int value) { m_logicalPos = value; }
    int BreakPoint() const { return m_breakPoint; }
    void SetBreakPoint(int value) { m_breakPoint = value; }
    bool Enable() const { return m_enable; }
    void SetEnable(bool on) { m_enable = on; }
    // Free placement: a click on any free point is reported in the user's
    // colour and no rule is judged, as stones are set out rather than played.
    void SetFreePlacement(bool on) { m_freePlacement = on; }
    // Quarter turns of the drawing; rows and columns keep their meaning.
    int Rotate() const { return m_rotate; }
    void SetRotate(int quarterTurns);
    int GameLanguage() const { return m_language; }
    void SetGameLanguage(int language);

    void MarkLastMove(int, int);
    int LastStoneColour() const;
    // Hides coordinates and countdown and leaves the counting display, as a
    // cleared board shows; the properties and the switches stay.
    void ResetDisplay();
    // The stones that the last stone placed or taken back changed: the stone
    // itself and its captures, so a figure above 1 means captures; 0 for a
    // pass.
    int CaptureFigure() const { return m_shown->CaptureFigure(); }
    void SetTurn(int mayPlay);
    void SetInput(int on);
    // Off on small boards: no numbers, labels or countdown digits.
    void SetDetail(int on);
    // Marked points as "|" + column letter + row letter each: 34 dead black
    // stones, 36 dead white stones, 32 both, 256 seki points.
    QString MarkedPointsText(int kind) const;
    QString SekiPointsText(int kind) const;
    // Prints through the print dialog service: the print dialog, not waited for.
    void PrintBoard();
    void SetPrintHeader(const QString& blackLine, const QString& whiteTime,
                        const QString& whiteLine, const QString& blackTime, const QString& extra);
    // The five header texts in the order they were set.
    QStringList PrintHeader() const { return m_printHeader; }
    // Paints the header texts and the board on the printer's page.
    void PrintTo(QPrinter& printer) const;
    void ToggleCoordinates();
    void SetCountingMode(int mode);
    // Seconds of the mover's countdown in black (2) or white (4) digits;
    // a negative number or another colour hides them.
    void ShowCountdown(int seconds, int colour);

    const BoardPosition& Position() const { return m_shown->Position(); }
    const BoardMarks& Marks() const { return m_shown->Marks(); }
    bool CoordinatesShown() const { return m_coordinates; }
    int CountingMode() const { return m_counting; }
    // The centre of a point in widget pixels, for the windows' hit tests.
    QPoint PointCentre(int row, int column) const;

    QSize sizeHint() const override { return {420, 420}; }

signals:
    void OnPosition(int row, int column, int colour);
    void OnCoordinate(const QString& xText, int y);
    // A click while marking the dead stones: the game that owns the board
    // toggles the mark; OnErrorEvent with the marks-changed code follows.
    void OnMarkToggle(int row, int column);
    void OnErrorEvent(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    BoardDisplay display() const;
    void click(Point p);

    QPointer<const GameBoard> m_shown;
    QString m_imagePath;
    int m_gameMode = 1;
    int m_userColor = 1;
    int m_handicap = 0;
    int m_logicalPos = 0;
    int m_breakPoint = 0;
    bool m_enable = true;
    bool m_freePlacement = false;
    int m_rotate = 0;
    int m_language = 1;
    bool m_turn = true;
    bool m_input = true;
    bool m_detail = true;
    bool m_coordinates = false;
    int m_counting = BoardNumbers::kCountingDisplay;
    int m_countdownSeconds = -1;
    int m_countdownColour = 0;
    QStringList m_printHeader;
};
