/*
 * Builds the room's action buttons, the lecturer's blackboard and room-change panels and the list
 * headers, and carries out what they start. buildRoomActions does the wiring once; after that each
 * click checks the user's role or id where the action demands it, runs a dialog if one is needed,
 * and sends a request built from m_room.Info as it stands at that moment. Avatar and jump messages
 * come the other way and change the lecturer's picture or the shared jump data. The sponsor page
 * and the window title are filled from the room's info whenever their methods are called.
 */
#include "Catalogue.h"
#include "ObserverListView.h"
#include "PressFilter.h"
#include "ServicePage.h"
#include "TfrmSetBaduk.h"
#include "TfrmVoiceTeachRoom.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "model/JumpChance.h"
#include "model/RoomChat.h"
#include "model/RoomMessages.h"
#include "model/RoomRequests.h"
#include "model/RoomTools.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersPlay.h"
#include "protocol/BuildersRecords.h"
#include "protocol/BuildersRoom.h"
#include "records/AvatarCodes.h"
#include "records/RoomTable.h"
#include "services/DialogService.h"
#include "services/MenuDialogs.h"
#include "services/RoomToolDialogs.h"
#include "services/Services.h"
#include "services/TeachingDialogs.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/AvatarPictures.h"
#include "windows/BadReport.h"
#include "windows/CaptionFit.h"
#include "windows/ChatLines.h"
#include "windows/ChatListView.h"
#include "windows/MainMenuCommands.h"
#include "windows/WebPageView.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// An index for MessageText2, whereas LectureCaptionText goes to MessageText and the two column
// numbers go to MessageList; the lookups are not interchangeable.
constexpr int LecturerOnlyText2 = 349;
constexpr int LectureCaptionText = 2100;
constexpr int RestrictedClass = 3;
constexpr int TitleLength = 100;
constexpr int PasswordLength = 8;
// Despite the name this is the distance from the left edge of mmTeachChat to the middle of the
// panel, since showOverExplanation subtracts half the panel's width from it.
constexpr int PanelLeft = 124;
constexpr int ObserverColumnsText = 902;
constexpr int QuestionColumnsText = 941;

// The parent owns the button. The object name is what findChild and style sheet selectors can find
// it by, so it should stay equal to the member's name.
QPushButton* ActionButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Cuts white space, line breaks included, from the end only, so the indentation of a blackboard
// text survives: "  a \n" becomes "  a". The isEmpty test must come first, because back() is not
// allowed on an empty string; a text of blanks alone ends up empty.
QString TrimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

void AskUserRecord(const QString& id)
{
    SendUserInfoRequest(0, id, 1);
    SendUserProfileRequest(0, id);
}

} // namespace

