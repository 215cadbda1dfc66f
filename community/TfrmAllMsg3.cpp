/*
 * Differs from TfrmAllMsg2 only in object name and title; the letter stays 'e'.
 */
#include "TfrmAllMsg3.h"

TfrmAllMsg3::TfrmAllMsg3(QWidget* parent, BroadcastClock* clock)
    : BroadcastWindow(QStringLiteral("frmAllMsg3"),
                      QStringLiteral("전체 이용자에게 메시지 보내기(영문) - 2"), QLatin1Char('e'),
                      parent, clock)
{
}
