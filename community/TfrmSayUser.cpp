/*
 * Runs the private chat window: a partner box with a list of recent partners, the history, a
 * message box and the phrase buttons. Incoming lines enter through AddChatLine, typed ones through
 * SendTypedLine and stored phrases through SendPhrase; they all end in AddHistoryLine, which feeds
 * two history views of which the edition shows one. The partner box is the shared state: sending
 * reads it and incoming lines may change it. Showing the window loads the phrases, and hiding it
 * stores its position. Operator tools add a context menu on the partner list and a picture box.
 */
#include "TfrmSayUser.h"

#include "Catalogue.h"
#include "IniFile.h"
#include "ReportButton.h"
#include "Sites.h"
#include "TfrmMacroManager.h"
#include "dispatch/DispatchHelpers.h"
#include "dispatch/Dispatcher.h"
#include "dispatch/WindowRegistry.h"
#include "net/FrameWriter.h"
#include "protocol/Builders.h"
#include "records/ChatText.h"
#include "records/WordFilter.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "session/MemberSettings.h"
#include "session/TMyInfo.h"
#include "windows/BadReport.h"
#include "windows/Placement.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

namespace {

constexpr int Width = 348;
constexpr int HistoryLineLimit = 200;
constexpr int HistoryCharLimit = 30000;
constexpr int NoChatInMatchText2 = 131;
constexpr int BadWordText2 = 356;
constexpr int NormalHeight = 290;
constexpr int OperatorHeight = 596;
// Tags of the chat-ban items: 100000 + minutes; above 200000 the one-line bans.
constexpr int BanTagBase = 100000;
constexpr int LineBanTagBase = 200000;

constexpr int NoticeSeconds = 3;

} // namespace

