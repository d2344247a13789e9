#pragma once
// What a program sets up at start-up for printing: the progress window of long print-outs and
// the real printer dialog behind the forms layer's CommonDialog.ShowPrinter.
namespace common::print {

void InstallPrintServices();

} // namespace common::print
