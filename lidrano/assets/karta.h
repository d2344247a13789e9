#pragma once
// The save of the asset card: the checks, the choice between a one-off write-off and a plan, and
// the save of the asset with its plan (srodki.h), asking and telling through the dialog service.
// The card keeps the ID of the asset it loaded and passes it here: a save of a change writes that
// asset and no other, whatever number is typed.
#include "lidrano/assets/srodki.h"
#include <QString>

namespace lidrano::assets {

// The card's values as the boxes hold them, read by the window.
struct Karta {
    std::int32_t loadedId = 0;   // the asset loaded for a change; 0 for a new asset
    QString nazwa, nrEwid, nrKrst, opis;
    vb::Date dataWprowadzenia;
    int stawka = 0;              // percent x 100, as typed
    int wspolczynnik = 0;        // x 100, as typed
    bool degresywna = false;
    vb::Currency wartosc, wartoscPodat, umorzenie;
    int grupa = -1;
};

enum class KartaWynik {
    Zapisany,        // stored; a one-off write-off when `jednorazowy`
    BrakStawki,      // rate or coefficient 0: nothing happens, no message
    PrzedRokiem2012, // "Nie można wprowadzić środków trwałych przed 2012 rokiem"
    Duplikat,        // "Taki nr ewidencyjny już istnieje..."
    Brak,            // the asset being changed is gone
    Blad,            // the database refused the save (told)
};

struct KartaZapis {
    KartaWynik wynik = KartaWynik::Blad;
    Srodek srodek;              // as stored
    Plan plan;
    bool jednorazowy = false;
    bool ok() const { return wynik == KartaWynik::Zapisany; }
};

// The depreciation starts on the first day of the month after the month of entry.
vb::Date PoczatekAmortyzacji(vb::Date dataWprowadzenia);

// Checks, asks "Czy odpis jednorazowy" for a value within the limit of the entry year, and saves
// the asset with its plan in one transaction. Every refusal but BrakStawki is shown.
KartaZapis ZapiszKarte(dao::Database db, const Karta &k);

} // namespace lidrano::assets