TfrmSayUser::TfrmSayUser(ClientState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("frmSayUser"));
    Windows().Register(this, WindowKind::SayWindow);
    ApplySiteFonts(this);

    m_edSayUserID = new QComboBox(this);
    m_edSayUserID->setObjectName(QStringLiteral("edSayUserID"));
    m_edSayUserID->setEditable(true);
    m_edSayUserID->lineEdit()->setMaxLength(16);
    m_lbSayUserID = new QListWidget(this);
    m_lbSayUserID->setObjectName(QStringLiteral("lbSayUserID"));
    m_RmmData = new QTextEdit(this);
    m_RmmData->setObjectName(QStringLiteral("RmmData"));
    m_RmmData->setReadOnly(true);
    m_RmmData->setAcceptRichText(false);
    m_mmData = new QPlainTextEdit(this);
    m_mmData->setObjectName(QStringLiteral("mmData"));
    m_mmData->setReadOnly(true);
    m_edSayUserMsg = new QComboBox(this);
    m_edSayUserMsg->setObjectName(QStringLiteral("edSayUserMsg"));
    m_edSayUserMsg->setEditable(true);
    // Enter would otherwise add the text to this box's own list; sent lines are kept in the second
    // box by SendTypedLine instead.
    m_edSayUserMsg->setInsertPolicy(QComboBox::NoInsert);
    m_edSayUserMsg1 = new QComboBox(this);
    m_edSayUserMsg1->setObjectName(QStringLiteral("edSayUserMsg1"));
    m_ibtnClear = new QPushButton(this);
    m_ibtnClear->setObjectName(QStringLiteral("ibtnClear"));
    m_ibtnOK = new QPushButton(this);
    m_ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    m_btnChSet = new QPushButton(this);
    m_btnChSet->setObjectName(QStringLiteral("btnChSet"));
    auto* phraseRow = new QHBoxLayout;
    // Buttons count from 0 and phrases from 1: button 0 is labelled F1 and sends phrase 1.
    for (int i = 0; i < PhraseButtons; ++i) {
        m_btnCh[i] = new QPushButton(QStringLiteral("F%1").arg(i + 1), this);
        m_btnCh[i]->setObjectName(QStringLiteral("btnCh%1").arg(i + 1));
        // A click on a phrase must not take the cursor out of the message box.
        m_btnCh[i]->setFocusPolicy(Qt::NoFocus);
        m_btnCh[i]->setMinimumWidth(20);
        phraseRow->addWidget(m_btnCh[i]);
        connect(m_btnCh[i], &QPushButton::clicked, this, [this, i] { SendPhrase(i + 1); });
    }
    m_fbtnSend = new QPushButton(this);
    m_fbtnSend->setObjectName(QStringLiteral("fbtnSend"));
    m_pmnuSayUser = new QMenu(this);
    m_pmnuSayUser->setObjectName(QStringLiteral("pmnuSayUser"));
    m_GroupBox1 = new QGroupBox(this);
    m_GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_Image1 = new QLabel(m_GroupBox1);
    m_Image1->setObjectName(QStringLiteral("Image1"));
    m_Image1->setAlignment(Qt::AlignCenter);
    m_Image1->setMinimumHeight(250);
    (new QVBoxLayout(m_GroupBox1))->addWidget(m_Image1);
    // QLabel has no signal for a double click, so eventFilter watches for it.
    m_Image1->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    auto* partnerLabel = new QLabel(MessageText(1467), this);
    auto* listLabel = new QLabel(MessageText(1468), this);
    layout->addWidget(partnerLabel, 0, 0);
    layout->addWidget(m_edSayUserID, 0, 1);
    layout->addWidget(listLabel, 1, 0);
    layout->addWidget(m_lbSayUserID, 1, 1);
    // Both history views share one grid cell; ApplyTexts makes just one of them visible.
    layout->addWidget(m_RmmData, 2, 0, 1, 2);
    layout->addWidget(m_mmData, 2, 0, 1, 2);
    layout->addWidget(m_edSayUserMsg, 3, 0, 1, 2);
    layout->addWidget(m_edSayUserMsg1, 4, 0, 1, 2);
    layout->addLayout(phraseRow, 5, 0, 1, 2);
    layout->addWidget(m_ibtnClear, 6, 0);
    layout->addWidget(m_ibtnOK, 6, 1);
    layout->addWidget(m_btnChSet, 7, 0);
    layout->addWidget(m_fbtnSend, 7, 1);
    layout->addWidget(m_GroupBox1, 8, 0, 1, 2);
    // Past this count Qt drops the oldest lines by itself. TrimHistory works separately, with its
    // own limits.
    m_RmmData->document()->setMaximumBlockCount(HistoryLinesKept);
    m_mmData->setMaximumBlockCount(HistoryLinesKept);

    // On the boxes themselves: they hold the focus and pass keys on to their
    // inner editors past any filter there.
    m_edSayUserMsg->installEventFilter(this);
    m_edSayUserID->installEventFilter(this);
    connect(m_lbSayUserID, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_edSayUserID->setEditText(item->text());
        m_edSayUserMsg->setFocus();
    });
    // The activated signal comes only from a choice by the member, not from the items
    // SendTypedLine inserts.
    connect(m_edSayUserMsg1, &QComboBox::activated, this, [this](int index) {
        m_edSayUserMsg->setEditText(m_edSayUserMsg1->itemText(index));
        m_edSayUserMsg->setFocus();
    });
    connect(m_ibtnClear, &QPushButton::clicked, this, &TfrmSayUser::ClearHistory);
    connect(m_btnChSet, &QPushButton::clicked, this, &TfrmSayUser::EditPhrases);
    connect(m_fbtnSend, &QPushButton::clicked, this, &TfrmSayUser::SendReport);
    // Closing with this button also empties the history and the message box; closing the window in
    // another way does not run this.
    connect(m_ibtnOK, &QPushButton::clicked, this, [this] {
        ClearHistory();
        m_edSayUserMsg->clearEditText();
        close();
    });
    ApplyTexts();
}

void TfrmSayUser::ApplyTexts()
{
    setWindowTitle(MessageText(525));
    m_ibtnClear->setText(MessageText(133));
    m_ibtnOK->setText(MessageText(9));
    m_btnChSet->setText(MessageText(134));
    const bool plain = m_edition.plainMessages;
    m_mmData->setVisible(plain);
    m_RmmData->setVisible(!plain);
    ReportButton::Apply(m_fbtnSend, m_edition);
    const bool operatorEdition = m_edition.operatorTools;
    m_GroupBox1->setVisible(operatorEdition);
    setFixedWidth(Width);
    if (operatorEdition) {
        // Changing a window flag makes Qt hide a window that is already shown, so it has to be
        // shown again afterwards.
        setWindowFlag(Qt::WindowMinimizeButtonHint);
        // The width stays fixed, but an operator may change the height between 290 and 605; it
        // starts at 596, with room for the picture box.
        setMinimumHeight(NormalHeight);
        setMaximumHeight(605);
        resize(Width, OperatorHeight);
        BuildOperatorMenu();
    } else {
        setFixedHeight(NormalHeight);
    }
}

