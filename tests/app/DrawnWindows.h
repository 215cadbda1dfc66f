#pragma once

#include "../core/WindowCheck.h"
#include "Catalogue.h"
#include "PermanentWindows.h"
#include "Sites.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "engine/EngineHolder.h"
#include "model/RoomRouter.h"
#include "session/ClientState.h"
#include "windows/TfrmMain.h"

#include <QApplication>
#include <QTest>
#include <functional>

// The client's main window among the open windows, for the openers of the
// tables below, which capture nothing.
inline TfrmMain* ShownMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<TfrmMain*>(w))
            return main;
    return nullptr;
}

// One window of the client as its opener opens it.
struct DrawnWindow
{
    const char* className;
    // Opens the window; may stay in the window's modal loop until it closes.
    std::function<void()> open;
    WindowCheck::Place place = WindowCheck::Place::OnScreen;
    // The window it is centred over; the main window when empty.
    std::function<QWidget*()> over = {};
    // Faults the window means, each with its reason in the table.
    QList<WindowCheck::Meant> meant = {};
    // The editions that have the window; empty for both.
    QStringList sites = {};
    // A fault whose mend is still to come, and the editions it shows in
    // (empty for both).
    const char* pending = nullptr;
    QStringList pendingSites = {};
};

// The Korean edition only: the English one has no chat rooms and no lectures.
inline const QStringList KoreanOnly = {QStringLiteral("quibbaduk")};

// A window the program makes once and keeps, made anew in the row's edition;
// a panel that the main window holds gets the size it has there.
template <typename T, typename... Args>
std::function<void()> ShowNew(const QSize& size = QSize(), Args... args)
{
    return [size, args...] {
        auto* w = new T(args...);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (size.isValid())
            w->resize(size);
        w->show();
    };
}

// The room the main window gives the lobby and the record panel at its
// smallest size: 970 x 710 less the toolbar and the bottom line.
inline const QSize MainContent(913, 690);

// The client's permanent windows, the main window shown at its default place
// and size with the lobby of hall 1 in it, as after a login. The main window
// sets the build's edition as it is made; the windows a row opens are made
// in the row's edition.
class DrawnClient
{
public:
    explicit DrawnClient(ClientState& state) : m_state(state) {}
    ~DrawnClient() { end(); }

    void use(const QString& site)
    {
        if (m_windows.isEmpty()) {
            m_state.ResetFlags();
            InitializeApplication();
            m_windows = CreatePermanentWindows(m_state, m_router, m_engine);
            m_main = qobject_cast<TfrmMain*>(m_windows.first());
            m_main->tmLogIn()->stop();
            m_main->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_main));
            TRRUrl halls;
            halls.Major = 2;
            halls.Minor = 1;
            halls.Status = 1;
            halls.Body = "|2|1||2|1|Free-Hall 1||A|1|1|120||3|1|School-Hall 120||B|0|1|";
            m_main->Dispatch().DispatchFrame(&halls);
        }
        SiteName = site;
    }

    QWidget* main() const { return m_main; }

    // Closes what a row left open but the main window; the other permanent
    // windows hide.
    void closeOthers()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w == m_main)
                continue;
            if (m_windows.contains(w))
                w->hide();
            else
                w->close();
        }
        QApplication::processEvents();
    }

private:
    void end()
    {
        closeOthers();
        qDeleteAll(m_windows);
        m_windows.clear();
        m_main = nullptr;
        QApplication::processEvents();
    }

    ClientState& m_state;
    RoomRouter m_router;
    EngineHolder m_engine;
    QList<QWidget*> m_windows;
    TfrmMain* m_main = nullptr;
};

// The English and the Korean edition of every row.
inline void AddDrawnRows(const QList<DrawnWindow>& rows)
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<int>("row");
    for (const char* site : {"quibeng", "quibbaduk"})
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].sites.isEmpty() || rows[i].sites.contains(QLatin1String(site))) {
                // A second row of a class (another state of the window) is numbered.
                int same = 1;
                for (int j = 0; j < i; ++j)
                    same += qstrcmp(rows[j].className, rows[i].className) == 0;
                const QByteArray tag =
                    same == 1 ? QByteArray(rows[i].className)
                              : QByteArray(rows[i].className) + ' ' + QByteArray::number(same);
                QTest::addRow("%s %s", site, tag.constData()) << QString::fromLatin1(site) << i;
            }
}

// Opens the row's window in the edition, checks it as drawn and closes it.
inline void VerifyDrawnRow(DrawnClient& client, const DrawnWindow& row, const QString& site)
{
    client.use(site);
    // Windows that open over "the window in front" find the main window there.
    QApplication::setActiveWindow(client.main());
    const auto faults = WindowCheck::FaultsOfOpened(row.className, row.open, [&](QWidget* window) {
        QWidget* over = row.over ? row.over() : client.main();
        return WindowCheck::Faults(window, row.place, over, row.meant);
    });
    client.closeOthers();
    QVERIFY2(faults.has_value(), row.className);
    if (row.pending && (row.pendingSites.isEmpty() || row.pendingSites.contains(site))) {
        // What is still to mend shows in the log.
        qInfo().noquote() << faults->join(QLatin1Char('\n'));
        QEXPECT_FAIL("", row.pending, Continue);
    }
    QVERIFY2(faults->isEmpty(), qPrintable(faults->join(QLatin1Char('\n'))));
}
