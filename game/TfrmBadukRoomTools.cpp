/*
 * Runs the tool buttons of a Baduk game room and the clicks on its player names and pictures.
 * buildRoomTools looks the widgets up by name and connects them, so they must exist before it is
 * called. The handlers read the game from m_room.Info and the member's state from m_state, ask for
 * a choice through a dialog or dialog service where one is needed, and pass room requests to
 * m_toolOrders. A cancelled dialog ends its handler before anything is sent or saved.
 */
#include "Catalogue.h"
#include "Fields.h"
#include "MemberMenus.h"
#include "ObserverListView.h"
#include "PressFilter.h"
#include "RoomChatState.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmBadukRoom.h"
#include "TfrmDecideBaduk.h"
#include "TfrmSetBaduk.h"
#include "dispatch/Dispatcher.h"
#include "model/AbsenceCheck.h"
#include "model/GameClock.h"
#include "model/RoomTools.h"
#include "records/ChatText.h"
#include "records/GameRecordText.h"
#include "records/Ranks.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/MenuDialogs.h"
#include "services/PointDialogs.h"
#include "services/RoomToolDialogs.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "services/TryOutBoardOpener.h"
#include "services/VoiceDialogs.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/SystemHelpers.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {

// The constants ending in Text2 are looked up with MessageText2, while CallHeadingText goes to
// MessageText; the two lookups are not interchangeable.
constexpr int OnlyPlayersText2 = 100;
constexpr int NoPrintText2 = 248;
constexpr int CallHeadingText = 1106;
// Compared with MyInfo.MemberType; a match gets the members-only notice instead of the try-out
// board.
constexpr int RestrictedClass = 3;
// Horizontal offset in pixels from the left edge of the button that opens the messenger menu.
constexpr int MessengerPopupX = 73;

} // namespace

void TfrmBadukRoom::buildRoomTools()
{
    // Each name must match its key in m_buttons exactly, including case: fBtnHelp has a capital B,
    // unlike its neighbours. Handlers listed here take no arguments; those that need one are
    // connected by lambdas further down.
    const std::pair<const char*, void (TfrmBadukRoom::*)()> clicks[] = {
        {"fbtnDraw", &TfrmBadukRoom::fbtnDrawClick},
        {"fbtnPanXY", &TfrmBadukRoom::fbtnPanXYClick},
        {"fbtnNew", &TfrmBadukRoom::reloadButton},
        {"fbtnVoiceC", &TfrmBadukRoom::fbtnVoiceCClick},
        {"fbtnSet", &TfrmBadukRoom::fbtnSetClick},
        {"fBtnHelp", &TfrmBadukRoom::fBtnHelpClick},
        {"fbtnPrint", &TfrmBadukRoom::fbtnPrintClick},
        {"fbtnHide", &TfrmBadukRoom::fbtnHideClick},
        {"fbtnShow", &TfrmBadukRoom::fbtnShowClick},
        {"ibtnInvite", &TfrmBadukRoom::ibtnInviteClick},
        {"ibtnThank", &TfrmBadukRoom::ibtnThankClick},
    };
    for (const auto& [name, slot] : clicks)
        connect(m_buttons.value(QLatin1String(name)), &QPushButton::clicked, this, slot);
    // The side panels start out shown, so the button that brings them back starts hidden. From
    // then on fbtnHideClick and fbtnShowClick swap the two buttons, leaving one of them on offer.
    m_buttons.value(QStringLiteral("fbtnShow"))->hide();
    // The flag tells the editor where it was opened from: the button passes on the state of the
    // chat's sharp option, the menu entry below does not.
    connect(m_buttons.value(QStringLiteral("bbtnHelloM")), &QPushButton::clicked, this,
            [this] { openGreetingEditor(true); });
    // findChild gives null when the menu has no such action, and then this way into the editor is
    // simply left out.
    if (auto* setWord = m_chat->pmnuTMacro->findChild<QAction*>(QStringLiteral("pmnuChSub6")))
        connect(setWord, &QAction::triggered, this, [this] { openGreetingEditor(false); });
    // Every second of either clock lets the reload button act once more.
    connect(m_clock, &GameClock::secondPassed, this, [this] { m_refreshGuard = false; });

    // The menu is built once and reused for each popup. Its voice entry runs the same handler as
    // the voice button, so both offer the same partners.
    m_pmnuTMessen =
        MemberMenus::BuildMessengerMenu(m_state, this, m_edition, [this] { fbtnVoiceCClick(); });
    QPushButton* buddy = m_buttons.value(QStringLiteral("fbtnMemoList"));
    connect(buddy, &QPushButton::clicked, this, [this, buddy] {
        m_pmnuTMessen->popup(buddy->mapToGlobal(QPoint(MessengerPopupX, 0)));
    });

    // Both sides get the same wiring through composed names. For white, side is "White" and s is
    // "W", giving lbWhiteID, imgWAvatar, imgWAvatar1 and lbWhiteIDGIBO.
    for (const bool white : {true, false}) {
        const QString side = white ? QStringLiteral("White") : QStringLiteral("Black");
        const QString s = side.left(1);
        auto call = [this, white] { playerNameClick(white, false); };
        // The name label asks for a double click, while the pictures and the record label use the
        // default event of PressFilter.
        m_labels.value(QStringLiteral("lb%1ID").arg(side))
            ->installEventFilter(new PressFilter(this, call, QEvent::MouseButtonDblClick));
        for (const QString& image : {QStringLiteral("img%1Avatar"), QStringLiteral("img%1Avatar1")})
            m_labels.value(image.arg(s))->installEventFilter(new PressFilter(this, call));
        m_labels.value(QStringLiteral("lb%1IDGIBO").arg(side))
            ->installEventFilter(
                new PressFilter(this, [this, white] { playerNameClick(white, true); }));
    }
}

