/*
 * Shows one game record in a window of its own: the board on the left, the players' data and the
 * buttons on the right. The position and the record live in m_viewer; the buttons act on it, and
 * its changed signal brings every label and button state up to date through ShowGiboInfo. The
 * automatic replay is a timer that calls the same handler as the next-move button. Saving,
 * printing and the territory estimate take their data from m_viewer, while the two rejudging
 * buttons send the record's number to the server.
 */
#include "TfrmGiboData.h"

#include "BoardConstants.h"
#include "BoardPanel.h"
#include "Catalogue.h"
#include "Sites.h"
#include "TPlomarc.h"
#include "TfrmAutoReadGibo.h"
#include "TfrmDecideBaduk.h"
#include "TfrmDirectMove.h"
#include "TfrmResultView.h"
#include "dispatch/WindowRegistry.h"
#include "engine/TAR.h"
#include "model/GiboTexts.h"
#include "model/RoomTools.h"
#include "protocol/Builders.h"
#include "protocol/BuildersRecords.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "system/DataFolder.h"
#include "system/Sounds.h"
#include "windows/CaptionFit.h"
#include "windows/FileChooserService.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace BoardNumbers;

namespace {

constexpr int kLastMoveText2 = 77;

QPushButton* Button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The least width of the info panel; the constructor makes it wider when captions or fonts need
// more.
constexpr int kInfoWidth = 230;

// A stone as the players' rows show it.
QLabel* StoneLabel(QWidget* parent, const char* name, Stone colour)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // The circle is 12 wide and inset by 1, which leaves room for the outline and its smoothed
    // edge within the 14 pixels.
    QPixmap stone(14, 14);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    stone.fill(Qt::transparent);
    QPainter p(&stone);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(colour == Stone::Black ? QColor(20, 20, 20) : QColor(250, 250, 250));
    p.drawEllipse(QRectF(1, 1, 12, 12));
    // Painting has to be finished before the pixmap is handed to the label.
    p.end();
    l->setPixmap(stone);
    return l;
}

