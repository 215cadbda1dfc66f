/*
 * Fills the lower part of the observation window with the observer lists, the chat and the betting
 * panel, and acts on what the user does there. Data comes in through signals of m_room and its
 * chat model, which repaint the widgets. User actions go the other way: they look up the selected
 * slot, where 0 stands for none, and then call a sender or a member menu. Slots count from 1 while
 * the widget arrays count from 0, hence the n - 1 throughout. The observer menu step also hooks up
 * a tool button and the player labels, so those must exist before it runs.
 */
#include "Catalogue.h"
#include "MemberMenus.h"
#include "ObserverListView.h"
#include "PressFilter.h"
#include "Sites.h"
#include "TfrmViewBadukRoom.h"
#include "model/RoomChat.h"
#include "protocol/BuildersConnection.h"
#include "protocol/BuildersRoom.h"
#include "records/ChatText.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int ObserverColumnsText = 902;
constexpr int PremierOnlyText2 = 75;
constexpr int ObserverPanelWidth = 178;
constexpr int SharpWidth = 18;
// The columns of an observer row; all but the name and the grade are hidden.
constexpr int ColumnCount = 6;

// Classes of rooms whose observers may put '#' before their lines.
bool SharpRoom(const QString& type)
{
    // Positions count from zero, so these are the third and sixth characters. A shorter type
    // yields a null QChar, which matches none of the tests. For example "ab7" passes on its third
    // character, "ab5xx2" fails there but passes on its sixth, and "abj" fails because j lies
    // between the accepted b to i and k.
    const QChar third = type.size() > 2 ? type.at(2) : QChar();
    const QChar sixth = type.size() > 5 ? type.at(5) : QChar();
    return (third >= QLatin1Char('6') && third <= QLatin1Char('8')) ||
           (third >= QLatin1Char('b') && third <= QLatin1Char('i')) || third == QLatin1Char('k') ||
           third == QLatin1Char('l') || third == QLatin1Char('o') || sixth == QLatin1Char('2') ||
           sixth == QLatin1Char('3');
}

// Bevel and "Tag" property change together, and the property is the state the other methods read
// back: 0 is pressed in, 1 is raised.
void SetSharpBevel(QLabel* sharp, bool on)
{
    sharp->setFrameShadow(on ? QFrame::Sunken : QFrame::Raised);
    sharp->setProperty("Tag", on ? 0 : 1);
}

} // namespace

