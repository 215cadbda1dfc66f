/*
 * Handles the server's memo replies. Subscribe ties each reply number to its handler, with a
 * reader in between where the body matters. A yes to an arrived memo sets MemoRequest and asks for
 * the list; when that reply comes, HandleMemoList looks at MemoRequest to decide whether an empty
 * list opens.
 */
#include "MemoReplies.h"

#include "Catalogue.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/FrameRoutes.h"
#include "protocol/Builders.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "services/DialogService.h"
#include "services/MemoBox.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"

#include <QScreen>
#include <QWidget>

namespace {

constexpr int MemoArrivedText = 1112;
constexpr int MemoDeliveredText2 = 33;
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
    // Lines up the right edges of the two windows: a main frame at 100, 800 wide, and a list 300
    // wide give left 600.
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
    using namespace Incoming::Service;
    constexpr int major = Protocol::Major::Service;
    // The handlers hold a reference to state, so it must outlive the routes.
    routes.Subscribe(major, MemoList, ReadMemoList,
                     [&state](const MemoListReply& reply) { HandleMemoList(state, reply); });
    routes.Subscribe(major, MemoSent, [](const TRRUrl&) { HandleMemoSent(); });
    routes.Subscribe(major, MemoArrived, ReadMemoArrival,
                     [&state](const MemoArrival& memo) { HandleMemoArrived(state, memo); });
}

void HandleMemoList(ClientState& state, const MemoListReply& reply)
{
    // Tests the server's count, not the number received, which may be smaller.
    if (reply.count <= 0 && state.MenuInfo.MemoRequest != AskedByMember)
        return;
    MemoBox& community = Services::Get<MemoBox>();
    // The last argument tells AddMemos whether the list was there already, so it is worked out
    // before ShowMemoList.
    community.AddMemos(reply.received, reply.body, community.MemoListExists() ? 2 : 1);
    community.ShowMemoList(memoListPlace(community.MemoListSize()));
}

void HandleMemoSent()
{
    DispatchHelpers::Notice(MessageText2(MemoDeliveredText2), 3);
}

void HandleMemoArrived(ClientState& state, const MemoArrival& memo)
{
    using namespace MessageBox;
    // Comes before the blacklist test, so during a match game not even a refusal goes out.
    if (state.MatchGameFlag != 0)
        return;
    if (Dispatcher::IsBlacklisted(memo.senderId)) {
        SendBlackListRefusal(memo.senderId);
        return;
    }
    if (ShowMessageDialog(
            KindSelection,
            MessageText(MemoArrivedText, {GetDisplayName(state.MyInfo.DisplayKey, memo.senderId,
                                                         memo.senderName, memo.senderKey)}),
            ButtonsYesNo, 0, 0, 0)) {
        // Set before the request goes out, so that the reply finds it and opens the list even when
        // it is empty.
        state.MenuInfo.MemoRequest = AskedByMember;
        SendMemoListRequest(state.MyInfo.MemberType);
    }
}

} // namespace MemoReplies
