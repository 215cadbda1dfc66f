/*
 * Shows a member's record and profile in a header and three tabs, and lets permitted data be
 * changed and sent back. PrepareWindow places the window, then ShowUserRecord and ShowUserProfile
 * each parse a message body and fill the widgets. Both write the id, name, grade, country and
 * belonging boxes, so the later call wins. The constructor hides the parts that depend on the
 * member, and the parsed views decide what appears. Changing runs from ibtnChgClick through
 * setEditing to ibtnSaveClick, which checks the password before it sends. The window position is
 * kept in the user's ini file from one closing to the next opening.
 */
#include "TfrmUserInfo.h"

#include "Catalogue.h"
#include "IniFile.h"
#include "MyInfoPanel.h"
#include "Sites.h"
#include "model/PasswordRules.h"
#include "model/UserProfileView.h"
#include "model/UserRecordTexts.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRecords.h"
#include "records/AvatarCodes.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/AvatarPictures.h"
#include "windows/Placement.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The ini section of the window position. PrepareWindow reads LEFT and TOP from it and closeEvent
// writes them, so both must use the same names.
const QString Section = QStringLiteral("USERWINDOW");
// The position used when the ini file has no LEFT or TOP yet.
constexpr int DefaultLeft = 200;
constexpr int DefaultTop = 150;
constexpr int BoxSeconds = 3;
constexpr int NameLength = 10;
constexpr int IdNumber1Length = 6;
constexpr int IdNumber2Length = 7;
constexpr int MarkSize = 16;
constexpr int AvatarSide = 72;
const QString UpdateKind = QStringLiteral("4");

// Tells the member which password rule was broken. The argument is a number for MessageText2,
// which is a different lookup from the MessageText used for captions.
void ShowRule(int text2)
{
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0,
                      BoxSeconds);
}

// Makes a box that starts read-only. Only the two password boxes, through setEditing, and the four
// contact boxes, in ShowUserProfile, are ever opened for typing.
QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

// Plain text format keeps Qt from reading markup into texts that come from a message body.
QLabel* PlainLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Moves the box from the parent it was made with into the new group, which then owns it and shows
// or hides it along with itself.
QGroupBox* Group(QWidget* parent, int caption, QLineEdit* box)
{
    auto* group = new QGroupBox(MessageText(caption), parent);
    auto* layout = new QVBoxLayout(group);
    box->setParent(group);
    layout->addWidget(box);
    return group;
}

// The keys a password box takes: the editing keys and the password
// characters. Shortcuts and focus keys type nothing; what a paste brings in
// is checked on apply.
bool PassesPasswordFilter(const QKeyEvent* key)
{
    // Tab, Backtab and Ctrl or Meta combinations pass before their text is looked at. Shift is not
    // among them, so a shifted character is still judged below.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
        (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    const QString text = key->text();
    // Arrow keys and lone modifiers carry no text. This test must also come before front(), which
    // needs a non-empty string.
    if (text.isEmpty())
        return true;
    const QChar c = text.front();
    // 8, 13 and 27 are the control characters for backspace, carriage return and escape. Without
    // them a correction, Enter or Escape would count as a forbidden character and empty the box.
    return c == QChar(8) || c == QChar(13) || c == QChar(27) ||
           PasswordRules::IsPasswordCharacter(c);
}

} // namespace

