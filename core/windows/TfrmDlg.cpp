/*
 * Sizes, fills and runs the modal message box. A caller prepares the box with Prepare or
 * PrepareRoom, then places it, then calls Run; placing needs the final width and height, so it
 * cannot come first. Preparing goes through SetKind, SetText, PlaceButtons and ArmTimeout in that
 * order, because SetText leaves behind the box width and m_buttonTop that PlaceButtons reads. Yes
 * ends in accept; No, Ok, the membership button and the timeout end in reject.
 */
#include "windows/TfrmDlg.h"

#include "Catalogue.h"
#include "Codec.h"
#include "Sites.h"
#include "services/DialogService.h"
#include "session/DeploySettings.h"
#include "system/UrlOpener.h"
#include "windows/Placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace {

// Text width is estimated from bytes, not from font metrics: a line of 40 bytes needs 40 * 8 + 11
// = 331 pixels with BoxMargin, or 340 with RoomBoxMargin.
constexpr int PixelsPerByte = 8;
constexpr int DefaultTimerMs = 3000;
constexpr int MaxMeasuredLines = 4;
constexpr int BoxMargin = 11;
constexpr int RoomBoxMargin = 20;
constexpr int TextButtonGap = 4;
constexpr int BottomMargin = 8;

// The minimum is applied last, so it wins even on a screen narrower than 250 pixels.
int CappedWidth(int measured)
{
    return std::max(std::min(measured, TfrmDlg::ScreenSize().width()), TfrmDlg::MinimumWidth);
}

// Lines as the box measures them: each up to and including its LF, the last
// one everything after the third LF.
QStringList MeasuredLines(const QString& msg)
{
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < MaxMeasuredLines - 1) {
        const qsizetype lf = msg.indexOf(QLatin1Char('\n'), start);
        if (lf < 0)
            break;
        lines << msg.mid(start, lf - start + 1);
        start = lf + 1;
    }
    // Runs even when nothing is left, so the list is never empty and a closing LF adds an empty
    // line: "a\n" measures as two lines.
    lines << msg.mid(start);
    return lines;
}

QPixmap Picture(QStyle::StandardPixmap which, const QWidget* w)
{
    return w->style()->standardIcon(which).pixmap(39, 40);
}

QLabel* MakePicture(QWidget* box, const char* name, QStyle::StandardPixmap which)
{
    auto* l = new QLabel(box);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(Picture(which, box));
    l->setGeometry(10, 14, 39, 40);
    l->hide();
    return l;
}

// The left given here is only a starting place; PlaceButtons moves the buttons it shows once the
// box has its final width.
QPushButton* MakeButton(QWidget* box, const char* name, int left)
{
    auto* b = new QPushButton(box);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setGeometry(left, TfrmDlg::ButtonTop, TfrmDlg::ButtonWidth, 22);
    // A shade darker than the form's green, so that the white caption reads at 4.5:1.
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: #3A7F6C; color: white; border: 1px solid white;"
                       " font-size: 13px; }"
                       "QPushButton:pressed { background: #3A7F6C; }"
                       "QPushButton:focus { background: teal; border-color: silver; }"));
    return b;
}

} // namespace

QString MembershipPageAddress(const DeploySettings& deploy, int site)
{
    // An unset host gives an empty address instead of a bare path, which fbtnMemberClick takes as
    // no page to open.
    auto on = [](const QString& host, const char* path) {
        return host.isEmpty() ? QString() : host + QLatin1String(path);
    };
    switch (site) {
    case 1:
    case 8:
    case 13:
    case 14:
        return on(deploy.ServiceWebHost, "/member/charge/index.htm");
    case 2:
        return on(deploy.Partner2WebHost, "/index.htm?nStyle=lyCharge&nFile=/member/charge/index&");
    case 7:
        return on(deploy.Partner7WebHost, "/member/charge/index.htm");
    default:
        return {};
    }
}

