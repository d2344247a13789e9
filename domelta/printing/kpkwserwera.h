#pragma once
// The cash document that the automation server prints for a client right after issuing it: one
// portrait page on the printer, drawn from the document's values (no stored row is read, only
// the company's FIRMA for the block), without the copies dialog, the preview or a change of the
// printer's copies.
#include "common/print/printout.h"
#include "domelta/printing/firma.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace domelta {

// What the server's object holds of the document it issued.
struct KpKwSerwera {
    QString rodzaj;                  // "KP" exactly: the receipt form; anything else: the payment form
    std::int32_t numer = 0;
    QString klientNazwa, klientUlica, klientKod, klientMiasto, klientNip;
    QString tytul;                   // the document's single line
    vb::Currency kwota;
    vb::Date data;
    QString lastNumerR;              // the rest of the number the server gave the document
};

// The top of the total row: 2300 + 2 x LH (LH in Arial CE 10).
constexpr std::int32_t GoraRazemSerwera(std::int32_t lineHeight) { return 2300 + 2 * lineHeight; }

// Draws the page on the print-out and ends it. `firma` left out: the block is read from FIRMA
// (a failure there leaves the block out, the rest prints).
void DrukujKpKw(common::print::Printout &p, const KpKwSerwera &d, const std::optional<FirmaDruku> &firma = std::nullopt);

// The same on the program's printer. A failure of the first step (no printer, no page) is
// raised; the printer's unfinished job is then discarded.
void DrukujKpKwNaDrukarce(const KpKwSerwera &d, const std::optional<FirmaDruku> &firma = std::nullopt);

} // namespace domelta
