#include "windows/WebPageView.h"

#include <QImage>
#include <QTextDocument>

QVariant WebPageView::loadResource(int type, const QUrl& name)
{
    // Only the pictures compiled into the program; anything a page names on
    // the disk or elsewhere shows nothing. The answer is a blank picture
    // rather than no answer, since the document reads local files itself
    // when its view gives none.
    if (name.scheme() == QLatin1String("qrc"))
        return QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QString();
}
