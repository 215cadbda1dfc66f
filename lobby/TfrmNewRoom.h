#pragma once

#include "model/NewRoomModel.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the member chose in the new-room dialog.
struct NewRoomChoice
{
    int classIndex = NewRoomClass::Rated;
    QString title;
    QString password;
    int count = 4; // boards of a simultaneous game
    bool learn = false;
    bool teach = false;
    QString points; // the chosen teaching points, empty for none
};

// The new-room dialog over its model: the classes the member may create
// here, the teaching points and the number of boards.
class TfrmNewRoom : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNewRoom(const NewRoomContext& context, QWidget* parent = nullptr);

    // Created, centred on the main window, shown modally and freed; nothing
    // after Cancel.
    static std::optional<NewRoomChoice> Run(const NewRoomContext& context);

    void LoadCaptions();
    // The class rules for a click on class index c.
    void rdoRoomClassClick(int classIndex);
    // OK closes the dialog, except for teaching without learn or teach and points.
    void btnOKClick();
    NewRoomChoice choice() const;
    // The radio button of a class index, nullptr when it is not offered.
    QRadioButton* classButton(int classIndex) const;
    int chosenClass() const;

    QGroupBox* rdoRoomClass = nullptr;
    QLineEdit* edTitle = nullptr;
    QLineEdit* edPassword = nullptr;
    QComboBox* cbxRoomCount = nullptr;
    QWidget* pnlTeach = nullptr;
    QRadioButton* rdoTeach1 = nullptr;
    QRadioButton* rdoTeach2 = nullptr;
    QComboBox* cbxBatPoint = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    // Enter and Escape close the dialog only while none of its controls has
    // the keyboard focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showState(const NewRoomState& state);

    NewRoomModel m_model;
    QButtonGroup* m_classes = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_pointsLabel = nullptr;
};