// Builds all the widgets first and then hides what depends on the edition or the member. The order
// matters: loadCaptions and the hiding loops use pointers that the build methods set, and
// setTabShown finds a tab only once it has been added.
TfrmUserInfo::TfrmUserInfo(ClientState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmUserInfo"));
    // Qt::Dialog makes this a window of its own even when it has a parent; a plain QWidget would
    // be drawn inside the parent.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);

    pcUserInfo = new QTabWidget(this);
    pcUserInfo->setObjectName(QStringLiteral("pcUserInfo"));
    UserInfo1 = buildRecordTab();
    UserInfo2 = buildOwnInfoTab();
    UserInfo3 = buildStreakTab();
    pcUserInfo->addTab(UserInfo1, MessageText(1532));
    pcUserInfo->addTab(UserInfo2, MessageText(1533));
    pcUserInfo->addTab(UserInfo3, MessageText(1542));

    ibtnClose = new QPushButton(this);
    ibtnClose->setObjectName(QStringLiteral("ibtnClose"));
    ibtnClose->setAutoDefault(false);
    // Goes through close() rather than hide(), so closeEvent runs and the position is saved.
    connect(ibtnClose, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(pcUserInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnClose);
    layout->addLayout(buttons);

    ApplySiteFonts(this);
    loadCaptions();

    lbStopNo->setVisible(m_edition.operatorTools);
    edStopNo->setVisible(m_edition.operatorTools);
    lbUserLast->setVisible(false);
    if (!m_edition.points)
        setPointsShown(false);
    // These stay hidden until a record or profile calls for them, so the window never opens with
    // empty personal boxes.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edName, edSeqNo1, edSeqNo2, edTelNo1, lbGrade, edGun1,
                                         btnDisCon, gbxGun, gbxStreakTotal, gbxLatestRun})
        w->setVisible(false);
    setTabShown(UserInfo2, false);
    setTabShown(UserInfo3, false);
    pcUserInfo->setCurrentWidget(UserInfo1);
    setEditing(false);
}

// Creates the boxes above the tabs. The personal ones are built for every member and merely
// hidden, so the Show methods can fill them without testing whether they exist.
QWidget* TfrmUserInfo::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    imgAbata = new QLabel(header);
    imgAbata->setObjectName(QStringLiteral("imgAbata"));
    imgAbata->setFixedSize(AvatarSide, AvatarSide);
    imgAbata->setVisible(false);
    auto* avatar = new QVBoxLayout;
    avatar->addWidget(new QLabel(MessageText(1500), header));
    avatar->addWidget(imgAbata);
    avatar->addStretch();
    row->addLayout(avatar);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    row->addLayout(form);
    edID = Box(header, "edID");
    edName = Box(header, "edName");
    // setMaxLength also cuts text set by code, so a longer name from a message would be shown
    // shortened to 10 characters.
    edName->setMaxLength(NameLength);
    edGrade = Box(header, "edGrade");
    lbGrade = PlainLabel(header, "lbGrade");
    edDate = Box(header, "edDate");
    // The minimum width is measured from a sample date and time in the box's font, so a full login
    // time fits without scrolling.
    edDate->setMinimumWidth(
        edDate->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 ,   00:00:00  ")));
    edPoint = Box(header, "edPoint");
    stPoint = PlainLabel(header, "stPoint");
    imgPoint = new QLabel(header);
    imgPoint->setObjectName(QStringLiteral("imgPoint"));
    imgPoint->setFixedSize(MarkSize, MarkSize);
    edNat = Box(header, "edNat");
    edBelong = Box(header, "edBelong");
    edSeqNo1 = Box(header, "edSeqNo1");
    edSeqNo1->setMaxLength(IdNumber1Length);
    edSeqNo2 = Box(header, "edSeqNo2");
    edSeqNo2->setMaxLength(IdNumber2Length);
    edTelNo1 = Box(header, "edTelNo1");
    edGun1 = Box(header, "edGun1");
    btnDisCon = new QPushButton(QStringLiteral("해지"), header);
    btnDisCon->setObjectName(QStringLiteral("btnDisCon"));
    btnDisCon->setAutoDefault(false);
    // The box is read at the click, not when the connection is made, so the request follows the
    // member shown at that moment.
    connect(btnDisCon, &QPushButton::clicked, this, [this] { SendForceDisconnect(edID->text()); });

    auto* idRow = new QHBoxLayout;
    idRow->addWidget(edID);
    idRow->addWidget(edName);
    idRow->addWidget(btnDisCon);
    form->addRow(MessageText(1352), idRow);
    auto* gradeRow = new QHBoxLayout;
    gradeRow->addWidget(edGrade);
    gradeRow->addWidget(lbGrade);
    gradeRow->addWidget(edGun1);
    form->addRow(MessageText(1231), gradeRow);
    form->addRow(MessageText(1530), edDate);
    auto* pointRow = new QHBoxLayout;
    pointRow->addWidget(imgPoint);
    pointRow->addWidget(edPoint);
    pointRow->addWidget(stPoint);
    m_pointsLabel = new QLabel(MessageText(1819), header);
    form->addRow(m_pointsLabel, pointRow);
    form->addRow(MessageText(1233), edNat);
    form->addRow(MessageText(2081), edBelong);
    auto* personal = new QHBoxLayout;
    personal->addWidget(edSeqNo1);
    personal->addWidget(edSeqNo2);
    personal->addWidget(edTelNo1);
    // A row without a label spans both columns of the form.
    form->addRow(personal);
    return header;
}

