#include "PrintDialogService.h"

#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace {

PrintDialogService printDialog;
PrintDialogService* installed = nullptr;

} // namespace

void PrintDialogService::Print(QWidget* parent, const std::function<void(QPrinter&)>& print)
{
    // The lambda owns the printer, so it lives exactly as long as the dialog,
    // which the parent owns.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::accepted, dialog, [printer, print] { print(*printer); });
    dialog->open();
}

void SetPrintDialogService(PrintDialogService* service)
{
    installed = service;
}

PrintDialogService& CurrentPrintDialogService()
{
    return installed ? *installed : printDialog;
}
