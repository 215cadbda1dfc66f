/*
 * A modal dialog with a list of game records beside a board that shows the chosen one. Server
 * messages come in through OnCopyData and go decoded to Receive; a record's body then goes through
 * ShowRecord into m_store, from there into m_board, and the board widget draws it. The list itself
 * holds the record numbers, which ChosenNumber reads back from the current row.
 */
#include "RecordPicker.h"

#include "BoardConstants.h"
#include "Catalogue.h"
#include "Codec.h"
#include "TPlomarc.h"
#include "model/GiboCells.h"
#include "model/TGiboEntry.h"
#include "services/DialogService.h"
#include "session/ClientState.h"
#include "system/SystemHelpers.h"
#include "windows/DialogForm.h"
#include "windows/Placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace BoardNumbers;

namespace {

constexpr int kColumnsText = 928;
constexpr int kLoadingText = 1463;
constexpr int kOrderText = 90;
constexpr int kNoMoveText2 = 112;
// AddRecordRow writes the record number to this column and ChosenNumber reads it from there, so
// both must use the same index.
constexpr int kNumberColumn = 1;
constexpr int kNoticeSeconds = 3;

} // namespace

RecordPicker::RecordPicker(ClientState& state, const QString& name, const QString& caption,
                           int playerWidth, const RoomEdition& edition, QWidget* parent)
    : QDialog(parent), m_state(state), m_edition(edition)
{
    DialogForm::Prepare(this, name, caption);
    m_handle = Windows().Register(this, this);
    auto* content = new QWidget(this);
    auto* columns = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    // Stays empty here, above the list, as a place for further controls.
    m_controls = new QVBoxLayout;
    left->addLayout(m_controls);
    auto* group = new QWidget(content);
    // The first column has width 0, which is why AddRecordRow gives it an empty text.
    lvGibo = DialogForm::AddRowList(group, QStringLiteral("lvGibo"), MessageList(kColumnsText),
                                    {{0, Qt::AlignLeft},
                                     {65, Qt::AlignRight},
                                     {playerWidth, Qt::AlignLeft},
                                     {playerWidth, Qt::AlignLeft},
                                     {45, Qt::AlignLeft},
                                     {100, Qt::AlignLeft},
                                     {40, Qt::AlignRight}});
    // Every column of the list in view beside the board.
    int listWidth = 0;
    for (int i = 0; i < lvGibo->columnCount(); ++i)
        listWidth += lvGibo->columnWidth(i);
    // The frame counts on both sides, and 20 pixels are spare. With playerWidth 100 and the widths
    // above, the columns take 450, so the minimum is 470 plus two frame widths.
    lvGibo->setMinimumWidth(listWidth + lvGibo->frameWidth() * 2 + 20);
    left->addWidget(group, 1);
    lbLoading = new QLabel(MessageText(kLoadingText), content);
    lbLoading->setObjectName(QStringLiteral("lbLoading"));
    lbLoading->hide();
    left->addWidget(lbLoading);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    bpnlBoard = new TPlomarc(content);
    bpnlBoard->setObjectName(QStringLiteral("bpnlBoard"));
    bpnlBoard->setMinimumSize(300, 300);
    // The widget gets the address of the board, so after ShowStore loads new moves an update() is
    // enough to draw them.
    bpnlBoard->ShowBoard(&m_board.Board());
    bpnlBoard->ResetDisplay();
    bpnlBoard->SetGameLanguage(m_state.BoardLanguage);
    bpnlBoard->SetUserColor(kColourObserver);
    bpnlBoard->SetGameMode(kModePlay);
    right->addWidget(bpnlBoard, 1);
    ibtnOrder = new QPushButton(MessageText(kOrderText), content);
    ibtnOrder->setObjectName(QStringLiteral("ibtnOrder"));
    right->addWidget(ibtnOrder);
    columns->addLayout(right, 1);

    const DialogForm::Buttons buttons =
        DialogForm::AddOkCancel(this, content, QStringLiteral("ibtnOK"));
    ibtnOK = buttons.ok;
    ibtnCancel = buttons.cancel;
    connect(ibtnOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ibtnOrder, &QPushButton::clicked, this, [this] {
        // The exclusive or flips the move number bit alone and leaves the other mode bits as they
        // are.
        bpnlBoard->SetGameMode(bpnlBoard->GameMode() ^ kModeMoveNumbers);
        bpnlBoard->update();
    });
    DialogForm::RaiseOnShow(this);
}

void RecordPicker::OnCopyData(int code, int, const QByteArray& body)
{
    // An answer that arrives while the dialog is hidden is dropped before it is decoded.
    if (!isVisible())
        return;
    Receive(code, Codec::Decode(body));
}

void RecordPicker::SetRoomHandicap(int handicap, const QString& points)
{
    // Must be set before the rows are added: AddRecordRow adds the handicap to the move count, and
    // rows already listed aren't revised.
    m_handicap = handicap;
    m_handicapPoints = points;
}

bool RecordPicker::RunCentredOver(const QRect& over)
{
    Placement::CentreOn(this, over);
    // The two hook calls must enclose exec, so the closing one is made before returning, whether
    // the dialog was accepted or not.
    ModalDialogHook(1, 0);
    const bool ok = exec() == QDialog::Accepted;
    ModalDialogHook(2, 0);
    return ok;
}

void RecordPicker::AddRecordRow(const TGiboEntry& e, const QString& white, const QString& black)
{
    // Constructing the item with the list as parent appends it and gives the list ownership. A
    // record of 200 moves with a room handicap of 3 shows 203.
    auto* item =
        new QTreeWidgetItem(lvGibo, {QString(), QString::number(e.Number), white, black,
                                     GiboCells::ShortConditions(e.Handicap, e.Komi),
                                     GiboCells::ResultCell(e.Result, m_edition.recordPoints),
                                     QString::number(e.Moves + m_handicap)});
    item->setTextAlignment(kNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
}

int RecordPicker::ChosenNumber() const
{
    const QTreeWidgetItem* item = lvGibo->currentItem();
    // Gives 0 when no row is current, so callers must treat 0 as no choice.
    return item ? item->text(kNumberColumn).trimmed().toInt() : 0;
}

void RecordPicker::SetLoading(bool shown)
{
    lbLoading->setVisible(shown);
}

void RecordPicker::ShowRecord(const QString& body)
{
    m_store.LoadRecord(body);
    ShowStore();
}

void RecordPicker::ShowStore()
{
    m_board.Load(m_store.Moves());
    // Returns the board to play mode but keeps the move number bit, so the order button's setting
    // survives a change of record.
    bpnlBoard->SetGameMode(kModePlay | (bpnlBoard->GameMode() & kModeMoveNumbers));
    bpnlBoard->update();
    // Called last, when the store and the board both hold the new record.
    StoreShown();
}

// Besides answering, it shows a notice when the store has no moves, so a caller needn't report
// that itself.
bool RecordPicker::CheckMoves() const
{
    if (m_store.HasMoves())
        return true;
    Notice(kNoMoveText2);
    return false;
}

void RecordPicker::Notice(int text2)
{
    // The last argument passes the notice's time in seconds.
    ShowMessageDialog(MessageBox::KindConfirm, MessageText2(text2), MessageBox::ButtonsOk, 0, 0,
                      kNoticeSeconds);
}