QWidget* TfrmUserInfo::buildRecordTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("UserInfo1"));
    auto* layout = new QVBoxLayout(tab);

    auto* record = new QGroupBox(MessageText(1534), tab);
    auto* form = new QFormLayout(record);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    edHigher = Box(record, "edHigher");
    edEqual = Box(record, "edEqual");
    edLower = Box(record, "edLower");
    edSum = Box(record, "edSum");
    form->addRow(MessageText(1535), edHigher);
    form->addRow(MessageText(1536), edEqual);
    form->addRow(MessageText(1537), edLower);
    form->addRow(MessageText(1538), edSum);
    layout->addWidget(record);

    auto* rp = new QGroupBox(MessageText(1539), tab);
    auto* rpRow = new QHBoxLayout(rp);
    edRp = Box(rp, "edRp");
    pnlRpShow = new QPushButton(rp);
    pnlRpShow->setObjectName(QStringLiteral("pnlRpShow"));
    pnlRpShow->setAutoDefault(false);
    connect(pnlRpShow, &QPushButton::clicked, this, &TfrmUserInfo::openRpLegend);
    rpRow->addWidget(edRp);
    rpRow->addWidget(pnlRpShow);
    layout->addWidget(rp);

    // The tab is only a temporary parent; Group takes the box over in the next statement.
    edTotal = Box(tab, "edTotal");
    layout->addWidget(Group(tab, 1541, edTotal));
    edGun = Box(tab, "edGun");
    gbxGun = Group(tab, 0, edGun);
    gbxGun->setObjectName(QStringLiteral("gbxGun"));
    layout->addWidget(gbxGun);

    auto* stops = new QHBoxLayout;
    lbStopNo = new QLabel(QStringLiteral("중단 대국"), tab);
    edStopNo = Box(tab, "edStopNo");
    stops->addWidget(lbStopNo);
    stops->addWidget(edStopNo);
    layout->addLayout(stops);
    lbUserLast = PlainLabel(tab, "lbUserLast");
    layout->addWidget(lbUserLast);
    layout->addStretch();
    return tab;
}

