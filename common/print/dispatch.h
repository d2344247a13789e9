#pragma once
// The print bodies by report key. Each subsystem registers the bodies of its keys when the
// program starts; the print entry runs the body of the key it was given:
//
//   common::print::RegisterPrintBody(QStringLiteral("kontrahenci"), DrukujKontrahentow);
//   common::print::RegisterPrintBody(QStringLiteral("ewidzakupkor"),
//                                    [](common::print::Printout &p) { DrukujRejestrZakupow(p, 1, 0); });
//
// Keys are compared exactly, letter case and blanks included. A key without a body goes to the
// fallback dispatcher (the declarations' dispatcher, which prints its own keys and answers any
// other one itself); while there is none, the print entry tells the user that the print-out is
// not available yet and prints nothing.
#include "common/print/printout.h"
#include <QString>
#include <array>
#include <functional>

namespace common::print {

using PrintBody = std::function<void(Printout &)>;

void RegisterPrintBody(const QString &key, PrintBody body);
void UnregisterPrintBody(const QString &key);
bool HasPrintBody(const QString &key);
// The dispatcher of the keys that have no body of their own; an empty function removes it.
void SetFallbackDispatcher(PrintBody dispatcher);
// Whether the key can print: it has a body, or there is a fallback dispatcher.
bool CanPrint(const QString &key);
// Drops every body and the fallback (tests).
void ResetPrintBodies();

// The dispatcher: runs the body of the session's WydrukKlucz (or the fallback). Called by the
// print entry once for each print pass.
void DrukujWgKlucza(Printout &p);

// "ksiega": asks in every pass "Czy drukować na formacie A4 (poziomo)? ..." (Yes/No, "Wydruk
// tabulogramu z Księgi"); Yes runs the A4 body, No the two-part body.
PrintBody KsiegaBody(PrintBody a4, PrintBody twoPart);

// "amor_raport": the body of WydrukParametr 0 to 6 (the fixed-asset report menu's entries);
// any other value prints nothing and says nothing.
PrintBody RaportAmortyzacjiBody(std::array<PrintBody, 7> bodies);

// The text shown for a key that cannot print yet.
QString NotAvailableText();

} // namespace common::print