// One list is made for each slot and stacked in the same column, with the first one showing. The
// returned widget also holds the betting panel, so pnlBetting and its labels exist once this has
// run.
QWidget* TfrmViewBadukRoom::buildSubBottom(QWidget* parent)
{
    auto* bottom = new QWidget(parent);
    bottom->setObjectName(QStringLiteral("pnlSubBottom"));
    bottom->setFixedHeight(170);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 2, 2, 4);

    auto* observers = new QWidget(bottom);
    observers->setObjectName(QStringLiteral("pnlObserver"));
    observers->setFixedWidth(ObserverPanelWidth);
    auto* column = new QVBoxLayout(observers);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* header = new QWidget(observers);
    header->setObjectName(QStringLiteral("PnlInObj"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    lbObserver = new QLabel(header);
    lbObserver->setObjectName(QStringLiteral("lbObserver"));
    lbObserver->setTextFormat(Qt::PlainText);
    lbInUser = new QLabel(header);
    lbInUser->setObjectName(QStringLiteral("lbInUser"));
    lbInUser->setTextFormat(Qt::PlainText);
    headerRow->addWidget(lbObserver);
    headerRow->addWidget(lbInUser, 1);
    column->addWidget(header);
    // The text is a caption list separated by '|'. An empty first part, left by a leading '|', is
    // dropped, and then one more caption goes. So both "|A|B|C" and "A|B|C" leave B for the name
    // column and C for the grade.
    QStringList captions = MessageText(ObserverColumnsText).split(QLatin1Char('|'));
    if (!captions.isEmpty() && captions.first().isEmpty())
        captions.removeFirst();
    if (!captions.isEmpty())
        captions.removeFirst();
    for (int n = 1; n <= ObservationRoom::Slots; ++n) {
        auto* list = new ObserverListView(observers);
        list->setObjectName(QStringLiteral("lvObserver%1").arg(n));
        using Field = ObserverListModel::Field;
        // The order here must match the captions and the six widths passed to SetColumns, since
        // the three are paired by position. Captions missing from the text come out empty through
        // value().
        const Field fields[ColumnCount] = {Field::Name,      Field::Grade, Field::MemberClass,
                                           Field::GradeCode, Field::Id,    Field::Key};
        QList<ObserverListModel::Column> columns;
        for (int c = 0; c < ColumnCount; ++c)
            columns.append({captions.value(c), fields[c]});
        // Set before the columns are handed to the list, so that the grade and its caption line up
        // on the right.
        columns[1].alignment = columns[1].captionAlignment = Qt::AlignRight;
        list->SetColumns(columns, {90, 60, 0, 0, 0, 0});
        // Type 8 keeps the default colour here.
        list->Model().SetColour([](const TObserver& o) {
            return o.MemberClass == 8 ? std::nullopt
                                      : ObserverColour(QString::number(o.MemberClass));
        });
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        list->setVisible(n == 1);
        // sectionClicked gives the logical index, so the number stays tied to the column's place
        // in the fields array.
        connect(list->header(), &QHeaderView::sectionClicked, this,
                [this](int c) { m_room.SortObservers(c); });
        // pmnuObserver is read when the click happens, not when this is connected, so the menu may
        // be built after the lists. The position comes in viewport coordinates, hence the mapping
        // through viewport().
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            pmnuObserver->popup(list->viewport()->mapToGlobal(at));
        });
        lvObserver[std::size_t(n - 1)] = list;
        column->addWidget(list, 1);
    }
    row->addWidget(observers);

    auto* chat = new QWidget(bottom);
    chat->setObjectName(QStringLiteral("pnlChat"));
    auto* chatColumn = new QVBoxLayout(chat);
    chatColumn->setContentsMargins(2, 0, 2, 0);
    mmChat = new QTextEdit(chat);
    mmChat->setObjectName(QStringLiteral("mmChat"));
    mmChat->setReadOnly(true);
    mmChat->setAcceptRichText(false);
    chatColumn->addWidget(mmChat, 1);
    auto* input = new QWidget(chat);
    input->setObjectName(QStringLiteral("pnlChatIn"));
    auto* inputRow = new QHBoxLayout(input);
    inputRow->setContentsMargins(0, 0, 0, 0);
    inputRow->setSpacing(2);
    pnlChatSharp = new QLabel(QStringLiteral("#"), input);
    pnlChatSharp->setObjectName(QStringLiteral("pnlChatSharp"));
    pnlChatSharp->setFixedWidth(SharpWidth);
    pnlChatSharp->setAlignment(Qt::AlignCenter);
    pnlChatSharp->setFrameShape(QFrame::Panel);
    // The mark starts pressed in but hidden. sendTypedLine checks both, so the initial state adds
    // nothing until showSharpPanel reveals the label.
    SetSharpBevel(pnlChatSharp, true);
    pnlChatSharp->hide();
    edChat = new QLineEdit(input);
    edChat->setObjectName(QStringLiteral("edChat"));
    inputRow->addWidget(pnlChatSharp);
    inputRow->addWidget(edChat, 1);
    chatColumn->addWidget(input);
    row->addWidget(chat, 1);
    row->addWidget(buildBettingPanel(bottom));

    connect(edChat, &QLineEdit::returnPressed, this, &TfrmViewBadukRoom::sendTypedLine);
    // A QLabel has no clicked signal, so the press is caught by an event filter.
    pnlChatSharp->installEventFilter(new PressFilter(this, [this] { pnlChatSharpClick(); }));
    ObservationChat& model = m_room.Chat();
    // The cursor goes to the end first because insertPlainText writes at the cursor, which the
    // reader may have moved into older text. The line break goes before a line rather than after
    // it, so "a" then "b" gives two lines with no blank one below.
    connect(&model, &ObservationChat::lineAdded, mmChat, [this](const QString& line) {
        mmChat->moveCursor(QTextCursor::End);
        mmChat->insertPlainText(mmChat->document()->isEmpty() ? line : QLatin1Char('\n') + line);
        mmChat->ensureCursorVisible();
    });
    connect(&model, &ObservationChat::cleared, mmChat, &QTextEdit::clear);
    connect(&m_room, &ObservationRoom::observersChanged, this,
            &TfrmViewBadukRoom::fillObserverList);
    // One label serves all slots, so a change in a slot that is not selected must not overwrite
    // it.
    connect(&m_room, &ObservationRoom::inUserChanged, lbInUser, [this](int n, const QString& text) {
        if (n == m_room.Selected())
            lbInUser->setText(text);
    });
    return bottom;
}

