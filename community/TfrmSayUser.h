#pragma once

#include <QWidget>

// One-to-one chat.
class TfrmSayUser : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSayUser(QWidget* parent = nullptr);
};
