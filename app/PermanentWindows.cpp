#include "PermanentWindows.h"

#include "TfrmAllMsg.h"
#include "TfrmAllMsg1.h"
#include "TfrmAllMsg2.h"
#include "TfrmAllMsg3.h"
#include "TfrmBlackList.h"
#include "TfrmFriend.h"
#include "TfrmGibo.h"
#include "TfrmGroupChat.h"
#include "TfrmSayUser.h"
#include "TfrmUserInfo.h"
#include "TfrmWaitRoom.h"
#include "dispatch/Dispatcher.h"
#include "windows/TfrmDebug.h"
#include "windows/TfrmDebugAI.h"
#include "windows/TfrmMain.h"
#include "windows/TfrmMenu.h"

#include <QCoreApplication>

void InitializeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("QuibBaduk"));
}

QList<QWidget*> CreatePermanentWindows()
{
    QList<QWidget*> windows;
    auto* main = new TfrmMain;
    windows << main;
    windows << new TfrmDebugAI;
    windows << new TfrmMenu;
    windows << new TfrmWaitRoom;
    windows << new TfrmUserInfo;
    windows << new TfrmSayUser;
    windows << new TfrmBlackList;
    windows << new TfrmGroupChat;
    windows << new TfrmAllMsg3;
    windows << new TfrmAllMsg;
    windows << new TfrmAllMsg1;
    windows << new TfrmAllMsg2;
    windows << new TfrmGibo;
    windows << new TfrmFriend;
    auto* debug = new TfrmDebug;
    windows << debug;
    main->SetDebugWindow(debug);
    // The frame log writes into the debug window from here on.
    main->Dispatch().Log().SetSink(debug);
    return windows;
}
