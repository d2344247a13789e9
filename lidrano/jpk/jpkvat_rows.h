#pragma once
// The register rows of a JPK_VAT file, written after its taxpayer block: the month's sales
// register rows, then the sales rows the purchase register gives (intra-Community acquisitions,
// purchases on which the buyer owes the tax, imports of services, services under art. 28b),
// closed by the sales control; then the purchase rows, those on which the buyer owes the tax
// last, closed by the purchase control. A part without rows is left out with its control. The
// controls are the sums of what the rows carry, as the schema defines them.
#include "lidrano/jpk/xmlwriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <cstdint>

namespace lidrano::jpk {

// The layout: (2) of 2016, (3) of 2017.
enum class VatLayout { Second = 2, Third = 3 };

struct JpkVatRowParams {
    int taxYear = 0;
    int month = 0;
    VatLayout layout = VatLayout::Third;
};

struct JpkVatTotals {
    std::int64_t salesRows = 0, purchaseRows = 0;
    vb::Currency outputTax, inputTax;   // PodatekNalezny, PodatekNaliczony
};

// Raises JpkError naming the register, the row and what to fill in for a row the file cannot
// carry (no document number, no date or one the schema does not take).
JpkVatTotals WriteJpkVatRows(XmlFile &x, dao::Database db, const JpkVatRowParams &p);

} // namespace lidrano::jpk
