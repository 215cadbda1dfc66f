#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
struct TMyInfo;

// The grade-range dialog of the lobby lists: a start and an end grade, each
// list index a grade position (0 the strongest).
class TfrmSelectGrade : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectGrade(QWidget* parent = nullptr);

    // Preselects a stored range; with both ends below 0 the member's own
    // grade in both lists.
    void Preselect(const TMyInfo& me, int start, int end);
    int StartPosition() const;
    int EndPosition() const;

    // Centred on the main window, shown modally; true with the choice on OK.
    static bool Choose(const TMyInfo& me, QWidget* mainWindow, int& start, int& end);

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* cbStartGrade = nullptr;
    QComboBox* cbEndGrade = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyTexts();
};
