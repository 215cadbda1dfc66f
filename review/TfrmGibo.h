#pragma once

#include <QWidget>

// The game-record library.
class TfrmGibo : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGibo(QWidget* parent = nullptr);
};
