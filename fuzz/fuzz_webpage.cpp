#include "FuzzHelpers.h"
#include "windows/WebPageView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdint>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The working folder holds files a page may name, relative or by file URL;
// the kernel tells us of every open of them, so a page that gets any of them
// read is caught whatever way the read took.
struct Bait
{
    QTemporaryDir folder;
    int watch = -1;

    Bait()
    {
        FuzzCheck(folder.isValid());
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        FuzzCheck(picture.save(folder.filePath(QStringLiteral("bait.png"))));
        for (const char* name : {"bait.css", "bait.html", "bait.txt"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            FuzzCheck(file.open(QIODevice::WriteOnly) && file.write("p { color: red }") > 0);
        }
        FuzzCheck(QDir::setCurrent(folder.path()));
        watch = inotify_init1(IN_NONBLOCK);
        FuzzCheck(watch >= 0);
        FuzzCheck(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(),
                                    IN_OPEN | IN_ACCESS) >= 0);
    }

    bool Touched() const
    {
        alignas(inotify_event) char events[4096];
        return read(watch, events, sizeof events) > 0;
    }
};

Bait* TheBait()
{
    static Bait bait;
    return &bait;
}

// The tables of a frame nest no deeper than the bound, nor span further.
void CheckTables(QTextFrame* frame, int depth)
{
    for (QTextFrame* child : frame->childFrames()) {
        int inner = depth;
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            inner = depth + 1;
            FuzzCheck(inner <= WebPageView::MaxTableDepth);
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    FuzzCheck(cell.rowSpan() <= WebPageView::MaxSpan &&
                              cell.columnSpan() <= WebPageView::MaxSpan);
                }
        }
        CheckTables(child, inner);
    }
}

void Show(const QString& page)
{
    WebPageView view;
    view.resize(603, 313);
    view.SetPage(page);
    CheckTables(view.document()->rootFrame(), 0);
    view.document()->size();
    QImage shown(view.size(), QImage::Format_ARGB32);
    view.viewport()->render(&shown);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzApplication();
    TheBait();
    // The font caches fill on the first page; they are no leak of an input.
    Show(QStringLiteral("<p>page <b>bold</b> <i>italic</i> <pre>fixed</pre> <h1>head</h1></p>"));
    return 0;
}

// Input: a page as the network gives it to the view.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bait* bait = TheBait();
    Show(QString::fromUtf8(FuzzBytes(data, size)));
    if (bait->Touched()) {
        std::fprintf(stderr, "property broken: the page had a file of the machine read\n");
        std::abort();
    }
    return 0;
}
