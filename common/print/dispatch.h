#pragma once
// The print bodies by report key. Each subsystem registers the bodies of its keys when the
// program starts; the print entry runs the body of the key it was given:
//
//   common::print::RegisterPrintBody(QStringLiteral("kontrahenci"), DrukujKontrahentow);
//   common::print::RegisterPrintBody(KluczKpKw, [](common::print::Printout &p) { DrukujDokumentKasowy(p); });
//
// Keys are compared exactly, letter case and blanks included. A key without a body goes to the
// fallback dispatcher (the declarations' dispatcher, which prints its own keys and answers any
// other one itself); while there is none, the print entry tells the user that the print-out is
// not available yet and prints nothing.
#include "common/print/printout.h"
#include <QString>
#include <functional>

namespace common::print {

using PrintBody = std::function<void(Printout &)>;

void RegisterPrintBody(const QString &key, PrintBody body);
void UnregisterPrintBody(const QString &key);
bool HasPrintBody(const QString &key);
// The dispatcher of the keys that have no body of their own; an empty function removes it.
void SetFallbackDispatcher(PrintBody dispatcher);
// Whether the key can print: it has a body (registered or handed over), or there is a fallback
// dispatcher.
bool CanPrint(const QString &key);
// Drops every body and the fallback; the program-state reset (ResetProgramState) does too.
void ResetPrintBodies();

// A body built with what it prints (a declaration's figures), handed over by the print entry
// with the print-out of its key (PrintWithBody): it runs for that key instead of the
// registered body, also for the preview's print button, until a print-out of the entry's
// dialog starts without one. An empty body drops it.
void HandPrintBody(const QString &key, PrintBody body);

// The dispatcher: runs the body handed over for the session's WydrukKlucz, else its registered
// body (or the fallback). Called by the print entry once for each print pass.
void DrukujWgKlucza(Printout &p);

// The text shown for a key that cannot print yet.
QString NotAvailableText();

} // namespace common::print