// Expects pnlSponsor, fbtnBlackboard, fbtnRoomChange, imgLecturer, lbLecturer, lvObserver and
// lvQuestion to exist already, as it uses them directly. memoChat, mmTeachChat and lbBlackboard
// are touched only inside click handlers and may be created later. Running it twice would create a
// second set of buttons and connections.
void TfrmVoiceTeachRoom::buildRoomActions(QBoxLayout* column)
{
    auto* row = new QGridLayout;
    row->setSpacing(2);
    ibtnInvite = ActionButton(QStringLiteral("ibtnInvite"), MessageCaption(56), this);
    fBtnHelp =
        ActionButton(QStringLiteral("fBtnHelp"),
                     m_edition.operatorTools ? QStringLiteral("판정") : MessageCaption(38), this);
    fbtnMemo = ActionButton(QStringLiteral("fbtnMemo"),
                            m_edition.memoReportsRoom ? MessageText(41) : MessageCaption(39), this);
    fbtnSet = ActionButton(QStringLiteral("fbtnSet"), MessageCaption(33), this);
    fbtnMessen = ActionButton(QStringLiteral("fbtnMessen"), QStringLiteral("메신저"), this);
    fbtnViewObs = ActionButton(QStringLiteral("fbtnViewObs"), QStringLiteral("관전자"), this);
    // Three to a row, in the information column's width.
    int place = 0;
    for (QPushButton* b : {ibtnInvite, fbtnMessen, fBtnHelp, fbtnMemo, fbtnSet, fbtnViewObs}) {
        CaptionFit::ShrinkToCaption(b);
        // The position follows from the order of the list: fBtnHelp is place 2, so row 0, column
        // 2, and fbtnMemo is place 3, so row 1, column 0.
        row->addWidget(b, place / 3, place % 3);
        ++place;
    }
    column->addLayout(row);
    setMinimumSize(600, 400);
    buildMessengerMenu();
    connect(fbtnViewObs, &QPushButton::clicked, this, [this] {
        // isHidden tells whether the list itself was hidden, whereas isVisible would also be false
        // when only a parent is not shown. The raise keeps the list above siblings that overlap
        // it.
        lvObserver->setVisible(lvObserver->isHidden());
        lvObserver->raise();
    });

    // Listeners see the sponsor page in place of the lecture menu.
    auto* sponsor = new QVBoxLayout(pnlSponsor);
    sponsor->setContentsMargins(0, 0, 0, 0);
    wbSponsor = new WebPageView(pnlSponsor);
    wbSponsor->setObjectName(QStringLiteral("wbSponsor"));
    // With this off, QTextBrowser does not follow a clicked link by itself and only emits
    // anchorClicked.
    wbSponsor->setOpenLinks(false);
    sponsor->addWidget(wbSponsor);
    // Hidden after being placed, so the remaining buttons keep their cells; fbtnSet stays in row
    // 1, column 1 either way.
    fBtnHelp->setVisible(m_edition.helpAndMemoButtons);
    fbtnMemo->setVisible(m_edition.helpAndMemoButtons);
    connect(ibtnInvite, &QPushButton::clicked, this, &TfrmVoiceTeachRoom::invite);
    connect(fBtnHelp, &QPushButton::clicked, this, &TfrmVoiceTeachRoom::callOperator);
    // The chat is read at the click, so the report holds the lines shown at that time and not
    // those from when the button was built.
    connect(fbtnMemo, &QPushButton::clicked, this,
            [this] { BadReport::Send(m_state, this, memoChat->Lines().PlainLines()); });
    connect(fbtnSet, &QPushButton::clicked, this, &TfrmVoiceTeachRoom::openSettings);

    // The lecturer's two panels open over the explanation box.
    pnlRoomBoard = new QFrame(this);
    pnlRoomBoard->setObjectName(QStringLiteral("pnlRoomBoard"));
    pnlRoomBoard->setFrameShape(QFrame::Box);
    // Without its own background the frame would let the widgets beneath it show through.
    pnlRoomBoard->setAutoFillBackground(true);
    auto* board = new QVBoxLayout(pnlRoomBoard);
    board->addWidget(new QLabel(QStringLiteral("칠판 쓰기"), pnlRoomBoard));
    mmRBBoard = new QPlainTextEdit(pnlRoomBoard);
    mmRBBoard->setObjectName(QStringLiteral("mmRBBoard"));
    board->addWidget(mmRBBoard);
    ibtnRBOK = ActionButton(QStringLiteral("ibtnRBOK"), MessageCaption(1), pnlRoomBoard);
    ibtnRBCancel = ActionButton(QStringLiteral("ibtnRBCancel"), MessageCaption(2), pnlRoomBoard);
    auto* boardButtons = new QHBoxLayout;
    boardButtons->addWidget(ibtnRBOK);
    boardButtons->addWidget(ibtnRBCancel);
    board->addLayout(boardButtons);
    pnlRoomBoard->resize(300, 200);
    // A child created before its window is shown would appear together with it, so the panel is
    // hidden explicitly until its button opens it.
    pnlRoomBoard->hide();

    pnlRoomChange = new QFrame(this);
    pnlRoomChange->setObjectName(QStringLiteral("pnlRoomChange"));
    pnlRoomChange->setFrameShape(QFrame::Box);
    pnlRoomChange->setAutoFillBackground(true);
    auto* change = new QVBoxLayout(pnlRoomChange);
    edRCTitle = new QLineEdit(pnlRoomChange);
    edRCTitle->setObjectName(QStringLiteral("edRCTitle"));
    // The limit also applies to setText, so a longer room title is cut to 100 characters when the
    // panel is filled.
    edRCTitle->setMaxLength(TitleLength);
    edRCPassword = new QLineEdit(pnlRoomChange);
    edRCPassword->setObjectName(QStringLiteral("edRCPassword"));
    edRCPassword->setMaxLength(PasswordLength);
    // A room password is a secret, typed where listeners may look on.
    edRCPassword->setEchoMode(QLineEdit::Password);
    change->addWidget(edRCTitle);
    change->addWidget(edRCPassword);
    ibtnRCOK = ActionButton(QStringLiteral("ibtnRCOK"), MessageCaption(1), pnlRoomChange);
    ibtnRCCancel = ActionButton(QStringLiteral("ibtnRCCancel"), MessageCaption(2), pnlRoomChange);
    auto* changeButtons = new QHBoxLayout;
    changeButtons->addWidget(ibtnRCOK);
    changeButtons->addWidget(ibtnRCCancel);
    change->addLayout(changeButtons);
    pnlRoomChange->resize(300, 140);
    pnlRoomChange->hide();

    connect(fbtnBlackboard, &QPushButton::clicked, this, [this] {
        showOverExplanation(pnlRoomBoard);
        // Refilled from the label at each opening, so a draft left by Cancel is dropped.
        mmRBBoard->setPlainText(TrimmedRight(lbBlackboard->text()));
        mmRBBoard->setFocus();
    });
    connect(ibtnRBOK, &QPushButton::clicked, this, [this] {
        // An emptied box is sent as well, there being no check for it. The label is not changed
        // here.
        SendBlackboardText(kind(), m_room.Info.Channel, m_room.Info.RoomNo,
                           TrimmedRight(mmRBBoard->toPlainText()));
        pnlRoomBoard->hide();
    });
    connect(ibtnRBCancel, &QPushButton::clicked, pnlRoomBoard, &QWidget::hide);
    connect(fbtnRoomChange, &QPushButton::clicked, this, [this] {
        showOverExplanation(pnlRoomChange);
        edRCTitle->setText(m_room.Info.Title);
        // The password starts blank and is not filled with the present one, unlike the title.
        edRCPassword->clear();
        edRCTitle->setFocus();
    });
    connect(ibtnRCOK, &QPushButton::clicked, this, [this] {
        const QString title = edRCTitle->text().trimmed();
        const QString password = edRCPassword->text().trimmed();
        // Only when both fields are blank after trimming is nothing sent. The title is prefilled,
        // so pressing OK straight after opening still sends it, with an empty password.
        if (!title.isEmpty() || !password.isEmpty())
            SendRoomChange(kind(), m_room.Info.Channel, m_room.Info.RoomNo, title, password,
                           QString());
        pnlRoomChange->hide();
    });
    connect(ibtnRCCancel, &QPushButton::clicked, pnlRoomChange, &QWidget::hide);

    imgLecturer->installEventFilter(new PressFilter(this, [this] { askLecturerRecord(); }));
    // The name asks for a double click, while the picture keeps the default event of PressFilter.
    // Both lead to the same request.
    lbLecturer->installEventFilter(new PressFilter(
        this, [this] { askLecturerRecord(); }, QEvent::MouseButtonDblClick));

    // The list columns' captions come from the catalogue, the count first.
    const QStringList observerColumns = MessageList(ObserverColumnsText);
    // value() yields an empty caption if the catalogue list is too short, where operator[] would
    // be out of range. The order of the columns here must match the indexes in sortObservers.
    lvObserver->SetColumns({{observerColumns.value(0), ObserverListModel::Field::Name},
                            {observerColumns.value(1), ObserverListModel::Field::Grade}},
                           {110, 60});
    const QStringList questionColumns = MessageList(QuestionColumnsText);
    QStringList captions;
    for (int column = 0; column < lvQuestion->columnCount(); ++column)
        captions << questionColumns.value(column);
    lvQuestion->setHorizontalHeaderLabels(captions);
    lvQuestion->setColumnWidth(0, 110);
    lvQuestion->setColumnWidth(1, 60);
    connect(lvObserver->header(), &QHeaderView::sectionClicked, this,
            &TfrmVoiceTeachRoom::sortObservers);
}