TfrmDlg::TfrmDlg(const DeploySettings* deploy, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_deploy(deploy)
{
    setObjectName(QStringLiteral("frmDlg"));
    setModal(true);
    Placement::FixSize(this, QSize(DesignWidth, DesignHeight));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xCB, 0xD2, 0xC4));
    setPalette(p);
    setAutoFillBackground(true);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);

    imgI = MakePicture(this, "imgI", QStyle::SP_MessageBoxInformation);
    imgW = MakePicture(this, "imgW", QStyle::SP_MessageBoxWarning);
    imgQ = MakePicture(this, "imgQ", QStyle::SP_MessageBoxQuestion);
    lbMsg1 = new QLabel(this);
    lbMsg1->setObjectName(QStringLiteral("lbMsg1"));
    // Text from the server or another member is never read as markup.
    lbMsg1->setTextFormat(Qt::PlainText);
    lbMsg1->move(56, 15);
    fbtnMember = MakeButton(this, "fbtnMember", 29);
    ibtnYes = MakeButton(this, "ibtnYes", 93);
    ibtnOk = MakeButton(this, "ibtnOk", 161);
    ibtnNo = MakeButton(this, "ibtnNo", 229);
    tmStart = new QTimer(this);
    tmStart->setObjectName(QStringLiteral("tmStart"));
    tmStart->setInterval(DefaultTimerMs);

    connect(ibtnYes, &QPushButton::clicked, this, &TfrmDlg::ibtnYesClick);
    connect(ibtnNo, &QPushButton::clicked, this, &TfrmDlg::ibtnNoClick);
    // Ok shares the handler of No, so Run returns false for an acknowledged box.
    connect(ibtnOk, &QPushButton::clicked, this, &TfrmDlg::ibtnNoClick);
    connect(fbtnMember, &QPushButton::clicked, this, &TfrmDlg::fbtnMemberClick);
    connect(tmStart, &QTimer::timeout, this, &TfrmDlg::tmStartTimer);

    ApplySiteFonts(this);
    LoadCaptions();
}

void TfrmDlg::LoadCaptions()
{
    ibtnYes->setText(MessageText(5));
    fbtnMember->setText(MessageText(5));
    ibtnOk->setText(MessageText(7));
    ibtnNo->setText(MessageText(6));
}

QSize TfrmDlg::ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

// The widest measured line decides, its LF included: a line of 40 bytes and an LF counts 41,
// giving 41 * 8 + 11 = 339 pixels. Lines from the fourth on are measured as one.
int TfrmDlg::MessageWidth(const QString& msg)
{
    int width = 0;
    for (const QString& line : MeasuredLines(msg))
        width = std::max(width, Codec::ByteLength(line) * PixelsPerByte + BoxMargin);
    return CappedWidth(width);
}

// Only the first line counts here; a longer second line does not widen the box.
int TfrmDlg::RoomMessageWidth(const QString& msg)
{
    const qsizetype lf = msg.indexOf(QLatin1Char('\n'));
    const QString first = lf < 0 ? msg : msg.left(lf + 1);
    return CappedWidth(Codec::ByteLength(first) * PixelsPerByte + RoomBoxMargin);
}

