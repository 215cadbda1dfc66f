#pragma once

#include <QDialog>
#include <optional>

class QComboBox;

// Asks for the interval of the automatic replay: half a second, then 1 to 10
// seconds, the first selected. Enter is OK, Escape is Cancel.
class TfrmAutoReadGibo : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAutoReadGibo(QWidget* parent = nullptr);

    int ChosenIndex() const;
    QComboBox* List() const { return m_cbAutoReadGibo; }

    // Entry 0 is half a second, entry n is n seconds.
    static int IntervalMs(int index) { return index <= 0 ? 500 : index * 1000; }
    // The interval chosen in the dialog, modal and centred on the caller;
    // nothing on Cancel.
    static std::optional<int> AskIntervalMs(QWidget* caller);

private:
    QComboBox* m_cbAutoReadGibo = nullptr;
};
