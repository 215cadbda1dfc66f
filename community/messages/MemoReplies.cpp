#include "MemoReplies.h"

#include "dispatch/DispatchHelpers.h"
#include "dispatch/FrameRoutes.h"
#include "protocol/Protocol.h"
#include "services/MemoBox.h"
#include "services/Services.h"
#include "session/ClientState.h"

#include <QScreen>
#include <QWidget>

namespace {

constexpr int MemoListTopOffset = 70;
// The member asked for the list: even an empty one opens.
constexpr int AskedByMember = 2;

// The main window's top right, 70 pixels down, kept on the screen.
QPoint memoListPlace(const QSize& size)
{
    QWidget* main = DispatchHelpers::MainWindow();
    if (!main)
        return {};
    const QRect frame = main->frameGeometry();
    int left = frame.left() + frame.width() - size.width();
    int top = frame.top() + MemoListTopOffset;
    if (const QScreen* screen = main->screen()) {
        const QSize s = screen->size();
        if (left >= s.width())
            left = s.width() - size.width();
        if (top >= s.height())
            top = s.height() - size.height();
    }
    return {left, top};
}

} // namespace

namespace MemoReplies {

void Subscribe(FrameRoutes& routes, ClientState& state)
{
    routes.Subscribe(Protocol::Major::Service, Incoming::Service::MemoList, ReadMemoList,
                     [&state](const MemoListReply& reply) { HandleMemoList(state, reply); });
}

void HandleMemoList(ClientState& state, const MemoListReply& reply)
{
    if (reply.count <= 0 && state.MenuInfo.MemoRequest != AskedByMember)
        return;
    MemoBox& community = Services::Get<MemoBox>();
    community.AddMemos(reply.received, reply.body, community.MemoListExists() ? 2 : 1);
    community.ShowMemoList(memoListPlace(community.MemoListSize()));
}

} // namespace MemoReplies
