#include "Availability.h"
#include "Catalogue.h"
#include "ChatMenus.h"
#include "MyInfoPanel.h"
#include "Sites.h"
#include "TfrmChgPassMemo.h"
#include "TfrmWaitRoom.h"
#include "protocol/BuildersRecords.h"
#include "session/TMyInfo.h"
#include "windows/DialogService.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int FreeMemberType = 3;
constexpr int PremierOnlyText2 = 75;
constexpr int ResetQuestionText2 = 257;
constexpr int NoticeSeconds = 3;

} // namespace

void TfrmWaitRoom::BuildMyInfo()
{
    // Scrolled, so that the record's rows take no height from the hall menus.
    auto* scroll = new QScrollArea(pgtMenuInfo2);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    pnlMenuUser = new MyInfoPanel;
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
}

void TfrmWaitRoom::ShowMyInfo(const QString& body)
{
    pnlMenuUser->ShowMyInfo(body, QDate::currentDate());
    chatMenus->ShowColourItem();
}

void TfrmWaitRoom::ShowChatUserMenu(const QString& body)
{
    chatMenus->ShowChatUserMenu(body);
}

void TfrmWaitRoom::ibtnDnoClick()
{
    MarkAvailable();
}

void TfrmWaitRoom::ibtnDyesClick()
{
    // Members of these classes stay available.
    if (QStringLiteral("lmn").contains(MyInfo.MemberClass.left(1)) && !MyInfo.MemberClass.isEmpty())
        return;
    ApplyAvailability(false);
}

void TfrmWaitRoom::pmnuSChgMemoClick()
{
    TfrmChgPassMemo::ChangeMemo();
}

void TfrmWaitRoom::pmnuSChgPassClick()
{
    TfrmChgPassMemo::ChangePassword();
}

void TfrmWaitRoom::fbtnClearRankingClick()
{
    if (MyInfo.MemberType == FreeMemberType) {
        if (CurrentSite() == 11)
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
