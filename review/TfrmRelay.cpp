/*
 * Lets the user fetch one player's stored records, view one on a board and choose the move from
 * which play continues. Loading sends a search whose answer comes back through Receive and fills
 * the list. Choosing a row sends a request whose answer is shown as a record. OK then copies the
 * moves up to the spin box's number into m_choice, so a record has to be shown before there is
 * anything to accept.
 */
#include "TfrmRelay.h"

#include "Catalogue.h"
#include "GiboQueryFrames.h"
#include "model/GiboQuery.h"
#include "model/TGiboEntry.h"
#include "protocol/BuildersRecords.h"
#include "protocol/Protocol.h"
#include "records/ChatText.h"
#include "session/ClientState.h"
#include "session/TMyInfo.h"
#include "windows/MainMenuCommands.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionText = 1460;
constexpr int kSourceText = 1462;
constexpr int kLoadText = 2076;
constexpr int kSelectText = 122;
constexpr int kNoIdText2 = 111;
constexpr int kSearchRows = 100;
constexpr int kPlayerWidth = 80;

} // namespace

TfrmRelay::TfrmRelay(ClientState& state, const RoomEdition& edition, QWidget* parent)
    : RecordPicker(state, QStringLiteral("frmRelay"), MessageText(kCaptionText), kPlayerWidth,
                   edition, parent)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(MessageText(kSourceText), this));
    edID = new QLineEdit(this);
    edID->setObjectName(QStringLiteral("edID"));
    row->addWidget(edID, 1);
    ibtnLoad = new QPushButton(MessageText(kLoadText).trimmed(), this);
    ibtnLoad->setObjectName(QStringLiteral("ibtnLoad"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    ibtnLoad->setAutoDefault(false);
    row->addWidget(ibtnLoad);
    Controls()->addLayout(row);
    auto* start = new QHBoxLayout;
    ibtnSelect = new QPushButton(MessageCaption(kSelectText), this);
    ibtnSelect->setObjectName(QStringLiteral("ibtnSelect"));
    ibtnSelect->setAutoDefault(false);
    seStartNo = new QSpinBox(this);
    seStartNo->setObjectName(QStringLiteral("seStartNo"));
    // Holds the box at 0 until StoreShown sets a range from a real record.
    seStartNo->setRange(0, 0);
    start->addWidget(ibtnSelect);
    start->addStretch();
    start->addWidget(seStartNo);
    Controls()->addLayout(start);
    connect(ibtnLoad, &QPushButton::clicked, this, &TfrmRelay::ibtnLoadClick);
    edID->installEventFilter(this);
    connect(ibtnSelect, &QPushButton::clicked, this, &TfrmRelay::ibtnSelectClick);
    connect(lvGibo, &QTreeWidget::itemDoubleClicked, this, &TfrmRelay::ibtnSelectClick);
    edID->setFocus();
}

bool TfrmRelay::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the id box loads; it must not reach the form's OK button.
    if (watched == edID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ibtnLoadClick();
            return true;
        }
    }
    return RecordPicker::eventFilter(watched, event);
}

// The restriction is tested before the empty box. A restricted member may load only his own id, so
// an empty box brings him the members-only notice unless his own id is empty too.
void TfrmRelay::ibtnLoadClick()
{
    const QString id = edID->text();
    const bool restricted = m_edition.Restricts(m_state.MyInfo.MemberType);
    if (restricted && id != m_state.MyInfo.UserId) {
        ShowMembersOnlyNotice();
        return;
    }
    if (id.isEmpty()) {
        Notice(kNoIdText2);
        return;
    }
    SetLoading(true);
    SendGiboQuery(Handle(), GiboQuery::OfPlayer(id), -1, kSearchRows);
}

void TfrmRelay::ibtnSelectClick()
{
    if (const int number = ChosenNumber(); number > 0)
        SendGiboRequest(Handle(), number);
}

void TfrmRelay::Receive(int code, const QString& body)
{
    if (code == Protocol::Gibo::Search) {
        // An empty answer leaves the earlier list standing. Otherwise the list is rebuilt from the
        // rows whose handicap equals the room's, so an answer with no match leaves it empty.
        const QList<TGiboEntry> rows = ReadGiboPage(body);
        if (!rows.isEmpty()) {
            lvGibo->clear();
            for (const TGiboEntry& e : rows)
                if (e.Handicap == RoomHandicap())
                    AddRecordRow(e,
                                 GetDisplayName(m_state.MyInfo.DisplayKey, e.WhiteId, e.WhiteName,
                                                e.WhiteKey),
                                 GetDisplayName(m_state.MyInfo.DisplayKey, e.BlackId, e.BlackName,
                                                e.BlackKey));
        }
        // Done for an empty answer as well, or the loading state set by ibtnLoadClick would stay
        // on.
        SetLoading(false);
    } else if (code == Protocol::Gibo::Request) {
        ShowRecord(body);
    }
}

void TfrmRelay::StoreShown()
{
    // The range has to come first because a spin box clamps its value to the current range. With a
    // last index of 120 the box runs from 1 to 120 and stands at 120; with 0 the range is 1 to 1
    // and the value becomes 1.
    seStartNo->setRange(1, std::max(1, m_store.LastIndex()));
    seStartNo->setValue(m_store.LastIndex());
}

void TfrmRelay::Accept()
{
    if (!CheckMoves())
        return;
    // Filled before accept() so that Choice() is ready once the dialog closes. A move number for
    // which the store has no text gives an empty string.
    m_choice.moveText = m_store.MoveText(seStartNo->value()).value_or(QString());
    m_choice.lastRecord = m_store.RecordNumber();
    accept();
}
