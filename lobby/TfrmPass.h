#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The room password prompt. It checks nothing itself: the caller decides
// what an empty text means.
class TfrmPass : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPass(QWidget* parent = nullptr);

    void LoadCaptions();
    // Created, centred on the main window, shown modally and freed: the typed
    // text after OK, an empty text after Cancel.
    static QString Ask();

    QLineEdit* edPass = nullptr;
    QPushButton* ibtnOK = nullptr;
    QPushButton* ibtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class QLabel* m_label = nullptr;
};
