#pragma once

#include <QWidget>

// Blacklist.
class TfrmBlackList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmBlackList(QWidget* parent = nullptr);
};
