/*
 * Shows the member's own record beside the hall menus and handles what the member can change
 * there: availability, memo, password and the reset of the record. BuildMyInfo creates and
 * connects the controls, ShowMyInfo fills them from the server's record, and the click handlers
 * read MyInfo and the edition to decide what is allowed. BuildMyInfo needs the menu items made in
 * BuildMemberRequests and must itself run before ShowMyInfo. Labels that have no click signal are
 * watched through ClickFilter.
 */
#include "Availability.h"
#include "Catalogue.h"
#include "ChatMenus.h"
#include "MyInfoPanel.h"
#include "TfrmChgPassMemo.h"
#include "TfrmWaitRoom.h"
#include "protocol/BuildersRecords.h"
#include "services/DialogService.h"
#include "services/PointDialogs.h"
#include "services/Services.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"
#include "windows/TfrmDebug.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <functional>

namespace {

// The member type that may not reset its record.
constexpr int FreeMemberType = 3;
constexpr int PremierOnlyText2 = 75;
constexpr int ResetQuestionText2 = 257;
constexpr int NoticeSeconds = 3;
constexpr int HideMenuText = 173;
constexpr int ShowMenuText = 175;
constexpr int LegendBelowHeader = 25;

// Calls back on a click (or a double click) of the widget it watches.
class ClickFilter : public QObject
{
public:
    // The watched widget becomes the parent, so the filter is deleted with it and callers need not
    // keep the pointer.
    ClickFilter(QWidget* watched, QEvent::Type type, std::function<void()> onClick)
        : QObject(watched), m_type(type), m_onClick(std::move(onClick))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event type alone is compared, so any mouse button counts. Returning true keeps the
        // event from the watched widget itself.
        if (event->type() == m_type) {
            m_onClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_onClick;
};

} // namespace

void TfrmWaitRoom::BuildMyInfo()
{
    // Scrolled, so that the record's rows take no height from the hall menus.
    auto* scroll = new QScrollArea(pgtMenuInfo2);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The record wraps to the column's width rather than running past it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pnlMenuUser = new MyInfoPanel(m_state.MyInfo, m_edition);
    // The panel was created without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(pnlMenuUser);
    auto* layout = new QVBoxLayout(pgtMenuInfo2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    connect(ibtnDno, &QPushButton::clicked, this, &TfrmWaitRoom::ibtnDnoClick);
    connect(ibtnDyes, &QPushButton::clicked, this, &TfrmWaitRoom::ibtnDyesClick);
    connect(pmnuSChgMemo, &QAction::triggered, this, &TfrmWaitRoom::pmnuSChgMemoClick);
    connect(pmnuSChgPass, &QAction::triggered, this, &TfrmWaitRoom::pmnuSChgPassClick);
    connect(pnlMenuUser->fbtnClearRanking, &QPushButton::clicked, this,
            &TfrmWaitRoom::fbtnClearRankingClick);

    // The menu is taken as visible at first, so the button starts with the hiding caption.
    // fbtnMenuShowClick reads the state back from that caption.
    fbtnMenuShow = new QPushButton(MessageText(HideMenuText), pnlMessRoom);
    fbtnMenuShow->setObjectName(QStringLiteral("fbtnMenuShow"));
    fbtnMenuShow->setVisible(m_edition.menuButton);
    // The cast is unchecked: pnlMessRoom must have a box layout by now, and so must pnlRoomTop
    // below.
    static_cast<QBoxLayout*>(pnlMessRoom->layout())->addWidget(fbtnMenuShow);
    connect(fbtnMenuShow, &QPushButton::clicked, this, &TfrmWaitRoom::fbtnMenuShowClick);

    imgDebug = new QLabel(pnlRoomTop);
    imgDebug->setObjectName(QStringLiteral("imgDebug"));
    imgDebug->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(12, 12));
    static_cast<QBoxLayout*>(pnlRoomTop->layout())->insertWidget(0, imgDebug);
    new ClickFilter(imgDebug, QEvent::MouseButtonDblClick, [this] { imgDebugDblClick(); });

    if (m_edition.pointLegend)
        for (QWidget* points : {pnlMenuUser->imgPoint, pnlMenuUser->edPoint})
            new ClickFilter(points, QEvent::MouseButtonRelease, [this] { ShowPointLegend(1); });
    // Page 2 of the legend opens in every edition, while page 1 above depends on pointLegend.
    new ClickFilter(pnlMenuUser->ed10, QEvent::MouseButtonRelease, [this] { ShowPointLegend(2); });
}

void TfrmWaitRoom::ShowMyInfo(const QString& body)
{
    pnlMenuUser->ShowMyInfo(body, QDate::currentDate());
    chatMenus->ShowColourItem();
}

void TfrmWaitRoom::ShowPointLegend(int page)
{
    // The lobby panel lives inside the main window, whose right edge the
    // legend keeps 5 pixels inside.
    const QWidget* main = pnlRoomBack->window();
    // The legend starts 25 pixels under the header: with the panel at screen height 200 and a
    // header of 24 pixels, top is 249.
    const int top = pnlRoomBack->mapToGlobal(QPoint()).y() +
                    lvRoomList->horizontalHeader()->height() + LegendBelowHeader;
    Services::Get<PointDialogs>().RunPointLegend(page,
                                                 QPoint(main->frameGeometry().right() - 5, top));
}

void TfrmWaitRoom::ShowChatUserMenu(const QString& body)
{
    chatMenus->ShowChatUserMenu(body);
}

// Despite its name, this button makes the member available; ibtnDyes is the one that turns
// availability off.
void TfrmWaitRoom::ibtnDnoClick()
{
    MarkAvailable(m_state.ProgramDir, m_state.MyInfo);
}

void TfrmWaitRoom::ibtnDyesClick()
{
    // Members of these classes stay available.
    if (QStringLiteral("lmn").contains(m_state.MyInfo.MemberClass.left(1)) &&
        !m_state.MyInfo.MemberClass.isEmpty())
        return;
    ApplyAvailability(m_state.ProgramDir, m_state.MyInfo, false);
}

void TfrmWaitRoom::pmnuSChgMemoClick()
{
    TfrmChgPassMemo::ChangeMemo(m_state.ProgramDir, m_state.MyInfo);
}

void TfrmWaitRoom::pmnuSChgPassClick()
{
    TfrmChgPassMemo::ChangePassword(m_state.ProgramDir, m_state.MyInfo);
}

void TfrmWaitRoom::fbtnClearRankingClick()
{
    // A free member gets a notice and no question. The edition decides which of the two notices it
    // is.
    if (m_state.MyInfo.MemberType == FreeMemberType) {
        if (m_edition.premierMembership)
            ShowMessageDialog(MessageBox::KindConfirm, MessageText2(PremierOnlyText2),
                              MessageBox::ButtonsOk, 0, 0, NoticeSeconds);
        else
            ShowMembersOnlyNotice();
        return;
    }
    // The server's confirmation brings the refreshed record.
    if (ShowMessageDialog(MessageBox::KindSelection, MessageText2(ResetQuestionText2),
                          MessageBox::ButtonsYesNo))
        SendRecordReset();
}

// The caption holds the state: while it offers hiding, the menu is visible. A click then finds the
// hiding text, sets shown to false, changes the caption to showing and hides pnlMenu. The next
// click reverses this.
void TfrmWaitRoom::fbtnMenuShowClick()
{
    const QString hide = MessageText(HideMenuText);
    const bool shown = fbtnMenuShow->text() != hide;
    fbtnMenuShow->setText(shown ? hide : MessageText(ShowMenuText));
    pnlMenu->setVisible(shown);
}

void TfrmWaitRoom::imgDebugDblClick()
{
    // Needs both the debug mode of the member and an existing debug window; otherwise the double
    // click does nothing.
    if (!m_state.MyInfo.DebugMode || !m_debug)
        return;
    m_debug->show();
    m_debug->raise();
}
