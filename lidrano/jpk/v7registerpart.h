#pragma once
// The register part (Ewidencja) of a JPK_V7 file, written row by row from the working year's
// VAT registers for the file's month: the sales register's rows, then the sales rows the
// purchase register gives (acquisitions, imports of goods under art. 33a, purchases on which
// the buyer owes the tax, imports of services), the sales control, the purchase rows and the
// purchase control. The controls are the sums of what the rows carry, as the tax office checks
// them. Nothing is held beyond one row.
#include "lidrano/jpk/v7period.h"
#include "lidrano/jpk/xmlwriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"
#include <QString>
#include <cstdint>

namespace lidrano::jpk {

struct RegisterPartParams {
    int taxYear = 0;
    int month = 0;        // the file's month
    Layout layout = Layout::Second;
    vb::Currency rate;    // the basic VAT rate of the period
};

struct RegisterPartTotals {
    std::int64_t salesRows = 0, purchaseRows = 0;
    vb::Currency outputTax, inputTax;
};

// Writes <Ewidencja> ... </Ewidencja>. A row the file cannot carry (no document number, no
// date) raises JpkError naming the register, its number and what to fill in.
RegisterPartTotals WriteRegisterPart(XmlFile &x, dao::Database db, const RegisterPartParams &p);

// The country of a tax number beginning with an EU prefix (AT, BE, ... as the numbers are
// typed), else the empty text; PL gives the empty text.
QString czyTIN(const QString &nip);

// The partner of a row as the file names it: the country code of the schema's list (a Greek
// number typed with GR is EL there; a Polish number typed with PL is PL), the bare number
// without its prefix, dashes and blanks, the name; "brak" for a missing number or name.
struct JpkPartner {
    QString country, number, name;
};
JpkPartner RowPartner(const vb::Variant &nip, const vb::Variant &name);
// The same without the name.
JpkPartner PartnerNumber(const vb::Variant &nip);

} // namespace lidrano::jpk
