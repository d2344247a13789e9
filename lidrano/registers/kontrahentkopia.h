#pragma once
// A partner's name and address as the register, ledger and lump-sum rows keep a copy of them
// (the copy stays as it was at the save; a later change of the partner does not reach it).
#include <QString>
#include <cstdint>

namespace lidrano {

struct KontrahentAdres {
    QString nazwa1, ulica, kod, miasto, nip;
    bool operator==(const KontrahentAdres &) const = default;
};

// The reset of an entry window empties the partner (its ID with it), the description, the
// document number and the remarks.
template <class Wpis>
void ClearEntryTexts(Wpis &w)
{
    w.kontrahentId = 0;
    w.kontrahentNazwa.clear();
    w.kontrahentAdres = KontrahentAdres{};
    w.opis.clear();
    w.nrDowodu.clear();
    w.uwagi.clear();
}

} // namespace lidrano
