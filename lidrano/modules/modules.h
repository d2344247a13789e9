#pragma once
// What the parts of lidrano install at start-up behind the main window: their windows in the
// window registry, their print bodies, the services other parts call back (the monthly sums
// that the report window rebuilds). The program and the tests that drive the main window call
// it once; each part adds its one line here.
namespace lidrano {

void InstallModules();

// The choices the print-outs take from the browse windows (the kind of turnover of the ledger
// print-outs and of the register print-outs); part of InstallModules.
void InstallPrintoutChoices();

} // namespace lidrano