void TfrmSayUser::BuildOperatorMenu()
{
    const auto item = [this](const char* name, const QString& caption) {
        QAction* action = m_pmnuSayUser->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(item("pmnuDelList", MessageText(241)), &QAction::triggered, m_lbSayUserID,
            &QListWidget::clear);
    connect(item("pmnuUserInfo", MessageText(242)), &QAction::triggered, this, [this] {
        const QString name = SelectedName();
        if (name.isEmpty())
            return;
        SendUserInfoRequest(0, name, 1);
        SendUserProfileRequest(0, name);
    });
    // The name is looked up when the item is chosen, not when the menu is built, so it is the one
    // selected at that moment.
    connect(item("pmnuDisconnect", MessageText(243)), &QAction::triggered, this, [this] {
        const QString name = SelectedName();
        if (!name.isEmpty())
            SendForceDisconnect(name);
    });
    QMenu* ban = m_pmnuSayUser->addMenu(QStringLiteral("채팅금지"));
    ban->setObjectName(QStringLiteral("pmnuChatBan"));
    // The one-line bans have no action here, so their menu stays hidden.
    QMenu* lineBan = m_pmnuSayUser->addMenu(QStringLiteral("채팅금지(한마디)"));
    lineBan->setObjectName(QStringLiteral("pmnuChatBanLine"));
    lineBan->menuAction()->setVisible(false);
    // Built under a window kind that binds nothing: the items act on this window.
    BuildChatBanMenus(m_state.MyInfo, 0, ban, lineBan);
    // Has to follow BuildChatBanMenus, which creates the actions connected here.
    for (QAction* a : ban->actions())
        connect(a, &QAction::triggered, this, [this, a] { BanItemClick(a); });
    m_lbSayUserID->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lbSayUserID, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_pmnuSayUser->popup(m_lbSayUserID->viewport()->mapToGlobal(at));
    });
}