QLabel* CaptionLabel(QWidget* parent, const char* name, int text)
{
    auto* l = new QLabel(MessageText(text), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* Label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Names and results come from the record. As plain text they are shown letter for letter,
    // where the label's default would take anything that looks like markup for formatting.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The step buttons take their caption and hint from one catalogue text.
void StepCaption(QPushButton* button, int text)
{
    button->setText(MessageCaption(text));
    button->setToolTip(MessageHint(text));
}

} // namespace

TfrmGiboData::TfrmGiboData(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : QWidget(parent, Qt::Window), m_state(state), m_edition(edition)
{
    setObjectName(QStringLiteral("frmGiboData"));
    // Closing the window destroys it. It therefore has to be created with new, and whoever keeps a
    // pointer needs one that turns null, as the QPointer in TfrmGibo does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* boardPanel = new BoardPanel(this);
    boardPanel->setObjectName(QStringLiteral("pnlBaduk"));
    bpnlMain = new TPlomarc(boardPanel);
    bpnlMain->setObjectName(QStringLiteral("bpnlMain"));
    bpnlMain->ShowBoard(&m_viewer.Board());
    boardPanel->SetBoard(bpnlMain);
    auto* info = new QWidget(this);
    info->setObjectName(QStringLiteral("pnlInfo"));
    lbWhiteID = Label(info, "lbWhiteID");
    lbBlackID = Label(info, "lbBlackID");
    lbWhiteGrade = Label(info, "lbWhiteGrade");
    lbBlackGrade = Label(info, "lbBlackGrade");
    lbWhiteDead = Label(info, "lbWhiteDead");
    lbBlackDead = Label(info, "lbBlackDead");
    lbWhiteTime = Label(info, "lbWhiteTime");
    lbBlackTime = Label(info, "lbBlackTime");
    lbKomi = Label(info, "lbKomi");
    lbDum = Label(info, "lbDum");
    lbNo = Label(info, "lbNo");
    lbStat = Label(info, "lbStat");
    lbMsg = Label(info, "lbMsg");
    ibtnFirst = Button(info, "ibtnFirst");
    ibtnRedraw = Button(info, "ibtnRedraw");
    ibtnPriv = Button(info, "ibtnPriv");
    ibtnGo = Button(info, "ibtnGo");
    ibtnNext = Button(info, "ibtnNext");
    ibtnEnd = Button(info, "ibtnEnd");
    ibtnAuto = Button(info, "ibtnAuto");
    ibtnAutoStop = Button(info, "ibtnAutoStop");
    fbtnOrder = Button(info, "fbtnOrder");
    fbtnSave = Button(info, "fbtnSave");
    fbtnPrint = Button(info, "fbtnPrint");
    fBtnResultView = Button(info, "fBtnResultView");
    fbtnExit = Button(info, "fbtnExit");
    btnPan = Button(info, "btnPan");
    btnBok = Button(info, "btnBok");
    tmAuto = new QTimer(this);
    tmAuto->setObjectName(QStringLiteral("tmAuto"));

    // The stone beside each player's name says whose row it is; the
    // captures, the time and the move number carry the room's captions.
    auto* players = new QGridLayout;
    players->addWidget(StoneLabel(info, "lbWhiteStone", Stone::White), 0, 0);
    players->addWidget(lbWhiteID, 0, 1);
    players->addWidget(lbWhiteGrade, 0, 2, 1, 2);
    players->addWidget(CaptionLabel(info, "lbWhiteDeadName", 1613), 1, 0);
    players->addWidget(lbWhiteDead, 1, 1);
    players->addWidget(CaptionLabel(info, "lbWhiteTimeName", 1610), 1, 2);
    players->addWidget(lbWhiteTime, 1, 3);
    players->addWidget(StoneLabel(info, "lbBlackStone", Stone::Black), 2, 0);
    players->addWidget(lbBlackID, 2, 1);
    players->addWidget(lbBlackGrade, 2, 2, 1, 2);
    players->addWidget(CaptionLabel(info, "lbBlackDeadName", 1612), 3, 0);
    players->addWidget(lbBlackDead, 3, 1);
    players->addWidget(CaptionLabel(info, "lbBlackTimeName", 1610), 3, 2);
    players->addWidget(lbBlackTime, 3, 3);
    players->addWidget(lbKomi, 4, 0, 1, 2);
    players->addWidget(lbDum, 4, 2, 1, 2);
    players->addWidget(CaptionLabel(info, "lbNoName", 1615), 5, 0);
    players->addWidget(lbNo, 5, 1);
    players->addWidget(lbStat, 5, 2, 1, 2);
    players->addWidget(lbMsg, 6, 0, 1, 4);
    lbMsg->setWordWrap(true);
    auto* steps = new QGridLayout;
    const QList<QPushButton*> stepButtons = {ibtnFirst, ibtnRedraw, ibtnPriv, ibtnGo,
                                             ibtnNext,  ibtnEnd,    ibtnAuto, ibtnAutoStop};
    // Four buttons to a row: button 6, ibtnAuto, lands in row 1, column 2.
    for (int i = 0; i < stepButtons.size(); ++i)
        steps->addWidget(stepButtons[i], i / 4, i % 4);
    const QList<QPushButton*> tools = {fbtnOrder, fbtnSave, fbtnPrint, fBtnResultView,
                                       fbtnExit,  btnPan,   btnBok};
    // The eight step buttons fill rows 0 and 1, so the tools start at row 2; tool 4, fbtnExit,
    // lands in row 3, column 0. Another step button would need a further row and a larger offset
    // here.
    for (int i = 0; i < tools.size(); ++i)
        steps->addWidget(tools[i], 2 + i / 4, i % 4);
    auto* column = new QVBoxLayout(info);
    column->addLayout(players);
    column->addStretch();
    column->addLayout(steps);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(boardPanel, 1);
    layout->addWidget(info);

    setWindowTitle(MessageText(506));
    // Runs parallel to stepButtons: entry i captions button i, so both lists must keep the same
    // order and length.
    const int stepTexts[] = {16, 17, 18, 19, 20, 21, 22, 23};
    for (int i = 0; i < stepButtons.size(); ++i)
        StepCaption(stepButtons[i], stepTexts[i]);
    fbtnOrder->setText(MessageText(90));
    fbtnExit->setText(MessageText(92));
    fbtnPrint->setText(MessageText(93));
    fbtnSave->setText(MessageText(94));
    fBtnResultView->setText(MessageCaption(42));
    btnPan->setText(MessageText(240));
    btnBok->setText(QStringLiteral("복구"));
    // An edition without rejudging hides both buttons but still creates them, so the code that
    // captions and connects them needs no check.
    btnPan->setVisible(m_edition.recordRejudging);
    btnBok->setVisible(m_edition.recordRejudging);
    // Captions and fonts must both be settled before the buttons are shrunk, because the width a
    // caption needs depends on them. The panel's width is worked out last, from the shrunk
    // buttons.
    ApplySiteFonts(this);
    // The buttons need no more than their captions, so the board keeps the room.
    for (QPushButton* b : info->findChildren<QPushButton*>())
        CaptionFit::ShrinkToCaption(b);
    info->setFixedWidth(std::max(kInfoWidth, info->minimumSizeHint().width()));

    bpnlMain->ResetDisplay();
    bpnlMain->SetGameLanguage(m_state.BoardLanguage);
    bpnlMain->SetGameMode(kModeReplay);
    for (QLabel* player : {lbWhiteID, lbBlackID})
        player->installEventFilter(this);

    // Whatever changes the record or the position only has to go through m_viewer; no button
    // handler updates the labels itself.
    connect(&m_viewer, &GiboViewer::changed, this, &TfrmGiboData::ShowGiboInfo);
    connect(bpnlMain, &TPlomarc::OnPosition, this, &TfrmGiboData::OnPosition);
    connect(ibtnFirst, &QPushButton::clicked, &m_viewer, &GiboViewer::First);
    connect(ibtnRedraw, &QPushButton::clicked, &m_viewer, &GiboViewer::Redraw);
    connect(ibtnPriv, &QPushButton::clicked, &m_viewer, &GiboViewer::Previous);
    connect(ibtnGo, &QPushButton::clicked, this, &TfrmGiboData::ibtnGoClick);
    connect(ibtnNext, &QPushButton::clicked, this, &TfrmGiboData::ibtnNextClick);
    connect(ibtnEnd, &QPushButton::clicked, &m_viewer, &GiboViewer::End);
    connect(ibtnAuto, &QPushButton::clicked, this, &TfrmGiboData::ibtnAutoClick);
    connect(ibtnAutoStop, &QPushButton::clicked, tmAuto, &QTimer::stop);
    // A tick is the same as a press of the next-move button, so the replay ends at the last move
    // with the same message.
    connect(tmAuto, &QTimer::timeout, this, &TfrmGiboData::ibtnNextClick);
    connect(fbtnOrder, &QPushButton::clicked, this, &TfrmGiboData::fbtnOrderClick);
    connect(fbtnSave, &QPushButton::clicked, this, &TfrmGiboData::fbtnSaveClick);
    connect(fbtnPrint, &QPushButton::clicked, this, &TfrmGiboData::fbtnPrintClick);
    connect(fBtnResultView, &QPushButton::clicked, this, &TfrmGiboData::fBtnResultViewClick);
    connect(fbtnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnPan, &QPushButton::clicked, this, &TfrmGiboData::btnPanClick);
    connect(btnBok, &QPushButton::clicked, this, &TfrmGiboData::btnBokClick);

    resize(820, 600);
    // Comes after resize, since rect() has to have the final size for the window to be centred.
    // Without a screen the window stays where the system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // No changed signal has come through yet, so the labels and buttons get their first state from
    // this direct call.
    ShowGiboInfo();
}

// A refusal is shown to the user here and also returned, so the caller needs no message of its own
// and only decides what becomes of the window.
RecordRefusal TfrmGiboData::LoadGiboText(const QString& text, int recordNumber)
{
    const RecordRefusal refusal = m_viewer.LoadText(text, recordNumber);
    showRefusal(refusal);
    return refusal;
}

RecordRefusal TfrmGiboData::LoadGiboFile(const QString& fileName)
{
    const RecordRefusal refusal = m_viewer.LoadFile(fileName);
    showRefusal(refusal);
    return refusal;
}

void TfrmGiboData::showRefusal(RecordRefusal refusal)
{
    if (refusal != RecordRefusal::None)
        ShowMessageDialog(MessageBox::KindConfirm, RecordRefusalText(refusal),
                          MessageBox::ButtonsOk);
}

void TfrmGiboData::ShowGiboInfo()
{
    const TCurGiboInfo& info = m_viewer.Info();
    const bool loaded = m_viewer.Loaded();
    lbKomi->setText(loaded ? GiboTexts::KomiText(info) : QString());
    lbDum->setText(GiboTexts::AdjustText(info));
    // Without a record the numbers are left blank, as a 0 would read like a real move number,
    // capture count or time.
    lbNo->setText(loaded ? QString::number(m_viewer.Moves().Current) : QString());
    lbWhiteID->setText(GiboTexts::WhiteLabel(m_state.MyInfo.DisplayKey, info));
    lbBlackID->setText(GiboTexts::BlackLabel(m_state.MyInfo.DisplayKey, info));
    lbWhiteGrade->setText(GiboTexts::GradeText(info, info.WhiteGrade));
    lbBlackGrade->setText(GiboTexts::GradeText(info, info.BlackGrade));
    lbWhiteDead->setText(loaded ? QString::number(info.WhiteDead) : QString());
    lbBlackDead->setText(loaded ? QString::number(info.BlackDead) : QString());
    lbWhiteTime->setText(loaded ? SecondsToHMS(info.WhiteTimeLeft) : QString());
    lbBlackTime->setText(loaded ? SecondsToHMS(info.BlackTimeLeft) : QString());
    lbStat->setText(loaded ? MessageText(1054) : QString());
    lbMsg->setText(GiboTexts::ResultText(info.Result));
    const bool steps = m_viewer.StepsEnabled();
    for (QPushButton* b : {ibtnAuto, ibtnAutoStop, ibtnGo, ibtnFirst, ibtnNext, ibtnEnd})
        b->setEnabled(steps);
    // Covers the case that stepping is switched off during an automatic replay, whose ticks would
    // otherwise go on.
    if (!steps)
        tmAuto->stop();
}

void TfrmGiboData::OnPosition(int row, int column, int colour)
{
    // The order of the two conditions matters: TryStone places the stone and must run whatever the
    // sound setting is. The sound follows only when the stone was accepted.
    if (m_viewer.TryStone(row, column, colour) && m_state.MyInfo.StoneSound)
        Sounds::PlayStone(Windows().IsOpen(WindowKind::VoiceLecture));
}

void TfrmGiboData::ibtnNextClick()
{
    if (m_viewer.Next())
        return;
    // Next returned false, so there was no step to take. The timer is stopped before the message
    // opens, because further ticks during the message could bring up another one.
    tmAuto->stop();
    // With the steps switched off the handler stays silent; the message is for a replay that has
    // run out of moves.
    if (m_viewer.StepsEnabled())
        ShowMessageDialog(MessageBox::KindConfirm, MessageText2(kLastMoveText2),
                          MessageBox::ButtonsOk, 0, 0, 3);
}

void TfrmGiboData::ibtnGoClick()
{
    // Cancel gives no value and leaves the position alone, while 0 is a proper answer and is
    // passed on.
    if (const std::optional<int> n = TfrmDirectMove::Ask(this))
        m_viewer.GoTo(*n);
}

void TfrmGiboData::ibtnAutoClick()
{
    if (const std::optional<int> ms = TfrmAutoReadGibo::AskIntervalMs(this)) {
        tmAuto->setInterval(*ms);
        // Starting a timer that already runs restarts it, so the button also serves to change the
        // speed in the middle of a replay.
        tmAuto->start();
    }
}

void TfrmGiboData::fbtnOrderClick()
{
    // The button's tag property says whether move numbers are on. It is not set at first and then
    // reads as 0, which means off.
    const bool on = fbtnOrder->property("tag").toInt() == 1;
    // The flag is subtracted to switch the numbers off and set by XOR to switch them on; the other
    // parts of the mode stay as they are. This works only while the tag agrees with the mode,
    // since subtracting a flag that is not there would change other bits.
    bpnlMain->SetGameMode(on ? bpnlMain->GameMode() - kModeMoveNumbers
                             : bpnlMain->GameMode() ^ kModeMoveNumbers);
    fbtnOrder->setProperty("tag", on ? 0 : 1);
}

void TfrmGiboData::fbtnSaveClick()
{
    if (!m_viewer.Loaded())
        return;
    // The dialog opens in data/, made when it is not there yet.
    const QString folder = DataFolder::Path(m_state.ProgramDir) + QStringLiteral("data");
    QDir().mkpath(folder);
    const QString path = CurrentFileChooserService().ChooseSaveFile(
        this, folder,
        m_viewer.DefaultSaveName(m_state.MyInfo.DisplayKey, QDateTime::currentDateTime()),
        QLatin1String(kRecordFileFilter), QStringLiteral("sgf"));
    // An empty path means that no file was chosen, and nothing is written.
    if (path.isEmpty())
        return;
    // Save reports through its return value: an empty text is success, anything else is the reason
    // shown after the path.
    const QString error = m_viewer.Save(path);
    if (!error.isEmpty())
        ShowMessageDialog(MessageBox::KindConfirm, path + QStringLiteral(": ") + error,
                          MessageBox::ButtonsOk);
}

void TfrmGiboData::setPrintHeader()
{
    const QStringList h = m_viewer.PrintHeader(m_gameKind);
    // value() gives an empty string for a missing entry, so a list of fewer than five lines leaves
    // the rest of the header blank.
    bpnlMain->SetPrintHeader(h.value(0), h.value(1), h.value(2), h.value(3), h.value(4));
}

void TfrmGiboData::fbtnPrintClick()
{
    // The header is set anew before each print, so it matches the record and game kind that the
    // window has at that moment.
    setPrintHeader();
    bpnlMain->PrintBoard();
}

void TfrmGiboData::fBtnResultViewClick()
{
    // Nothing happens while an analysis window is open, so no second one is started from here, nor
    // before a record is loaded.
    if (Windows().IsOpen(WindowKind::Analysis) || !m_viewer.Loaded())
        return;
    const TCurGiboInfo& info = m_viewer.Info();
    TCurViewInfo view;
    view.KomiText = info.Komi;
    // A record without an adjustment hands on the text 0.0, so the estimate gets a number here and
    // not an empty text.
    view.BonusText = info.KomiAdjust.isEmpty() ? QStringLiteral("0.0") : info.KomiAdjust;
    view.WhiteId = info.WhiteId;
    view.BlackId = info.BlackId;
    TfrmResultView::Open(m_state, m_edition, m_viewer.AnalysisMoves(), view, true, this);
}

void TfrmGiboData::btnPanClick()
{
    TfrmDecideBaduk dialog(this);
    // Done before exec, which returns only when the dialog is closed. geometry() of a top-level
    // window is in screen coordinates, as move expects for the dialog.
    dialog.move(geometry().center() - dialog.rect().center());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int verdict = RoomTools::JudgmentVerdict(dialog.BlackChosen(), dialog.WhiteChosen());
    const TCurGiboInfo& info = m_viewer.Info();
    // The verdict goes to the server first and is noted in the local file afterwards. A failure to
    // write the file only brings up a message; the verdict has been sent by then.
    SendGiboRejudge(info.RecordNumber, verdict);
    // The players are written as the two name labels show them, not by the ids held in the record.
    const QString line =
        GiboTexts::JudgmentLine(verdict, QDateTime::currentDateTime(), lbWhiteID->text(),
                                lbBlackID->text(), info.RecordNumber, m_state.MyInfo.UserId);
    const QString error = RoomTools::AppendJudgmentLine(
        DataFolder::FilePath(m_state.ProgramDir, QLatin1String(RoomTools::JudgmentFile)), line);
    if (!error.isEmpty())
        ShowMessageDialog(MessageBox::KindConfirm,
                          QLatin1String(RoomTools::JudgmentFile) + QStringLiteral(": ") + error,
                          MessageBox::ButtonsOk);
}

void TfrmGiboData::btnBokClick()
{
    // Sends the record's number and nothing else; the view is not changed here.
    SendGiboRestore(m_viewer.Info().RecordNumber);
}

bool TfrmGiboData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const TCurGiboInfo& info = m_viewer.Info();
        // The filter is installed on the two name labels alone, so a label that is not the white
        // one must be the black one. A further watched widget would need its own case.
        const QString id = watched == lbWhiteID ? info.WhiteId : info.BlackId;
        if (!id.isEmpty()) {
            SendUserInfoRequest(NoRoute, id, 1);
            SendUserProfileRequest(NoRoute, id);
        }
        // The double-click is used up even when the record has no id for the player and nothing is
        // asked for.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