QWidget* TfrmUserInfo::buildOwnInfoTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("UserInfo2"));
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addLayout(form);
    edPass = Box(tab, "edPass");
    edPassChk = Box(tab, "edPassChk");
    // Both boxes get the same limit, hidden echo and key filter. The filter judges single key
    // presses only; pasted text is checked in ibtnSaveClick.
    for (QLineEdit* box : {edPass, edPassChk}) {
        box->setMaxLength(PasswordRules::MaxLength);
        box->setEchoMode(QLineEdit::Password);
        box->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        box->installEventFilter(this);
    }
    edTelNo = Box(tab, "edTelNo");
    edMailAd = Box(tab, "edMailAd");
    edZipNo = Box(tab, "edZipNo");
    edAddress = Box(tab, "edAddress");
    form->addRow(MessageText(1554), edPass);
    form->addRow(MessageText(1555), edPassChk);
    form->addRow(MessageText(1556), edTelNo);
    form->addRow(MessageText(1557), edMailAd);
    form->addRow(MessageText(1558), edZipNo);
    form->addRow(MessageText(1559), edAddress);

    ibtnChg = new QPushButton(tab);
    ibtnChg->setObjectName(QStringLiteral("ibtnChg"));
    ibtnSave = new QPushButton(tab);
    ibtnSave->setObjectName(QStringLiteral("ibtnSave"));
    for (QPushButton* button : {ibtnChg, ibtnSave})
        button->setAutoDefault(false);
    connect(ibtnChg, &QPushButton::clicked, this, &TfrmUserInfo::ibtnChgClick);
    connect(ibtnSave, &QPushButton::clicked, this, &TfrmUserInfo::ibtnSaveClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnChg);
    buttons->addWidget(ibtnSave);
    layout->addLayout(buttons);
    auto* note = new QLabel(MessageText(1560), tab);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    return tab;
}

QWidget* TfrmUserInfo::buildStreakTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("UserInfo3"));
    auto* layout = new QVBoxLayout(tab);
    edStreakTotal = Box(tab, "edStreakTotal");
    gbxStreakTotal = Group(tab, 2060, edStreakTotal);
    layout->addWidget(gbxStreakTotal);
    edBestStreak = Box(tab, "edBestStreak");
    layout->addWidget(Group(tab, 1812, edBestStreak));
    edLatestRun = Box(tab, "edLatestRun");
    gbxLatestRun = Group(tab, 1813, edLatestRun);
    layout->addWidget(gbxLatestRun);
    auto* rp = new QFormLayout;
    edRp2 = Box(tab, "edRp2");
    rp->addRow(QStringLiteral("RP"), edRp2);
    layout->addLayout(rp);
    layout->addStretch();
    return tab;
}

// Sets the captions of the window and of the buttons that were created without a text, so it can
// run only after those buttons exist.
void TfrmUserInfo::loadCaptions()
{
    setWindowTitle(MessageText(537));
    ibtnClose->setText(MessageText(9));
    ibtnChg->setText(MessageText(170));
    ibtnSave->setText(MessageText(171));
    pnlRpShow->setText(MessageText(1540));
}

// A hidden tab keeps its place in the tab widget, so indexOf still finds it when it has to be
// shown again.
void TfrmUserInfo::setTabShown(QWidget* tab, bool shown)
{
    pcUserInfo->setTabVisible(pcUserInfo->indexOf(tab), shown);
}

void TfrmUserInfo::setPointMark(int image)
{
    imgPoint->setPixmap(MyInfoPanel::PointPicture(image));
}

// Switches the label, value, unit text and mark together. ShowUserProfile relies on this and hides
// the mark afterwards when only that is unwanted.
void TfrmUserInfo::setPointsShown(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_pointsLabel, edPoint, stPoint, imgPoint})
        w->setVisible(shown);
}

// Restores the saved position and hides the two boxes that only a record can bring back, so
// nothing is left from the member shown before.
void TfrmUserInfo::PrepareWindow()
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // The file is only read here, so dropping the object must not write it back.
    ini.setSaveOnDestroy(false);
    Placement::MoveOnScreen(this, {ini.readInt(Section, QStringLiteral("LEFT"), DefaultLeft),
                                   ini.readInt(Section, QStringLiteral("TOP"), DefaultTop)});
    setPointMark(-1);
    gbxGun->setVisible(false);
    edGun1->setVisible(false);
}