// Each action's object name doubles as its command: the name travels through observerMenuAction to
// MemberMenus::ObserverItem, so renaming an item changes what it does. Items the edition or member
// may not use are still created, but hidden.
void TfrmViewBadukRoom::buildObserverMenu()
{
    pmnuObserver = new QMenu(this);
    pmnuObserver->setObjectName(QStringLiteral("pmnuObserver"));
    const bool operatorSite = m_edition.operatorTools;
    auto item = [this](const char* name, int text, bool shown) {
        QAction* a = pmnuObserver->addAction(MessageCaption(text));
        const QString key = QLatin1String(name);
        a->setObjectName(key);
        a->setVisible(shown);
        connect(a, &QAction::triggered, this, [this, key] { observerMenuAction(key); });
    };
    item("N1", 106, true);
    item("N111", 100, true);
    item("N2", 103, true);
    item("N3", 107, true);
    item("N15", 215, true);
    item("N24", 546, m_edition.pointTransfer);
    item("N4", 108, true);
    item("N6", 109, true);
    for (const auto& [name, text] :
         {std::pair{"N8", 252}, {"N16", 335}, {"N17", 336}, {"N12", 253}, {"N13", 254}})
        item(name, text, operatorSite);
    // Both submenus exist for everyone, but they are shown, filled and given a handler just for
    // operator editions and member type 8. The chosen item's tag arrives in chatBanItemClick.
    const bool bans = operatorSite || m_state.MyInfo.MemberType == 8;
    QMenu* ban = pmnuObserver->addMenu(QStringLiteral("채팅금지"));
    ban->setObjectName(QStringLiteral("pmnuSChatDisWW"));
    QMenu* lineBan = pmnuObserver->addMenu(QStringLiteral("채팅금지(한마디)"));
    lineBan->setObjectName(QStringLiteral("pmnuSChatDisWW1"));
    ban->menuAction()->setVisible(bans);
    lineBan->menuAction()->setVisible(bans);
    if (bans) {
        SetChatBanHandler(BanMenuKind, [this](int tag) { chatBanItemClick(tag); });
        BuildChatBanMenus(m_state.MyInfo, BanMenuKind, ban, lineBan);
    }

    QPushButton* buddy = Tool(QStringLiteral("fbtnMemoList"));
    pmnuTMessen = MemberMenus::BuildMessengerMenu(m_state, this, m_edition, {});
    connect(buddy, &QPushButton::clicked, this,
            [this, buddy] { pmnuTMessen->popup(buddy->mapToGlobal(QPoint(73, 0))); });
    // Label 0 of a slot opens the white player's record and label 2 the black player's. The number
    // n is captured by value, so each filter keeps its own slot.
    for (int n = 1; n <= ObservationRoom::Slots; ++n) {
        const SlotWidgets& w = slotWidgets[std::size_t(n - 1)];
        w.labels[0]->installEventFilter(
            new PressFilter(this, [this, n] { playerLabelClick(n, true); }));
        w.labels[2]->installEventFilter(
            new PressFilter(this, [this, n] { playerLabelClick(n, false); }));
    }
}

void TfrmViewBadukRoom::fillObserverList(int n)
{
    lvObserver[std::size_t(n - 1)]->ShowRows(m_room.Slot(n).Observers());
}

