#pragma once

#include "PrintDialogService.h"

#include <QPrinter>
#include <QString>

// Prints every board into the next PDF file of a folder at once, as if the
// member had chosen a PDF printer, and counts what was printed.
class PdfPrints : public PrintDialogService
{
public:
    explicit PdfPrints(const QString& folder) : m_folder(folder) { SetPrintDialogService(this); }
    ~PdfPrints() override { SetPrintDialogService(nullptr); }
    PdfPrints(const PdfPrints&) = delete;
    PdfPrints& operator=(const PdfPrints&) = delete;

    void Print(QWidget*, const std::function<void(QPrinter&)>& print) override
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        last = m_folder + QStringLiteral("/print%1.pdf").arg(++count);
        printer.setOutputFileName(last);
        print(printer);
    }

    int count = 0;
    QString last;

private:
    QString m_folder;
};
