/*
 * Checks the main window and the windows of the lobby as drawn, with a test row for each edition
 * that a window is listed for. rows() pairs a class name with its opener; VerifyDrawnRow sets the
 * site, runs the opener, checks the window against its expected place and closes what was opened.
 */
#include "../TestClientState.h"
#include "DrawnWindows.h"
#include "Sites.h"
#include "TfrmChgPassMemo.h"
#include "TfrmNewRoom.h"
#include "TfrmPass.h"
#include "TfrmSelectAutoGrade.h"
#include "TfrmSelectGrade.h"
#include "TfrmWaitRoom.h"
#include "services/DialogService.h"
#include "windows/TfrmDebug.h"
#include "windows/TfrmDebugAI.h"
#include "windows/TfrmSendCapture.h"

using WindowCheck::Place;

// Every window of the main window and the lobby as a member meets it, in
// the English and the Korean edition; a new window gets a row here.
class TestDrawnLobby : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void drawn_data() { AddDrawnRows(rows()); }
    void drawn()
    {
        QFETCH(QString, site);
        QFETCH(int, row);
        VerifyDrawnRow(client, rows().at(row), site);
    }

private:
    // The opener of TfrmMain is empty because use() has already shown that window, and
    // closeOthers() leaves it open for later rows. The lobby is made at MainContent, 913 x 690.
    QList<DrawnWindow> rows()
    {
        QWidget* main = client.main();
        return {
            // The main window is made in the build's edition.
            {"TfrmMain", [] {}, Place::OnScreen, {}, {}, {QStringLiteral("quibeng")}},
            {"TfrmWaitRoom", ShowNew<TfrmWaitRoom>(MainContent, std::ref<ClientState>(m_state))},
            {"TfrmDlg", [] { ShowMessageDialog(3, MessageText2(15), 1, 0, 0, 0); },
             Place::CentredOnScreen},
            {"TfrmSendCapture", [main] { TfrmSendCapture::Ask(main); }, Place::CentredOver},
            {"TfrmDebug", ShowNew<TfrmDebug>()},
            {"TfrmDebugAI", ShowNew<TfrmDebugAI>()},
            {"TfrmPass", [] { TfrmPass::Ask(); }, Place::CentredOver},
            {"TfrmNewRoom",
             [] {
                 NewRoomContext context;
                 // Worked out from SiteName when the opener runs, so it fits the edition of the
                 // row.
                 context.site = GetSiteNumber(SiteName);
                 context.hall = 1;
                 context.memberType = 5;
                 TfrmNewRoom::Run(context);
             },
             Place::CentredOver},
            {"TfrmSelectGrade",
             [this, main] {
                 int start = 10, end = 20;
                 TfrmSelectGrade::Choose(m_state.MyInfo, main, start, end);
             },
             Place::CentredOver},
            {"TfrmSelectAutoGrade",
             [main] {
                 // The range 10 to 20 encloses the 15 passed beside it, and nothing reads it after
                 // the call.
                 int from = 10, to = 20;
                 TfrmSelectAutoGrade::Choose(main, 15, from, to);
             },
             Place::CentredOver},
            {"TfrmChgPassMemo",
             [this] { TfrmChgPassMemo::ChangeMemo(m_state.ProgramDir, m_state.MyInfo); },
             Place::CentredOver},
        };
    }

    DrawnClient client{m_state};
};

QUIB_SMALL_SCREEN_MAIN(TestDrawnLobby)
#include "tst_drawn_lobby.moc"
