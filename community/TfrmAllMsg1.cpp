/*
 * Differs from TfrmAllMsg only in object name and title; the letter stays 'k'.
 */
#include "TfrmAllMsg1.h"

TfrmAllMsg1::TfrmAllMsg1(QWidget* parent, BroadcastClock* clock)
    : BroadcastWindow(QStringLiteral("frmAllMsg1"),
                      QStringLiteral("전체 이용자에게 메시지 보내기(한글) - 2"), QLatin1Char('k'),
                      parent, clock)
{
}
