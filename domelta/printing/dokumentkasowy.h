#pragma once
// The KP and KW cash document print-out (report key "kpkw", parameter the document's ID): one
// form per copy with the company block, date, number, contractor, the document's lines in the
// debit and credit table, the total with the amount in words and the signature boxes. With two
// documents a page the second copy stands in the lower half of the sheet; a document too long
// for half a page puts its second copy on a page of its own, so the two never overlap.
#include "common/print/printout.h"
#include "domelta/printing/firma.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

struct PozycjaDokumentu {
    QString tresc;
    vb::Variant wartosc;   // Null: the line prints no amount
    QString konto;
};

struct DokumentKasowy {
    QString rodzaj;                  // as stored
    std::optional<vb::Date> data;
    vb::Variant numer;               // Long, or Null
    QString numerR;
    QString klientNazwa, klientNazwa1, klientUlica, klientKod, klientMiasto, klientNip;
    vb::Currency wartosc;            // the document's total (Null reads 0)
    std::vector<PozycjaDokumentu> pozycje;
};

// The receipt form for "KP" in any letter case; every other kind (Null too) is a payment.
bool JestKp(const QString &rodzaj);

// The document and its lines (in the order of their IDs); nothing when no KPKW row has the ID.
std::optional<DokumentKasowy> CzytajDokumentKasowy(dao::Database &db, std::int32_t id);

// Tops of the copies in twips: the lower half of the sheet, and where a copy's lines start.
constexpr std::int32_t GoraDrugiejKopii = 8222;

// The bottom edge of a copy's lines area: T + 2300 + (n + 1) x LH, 100 twips lower for a copy
// in the lower half of the sheet.
std::int32_t DolPozycji(std::int32_t top, bool lowerHalf, std::int32_t lines, std::int32_t lineHeight);
// The lowest line a copy draws (its signature boxes' bottom edge).
std::int32_t DolKopii(std::int32_t top, bool lowerHalf, std::int32_t lines, std::int32_t lineHeight);
// Whether the second copy fits in the lower half: the first ends above it and the second ends
// within the printable height.
bool DrugaKopiaNaTejStronie(std::int32_t lines, std::int32_t lineHeight, double pageHeight);

// One copy of the form from top T (lowerHalf: the second copy's measures).
void DrukujKopieDokumentu(common::print::Printout &p, const std::optional<FirmaDruku> &firma, const DokumentKasowy &d,
                          std::int32_t top, bool lowerHalf);

// The body of "kpkw": reads the stop flag, the parameter and the two-per-page setting. A
// parameter that names no document prints nothing and raises 3021 with the document's ID.
void DrukujDokumentKasowy(common::print::Printout &p);

} // namespace domelta
