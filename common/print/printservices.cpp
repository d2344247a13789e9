#include "common/print/printservices.h"
#include "common/print/progress.h"
#include "platform/forms/dialogs.h"
#include "platform/printer/printer.h"
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace common::print {

namespace {

// The system's printer dialog for the program's printer; the printer chosen there becomes the
// program's printer.
bool showPrinterDialog(forms::PrinterChoice &choice)
{
    const printer::DeviceInfo device = printer::CurrentPrinter().Device();
    QPrinter qprinter(QPrinter::HighResolution);
    if (device.kind == printer::DeviceInfo::System)
        qprinter.setPrinterName(device.DeviceName);
    qprinter.setCopyCount(std::max(1, choice.copies));
    QPrintDialog dialog(&qprinter, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.copies = qprinter.copyCount();
    if (qprinter.outputFormat() == QPrinter::NativeFormat && !qprinter.printerName().isEmpty())
        printer::SetCurrentPrinter(qprinter.printerName());
    return true;
}

} // namespace

void InstallPrintServices()
{
    InstallProgressWindow();
    forms::Dialogs::setPrinterDialog(showPrinterDialog);
}

} // namespace common::print
