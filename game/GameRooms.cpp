#include "GameRooms.h"

#include "TfrmBadukRoom.h"
#include "TfrmBetting.h"
#include "TfrmJumpChance.h"
#include "session/TMyInfo.h"
#include "windows/TfrmMain.h"

#include <QPointer>

RoomWindow* GameRooms::CreateGameRoom(const RoomOpening& room)
{
    return new TfrmBadukRoom(room.hall, room.room);
}

BetChoice GameRooms::RunBettingDialog(const BettingSetup& setup,
                                      const std::function<void(qint32)>& created)
{
    QPointer<TfrmBetting> dialog = new TfrmBetting(setup, MyInfo.MemberType, frmMain);
    dialog->adjustSize();
    if (frmMain) {
        const QRect main = frmMain->frameGeometry();
        dialog->move(main.left() + main.width() - dialog->width(),
                     main.top() + (main.height() - dialog->height()) / 2);
    }
    const qint32 handle = Windows().Register(dialog, dialog);
    created(handle);
    dialog->ShowBettInfo();
    dialog->exec();
    BetChoice choice;
    if (dialog) {
        choice = dialog->Choice();
        delete dialog;
    }
    return choice;
}

void GameRooms::ShowJumpResult(int key)
{
    if (TfrmJumpChance* window = TfrmJumpChance::Current())
        window->ShowJumpResult(key);
}

void GameRooms::OpenJumpChanceWindow(bool canPlay)
{
    auto* window = new TfrmJumpChance(canPlay, frmMain);
    window->resize(384, 500);
    if (frmMain) {
        const QRect main = frmMain->frameGeometry();
        window->move(main.center() - window->rect().center());
    }
    window->ShowJumpInfo();
    window->show();
}
