#pragma once

#include <QPoint>
#include <QString>
#include <optional>

// What the point-transfer dialog is opened with, and what its OK gives back.
struct PointTransferRequest
{
    QString senderId;
    QString recipientId;
    int senderType = 0;
    int recipientType = 0;
};
struct PointTransferChoice
{
    QString recipientId;
    int amount = 0;
};

// The dialogs about points: the transfer the member services ask for, the
// legend of the lobby's own-information panel and the game room's thanks.
// The default answers as cancelled.
class PointDialogs
{
public:
    virtual ~PointDialogs() = default;
    // The modal point-transfer dialog; nothing when it was cancelled.
    virtual std::optional<PointTransferChoice> AskPointTransfer(const PointTransferRequest& request)
    {
        Q_UNUSED(request);
        return std::nullopt;
    }
    // The point legend on page 1 (classes) or 2 (RP ranges), modal, its frame's
    // top right corner at topRight.
    virtual void RunPointLegend(int page, const QPoint& topRight)
    {
        Q_UNUSED(page);
        Q_UNUSED(topRight);
    }
    // The thank-you points dialog with its message, centred on the room and
    // modal: the chosen points on OK, nothing on Cancel.
    virtual std::optional<int> AskThankPoints(const QString& message)
    {
        Q_UNUSED(message);
        return std::nullopt;
    }
};
