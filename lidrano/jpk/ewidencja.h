#pragma once
// The register part (Ewidencja) of a JPK_V7 file, written row by row from the working year's
// VAT registers for the file's month: the sales register's rows, then the sales rows the
// purchase register gives (acquisitions, imports of goods under art. 33a, purchases on which
// the buyer owes the tax, imports of services), the sales control, the purchase rows and the
// purchase control. The controls are the sums of what the rows carry, as the tax office checks
// them. Nothing is held beyond one row.
#include "lidrano/jpk/okres.h"
#include "lidrano/jpk/xmlpisarz.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"
#include <QString>
#include <cstdint>

namespace lidrano::jpk {

struct ParametryEwidencji {
    int rokPodatkowy = 0;
    int miesiac = 0;            // the file's month
    Wariant wariant = Wariant::Drugi;
    vb::Currency stawka;        // the basic VAT rate of the period
};

struct SumyEwidencji {
    std::int64_t wierszySprzedazy = 0, wierszyZakupow = 0;
    vb::Currency nalezny, naliczony;
};

// Writes <Ewidencja> ... </Ewidencja>. A row the file cannot carry (no document number, no
// date) raises BladJpk naming the register, its number and what to fill in.
SumyEwidencji ZapiszEwidencje(PlikXml &x, dao::Database db, const ParametryEwidencji &p);

// The country of a tax number beginning with an EU prefix (AT, BE, ... as the numbers are
// typed), else the empty text; PL gives the empty text.
QString czyTIN(const QString &nip);

// The partner of a row as the file names it: the country code of the schema's list (a Greek
// number typed with GR is EL there), the number without its prefix and dashes, the name; "brak"
// for a missing number or name.
struct KontrahentJpk {
    QString kraj, numer, nazwa;
};
KontrahentJpk KontrahentWiersza(const vb::Variant &nip, const vb::Variant &nazwa);
// The same without the name.
KontrahentJpk NumerKontrahenta(const vb::Variant &nip);

} // namespace lidrano::jpk