// Finds the room's entry by channel and room number. Entries count from 1, so a result of 0 or
// less means the room is not listed and an empty password is returned.
QString TfrmBadukRoom::roomPassword() const
{
    const int entry = m_state.RoomInfo.FindEntry(m_room.Info.Channel, m_room.Info.RoomNo);
    return entry > 0 ? m_state.RoomInfo.Password[entry] : QString();
}

// Takes the name from the label at the moment of the click, so it follows whoever is shown there.
// With white and recordLabel set it reads lbWhiteIDGIBO, otherwise lbWhiteID. An empty label, such
// as a vacant seat, asks for nothing.
void TfrmBadukRoom::playerNameClick(bool white, bool recordLabel)
{
    const QString side = white ? QStringLiteral("White") : QStringLiteral("Black");
    const QString name =
        m_labels.value(QStringLiteral("lb%1ID%2").arg(side, recordLabel ? "GIBO" : ""))->text();
    if (!name.isEmpty())
        MemberMenus::AskUserRecord(name);
}

// Opens a separate board for trying out moves, set up from the current game. The checks run in
// order, and the first that fails ends the call.
void TfrmBadukRoom::fbtnDrawClick()
{
    const TCurRoomInfo& info = m_room.Info;
    // The refusal is also the number of the text to show; 0 means the board may open.
    if (const int refusal = RoomTools::TryOutRefusal(m_edition.site, m_edition.tv,
                                                     m_room.IsPlayer(), info, m_state.LeagueHall)) {
        showCommonMessage(MessageText2(refusal));
        return;
    }
    // Qt sends no click from a disabled button, so this matters when the method is called
    // directly.
    if (!m_buttons.value(QStringLiteral("fbtnDraw"))->isEnabled())
        return;
    if (m_state.MyInfo.MemberType == RestrictedClass) {
        ShowMembersOnlyNotice();
        return;
    }
    TryOutBoardSetup setup;
    const QRect frame = frameGeometry();
    // The board is made smaller than the room: a room of 1000 by 700 gives 700 by 670.
    setup.width = width() - 300;
    setup.height = height() - 30;
    // The TV edition puts the board just right of the left panel, keeping that panel in view.
    // Elsewhere it is offset by 20 pixels each way, so a frame at 100, 50 gives 120, 70.
    if (m_edition.tv) {
        setup.left = frame.left() + findChild<QWidget*>(QStringLiteral("pnlLeft"))->width();
        setup.top = frame.top() + 25;
    } else {
        setup.left = frame.left() + 20;
        setup.top = frame.top() + 20;
    }
    setup.caption = windowTitle();
    setup.komi = info.Komi;
    setup.komiGiven = info.KomiGiven;
    setup.noRecord = m_state.NoRecordFlag;
    RoomTools::FillTryOutMoves(setup, m_room.Moves);
    Services::Get<TryOutBoardOpener>().ShowTryOutBoard(setup);
}

void TfrmBadukRoom::fbtnPanXYClick()
{
    m_board->ToggleCoordinates();
}

// Reload is tried only while the guard is clear, and the guard is set only after it succeeds. A
// refused reload can therefore be tried again at once, while a successful one has to wait for the
// next clock second.
void TfrmBadukRoom::reloadButton()
{
    if (m_refreshGuard || !m_toolOrders.Reload())
        return;
    m_refreshGuard = true;
    m_board->ResetDisplay();
    m_board->SetGameLanguage(m_state.BoardLanguage);
}