// Needs wbSponsor, so buildRoomActions must have run. The page depends on the room type at the
// time of the call and is not reloaded here if the type changes later.
void TfrmVoiceTeachRoom::showSponsorPage()
{
    OpenServicePage(wbSponsor, m_state.Deploy.ServiceWebHost,
                    RoomRequests::SponsorPage(m_edition.site, m_room.Info.RoomType, true));
}

void TfrmVoiceTeachRoom::showOverExplanation(QWidget* panel)
{
    const QPoint at = mmTeachChat->mapTo(this, QPoint(0, 0));
    // With a panel 300 wide and the box at x 400, the panel goes to 400 + 124 - 150 = 374. With
    // the box at x 10 the sum is -16, and qMax keeps the panel at 0 so that its left edge is not
    // cut off.
    panel->move(qMax(0, at.x() + PanelLeft - panel->width() / 2), at.y());
    panel->show();
    panel->raise();
}

void TfrmVoiceTeachRoom::askLecturerRecord()
{
    // Before a lecturer is shown the label is empty, and a click then sends nothing.
    if (!lbLecturer->text().isEmpty())
        AskUserRecord(lbLecturer->text());
}

// Takes the password from the client's room table. A result of 0 or below counts as no entry and
// must be ruled out before the cast, which would turn a negative number into a huge index. An
// empty result can mean either no entry or an entry without a password.
QString TfrmVoiceTeachRoom::roomPassword() const
{
    const int entry = m_state.RoomInfo.FindEntry(m_room.Info.Channel, m_room.Info.RoomNo);
    return entry > 0 ? m_state.RoomInfo.Password[std::size_t(entry)] : QString();
}

