#include "TfrmBlackList.h"

#include "Catalogue.h"

TfrmBlackList::TfrmBlackList(QWidget* parent) : MemberListWindow(true, parent)
{
    setObjectName(QStringLiteral("frmBlackList"));
    setWindowTitle(MessageText(543));
    FinishButtons();
    resize(sizeHint().expandedTo(QSize(560, 300)));
}
