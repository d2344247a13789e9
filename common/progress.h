#pragma once
// The progress of long work on data (creating and upgrading a company, renumbering a year): the
// data functions report what they do and how far they are; the window that started the work
// turns the reports into a progress display. The work itself runs to its end without an event
// loop of its own, so the user cannot start other work in the middle of it.
//
//   void RenumberYear(const RenumberRequest &r, const common::Progress &progress);
//   RenumberYear(request, common::StatusLineProgress());   // from a window
//   RenumberYear(request, {});                              // from a test: no display
#include <QString>
#include <functional>

namespace common {

// What is being done ("Tworzę tabele") and how far the whole work is, 0-100.
using Progress = std::function<void(const QString &text, int percent)>;

// Calls the progress when there is one.
void ReportProgress(const Progress &progress, const QString &text, int percent);

// A part of a longer work: the part's 0-100 become from-to of the whole.
Progress SubProgress(const Progress &progress, int from, int to);

// The main window's status line: the text and the progress bar; the windows are repainted at
// each report, while mouse clicks and keys wait until the work is over.
Progress StatusLineProgress();

} // namespace common
