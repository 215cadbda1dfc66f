/*
 * Only names, titles and sizes the window; the list and its buttons come from MemberListWindow.
 */
#include "TfrmBlackList.h"

#include "Catalogue.h"

TfrmBlackList::TfrmBlackList(ClientState& state, QWidget* parent)
    : MemberListWindow(state, true, parent)
{
    setObjectName(QStringLiteral("frmBlackList"));
    setWindowTitle(MessageText(543));
    FinishButtons();
    resize(sizeHint().expandedTo(QSize(560, 300)));
}
