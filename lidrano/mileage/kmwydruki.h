#pragma once
// The print-outs of the mileage windows: the trips and the running costs of a car for a year
// or a month, the settlement table, the driver's lump-sum settlement and the business-trip
// order. Each body takes what it prints from the open window through a source the window sets
// (a default one, with nothing chosen, while the window is closed), and the rows from the tables.
#include "common/print/printout.h"
#include "lidrano/mileage/kmrozliczenie.h"
#include "platform/vb/currency.h"
#include <QString>
#include <functional>

namespace lidrano::mileage {

// The car shown in the mileage record window, and its settlement as the third tab shows it.
struct KmEwidZrodlo {
    QString marka, rejestracja, pojemnosc;   // as the boxes show them
    QString wlasciciel;                      // the owner's text
    Rozliczenie rozliczenie{};               // month rows 1-12
    int wybranyMiesiac = 1;                  // the settlement row selected
};
void SetKmEwidSource(std::function<KmEwidZrodlo()> source);

// The driver of the lump-sum window.
struct RyczaltZrodlo {
    QString nazwisko;
};
void SetRyczaltSource(std::function<RyczaltZrodlo()> source);

// The order to print: its number and the person shown in the trip orders window.
struct PolecenieZrodlo {
    QString numer, nazwisko;
};
void SetPolecenieSource(std::function<PolecenieZrodlo()> source);

void DrukujEwid(common::print::Printout &p);         // "KM_ewidencja"
void DrukujKoszty(common::print::Printout &p);       // "KM_koszty"
void DrukujRozliczenie(common::print::Printout &p);  // "KM_rozliczenie"
void DrukujRyczalt(common::print::Printout &p);      // "KM_ryczalt"
void DrukujPolecenie(common::print::Printout &p);    // "DEL_polecenie"

// Registers the five keys with the print dispatch.
void RegisterMileagePrintouts();

} // namespace lidrano::mileage
