/*
 * Asks for the class, title, password and number of the rooms to create. NewRoomModel decides
 * which classes are offered and what each click leads to; the dialog passes the click to the model
 * and displays the NewRoomState it gets back through showState. Run shows the dialog modally and
 * turns the widgets into a NewRoomChoice after OK, or into nothing after Cancel.
 */
#include "TfrmNewRoom.h"

#include "Catalogue.h"
#include "Sites.h"
#include "TfrmPass.h"
#include "dispatch/DispatchHelpers.h"
#include "windows/Placement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionText = 519;
constexpr int OkText = 7;
constexpr int CancelText = 8;
constexpr int ClassesText = 1450;
constexpr int TitleText = 1451;
constexpr int PasswordText = 1452;
constexpr int CountText = 1453;
constexpr int LearnText = 2063;
constexpr int TeachText = 2064;
constexpr int PointsText = 1220;
constexpr int TitleLength = 40;
constexpr int PasswordLength = 8;

QLineEdit* NewEdit(const char* name, int length, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}

QComboBox* NewList(const char* name, const QStringList& items, int current, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setCurrentIndex(current);
    return list;
}

} // namespace

TfrmNewRoom::TfrmNewRoom(const NewRoomContext& context, QWidget* parent)
    : QDialog(parent), m_model(context)
{
    setObjectName(QStringLiteral("frmNewRoom"));
    ApplySiteFonts(this);

    rdoRoomClass = new QGroupBox(this);
    rdoRoomClass->setObjectName(QStringLiteral("rdoRoomClass"));
    auto* grid = new QGridLayout(rdoRoomClass);
    m_classes = new QButtonGroup(this);
    const QStringList names = m_model.classNames();
    for (int item = 0; item < m_model.classes().size(); ++item) {
        auto* button = new QRadioButton(names.value(item), rdoRoomClass);
        // Half the number of classes, rounded up, gives two columns filled from top to bottom.
        // With 7 classes there are 4 rows, and item 5 lands in row 1 of column 1, both counted
        // from zero.
        const int rows = int(m_model.classes().size() + 1) / 2;
        grid->addWidget(button, item % rows, item / rows);
        // The button's id is the class index, not its position in the list, so clicks and
        // checkedId() stay right when the model offers only some classes.
        m_classes->addButton(button, m_model.classes().at(item));
    }
    // idClicked comes from the user's clicks only; the setChecked in showState doesn't lead back
    // into the handler.
    connect(m_classes, &QButtonGroup::idClicked, this, &TfrmNewRoom::rdoRoomClassClick);

    edTitle = NewEdit("edTitle", TitleLength, this);
    edPassword = NewEdit("edPassword", PasswordLength, this);
    edPassword->setEchoMode(QLineEdit::Password);
    cbxRoomCount = NewList("cbxRoomCount", NewRoomModel::RoomCounts(),
                           NewRoomModel::PreselectedRoomCount, this);

    pnlTeach = new QWidget(this);
    pnlTeach->setObjectName(QStringLiteral("pnlTeach"));
    // Both buttons have pnlTeach as parent and so exclude each other, independently of the class
    // buttons, which have their own group.
    rdoTeach1 = new QRadioButton(pnlTeach);
    rdoTeach1->setObjectName(QStringLiteral("rdoTeach1"));
    rdoTeach2 = new QRadioButton(pnlTeach);
    rdoTeach2->setObjectName(QStringLiteral("rdoTeach2"));
    cbxBatPoint =
        NewList("cbxBatPoint", m_model.teachingPoints(), m_model.preselectedPoints(), pnlTeach);
    m_pointsLabel = new QLabel(pnlTeach);
    auto* teach = new QHBoxLayout(pnlTeach);
    teach->setContentsMargins(0, 0, 0, 0);
    teach->addWidget(rdoTeach1);
    teach->addWidget(rdoTeach2);
    teach->addWidget(m_pointsLabel);
    teach->addWidget(cbxBatPoint);
    // A teacher can only teach: the learning side is disabled and the teaching side is chosen
    // beforehand. For other members neither is checked at first, which btnOKClick tests for.
    if (m_model.isTeacher()) {
        rdoTeach1->setEnabled(false);
        rdoTeach2->setChecked(true);
    }

    ibtnOK = new QPushButton(this);
    ibtnOK->setObjectName(QStringLiteral("ibtnOK"));
    ibtnCancel = new QPushButton(this);
    ibtnCancel->setObjectName(QStringLiteral("ibtnCancel"));
    // Keeps Enter from clicking a button that merely has the focus.
    for (QPushButton* button : {ibtnOK, ibtnCancel})
        button->setAutoDefault(false);
    connect(ibtnOK, &QPushButton::clicked, this, &TfrmNewRoom::btnOKClick);
    connect(ibtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    m_titleLabel = new QLabel(this);
    m_passwordLabel = new QLabel(this);
    m_countLabel = new QLabel(this);
    auto* fields = new QFormLayout;
    fields->addRow(m_titleLabel, edTitle);
    fields->addRow(m_passwordLabel, edPassword);
    fields->addRow(m_countLabel, cbxRoomCount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ibtnOK);
    buttons->addWidget(ibtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rdoRoomClass);
    layout->addWidget(pnlTeach);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    LoadCaptions();
    // Comes last, since showState uses the class buttons, the teaching panel, the room count and
    // the title field.
    showState(m_model.initial());
}

void TfrmNewRoom::LoadCaptions()
{
    setWindowTitle(MessageText(CaptionText));
    ibtnOK->setText(MessageText(OkText));
    ibtnCancel->setText(MessageText(CancelText));
    rdoRoomClass->setTitle(MessageText(ClassesText));
    m_titleLabel->setText(MessageText(TitleText));
    m_passwordLabel->setText(MessageText(PasswordText));
    m_countLabel->setText(MessageText(CountText));
    rdoTeach1->setText(MessageText(LearnText));
    rdoTeach2->setText(MessageText(TeachText));
    m_pointsLabel->setText(MessageText(PointsText));
}

// Null when no button has this class index; showState then leaves the selection as it is.
QRadioButton* TfrmNewRoom::classButton(int classIndex) const
{
    return qobject_cast<QRadioButton*>(m_classes->button(classIndex));
}

// Gives -1 while no class is checked.
int TfrmNewRoom::chosenClass() const
{
    return m_classes->checkedId();
}

// The click has already checked the new button, so the state is shown after a refusal too; that
// moves the check to whichever class the model names.
void TfrmNewRoom::rdoRoomClassClick(int classIndex)
{
    const NewRoomState state = m_model.choose(classIndex);
    if (state.refusal != 0)
        DispatchHelpers::Notice(MessageText2(state.refusal), 3);
    showState(state);
}

void TfrmNewRoom::showState(const NewRoomState& state)
{
    if (QRadioButton* button = classButton(state.classIndex))
        button->setChecked(true);
    pnlTeach->setVisible(state.teachPanel);
    cbxRoomCount->setEnabled(state.roomCountEnabled);
    // Replaces the title at each click on a class, including one the user has typed.
    edTitle->setText(state.title);
}

void TfrmNewRoom::btnOKClick()
{
    // A teaching room needs a side and a points entry. While either is missing OK does nothing and
    // the dialog stays open; the other classes skip this test.
    if (chosenClass() == NewRoomClass::Teaching &&
        (!(rdoTeach1->isChecked() || rdoTeach2->isChecked()) || cbxBatPoint->currentIndex() < 0))
        return;
    accept();
}

NewRoomChoice TfrmNewRoom::choice() const
{
    NewRoomChoice c;
    c.classIndex = chosenClass();
    c.title = edTitle->text();
    c.password = edPassword->text();
    // The list starts at two rooms: index 0 stands for 2 and index 1 for 3. The value is filled in
    // even while the box is disabled, so it has a meaning only together with the class.
    c.count = cbxRoomCount->currentIndex() + 2;
    // The teaching fields are also copied for every class, whether or not the panel is visible.
    c.learn = rdoTeach1->isChecked();
    c.teach = rdoTeach2->isChecked();
    c.points = cbxBatPoint->currentText();
    return c;
}

void TfrmNewRoom::keyPressEvent(QKeyEvent* event)
{
    // While a child widget has the focus, keys it leaves unhandled end here. QDialog's own handler
    // is never called, so Escape typed in a field doesn't close the dialog.
    const QWidget* focus = focusWidget();
    if (focus && focus != this) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    else if (event->key() == Qt::Key_Escape)
        reject();
    else
        event->ignore();
}

// Matches the NewRoomDialog signature of RoomCreation, so it can be passed as the dialog there.
// The choice is read while the dialog still exists; it is destroyed on return.
std::optional<NewRoomChoice> TfrmNewRoom::Run(const NewRoomContext& context)
{
    TfrmNewRoom dialog(context, DispatchHelpers::MainWindow());
    Placement::CentreOnMainWindow(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}
