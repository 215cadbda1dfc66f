/*
 * Passes BroadcastWindow its object name, title and the letter 'k', adding no behaviour.
 */
#include "TfrmAllMsg.h"

TfrmAllMsg::TfrmAllMsg(QWidget* parent, BroadcastClock* clock)
    : BroadcastWindow(QStringLiteral("frmAllMsg"),
                      QStringLiteral("전체 이용자에게 메시지 보내기(한글) - 1"), QLatin1Char('k'),
                      parent, clock)
{
}