QString TfrmDlg::WrapLines(const QString& text, int maxBytes)
{
    // Two bytes leave room for one double-byte character.
    maxBytes = std::max(maxBytes, 2);
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (Codec::ByteLength(line) > maxBytes) {
            // The longest head that fits, without splitting a character.
            qsizetype fit = 0;
            int bytes = 0;
            while (fit < line.size()) {
                // A surrogate pair is measured and taken as one character.
                const qsizetype step = line.at(fit).isHighSurrogate() ? 2 : 1;
                const int more = Codec::ByteLength(line.mid(fit, step));
                if (bytes + more > maxBytes)
                    break;
                bytes += more;
                fit += step;
            }
            // Takes at least one unit even when the first character is over the limit, so that
            // each round shortens the line and the loop ends.
            fit = std::max<qsizetype>(fit, 1);
            // The search starts at fit itself, so a blank right behind the head counts: with a
            // limit of 4, "abcd efgh" gives "abcd" and "efgh". A blank at position 0 is passed
            // over, as breaking there would put out an empty line.
            const qsizetype blank = line.lastIndexOf(QLatin1Char(' '), fit);
            const qsizetype at = blank > 0 ? blank : fit;
            out << line.left(at);
            // The blank at the break is dropped; a break without a blank keeps every character.
            line = line.mid(blank > 0 ? at + 1 : at);
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

// One or two lines start at 15, three at 10. MeasuredLines stops at four, so longer texts start at
// 5 as well.
int TfrmDlg::MessageTop(const QString& msg)
{
    switch (MeasuredLines(msg).size()) {
    case 3:
        return 10;
    case 4:
        return 5;
    default:
        return 15;
    }
}

void TfrmDlg::SetKind(int kind)
{
    // Hiding all three first keeps a picture from an earlier preparation from staying beside the
    // new one. An unknown kind then shows no picture and an empty title.
    for (QLabel* img : {imgI, imgW, imgQ}) {
        img->hide();
        img->move(10, 15);
    }
    QLabel* picture = nullptr;
    QString caption;
    switch (kind) {
    case 1:
        caption = MessageText(1);
        picture = imgQ;
        break;
    case 2:
        caption = MessageText(2);
        picture = imgW;
        break;
    case 3:
        caption = MessageText(3);
        picture = imgI;
        break;
    case 4:
        caption = MessageText(4);
        picture = imgQ;
        break;
    default:
        break;
    }
    setWindowTitle(caption);
    if (picture)
        picture->show();
}

void TfrmDlg::SetText(const QString& msg, int width, int margin, int top)
{
    // A text wider than the screen wraps, and a cut or wrapped text that runs
    // into the buttons makes the box taller, up to the screen's height.
    const QString shown = MessageBox::ShownText(msg);
    // The limit is the width estimate turned round: on a screen 1024 wide with margin 11, (1024 -
    // 11) / 8 = 126 bytes, which need 1019 pixels.
    const QString display = WrapLines(shown, (ScreenSize().width() - margin) / PixelsPerByte);
    lbMsg1->setText(display);
    lbMsg1->adjustSize();
    lbMsg1->move(lbMsg1->x(), top);
    int height = DesignHeight;
    m_buttonTop = ButtonTop;
    const int textBottom = top + lbMsg1->height() + TextButtonGap;
    // The display differs from msg only when ShownText or WrapLines changed it; any other text
    // keeps the design height. A label 100 high at top 5 ends at 109 with the gap, so the buttons
    // go to 109 and the box becomes 109 + 22 + 8 = 139 high.
    if (display != msg && textBottom > ButtonTop) {
        const int highest = std::max(ScreenSize().height(), DesignHeight);
        // On a screen 768 high the buttons go no lower than 738, which keeps them reachable under
        // a very long text.
        m_buttonTop = std::min(textBottom, highest - ButtonHeight - BottomMargin);
        height = m_buttonTop + ButtonHeight + BottomMargin;
        // Cuts the label off above the buttons when the screen's height stopped the box from
        // growing; the floor of 0 keeps its height from going negative.
        lbMsg1->resize(lbMsg1->width(), std::max(0, m_buttonTop - TextButtonGap - top));
    }
    Placement::FixSize(this, QSize(width, height));
}

// In a box 318 wide a single button stands at (318 - 57) / 2 = 130, and a pair at 95 and 162, with
// 10 pixels between them.
void TfrmDlg::PlaceButtons(int buttons)
{
    const int centre = (width() - ButtonWidth) / 2;
    const int yes = centre - 35;
    const int no = yes + ButtonWidth + 10;
    const int top = m_buttonTop;
    auto show = [top](QPushButton* b, bool visible, int left) {
        b->setVisible(visible);
        if (visible)
            b->move(left, top);
    };
    switch (buttons) {
    // Without buttons the box ends by its title bar or the timeout.
    case 0:
        for (QPushButton* b : {fbtnMember, ibtnYes, ibtnOk, ibtnNo})
            b->hide();
        break;
    case 1:
        show(fbtnMember, false, 0);
        show(ibtnYes, false, 0);
        show(ibtnNo, false, 0);
        show(ibtnOk, true, centre);
        break;
    case 2:
        show(fbtnMember, false, 0);
        show(ibtnOk, false, 0);
        show(ibtnYes, true, yes);
        show(ibtnNo, true, no);
        break;
    case 3:
        show(ibtnYes, false, 0);
        show(ibtnOk, false, 0);
        show(fbtnMember, true, yes);
        show(ibtnNo, true, no);
        break;
    default:
        break;
    }
}

// Zero or less means no auto-close. The time runs from here, before Run shows the box.
void TfrmDlg::ArmTimeout(int timeoutSec)
{
    if (timeoutSec <= 0)
        return;
    m_armed = true;
    tmStart->setInterval(timeoutSec * 1000);
    tmStart->start();
}

void TfrmDlg::Prepare(int kind, const QString& msg, int buttons, int timeoutSec)
{
    SetKind(kind);
    const QString shown = MessageBox::ShownText(msg);
    // Measures the text as ShownText leaves it, not msg, so that the width and top fit what the
    // label will hold.
    SetText(msg, MessageWidth(shown), BoxMargin, MessageTop(shown));
    PlaceButtons(buttons);
    ArmTimeout(timeoutSec);
}

void TfrmDlg::PrepareRoom(int kind, const QString& msg, int buttons, int timeoutSec)
{
    SetKind(kind);
    // The label keeps its present top, whatever the number of lines.
    SetText(msg, RoomMessageWidth(MessageBox::ShownText(msg)), RoomBoxMargin, lbMsg1->y());
    PlaceButtons(buttons);
    ArmTimeout(timeoutSec);
}

// Each coordinate is centred on its own: a box of 318 by 92 on a 1024 by 768 screen goes to 353,
// 338 when both are 0.
void TfrmDlg::PlaceAt(int left, int top)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize area = screen ? screen->size() : QSize(1024, 768);
    move(left != 0 ? left : (area.width() - width()) / 2,
         top != 0 ? top : (area.height() - height()) / 2);
}

void TfrmDlg::PlaceRightAt(int rightX, int top)
{
    move(rightX - width(), top);
}

bool TfrmDlg::Run()
{
    // The window manager keeps the box above the window it speaks for, even
    // one that stays on top; the box is no child of it, which may close first.
    if (QWidget* opener = QApplication::activeWindow(); opener && opener != this) {
        // Creates the native window now; before the first show windowHandle() would otherwise be
        // null and the opener could not be set.
        winId();
        if (QWindow* own = windowHandle())
            own->setTransientParent(opener->windowHandle());
    }
    return exec() == QDialog::Accepted;
}

void TfrmDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape does not end the box: only its buttons, its title-bar button and
    // auto-close do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmDlg::ibtnYesClick()
{
    accept();
}

void TfrmDlg::ibtnNoClick()
{
    reject();
}

// The box ends as with No whether or not a page was opened, so the caller gets false either way.
void TfrmDlg::fbtnMemberClick()
{
    const QString page = m_deploy ? MembershipPageAddress(*m_deploy, CurrentSite()) : QString();
    if (!page.isEmpty())
        OpenWebAddress(page);
    reject();
}

void TfrmDlg::tmStartTimer()
{
    // A tick counts only after ArmTimeout.
    if (!m_armed)
        return;
    m_armed = false;
    tmStart->setInterval(DefaultTimerMs);
    // The timer repeats, so it is stopped before the box ends.
    tmStart->stop();
    reject();
}