// Collects the possible voice partners: white, black, then the observers in list order. The voice
// entry of the messenger menu ends up here too.
void TfrmBadukRoom::fbtnVoiceCClick()
{
    QList<VoicePartnerRow> rows;
    const TCurRoomInfo& info = m_room.Info;
    for (const bool white : {true, false}) {
        const TRoomPlayer& p = white ? info.White : info.Black;
        const QString side = white ? QStringLiteral("White") : QStringLiteral("Black");
        // Skips an empty seat, the member's own seat and a player who is not present.
        if (p.Id.isEmpty() || p.Id == m_state.MyInfo.UserId || !p.Present)
            continue;
        rows.append({GetDisplayName(m_state.MyInfo.DisplayKey, p.Id, p.Nick, p.DisplayKey),
                     m_labels.value(QStringLiteral("lb%1Grade").arg(side))->text(),
                     QString::number(p.MemberClass), QString::number(p.Grade), p.Id});
    }
    for (const TObserver& o : m_lvObserver->Model().Rows())
        rows.append(
            {o.Name, o.RankText, QString::number(o.MemberClass), QString::number(o.Grade), o.Id});
    Services::Get<VoiceDialogs>().RunMatchVoice(rows);
}

// Shows the game options and applies them only when the dialog is accepted.
void TfrmBadukRoom::fbtnSetClick()
{
    TfrmSetBaduk dialog(m_state, m_edition, this);
    dialog.ClearPrintFlag();
    dialog.LoadSettings();
    // Handed over as a callback, so the record text is produced when the dialog asks for it.
    dialog.recordText = [this] { return WriteGameRecord(); };
    dialog.proposedName = DefaultRecordFileName(m_labels.value(QStringLiteral("lbWhiteID"))->text(),
                                                m_labels.value(QStringLiteral("lbBlackID"))->text(),
                                                QDateTime::currentDateTime());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing is started before the new options are stored. If printing is refused, the options
    // are still saved.
    if (dialog.PrintFlag())
        fbtnPrintClick();
    // The old value must be read before SaveSettings, because SilentRoomChanged is given the state
    // before and after.
    const bool silentBefore = m_state.MyInfo.SilentRoom;
    dialog.SaveSettings();
    MemberSettings::SaveGameOptions(m_state.ProgramDir, m_state.MyInfo);
    m_moderation.SilentRoomChanged(m_room.IsPlayer(), silentBefore, m_state.MyInfo.SilentRoom);
}

// One button serves several purposes; HelpFor picks which from the site, the member and the room.
void TfrmBadukRoom::fBtnHelpClick()
{
    if (!m_buttons.value(QStringLiteral("fBtnHelp"))->isEnabled())
        return;
    switch (RoomTools::HelpFor(m_edition.site, m_state.MyInfo.MemberType, m_state.MyInfo.UserId,
                               m_room.Info)) {
    case RoomTools::HelpAction::MembersOnly:
        ShowMembersOnlyNotice();
        break;
    case RoomTools::HelpAction::Judgment:
        sendJudgment();
        break;
    case RoomTools::HelpAction::OnlyPlayers:
        showCommonMessage(MessageText2(OnlyPlayersText2));
        break;
    case RoomTools::HelpAction::OperatorCall:
        sendOperatorCall();
        break;
    }
}

// Asks for a reason first, and without one nothing is sent. The heading stays empty unless
// m_toolOrders wants it.
void TfrmBadukRoom::sendOperatorCall()
{
    const TCurRoomInfo& info = m_room.Info;
    const std::optional<AdminCallChoice> call = Services::Get<RoomToolDialogs>().AskRoomAdminCall();
    if (!call)
        return;
    QString heading;
    if (m_toolOrders.CallHasHeading()) {
        // Without a running absence check no time has passed waiting.
        heading = MessageText(CallHeadingText,
                              {QString(), QString::number(info.RoomNo), m_state.MyInfo.UserId,
                               SecondsToMS(m_absence->Running() ? m_absence->Elapsed() : 0)});
    }
    m_toolOrders.CallOperator(heading, call->reason, call->choice, roomPassword());
}

// Thank-you points go to the white player; none chosen sends nothing.
void TfrmBadukRoom::ibtnThankClick()
{
    const TRoomPlayer& white = m_room.Info.White;
    m_toolOrders.Thank(Services::Get<PointDialogs>().AskThankPoints(
        GetDisplayName(m_state.MyInfo.DisplayKey, white.Id, white.Nick, white.DisplayKey)));
}

// Lets the member name a result for the game and passes it to m_toolOrders along with both names
// as the room shows them.
void TfrmBadukRoom::sendJudgment()
{
    if (m_toolOrders.JudgmentRefused()) {
        showCommonMessage(QStringLiteral("연승전 대국은 판정 할 수 없습니다."));
        return;
    }
    TfrmDecideBaduk dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RoomToolOrders::Judgment judgment;
    judgment.blackChosen = dialog.BlackChosen();
    judgment.whiteChosen = dialog.WhiteChosen();
    judgment.sendMemos = dialog.SendMemos();
    judgment.whiteName = m_labels.value(QStringLiteral("lbWhiteID"))->text();
    judgment.blackName = m_labels.value(QStringLiteral("lbBlackID"))->text();
    // Judge returns an error text, and an empty one means success. An error is shown after the
    // file name so the member can see which file is concerned.
    const QString error = m_toolOrders.Judge(
        judgment, QDateTime::currentDateTime(),
        DataFolder::FilePath(m_state.ProgramDir, QLatin1String(RoomTools::JudgmentFile)));
    if (!error.isEmpty())
        showCommonMessage(QLatin1String(RoomTools::JudgmentFile) + QStringLiteral(": ") + error);
}

