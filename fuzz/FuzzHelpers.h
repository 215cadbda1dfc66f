#pragma once

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

// Names the broken property, so a crash report says what went wrong.
#define FuzzCheck(condition)                                                                       \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s\n", #condition);                             \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// The code's own log lines say what a hostile input made of it, thousands
// of times a second; only a fatal message is shown.
inline void FuzzQuiet()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

// The application of a target that needs widgets or the event loop, on the
// offscreen platform; made once, before the first input. It gets a command
// line of its own, so that it takes none of the fuzzer's arguments away, and
// it is never destroyed: the libraries' statics go after it at exit.
inline void FuzzApplication()
{
    FuzzQuiet();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    Q_UNUSED(app);
}

// The input as bytes, without a copy of the fuzzer's buffer outliving it.
inline QByteArray FuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
