#pragma once

#include <QWidget>

// The game-record library. The window itself is never shown; its panel
// pnlGibo is one of the main window's screens.
class TfrmGibo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGibo(QWidget* parent = nullptr);

    QWidget* pnlGibo = nullptr;
};
