#pragma once
// The ledger (KPiR) rows that the VAT registers post, and the narrow door through which a
// register save writes them: the register saves never write KSIEGAyy themselves, the ledger's
// one writer does, inside the register's transaction.
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano {

// A ledger row as a register posts it; the column meanings are the ledger's own.
struct LedgerPosting {
    std::int32_t id = 0;                 // ID; 0 until stored
    std::int16_t miesiac = 0;            // MIESIAC, ROK: of `data`
    std::int16_t rok = 0;
    bool zakup = false;                  // ZAKUP: a purchase
    std::int32_t lp = 0;                 // LP
    vb::Date data;                       // DATA_ZDARZENIA: the ledger date of the posting
    QString nrDowodu;                    // NR_DOWODU
    std::int32_t kontrahentId = 0;       // KONTRAHENT_ID and the copy of name and address
    QString kontrahentNazwa, kontrahentNazwa1, kontrahentUlica, kontrahentKod, kontrahentMiasto, kontrahentNip;
    QString opis;                        // OPIS_ZDARZENIA
    vb::Currency sprzedazTowarow;        // [7] SPRZEDAZ_TOWAROW
    vb::Currency sprzedazPozostale;      // [8] SPRZEDAZ_POZOSTALE
    vb::Currency sprzedazRazem;          // [9] SPRZEDAZ_RAZEM
    vb::Currency zakupTowarow;           // [10] ZAKUP_TOWAROW
    vb::Currency kosztyUboczne;          // [11] KOSZTY_UBOCZNE
    vb::Currency reprezentacja;          // REPREZENTACJA
    vb::Currency wynagrodzenia;          // [12] WYNAGRODZENIA
    vb::Currency pozostaleWydatki;       // [13] POZOSTALE_WYDATKI
    vb::Currency kosztyRazem;            // [14] KOSZTY_RAZEM
    vb::Currency kol16;                  // [15] KOL_16
    QString uwagi;                       // UWAGI
    std::int16_t korekta = 0;            // KOREKTA
    std::int16_t grupa = 0;              // GRUPA
    std::int16_t skadZapis = 0;          // SKAD_ZAPIS: 1 from the purchase register, 2 from the sales register

    void SetDate(vb::Date d);
    bool operator==(const LedgerPosting &) const = default;
};

inline constexpr std::int16_t SkadZakupy = 1;
inline constexpr std::int16_t SkadSprzedaz = 2;

// What a register save needs of the ledger's writer. Implemented over the ledger's own writer
// of the working year's table; a save calls the first three before its transaction and the rest
// inside it, Lock first.
class LedgerPoster {
public:
    virtual ~LedgerPoster() = default;
    // Outside the transaction: whatever makes the writes below fast (indexes).
    virtual void Prepare() = 0;
    // The first value of the row that its column cannot hold, as a message naming the field.
    virtual QString FitProblem(const LedgerPosting &row) const = 0;
    // The row with that ID as stored; nothing when there is none.
    virtual std::optional<LedgerPosting> Find(std::int32_t id) const = 0;

    // ---- inside the register's transaction
    virtual void Lock() = 0;
    // The number of a new ledger row for the counter (KsiegaNextLp).
    virtual std::int32_t NextLp(std::int32_t counter) const = 0;
    // Adds the row with its number as it stands; returns its ID (also set in row.id).
    virtual std::int32_t Post(LedgerPosting &row) = 0;
    // Rewrites the row with that ID (every column a posting writes); raises 3021 when none.
    virtual void Replace(std::int32_t id, const LedgerPosting &row) = 0;
    // Removes the row with that ID; raises 3021 when none.
    virtual void Remove(std::int32_t id) = 0;
};

} // namespace lidrano
