/*
 * Reads what a notice page and its links ask for, and fits the window to the screen; nothing here
 * keeps state.
 */
#include "NoticeMarkup.h"

namespace {

// For client_width=800" the '=' is skipped, the next five characters are cut at the quote, and 800
// comes back; a missing name, other text or a negative number gives nothing.
std::optional<int> Mark(const QString& markup, QLatin1String name)
{
    const qsizetype at = markup.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    QString value = markup.mid(at + name.size() + 1, 5);
    const qsizetype quote = value.indexOf(QLatin1Char('"'));
    if (quote >= 0)
        value.truncate(quote);
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < 0)
        return std::nullopt;
    return number;
}

} // namespace

namespace NoticeMarkup {

bool Openable(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool IsCloseLink(const QString& address)
{
    return address.right(5).toUpper() == QLatin1String("CLOSE");
}

std::optional<QSize> PageSize(const QString& markup)
{
    const std::optional<int> width = Mark(markup, QLatin1String("client_width"));
    const std::optional<int> height = Mark(markup, QLatin1String("client_height"));
    if (!width || !height)
        return std::nullopt;
    return QSize(*width, *height);
}

QRect FitToScreen(const QRect& window, const QRect& screen)
{
    if (screen.isEmpty())
        return window;
    // Shrinking first keeps qBound's limits in order. On a screen from 0 to 1919, a window 400
    // wide at 1800 moves to 1919 - 400 + 1 = 1520.
    QRect fitted(window.topLeft(), window.size().boundedTo(screen.size()));
    fitted.moveLeft(qBound(screen.left(), fitted.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(qBound(screen.top(), fitted.top(), screen.bottom() - fitted.height() + 1));
    return fitted;
}

} // namespace NoticeMarkup
