#pragma once

#include "model/RoomChat.h"

#include <QList>
#include <array>

class AnimationControl;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// What the game room keeps for its chat, its avatars and its menus.
struct RoomChatState
{
    std::array<AnimationControl*, 2> flash{}; // sfB, sfW
    std::array<QTimer*, 2> flashTimer{};      // tmBFlash, tmWFlash
    std::array<int, 2> flashCount{};
    std::array<QString, 11> macros; // 1 ... 10
    QList<QPushButton*> macroButtons;
    QMenu* pmnuTMacro = nullptr;
    int lastMacroButton = 0;
    QLabel* alMsg = nullptr;
    QTimer* alMsgTimer = nullptr;
    int alMsgStep = 0;
    QMenu* pmnuObserver = nullptr;
    QMenu* pmnuHelp = nullptr;
    QMenu* pmnuTColor = nullptr;
    QMenu* banMenu = nullptr;
    QMenu* lineBanMenu = nullptr;
    QAction* allObserversItem = nullptr;
};
