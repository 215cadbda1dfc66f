/*
 * Lists the people given to Fill and starts or ends a voice chat from the selected row. The
 * buttons and the context menu lead to the same two handlers, which do nothing unless a row is
 * selected. The connect handler reads the ID and caption back from the row's cells, so the column
 * order in Fill and IdColumn must agree. Neither handler closes the dialog itself.
 */
#include "TfrmMatchVoice.h"

#include "Catalogue.h"
#include "Fields.h"
#include "dispatch/VoiceChat.h"
#include "windows/DialogForm.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 512;
constexpr int ColumnsText = 921;
constexpr int Columns = 5;
constexpr int IdColumn = 4;
constexpr int EndVoiceTexts = 1312;

} // namespace

TfrmMatchVoice::TfrmMatchVoice(ClientState& state, QWidget* parent)
    : QDialog(parent), m_state(state)
{
    DialogForm::Prepare(this, QStringLiteral("frmMatchVoice"), MessageText(CaptionText));
    // Modal over the room only, so the voice box it opens can be answered.
    setWindowModality(Qt::WindowModal);
    QStringList headers = MessageList(ColumnsText);
    // Brings the headers to the five columns described below: a short list gains empty captions, a
    // long one is cut.
    headers.resize(Columns);
    auto* group = new QWidget(this);
    lvUserList = DialogForm::AddRowList(group, QStringLiteral("lvUserList"), headers,
                                        {{100, Qt::AlignLeft},
                                         {100, Qt::AlignRight},
                                         {0, Qt::AlignLeft},
                                         {0, Qt::AlignLeft},
                                         {0, Qt::AlignLeft}});
    lvUserList->setContextMenuPolicy(Qt::CustomContextMenu);

    auto button = [this](const char* name, int text) {
        auto* b = new QPushButton(MessageCaption(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    ibtnConn = button("ibtnConn", 141);
    ibtnDConn = button("ibtnDConn", 142);
    ibtnCancel = button("ibtnCancel", 9);

    pmnuVoice = new QMenu(this);
    pmnuVoice->setObjectName(QStringLiteral("pmnuVoice"));
    pmnuSVoice = pmnuVoice->addAction(MessageText(187));
    pmnuSVoice->setObjectName(QStringLiteral("pmnuSVoice"));
    pmnuSVoice1 = pmnuVoice->addAction(MessageText(188));
    pmnuSVoice1->setObjectName(QStringLiteral("pmnuSVoice1"));
    // The menu entry starts disabled, while ibtnDConn, which has the same handler, stays enabled.
    pmnuSVoice1->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ibtnConn);
    buttons->addWidget(ibtnDConn);
    buttons->addStretch();
    buttons->addWidget(ibtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    connect(ibtnConn, &QPushButton::clicked, this, &TfrmMatchVoice::ibtnConnClick);
    connect(ibtnDConn, &QPushButton::clicked, this, &TfrmMatchVoice::ibtnDConnClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pmnuSVoice, &QAction::triggered, this, &TfrmMatchVoice::ibtnConnClick);
    connect(pmnuSVoice1, &QAction::triggered, this, &TfrmMatchVoice::ibtnDConnClick);
    // The position comes in the coordinates of the list's viewport, not of the whole widget, so it
    // is mapped from there; otherwise the header's height would shift the menu.
    connect(lvUserList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        pmnuVoice->popup(lvUserList->viewport()->mapToGlobal(at));
    });
    DialogForm::RaiseOnShow(this);
}

void TfrmMatchVoice::Fill(const QList<VoicePartnerRow>& rows)
{
    // Filling replaces the old rows, and the selection goes with them, so both actions rest until
    // a row is picked again.
    lvUserList->clear();
    for (const VoicePartnerRow& r : rows) {
        // The strings follow the column order: the caption is column 0 and the ID column 4, which
        // is IdColumn.
        auto* item = new QTreeWidgetItem(
            lvUserList, QStringList{r.caption, r.grade, r.memberClass, r.gradeCode, r.id});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmMatchVoice::ibtnConnClick()
{
    // The current item can be set without being selected, for instance when the view gains focus,
    // so both are tested.
    const QTreeWidgetItem* row = lvUserList->currentItem();
    if (row && row->isSelected())
        VoiceChat::ConnectVoice(m_state, row->text(IdColumn), row->text(0));
}

void TfrmMatchVoice::ibtnDConnClick()
{
    // The row is just a condition here: its ID is not passed on.
    const QTreeWidgetItem* row = lvUserList->currentItem();
    if (row && row->isSelected())
        VoiceChat::DisconnectVoice(m_state, EndVoiceTexts);
}