// Parses the body into ready texts and copies them out; all decisions about wording lie in
// ReadUserRecord. The RP text goes to two boxes because the record tab and the streak tab each
// have their own.
void TfrmUserInfo::ShowUserRecord(const QString& body, const QDate& today)
{
    const UserRecordTexts t =
        ReadUserRecord(m_state.MyInfo.DisplayKey, body, m_edition.site, today, m_state.GroupInfo);
    edID->setText(t.shownName);
    edName->setText(t.name);
    edGrade->setText(t.grade);
    edNat->setText(t.country);
    edBelong->setText(t.belonging);
    edDate->setText(t.lastLogin);
    edHigher->setText(t.higher);
    edEqual->setText(t.equal);
    edLower->setText(t.lower);
    edSum->setText(t.sum);
    edTotal->setText(t.total);
    edRp->setText(t.rp);
    edRp2->setText(t.rp);
    edStopNo->setText(t.stoppedGames);
    edStreakTotal->setText(t.streakTotal);
    edBestStreak->setText(t.bestStreak);
    edLatestRun->setText(t.latestRun);
    gbxGun->setVisible(t.kingdomShown);
    edGun1->setVisible(t.kingdomShown);
    edGun->setText(t.kingdomBox);
    edGun1->setText(t.kingdomRank);
    if (t.expiryShown) {
        lbUserLast->setVisible(true);
        lbUserLast->setText(t.expiry);
    }
    // The avatar comes with the profile, not the record. The old picture is therefore hidden here,
    // and a record shown after its profile would hide the right one too.
    imgAbata->setVisible(false);
}

// Fills the window from a profile body. ReadUserProfile is given the user's own id along with the
// body, and the flags it returns decide which tabs, boxes and buttons appear.
void TfrmUserInfo::ShowUserProfile(const QString& body)
{
    const UserProfileView v = ReadUserProfile(m_state.MyInfo.DisplayKey, body, m_edition.site,
                                              m_state.MyInfo.UserId, m_state.GroupInfo);
    // Kept apart from the id box, which holds the shown name, so ibtnSaveClick can tell whether
    // the profile is the user's own.
    m_profileId = v.id;
    m_password = v.password;

    const QString avatar = AvatarCodes::PictureName(v.avatarCode);
    // A code without a picture leaves the label as it is, which is hidden if ShowUserRecord ran
    // before.
    if (!avatar.isEmpty()) {
        imgAbata->setPixmap(AvatarPictures::Picture(v.avatarCode, imgAbata->size()));
        imgAbata->setVisible(true);
    }

    setTabShown(UserInfo1, v.recordTab);
    setTabShown(UserInfo2, v.ownInfoTab);
    setTabShown(UserInfo3, v.streakTab);
    for (QWidget* w : std::initializer_list<QWidget*>{edName, edSeqNo1, edSeqNo2, edTelNo1})
        w->setVisible(v.personalShown);
    lbGrade->setVisible(v.typeCodeShown);
    btnDisCon->setVisible(v.disconnectShown);
    ibtnChg->setVisible(v.changeShown);
    // The contact boxes follow the profile's permission, not setEditing. They can accept typing
    // before the change button is pressed, but the save button is enabled only after it.
    for (QLineEdit* box : {edTelNo, edMailAd, edZipNo, edAddress})
        box->setReadOnly(!v.contactsEditable);
    if (v.streakBoxesShown) {
        gbxStreakTotal->setVisible(true);
        gbxLatestRun->setVisible(true);
    }

    edID->setText(v.shownName);
    edNat->setText(v.country);
    edBelong->setText(v.belonging);
    edName->setText(v.name);
    edPass->setText(m_password);
    edPassChk->setText(m_password);
    edGrade->setText(v.grade);
    edPoint->setText(v.points);
    stPoint->setText(v.pointsLabel);
    edSeqNo1->setText(v.idNumber1);
    edSeqNo2->setText(v.idNumber2);
    edTelNo->setText(v.telephone);
    edTelNo1->setText(v.telephone2);
    edZipNo->setText(v.postCode);
    edAddress->setText(v.address);
    edMailAd->setText(v.mail);
    lbGrade->setText(v.typeCode);

    // A newly loaded profile ends any edit in progress, since its values have just replaced what
    // was typed.
    setEditing(false);
    // Must come before the mark is handled, because it shows or hides the mark with the rest. With
    // points shown but no mark, the mark is switched on here and off again below.
    setPointsShown(v.pointsShown);
    if (v.pointMarkShown)
        setPointMark(v.pointImage);
    else
        imgPoint->setVisible(false);
}

