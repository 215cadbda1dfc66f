#pragma once

#include <QWidget>

// Club chat.
class TfrmGroupChat : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmGroupChat(QWidget* parent = nullptr);
};