void TfrmVoiceTeachRoom::invite()
{
    // A reference and not a copy: the fields used after the dialog closes are the room's values at
    // that time, while setup keeps those from before it opened.
    const TCurRoomInfo& info = m_room.Info;
    if (m_room.Role != 1) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(LecturerOnlyText2),
                          MessageBox::ButtonsOk);
        return;
    }
    InviteTeachSetup setup;
    setup.whiteId = info.White.Id;
    setup.blackId = info.Black.Id;
    setup.mode = 0;
    setup.hall = info.Channel;
    setup.roomKind = kind();
    // The dialog calls back with its own number, which goes into the list request. The callback
    // uses this window, so the window must live as long as the dialog can call it.
    const auto choice =
        Services::Get<TeachingDialogs>().RunInviteTeach(setup, [this](qint32 dialog) {
            SendInviteListRequest(dialog, kind(), m_room.Info.Channel);
        });
    // No choice means the dialog gave no invitee, and nothing is sent.
    if (choice)
        DispatchHelpers::Invite(m_state, info.Channel, info.RoomNo, roomPassword(),
                                choice->inviteeId, choice->message, info.RoomType);
}

void TfrmVoiceTeachRoom::callOperator()
{
    if (m_state.MyInfo.MemberType == RestrictedClass) {
        ShowMembersOnlyNotice();
        return;
    }
    if (m_edition.operatorTools)
        return;
    // Compares ids, whereas invite tests m_room.Role, so a change to who counts as the lecturer
    // has to consider both.
    if (m_room.Lecturer.Id != m_state.MyInfo.UserId) {
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(LecturerOnlyText2),
                          MessageBox::ButtonsOk);
        return;
    }
    const std::optional<AdminCallChoice> call = Services::Get<RoomToolDialogs>().AskRoomAdminCall();
    if (!call)
        return;
    // The dialog's choice is turned round for the request: choice 0 goes out as 1, and every other
    // choice as 0.
    SendOperatorCall(m_room.Info.Channel, m_room.Info.RoomNo, roomPassword(),
                     RoomTools::OperatorCallText(m_edition.site, QString(), call->reason),
                     call->choice == 0 ? 1 : 0);
}

