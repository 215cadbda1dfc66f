#include "../core/DispatchFakes.h"
#include "../core/SentFrames.h"
#include "Catalogue.h"
#include "TPlomarc.h"
#include "TestServer.h"
#include "TfrmViewBadukRoom.h"
#include "net/FrameWriter.h"
#include "net/TComm.h"
#include "records/SharedGlobals.h"
#include "session/TMyInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

QString Join(const QStringList& fields)
{
    return QLatin1Char('|') + fields.join(QLatin1Char('|')) + QLatin1Char('|');
}

LobbyRoomRow Row(int room)
{
    LobbyRoomRow r;
    r.subItems = QStringList(20);
    r.subItems[0] = QString::number(room);
    r.subItems[3] = QStringLiteral("w");
    r.subItems[5] = QStringLiteral("b");
    r.subItems[17] = QStringLiteral("002000");
    return r;
}

class PickerLobby : public FakeLobby
{
public:
    QList<LobbyRoomRow> rows{Row(30), Row(31)};
    bool createEnabled = true;
    QList<LobbyRoomRow> ShownRoomRows() const override { return rows; }
    void SetCreateButtonsEnabled(bool enabled) override { createEnabled = enabled; }
};

} // namespace

// The window's questions to the member: the selected slot asks at once and
// answers for the game it was asked about, another slot keeps a notice.
class TestViewBadukRoom : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void questionsOfTheSelectedSlotAreAnswered();
    void questionsOfAnotherSlotBecomeNotices();

private:
    void fill(int slot, int room);
    void deliver(int code, const QStringList& fields);

    TestServer m_server;
    TComm m_comm;
    PickerLobby m_lobby;
    AnsweringDialogs m_dialogs;
    QPointer<TfrmViewBadukRoom> m_window;
};

void TestViewBadukRoom::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_server.connectClient(m_comm));
    MainFrameWriter().attach(&m_comm);
    m_lobby.hall = 1;
    m_lobby.hallKind = 2;
    Services::SetLobby(&m_lobby);
    SetDialogService(&m_dialogs);
    MyInfo.UserId = QStringLiteral("obs");
}

void TestViewBadukRoom::init()
{
    Effects().clear();
    m_window = new TfrmViewBadukRoom;
    m_window->SetPasswordAsker([] { return QString(); });
    m_window->InitRoom();
    m_window->show();
    QVERIFY(!m_lobby.createEnabled);
    fill(2, 31);
    fill(1, 30);
    // A keep-alive behind the entries: once it is in, so are they, and a
    // test counts only what the window sends after.
    QVERIFY(SentDuring(m_server, [] {}).size() >= 2);
}

void TestViewBadukRoom::cleanup()
{
    if (m_window)
        m_window->close();
    QTRY_VERIFY(!m_window);
    QVERIFY(m_lobby.createEnabled);
}

void TestViewBadukRoom::fill(int slot, int room)
{
    QTest::mouseClick(m_window->slotWidgets[std::size_t(slot - 1)].load, Qt::LeftButton);
    for (int r = 0; r < m_window->Picker().RowCount(); ++r)
        if (m_window->Picker().Row(r).subItems[0].toInt() == room)
            m_window->lvRoomListView->setCurrentIndex(m_window->Picker().index(r, 1));
    QTest::mouseClick(m_window->ibtnOK, Qt::LeftButton);
    QCOMPARE(m_window->Room().Slot(slot).Room(), room);
    QCOMPARE(m_window->slotWidgets[std::size_t(slot - 1)].load->text(), MessageText(9));
}

void TestViewBadukRoom::deliver(int code, const QStringList& fields)
{
    m_window->OnCopyData(code, 0, Join(fields).toUtf8());
}

void TestViewBadukRoom::questionsOfTheSelectedSlotAreAnswered()
{
    QCOMPARE(m_window->Room().Selected(), 1);
    m_dialogs.roomAnswers = {true, false};
    const QStringList sent = SentDuring(m_server, [&] {
        deliver(40, {"1", "30"});
        deliver(54, {"1", "30", "RE[B+3.5]", "", "100", "90", "1", "2", "6.5"});
        QTRY_COMPARE(Effects().size(), 2);
    });
    QCOMPARE(sent, (QStringList{"5/40 30:|1|30|1|", "5/55 30:|1|30|0|"}));
    QVERIFY(Effects().at(0).startsWith("roombox 4/2/"));
    QVERIFY(Effects().at(0).endsWith(MessageText2(209)));
    QVERIFY(m_window->Room().Slot(1).CountingMarks());
    QCOMPARE(m_window->bpMain->GameMode(), 32770);
}

void TestViewBadukRoom::questionsOfAnotherSlotBecomeNotices()
{
    const QStringList sent = SentDuring(m_server, [&] {
        deliver(40, {"1", "31"});
        deliver(33, {"1", "31", "0", "5"});
        QTest::qWait(50);
    });
    QVERIFY2(sent.isEmpty(), qPrintable(sent.join(", ")));
    QVERIFY(Effects().isEmpty());
    const ObservationSlot& slot = m_window->Room().Slot(2);
    QCOMPARE(slot.NoticeKind(), int(SlotQuestion::UndoRefused));
    QVERIFY(slot.Highlighted());
    // A click on its small board selects it and its notice goes.
    QTest::mouseClick(m_window->slotWidgets[1].board, Qt::LeftButton);
    QCOMPARE(m_window->Room().Selected(), 2);
    QVERIFY(!slot.Highlighted());
    QCOMPARE(slot.NoticeKind(), 0);
    // Closing the window with two games leaves both.
    const QStringList left = SentDuring(m_server, [&] {
        m_window->close();
        QTRY_VERIFY(!m_window);
    });
    QCOMPARE(left, (QStringList{"5/9 0:|1|30|", "5/9 0:|1|31|"}));
}

QTEST_MAIN(TestViewBadukRoom)
#include "tst_viewbadukroom.moc"
