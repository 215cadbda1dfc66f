// The screenshot script's camera: writes what the X screen shows as a PNG.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: QuibScreenGrab FILE.png\n");
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(args.at(1), "PNG")) {
        std::fprintf(stderr, "QuibScreenGrab: could not write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
