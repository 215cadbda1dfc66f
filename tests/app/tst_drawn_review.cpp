/*
 * Opens each window of the list in turn and hands it to the shared drawing check, once for every
 * data row of window and site. A list entry pairs a class name with a call that opens the window
 * and, where given, the place it should appear. Both the data function and the test build the list
 * through rows(), and a row number carries the choice from one to the other. The rows share one
 * client state and one main window, which the test object owns for its whole life.
 */
#include "../TestClientState.h"
#include "DrawnWindows.h"
#include "TfrmAutoReadGibo.h"
#include "TfrmDirectMove.h"
#include "TfrmGibo.h"
#include "TfrmGive.h"
#include "TfrmInviteMatch.h"
#include "TfrmRankReco.h"
#include "TfrmSearchGibo.h"
#include "services/MenuDialogs.h"
#include "services/RecordScreens.h"
#include "services/RelayPickers.h"
#include "services/RoomOpening.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "services/TeachingRooms.h"
#include "services/TryOutBoardOpener.h"
#include "windows/RoomWindows.h"

#include <QTemporaryDir>

using WindowCheck::Place;

// Every window of watching, teaching, lectures and records as a member meets
// it, in the English and the Korean edition; a new window gets a row here.
class TestDrawnReview : public QObject
{
    Q_OBJECT
    TestClientState m_state;
private slots:
    void drawn_data() { AddDrawnRows(rows()); }
    void drawn()
    {
        QFETCH(QString, site);
        // An index into rows(), not a window name: the list is built anew for each data row, so
        // its order must not depend on the site or on earlier rows.
        QFETCH(int, row);
        VerifyDrawnRow(client, rows().at(row), site);
    }

private:
    // A record of a few moves, as the record library saves one.
    QString recordFile()
    {
        // The name is fixed, so each call writes the same file again, and opening it with
        // WriteOnly empties it first. In the moves the letters count from a, so B[pd] is column
        // 16, row 4 of the 19 by 19 board.
        const QString name = records.filePath(QStringLiteral("kim-lee.sgf"));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly))
            file.write("(;FF[4]GM[1]SZ[19]PB[kim::35:Kim:KR]PW[lee::30:Lee:KR]RE[W+R]KM[6.5]"
                       ";B[pd];W[dp];B[pp];W[dd];B[fq];W[cn];)");
        return name;
    }

    QList<DrawnWindow> rows()
    {
        // The lambdas below copy this pointer, so they may only run while the client still holds
        // this main window.
        QWidget* main = client.main();
        return {
            {"TfrmGibo", ShowNew<TfrmGibo>(MainContent, std::ref<ClientState>(m_state),
                                           RoomEdition::Current())},
            {"TfrmGiboData",
             [this] {
                 // The record is written here, when the window is opened, and not while the list
                 // is being built.
                 Services::Get<RecordScreens>().OpenRecordViewer(QStringLiteral("kim-lee"),
                                                                 recordFile());
             },
             Place::CentredOnScreen},
            {"TfrmAlone",
             [] {
                 TryOutBoardSetup setup;
                 setup.caption = QStringLiteral("Try");
                 // The frame includes the title bar and borders. Its left, top, width and height
                 // are passed on separately; QRect's right() would be one less than left plus
                 // width.
                 const QRect room = ShownMainWindow()->frameGeometry();
                 setup.left = room.left();
                 setup.top = room.top();
                 setup.width = room.width();
                 setup.height = room.height();
                 Services::Get<TryOutBoardOpener>().ShowTryOutBoard(setup);
             },
             Place::CentredOver},
            {"TfrmAutoReadGibo", [main] { TfrmAutoReadGibo::AskIntervalMs(main); },
             Place::CentredOver},
            {"TfrmDirectMove", [main] { TfrmDirectMove::Ask(main); }, Place::CentredOver},
            {"TfrmGive", [main] { TfrmGive::Ask(main, 2); }, Place::CentredOver},
            {"TfrmRankReco", [main] { TfrmRankReco::Choose(main, 0); }, Place::CentredOver},
            {"TfrmSearchGibo", [main] { TfrmSearchGibo::Ask(main->frameGeometry()); },
             Place::CentredOver},
            {"TfrmInviteTeach",
             [] {
                 InviteTeachSetup setup;
                 setup.whiteId = QStringLiteral("kim");
                 setup.blackId = QStringLiteral("lee");
                 setup.hall = 1;
                 setup.roomKind = 2;
                 // The callback takes the answer and ignores it, as only the look of the dialog
                 // matters here.
                 Services::Get<TeachingDialogs>().RunInviteTeach(setup, [](qint32) {});
             },
             Place::CentredOver},
            {"TfrmInviteMatch",
             [this, main] {
                 // The dialog lives on the stack and exec() returns only when it closes, so the
                 // check has to look at it and close it from inside that nested event loop.
                 TfrmInviteMatch picker(m_state, main);
                 picker.exec();
             }},
            {"TfrmRelay",
             [main] {
                 Services::Get<RelayPickers>().RunRelayPicker(main->frameGeometry(), 0, QString());
             },
             Place::CentredOver},
            {"TfrmRelayGibo",
             [main] {
                 Services::Get<RelayPickers>().RunRelayGiboPicker(main->frameGeometry(), 0,
                                                                  QString(), QStringLiteral("kim"));
             },
             Place::CentredOver},
            {"TfrmViewBadukRoom", [] { Services::Get<TeachingRooms>().OpenObservationWindow(); },
             Place::CentredOnScreen},
            {"TfrmTeachBadukRoom", [] { Services::Get<TeachingRooms>().OpenTeachingWindow(); }},
            {"TfrmVoiceTeachRoom",
             [this] {
                 // The empty braces after this row's place leave the entries between at their
                 // defaults, so that KoreanOnly lands in the last one.
                 RoomOpening room;
                 room.hall = 1;
                 room.kind = 2;
                 room.room = 5;
                 room.title = QStringLiteral("Voice lecture");
                 room.roomType = QStringLiteral("00r000");
                 RoomWindows::OpenVoiceLectureRoom(m_state, room);
             },
             Place::OnScreen,
             {},
             {},
             KoreanOnly},
        };
    }

    // Members are destroyed in reverse order: the client goes first, then this folder with the
    // record in it, and the state that both windows and client refer to goes last.
    QTemporaryDir records;
    DrawnClient client{m_state};
};

QUIB_SMALL_SCREEN_MAIN(TestDrawnReview)
#include "tst_drawn_review.moc"
