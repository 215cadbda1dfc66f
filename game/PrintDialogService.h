#pragma once

#include <functional>

class QPrinter;
class QWidget;

// Where the boards print: the print dialog by default, which opens without
// waiting and prints when the member confirms it; tests install one that
// prints into a PDF file, so no test waits on the platform's dialog.
class PrintDialogService
{
public:
    virtual ~PrintDialogService() = default;
    // print runs once on the chosen printer, never after parent is gone.
    virtual void Print(QWidget* parent, const std::function<void(QPrinter&)>& print);
};

// Not owned; nullptr puts the print dialog back.
void SetPrintDialogService(PrintDialogService* service);
PrintDialogService& CurrentPrintDialogService();