// The current item can exist without being selected; only a selected one counts, so that no menu
// item acts on a name that is not highlighted. An empty string means no choice.
QString TfrmSayUser::SelectedName() const
{
    const QListWidgetItem* item = m_lbSayUserID->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmSayUser::BanItemClick(QAction* item)
{
    const int tag = item->data().toInt();
    const QString name = SelectedName();
    // Tags above 200000 belong to the one-line bans and are ignored here.
    if (name.isEmpty() || tag > LineBanTagBase)
        return;
    // The tag carries the minutes above its base: 100030 gives a ban of 30.
    SendChatBan(name, tag - BanTagBase);
}

void TfrmSayUser::PlaceWindow()
{
    // During a match the window stays where it is.
    if (m_state.MatchGameFlag != 0)
        return;
    // Operators get back the position hideEvent stored, or 200, 150 if there is none.
    if (m_edition.operatorTools) {
        IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
        move(ini.readInt(QStringLiteral("SAYWINDOW"), QStringLiteral("LEFT"), 200),
             ini.readInt(QStringLiteral("SAYWINDOW"), QStringLiteral("TOP"), 150));
        return;
    }
    const QWidget* main = m_main;
    if (!main)
        return;
    // Near the main window's lower right corner: at 100, 50 with a size of 1024 x 768 this gives
    // 774, 468.
    int left = main->x() + main->width() - 350;
    int top = main->y() + main->height() - 350;
    if (const QScreen* screen = main->screen()) {
        const QRect area = screen->geometry();
        // A corner beyond the screen's size is pulled back by the window's own size: on a screen
        // 1920 wide, a left of 1950 becomes 1920 - 348 = 1572.
        if (left >= area.width())
            left = area.width() - width();
        if (top >= area.height())
            top = area.height() - height();
    }
    move(left, top);
}

// Puts a name into the partner list and, as a rule, into the partner box. A new name goes to the
// top and the lowest ones are dropped beyond PartnersKept; a known name keeps its place and is
// only selected.
void TfrmSayUser::SelectPartner(const QString& name)
{
    const QList<QListWidgetItem*> found = m_lbSayUserID->findItems(name, Qt::MatchExactly);
    QListWidgetItem* item = found.isEmpty() ? nullptr : found.first();
    if (!item) {
        item = new QListWidgetItem(name);
        m_lbSayUserID->insertItem(0, item);
        while (m_lbSayUserID->count() > PartnersKept)
            delete m_lbSayUserID->takeItem(m_lbSayUserID->count() - 1);
    }
    m_lbSayUserID->setCurrentItem(item);
    if (m_edSayUserID->currentText().isEmpty())
        m_edSayUserID->setEditText(name);
    // The flag holds back one change: the first call after it was set clears it and leaves a
    // filled partner box alone, and the next call replaces the name again.
    if (m_state.OneToOneMessageSeen)
        m_state.OneToOneMessageSeen = false;
    else
        m_edSayUserID->setEditText(name);
}

void TfrmSayUser::AddChatLine(const QString& name, const QString& key, const QString& line)
{
    // The sender becomes the partner even if the key or the line is empty and nothing is shown.
    // This also has to come before the colour is chosen below, which compares the name with the
    // partner box.
    if (!name.isEmpty())
        SelectPartner(name);
    if (name.isEmpty() || key.isEmpty() || line.isEmpty())
        return;
    // For the key *master the line appears under the member's own id.
    const QString shown = key == QLatin1String("*master") ? m_state.MyInfo.UserId : name;
    const bool partner = name == m_edSayUserID->currentText();
    // Black for the partner in the box, dark blue for others; only the rich view shows the colour.
    AddHistoryLine(QLatin1Char('[') + shown + QStringLiteral("] ") + line,
                   partner ? QColor(Qt::black) : QColor(0, 0, 128));
}

void TfrmSayUser::AddOwnLine(const QString& ownName, const QString& line)
{
    AddHistoryLine(QLatin1Char('[') + ownName + QStringLiteral("] ") + line, QColor(Qt::black));
    m_edSayUserID->setEditText(ownName);
}

// Writes to both views whatever the edition shows, so the hidden one holds the same lines.
void TfrmSayUser::AddHistoryLine(const QString& line, const QColor& colour)
{
    m_mmData->appendPlainText(line);
    // Inserted as plain text: nothing another member writes becomes markup.
    QTextCursor cursor(m_RmmData->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has its first block; a new one would leave a blank line at the
    // top.
    if (!m_RmmData->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.insertText(line, format);
    // The view scrolls to its own cursor, so that must first be moved to the end.
    m_RmmData->setTextCursor(cursor);
    m_RmmData->ensureCursorVisible();
}

// Empties a view completely once it is over a limit instead of cutting off its oldest part: 200
// lines stay, 201 clear it, and so do more than 30000 characters. Each view is measured
// separately.
void TfrmSayUser::TrimHistory()
{
    auto tooLong = [](const QString& text, int lines) {
        return lines > HistoryLineLimit || text.size() > HistoryCharLimit;
    };
    if (tooLong(m_RmmData->toPlainText(), m_RmmData->document()->blockCount()))
        m_RmmData->clear();
    if (tooLong(m_mmData->toPlainText(), m_mmData->document()->blockCount()))
        m_mmData->clear();
}

void TfrmSayUser::ClearHistory()
{
    m_RmmData->clear();
    m_mmData->clear();
}

void TfrmSayUser::SendTypedLine()
{
    const QString partner = m_edSayUserID->currentText();
    // During a match only operators can be written to; for others the typed text is dropped with a
    // notice.
    if (m_state.MatchGameFlag != 0 && !Dispatcher::IsOperatorId(partner)) {
        DispatchHelpers::Notice(MessageText2(NoChatInMatchText2), NoticeSeconds);
        m_edSayUserMsg->clearEditText();
        return;
    }
    const QString input = BodyText::FreeText(m_edSayUserMsg->currentText()).trimmed();
    // The cleaned text goes back into the box, so with no partner chosen it stays there and can be
    // sent once there is one.
    m_edSayUserMsg->setEditText(input);
    if (partner.isEmpty() || input.isEmpty())
        return;
    // One bad word stops the whole line: it is neither sent nor shown in the history, and the
    // notice names the word.
    const QString bad = FindBadWord(input);
    if (!bad.isEmpty()) {
        DispatchHelpers::Notice(MessageText2(BadWordText2, {m_state.MyInfo.UserId, bad}),
                                NoticeSeconds);
        m_edSayUserMsg->clearEditText();
        return;
    }
    const QString own = GetDisplayName(m_state.MyInfo.DisplayKey, m_state.MyInfo.UserId,
                                       m_state.MyInfo.NickName, m_state.MyInfo.DisplayKey);
    AddHistoryLine(QLatin1Char('[') + own + QStringLiteral("] ") + input, QColor(Qt::black));
    // The text is sent with a leading 1, as in SendPhrase: hello goes out as 1hello. The history
    // shows it without.
    SendUserMessage(partner, QLatin1Char('1') + input);
    // A line already kept is not added again and does not move up; the comparison is
    // case-sensitive. Otherwise the oldest one makes room first, so the box never grows past
    // TypedLinesKept.
    if (m_edSayUserMsg1->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        if (m_edSayUserMsg1->count() >= TypedLinesKept)
            m_edSayUserMsg1->removeItem(TypedLinesKept - 1);
        m_edSayUserMsg1->insertItem(0, input);
    }
    m_edSayUserMsg->clearEditText();
}

void TfrmSayUser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_edSayUserMsg->clearEditText();
    m_edSayUserMsg->setFocus();
    // Arms hideEvent, which stores the position once for each showing.
    m_placementToSave = true;
    // Read again at each showing, since the phrases are stored under the id of the member logged
    // in at that time.
    m_phrases = MacroLines::LoadReservedPhrases(m_state.ProgramDir, m_state.MyInfo.UserId);
    ShowPhraseHints();
}

void TfrmSayUser::ShowPhraseHints()
{
    for (int i = 0; i < PhraseButtons; ++i)
        m_btnCh[i]->setToolTip(m_phrases[i + 1]);
}

void TfrmSayUser::SendPhrase(int n)
{
    const QString partner = m_edSayUserID->currentText();
    const QString phrase = Phrase(n);
    if (partner.isEmpty() || phrase.isEmpty())
        return;
    // Into both views, as the function keys do, so that site 11's plain view shows it too.
    AddHistoryLine(QLatin1Char('[') + m_state.MyInfo.UserId + QStringLiteral("] ") + phrase,
                   QColor(Qt::black));
    // Only the sent copy passes through FreeText; the history shows the phrase as stored.
    SendUserMessage(partner, QLatin1Char('1') + BodyText::FreeText(phrase));
    m_edSayUserMsg->setFocus();
}

void TfrmSayUser::SendReport()
{
    // isVisibleTo asks which view the edition has chosen, and gives the right answer even while
    // the window itself is hidden.
    const QString history =
        m_mmData->isVisibleTo(this) ? m_mmData->toPlainText() : m_RmmData->toPlainText();
    // Splitting an empty string would give one empty line, so an empty history is passed as an
    // empty list.
    BadReport::Send(m_state, this,
                    history.isEmpty() ? QStringList() : history.split(QLatin1Char('\n')));
}

void TfrmSayUser::ChoosePicture()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), m_state.ProgramDir,
                                     QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif)"));
    if (path.isEmpty())
        return;
    // Shown for this run only: nothing is stored.
    const QPixmap picture(path);
    // A file that cannot be read as a picture leaves the present one in place. Others are scaled
    // to fit the label with their proportions kept.
    if (!picture.isNull())
        m_Image1->setPixmap(
            picture.scaled(m_Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Numbers outside 1 to 12 give an empty string, which SendPhrase takes as nothing to send.
QString TfrmSayUser::Phrase(int n) const
{
    return n >= 1 && n <= 12 ? m_phrases[n] : QString();
}

QString TfrmSayUser::Partner() const
{
    return m_edSayUserID->currentText();
}

void TfrmSayUser::AddPhraseLine(const QString& line)
{
    // Trimming comes first, so that a view that is over its limit is cleared before the new line
    // is added and the line survives.
    TrimHistory();
    AddHistoryLine(line, QColor(Qt::black));
}

void TfrmSayUser::EditPhrases()
{
    TfrmMacroManager editor(this);
    editor.SetPhrases(m_phrases);
    Placement::CentreOnMainWindow(&editor);
    // Leaving the editor without accepting keeps the old phrases, both here and in the store.
    if (editor.exec() != QDialog::Accepted)
        return;
    m_phrases = editor.Phrases();
    MacroLines::SaveReservedPhrases(m_state.ProgramDir, m_state.MyInfo.UserId, m_phrases);
    ShowPhraseHints();
}

void TfrmSayUser::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nothing is stored for a hide event without a showing before it.
    if (!m_placementToSave)
        return;
    m_placementToSave = false;
    IniFile ini(MemberSettings::UserIniPath(m_state.ProgramDir));
    // x() and y() include the window frame, just as move() does in PlaceWindow, so the window does
    // not drift from one session to the next.
    ini.writeInt(QStringLiteral("SAYWINDOW"), QStringLiteral("LEFT"), x());
    ini.writeInt(QStringLiteral("SAYWINDOW"), QStringLiteral("TOP"), y());
}

// Handles the picture's double click and Enter in the two boxes. Returning true ends the event
// here, so the combo boxes do not act on Enter as well; the rest goes on to QWidget.
bool TfrmSayUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_Image1 && event->type() == QEvent::MouseButtonDblClick) {
        ChoosePicture();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_edSayUserMsg) {
                SendTypedLine();
                return true;
            }
            if (watched == m_edSayUserID) {
                const QString id = m_edSayUserID->currentText();
                // With an empty box Enter asks for nothing but is still consumed.
                if (!id.isEmpty()) {
                    SendUserProfileRequest(0, id);
                    m_state.PartnerRequest = true;
                    m_edSayUserMsg->setFocus();
                }
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