void TfrmVoiceTeachRoom::openSettings()
{
    // The record buttons are off here; the dialog takes the room rules of the lecture's edition.
    TfrmSetBaduk dialog(m_state, RoomEdition::OfSite(m_edition.site), this);
    dialog.SetRecordButtonsEnabled(false);
    dialog.LoadSettings();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Must be read before SaveSettings, because the comparison below needs the value from before
    // the dialog's changes.
    const bool silentBefore = m_state.MyInfo.SilentRoom;
    dialog.SaveSettings();
    // Comes after SaveSettings, so that the options written out are the new ones. A cancelled
    // dialog has returned by now, with nothing saved or sent.
    MemberSettings::SaveGameOptions(m_state.ProgramDir, m_state.MyInfo);
    const bool seated = m_room.Info.OwnRole == 1 || m_room.Info.OwnRole == 2;
    // An empty result means there is nothing to tell the room, so no restriction is sent;
    // otherwise the flag goes out as it was returned.
    if (const std::optional<int> flag =
            RoomTools::SilentRoomFlag(seated, silentBefore, m_state.MyInfo.SilentRoom))
        SendRoomChatRestriction(kind(), m_room.Info.Channel, m_room.Info.RoomNo, *flag, 0);
}

// Builds the whole caption anew from the room number, the title and the tail, so it has to be
// called again after any of them changes.
void TfrmVoiceTeachRoom::showTitle()
{
    setWindowTitle(
        MessageText(LectureCaptionText, {QString::number(m_room.Info.RoomNo), m_room.Info.Title}) +
        m_room.CaptionTail());
}

void TfrmVoiceTeachRoom::receiveAvatar(const RoomMessages::Avatar& avatar)
{
    // The empty test matters while no lecturer is set: an avatar without an id would otherwise
    // equal the empty lecturer id and be accepted.
    if (avatar.id.isEmpty() || avatar.id != m_room.Lecturer.Id)
        return;
    const int code = avatar.code;
    // A code of no picture leaves the one shown.
    if (AvatarCodes::PictureName(code).isEmpty())
        return;
    imgLecturer->setPixmap(AvatarPictures::Picture(code, imgLecturer->size()));
    // Set together with the picture so that the name read by assistive tools matches what is
    // shown.
    imgLecturer->setAccessibleName(AvatarCodes::PictureName(code));
}

void TfrmVoiceTeachRoom::receiveJumpChance(const RoomMessages::JumpChance& jump)
{
    const TCurRoomInfo& info = m_room.Info;
    // The fields are filled by position, white before black in both pairs. Two swapped ids or two
    // swapped avatar codes would still compile.
    const JumpChance::RoomSide side{info.RoomType, info.Result,           info.White.Id,
                                    info.Black.Id, info.White.AvatarCode, info.Black.AvatarCode};
    if (!JumpChance::StoreJumpFrame(jump, side, m_state.MyInfo.UserId, m_state.PJumpInfo))
        return;
    // The hall and room kind are added only once the frame has been accepted, and before
    // OpenJumpChance, which is given the shared state that holds them.
    m_state.PJumpInfo.Hall = info.Channel;
    m_state.PJumpInfo.RoomKind = kind();
    Dispatcher::OpenJumpChance(m_state, jump.value);
}

void TfrmVoiceTeachRoom::sortObservers(int column)
{
    if (column == 0 || column == 1) {
        // Each column remembers its own direction. Both start at 2, so the first click gives 1,
        // ascending, and the second 2, descending; a click on the grade leaves the name's
        // direction alone.
        int& direction = m_observerSort[std::size_t(column)];
        direction = direction == 1 ? 2 : 1;
        // Stable, so equal entries keep their earlier order: sorting by name and then by grade
        // leaves the names ordered within each grade. The listeners themselves are rearranged, so
        // an index or pointer kept from before may now mean someone else.
        std::stable_sort(
            m_room.Listeners.begin(), m_room.Listeners.end(),
            [column, ascending = direction == 1](const TObserver& a, const TObserver& b) {
                const int order = column == 0 ? CompareObserverNames(a.Name, b.Name)
                                              : CompareObserverGrades(a.RankText, b.RankText);
                // Descending tests order > 0 and not the negation of order < 0, since the
                // comparison must be false for equal entries, as std::stable_sort requires.
                return ascending ? order < 0 : order > 0;
            });
        refreshListeners();
    }
    // Runs for every column, even one that does not sort, so typing can go on after a click on the
    // header.
    edChat->setFocus();
}
