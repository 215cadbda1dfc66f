/*
 * Passes the letter 'e' where the Korean windows pass 'k', with its own name and title.
 */
#include "TfrmAllMsg2.h"

TfrmAllMsg2::TfrmAllMsg2(QWidget* parent, BroadcastClock* clock)
    : BroadcastWindow(QStringLiteral("frmAllMsg2"),
                      QStringLiteral("전체 이용자에게 메시지 보내기(영문) - 1"), QLatin1Char('e'),
                      parent, clock)
{
}