// Keeps the two buttons opposite: exactly one of change and save is enabled. The password boxes
// are writable only while save is.
void TfrmUserInfo::setEditing(bool editing)
{
    ibtnChg->setEnabled(!editing);
    ibtnSave->setEnabled(editing);
    edPass->setReadOnly(!editing);
    edPassChk->setReadOnly(!editing);
}

void TfrmUserInfo::ibtnChgClick()
{
    setEditing(true);
    edPass->setFocus();
}

void TfrmUserInfo::ibtnSaveClick()
{
    const QString password = edPass->text();
    // Refusal gives 0 when the pair is acceptable, otherwise the number of the text that explains
    // why. After a refusal nothing is sent and editing stays on, so the member can correct the
    // entry and save again.
    if (const int refusal = PasswordRules::Refusal(password, edPassChk->text())) {
        // A pasted character empties the box that holds it, as a typed one does.
        if (refusal == PasswordRules::CharactersText2) {
            // Each box is tested by itself. If only the repeat box holds a forbidden character,
            // only that box is emptied and the first keeps its text.
            for (QLineEdit* box : {edPass, edPassChk})
                if (!PasswordRules::HasOnlyPasswordCharacters(box->text()))
                    box->clear();
        }
        ShowRule(refusal);
        edPass->setFocus();
        return;
    }
    // Locks the form before sending, so a second click on save cannot send the same change again;
    // the change button has to be pressed first.
    setEditing(false);
    MemberInfoUpdate update;
    update.id = edID->text();
    update.name = edName->text();
    update.password = password;
    update.telephone = edTelNo->text();
    update.postCode = edZipNo->text();
    update.address = edAddress->text();
    update.mail = edMailAd->text();
    update.kind = UpdateKind;
    // An operator may change another member's data; only the member's own
    // password becomes the one his next login uses.
    if (m_profileId == m_state.MyInfo.UserId)
        m_state.MyInfo.PendingPassword = password;
    SendMemberInfoUpdate(update);
}

// Does nothing until a callback has been set. The callback receives the window's top left corner,
// frame included, as a point to place the legend by.
void TfrmUserInfo::openRpLegend()
{
    if (m_rpLegend)
        m_rpLegend(frameGeometry().topLeft());
}

// Catches key presses before the password boxes see them. A forbidden character empties the whole
// box, shows the rule and is swallowed by returning true. A read-only box is left alone, so keys
// pressed there bring up no message.
bool TfrmUserInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == edPass || watched == edPassChk)) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (!box->isReadOnly() && !PassesPasswordFilter(static_cast<QKeyEvent*>(event))) {
            box->clear();
            ShowRule(PasswordRules::CharactersText2);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmUserInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing a window that is already open behind others does not bring it forward by itself, so
    // it is raised and given the focus each time it is shown.
    raise();
    activateWindow();
}

// Stores the position PrepareWindow will read. For a window, x() and y() include the frame, which
// is also what move() expects, so the window does not creep by the height of its title bar.
void TfrmUserInfo::closeEvent(QCloseEvent* event)
{
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // With saving on destruction switched off, the explicit save() below is the single write.
    ini.setSaveOnDestroy(false);
    ini.writeInt(Section, QStringLiteral("LEFT"), x());
    ini.writeInt(Section, QStringLiteral("TOP"), y());
    ini.save();
    QWidget::closeEvent(event);
}
