#pragma once
// The employee cards of the small payroll window, as values over the table PL_Kadry.
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <optional>
#include <vector>

namespace lidrano::payroll {

struct KartaPracownika {
    std::int32_t ID = 0;  // 0: a card not stored yet
    QString Nazwisko, Imie, Ulica, NrDomu, NrMieszkania, Miasto, Kod, Pesel, Nip, Telefon, Wlasne;
    std::optional<vb::Date> DataPrzyjecia, DataZwolnienia;  // none: no date
    bool operator==(const KartaPracownika &) const = default;
};

// One entry of the card list: the card's ID and its text, the surname, a blank, the first name.
struct PozycjaKarty {
    std::int32_t id = 0;
    QString tekst;
};
QString TekstKarty(const QString &nazwisko, const QString &imie);

// The cards in the order they were stored.
std::vector<PozycjaKarty> ListaKart(dao::Database &db);
// The card of that ID; nothing when there is none.
std::optional<KartaPracownika> WczytajKarte(dao::Database &db, std::int32_t id);
// Stores a card: a new one (ID 0) is added, another replaces the stored card of its ID (every
// field, an empty date clearing the date). A card without a surname or a first name is refused
// (vb::VbError 5), as is a text longer than its column (the database's error). Returns the ID.
std::int32_t ZapiszKarte(dao::Database &db, const KartaPracownika &karta);
// Removes the card of that ID (none: nothing happens).
void UsunKarte(dao::Database &db, std::int32_t id);

} // namespace lidrano::payroll
