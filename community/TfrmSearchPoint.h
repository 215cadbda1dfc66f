#pragma once

#include <QDialog>

class QComboBox;

// The point-class range of the point ranking: one class, the highest first.
class TfrmSearchPoint : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSearchPoint(QWidget* parent = nullptr);

    // The item text of class 1 to 15.
    static QString ClassItem(int pointClass);

    // The chosen class and its bounds.
    int PointClass() const;
    qint64 Low() const;
    qint64 High() const;
    // The chosen item's text before its first ':'.
    QString ClassTitle() const;

    QComboBox* cbxPoint = nullptr;
};
