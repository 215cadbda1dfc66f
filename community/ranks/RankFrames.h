#pragma once

#include "model/RankSender.h"

// The ranking window's sender: the core's builders, answered to the window.
class RankFrames : public RankSender
{
public:
    explicit RankFrames(qint32 window) : m_window(window) {}
    void SendRankListRequest(const QString& lastId, int grade) override;
    void SendPointRankListRequest(const QString& lastId, qint64 low, qint64 high) override;

private:
    qint32 m_window;
};