void TfrmBadukRoom::fbtnPrintClick()
{
    if (m_state.NoRecordFlag) {
        showCommonMessage(MessageText2(NoPrintText2));
        return;
    }
    const TCurRoomInfo& info = m_room.Info;
    // Only a result text longer than four characters is turned into words and put in the message
    // label; a shorter one leaves the label as it was.
    if (info.Result.size() > 4)
        m_labels.value(QStringLiteral("lbMsg"))->setText(ResultText(info.Result));
    auto player = [](const TRoomPlayer& p) {
        return p.Id + QStringLiteral(" (") + GetGradeText(p.Grade) + QLatin1Char(')');
    };
    // The times are time used, not time left: with 1800 seconds of main time and 1200 left, the
    // header shows 600 seconds.
    m_board->SetPrintHeader(player(info.Black) + QStringLiteral("     ") +
                                QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                QStringLiteral("   ") +
                                m_labels.value(QStringLiteral("lbKomi"))->text(),
                            SecondsToHMS(info.MainTime - info.White.TimeLeft), player(info.White),
                            SecondsToHMS(info.MainTime - info.Black.TimeLeft), QString());
    m_board->PrintBoard();
}

// Shrinks the window to the board by taking off the panel widths: 1000 wide with panels of 200 and
// 150 becomes 650. The old width is kept for fbtnShowClick.
void TfrmBadukRoom::fbtnHideClick()
{
    m_widthBeforeHide = width();
    int boardWidth = width();
    for (const char* panel : {"pnlLeft", "pnlInfo"}) {
        auto* side = findChild<QWidget*>(QLatin1String(panel));
        boardWidth -= side->width();
        side->hide();
    }
    m_buttons.value(QStringLiteral("fbtnShow"))->show();
    m_buttons.value(QStringLiteral("fbtnHide"))->hide();
    resize(boardWidth, height());
}

void TfrmBadukRoom::fbtnShowClick()
{
    for (const char* panel : {"pnlLeft", "pnlInfo"})
        findChild<QWidget*>(QLatin1String(panel))->show();
    m_buttons.value(QStringLiteral("fbtnHide"))->show();
    m_buttons.value(QStringLiteral("fbtnShow"))->hide();
    // A width of 0 or less means none was stored, so the window keeps its size. Only the width is
    // restored; a height changed in the meantime stays.
    if (m_widthBeforeHide > 0)
        resize(m_widthBeforeHide, height());
}

void TfrmBadukRoom::ibtnInviteClick()
{
    const TCurRoomInfo& info = m_room.Info;
    InviteTeachSetup setup;
    setup.whiteId = info.White.Id;
    setup.blackId = info.Black.Id;
    setup.mode = 0;
    setup.hall = info.Channel;
    setup.roomKind = kind();
    // While the dialog runs it can request the list of members through the callback, which passes
    // on the dialog's own number so the request can name it.
    const auto choice = Services::Get<TeachingDialogs>().RunInviteTeach(
        setup, [this](qint32 dialog) { m_toolOrders.AskInviteList(dialog); });
    if (choice)
        m_toolOrders.Invite(roomPassword(), choice->inviteeId, choice->message);
}

// Edits the greeting macros. When the editor reports no change to keep, nothing is saved or sent;
// otherwise the macros are stored, sent and then reloaded into the room.
void TfrmBadukRoom::openGreetingEditor(bool fromButton)
{
    const TCurRoomInfo& info = m_room.Info;
    GreetingEditorSetup setup;
    setup.hall = info.Channel;
    setup.roomKind = kind();
    setup.room = info.RoomNo;
    setup.ownRole = info.OwnRole;
    // isHidden tells whether the panel itself was hidden, which isVisible would mix up with the
    // state of its parents.
    setup.sharpShown = fromButton && !m_pnlChatSharp->isHidden();
    setup.sharpOn = fromButton && m_chatInput->SharpOn();
    if (!Services::Get<RoomToolDialogs>().RunGreetingEditor(setup))
        return;
    MemberSettings::SaveGreetingMacros(m_state.ProgramDir, m_state.MyInfo);
    m_toolOrders.SendGreetingMacros(m_state.MyInfo.UserId, m_state.MyInfo.GreetingMacros);
    LoadMacros();
}
