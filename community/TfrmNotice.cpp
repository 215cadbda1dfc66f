/*
 * Fetches a notice page and shows it in a window sized to what the page asks for. Navigate starts
 * the request, checkSize aborts one that grows too large, and finished shows the outcome and emits
 * pageDone. m_reply names the current request, by which signals from an earlier one are told
 * apart. A clicked link goes back through Navigate, where a close link accepts the dialog instead
 * of loading.
 */
#include "TfrmNotice.h"

#include "Catalogue.h"
#include "Sites.h"
#include "model/NoticeMarkup.h"
#include "session/MemberSettings.h"
#include "windows/WebPageView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 520;
constexpr int OnceADayText = 1455;
constexpr int OkText = 7;
// The OK button's left edge keeps this distance from the window's right edge.
constexpr int OkRightOffset = 75;
constexpr int OkWidth = 70;

QString DecodePage(QNetworkReply* reply, const QByteArray& data)
{
    // The server's charset comes first; without a usable one, the page's byte order mark or meta
    // tag decides.
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // The 8 skips "charset=": in "text/html; charset=utf-8" it is found at 11 and the name
        // starts at 19. A name Qt does not know makes the decoder invalid and falls through to the
        // page itself.
        QStringDecoder decoder(type.mid(at + 8).trimmed().toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(data);
    }
    QStringDecoder html = QStringDecoder::decoderForHtml(data);
    return html.decode(data);
}

} // namespace

TfrmNotice::TfrmNotice(const QString& programDir, QWidget* parent)
    : QDialog(parent), m_programDir(programDir)
{
    setObjectName(QStringLiteral("frmNotice"));
    ApplySiteFonts(this);
    setWindowTitle(MessageText(CaptionText));
    m_network = new QNetworkAccessManager(this);

    // The page comes through the window's own request; the view reads none
    // of the pictures or style sheets it names.
    wbNotice = new WebPageView(this);
    wbNotice->setObjectName(QStringLiteral("wbNotice"));
    // The view would otherwise follow links by itself, past the checks in Navigate.
    wbNotice->setOpenLinks(false);
    // The page's body shows without scroll bars.
    wbNotice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wbNotice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    wbNotice->setFrameShape(QFrame::NoFrame);
    chkGongji = new QCheckBox(MessageText(OnceADayText), this);
    chkGongji->setObjectName(QStringLiteral("chkGongji"));
    ibtnOK = new QPushButton(MessageCaption(OkText), this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnOK->setDefault(true);
    ibtnOK->setFixedWidth(OkWidth);

    auto* bottom = new QHBoxLayout;
    // The right margin is 75 - 70 = 5, which puts the 70 wide button's left edge 75 from the
    // window's edge.
    bottom->setContentsMargins(6, 4, OkRightOffset - OkWidth, 4);
    bottom->addWidget(chkGongji);
    bottom->addStretch();
    bottom->addWidget(ibtnOK);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(wbNotice, 1);
    box->addLayout(bottom);
    resize(430, 355);

    connect(wbNotice, &QTextBrowser::anchorClicked, this, &TfrmNotice::linkClicked);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmNotice::ibtnOKClick);
}

TfrmNotice::~TfrmNotice()
{
    if (m_reply)
        m_reply->abort();
}

void TfrmNotice::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TfrmNotice::Navigate(const QUrl& address)
{
    // Tested before Openable, as a close link is a signal and need not be an address that can be
    // loaded.
    if (NoticeMarkup::IsCloseLink(address.toString())) {
        accept();
        return;
    }
    if (!NoticeMarkup::Openable(address))
        return;
    if (m_reply)
        m_reply->abort();
    m_address = address;
    // Reset after the abort above, which can run finished for the old reply at once and so set
    // m_done.
    m_done = false;
    QNetworkRequest request(address);
    request.setTransferTimeout(m_timeoutMs);
    m_tooLarge = false;
    m_reply = m_network->get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { checkSize(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { checkSize(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
}

// A page that says or grows beyond the bound is not read on: an endless
// one would hold the client's memory, and its bytes keep the time-out off.
void TfrmNotice::checkSize(QNetworkReply* reply)
{
    if (reply != m_reply || m_tooLarge)
        return;
    // A missing length header reads as 0 and passes. The second test then catches the growth:
    // nothing is read before finished, so bytesAvailable counts the whole body so far.
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (declared <= MaxPageBytes && reply->bytesAvailable() <= MaxPageBytes)
        return;
    // Set before the abort, since abort can call finished at once and finished decides by this
    // flag.
    m_tooLarge = true;
    reply->abort();
}

void TfrmNotice::finished(QNetworkReply* reply)
{
    // Replies that have been replaced are freed too, before the check that ignores them.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    // Comes before the error test because the abort also leaves an error, whose text would
    // otherwise be shown instead of an empty page.
    if (m_tooLarge) {
        wbNotice->clear();
    } else if (reply->error() != QNetworkReply::NoError) {
        wbNotice->setPlainText(reply->errorString());
    } else {
        const QString markup = DecodePage(reply, reply->readAll());
        wbNotice->setHtml(markup);
        if (const std::optional<QSize> page = NoticeMarkup::PageSize(markup))
            SetWindowSize(QSize(page->width() + WidthExtra, page->height() + HeightExtra));
    }
    // Set before the signal, so a receiver already finds the page marked as done.
    m_done = true;
    emit pageDone();
}

void TfrmNotice::SetWindowSize(const QSize& size)
{
    const QScreen* shown = screen();
    const QRect available = shown ? shown->availableGeometry() : QRect();
    // The window's frame must fit on the screen too.
    const QSize frame = frameGeometry().size() - geometry().size();
    // pos() and move() include the frame, resize() does not. With a frame of 16 by 39, a 430 by
    // 355 page is fitted as 446 by 394, and the frame is taken off again afterwards.
    const QRect fitted = NoticeMarkup::FitToScreen(QRect(pos(), size + frame), available);
    resize(fitted.size() - frame);
    move(fitted.topLeft());
}

void TfrmNotice::linkClicked(const QUrl& link)
{
    // A relative link is completed from the address last requested.
    Navigate(m_address.resolved(link));
}

void TfrmNotice::ibtnOKClick()
{
    // The choice is saved by OK alone, ticked or not; leaving through a close link or the window's
    // frame saves nothing.
    MemberSettings::SaveNoticeChoice(m_programDir, chkGongji->isChecked(), m_today());
    accept();
}
