#pragma once

#include <QWidget>

// The web page menu.
class TfrmMenu : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenu(QWidget* parent = nullptr);
};
