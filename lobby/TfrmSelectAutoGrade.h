#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The range dialog of the automatic run: "equal player" around the member's
// own grade, or a chosen range of amateur grades.
class TfrmSelectAutoGrade : public QDialog
{
    Q_OBJECT
public:
    // The grade lists start at this position of the 46 grades.
    static constexpr int FirstListPosition = 9;

    explicit TfrmSelectAutoGrade(QWidget* parent = nullptr);

    // Both lists on the member's own grade, "equal player" checked.
    void Preselect(int ownPosition);
    // The chosen range in positions of the 46 grades, bounds in either order.
    void Range(int ownPosition, int& from, int& to) const;

    // Centred on the main window, shown modally; true with the range on OK.
    static bool Choose(QWidget* mainWindow, int ownPosition, int& from, int& to);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QComboBox* cbStartGrade = nullptr;
    QLabel* lbTilde = nullptr;
    QComboBox* cbEndGrade = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyTexts();
    void ShowLists(bool shown);
};