// The game is tested before its room type is read, so an empty slot hides the mark. Hiding leaves
// the "Tag" state alone, and the user's choice is still there when the mark returns.
void TfrmViewBadukRoom::showSharpPanel(int n)
{
    const bool shown = m_edition.sharpChat && m_room.Slot(n).Game() &&
                       SharpRoom(m_room.Slot(n).Game()->Info().RoomType);
    pnlChatSharp->setVisible(shown);
}

// Member type 3 gets a notice in the chat and the mark stays as it was. For others it flips: Tag 1
// turns it on and stores 0, Tag 0 turns it off and stores 1.
void TfrmViewBadukRoom::pnlChatSharpClick()
{
    if (m_state.MyInfo.MemberType == 3) {
        m_room.Chat().Add(MessageText2(PremierOnlyText2));
        return;
    }
    SetSharpBevel(pnlChatSharp, pnlChatSharp->property("Tag").toInt() != 0);
}

void TfrmViewBadukRoom::sendTypedLine()
{
    const int n = m_room.Selected();
    // isHidden() tells whether the label itself was hidden; isVisible() would also be false when a
    // parent is not showing.
    const bool sharp = !pnlChatSharp->isHidden() && pnlChatSharp->property("Tag").toInt() == 0;
    // The model sees the text even when no slot is selected, and it returns the line to send. An
    // empty result sends nothing, though the input is cleared all the same.
    const QString line = m_room.Chat().Typed(edChat->text(), sharp);
    edChat->clear();
    edChat->setFocus();
    if (n != 0 && m_room.Slot(n).Room() != 0 && !line.isEmpty())
        SendBoardChat(n, m_room.Kind(), m_room.Hall(), m_room.Slot(n).Room(), line);
}

// Returns true when the key counts as used. Shift alone is swallowed without sending; other
// modifiers, or n outside 1 to 12, give false. A plain key returns true even if no room is
// selected, and still clears the input.
bool TfrmViewBadukRoom::FunctionKey(int n, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ShiftModifier)
        return true;
    if (modifiers != Qt::NoModifier || n < 1 || n > 12)
        return false;
    const int slot = m_room.Selected();
    if (slot != 0 && m_room.Slot(slot).Room() != 0) {
        // This is a reference, so an empty macro is replaced by a space in MyInfo itself and not
        // just in the line sent. The index is the key number, 1 to 12, so entry 0 is not touched.
        QString& macro = m_state.MyInfo.GreetingMacros[std::size_t(n)];
        if (macro.isEmpty())
            macro = QStringLiteral(" ");
        SendBoardChat(slot, m_room.Kind(), m_room.Hall(), m_room.Slot(slot).Room(),
                      ObservationChat::MacroLine(macro));
    }
    edChat->clear();
    edChat->setFocus();
    return true;
}

// Does nothing without a selected slot or a current row.
void TfrmViewBadukRoom::observerMenuAction(const QString& item)
{
    const int n = m_room.Selected();
    if (n == 0)
        return;
    const TObserver* row = lvObserver[std::size_t(n - 1)]->Current();
    if (!row)
        return;
    // The member is named by his id: the shown name of a foreign member is his nickname.
    MemberMenus::ObserverItem(m_state, item, {row->Id, row->DisplayKey, row->MemberClass},
                              m_edition);
}

// The tag carries the ban value on top of 100000: 100030 sends 30, while 100000 itself and 200030
// send nothing.
void TfrmViewBadukRoom::chatBanItemClick(int tag)
{
    const int n = m_room.Selected();
    const TObserver* row = n ? lvObserver[std::size_t(n - 1)]->Current() : nullptr;
    // The one-line items (200000 on) have no action here.
    if (row && tag > 100000 && tag < 200000)
        SendChatBan(row->Id, tag - 100000);
}

// Uses the slot whose label was pressed, which need not be the selected one. A slot without a game
// gives an empty id and no request.
void TfrmViewBadukRoom::playerLabelClick(int n, bool white)
{
    const RoomGame* game = m_room.Slot(n).Game();
    const QString id = game ? (white ? game->Info().White.Id : game->Info().Black.Id) : QString();
    if (!id.isEmpty())
        MemberMenus::AskUserRecord(id);
}
