#pragma once
// Progress of long print-outs: when a print-out has run for a moment, a small window shows the
// page it has reached with a button that stops it (WydrukStop = -1; the next page break then
// ends the print-out, and a printer job begun is discarded). While it shows, the other windows
// take no input.
#include <functional>

namespace common::print {

// The program's progress window (installed at start-up; without it nothing is shown).
void InstallProgressWindow();
// Tests: a handler of their own, called with the number of pages begun at each page break.
void SetProgressHandler(std::function<void(int pages)> handler);

// Called by the print entry and the primitives.
void BeginProgress();
void ReportPrintedPage(int pages);
void EndProgress();

} // namespace common::print
