#pragma once
// The register rows of a JPK_VAT file, written after its taxpayer block: the month's sales
// register rows, then the sales rows the purchase register gives (intra-Community acquisitions,
// purchases on which the buyer owes the tax, imports of services, services under art. 28b),
// closed by the sales control; then the purchase rows, those on which the buyer owes the tax
// last, closed by the purchase control. A part without rows is left out with its control. The
// controls are the sums of what the rows carry, as the schema defines them.
#include "lidrano/jpk/xmlpisarz.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <cstdint>

namespace lidrano::jpk {

// The layout: (2) of 2016, (3) of 2017.
enum class WariantVat { Drugi = 2, Trzeci = 3 };

struct ParametryVat {
    int rokPodatkowy = 0;
    int miesiac = 0;
    WariantVat wariant = WariantVat::Trzeci;
};

struct SumyVat {
    std::int64_t wierszySprzedazy = 0, wierszyZakupow = 0;
    vb::Currency nalezny, naliczony;   // PodatekNalezny, PodatekNaliczony
};

// Raises BladJpk naming the register, the row and what to fill in for a row the file cannot
// carry (no document number, no date or one the schema does not take).
SumyVat ZapiszWierszeVat(PlikXml &x, dao::Database db, const ParametryVat &p);

} // namespace lidrano::jpk
