#pragma once
// The register sums of a VAT declaration: one aggregate query a step over the sales and
// purchase registers of the working year (EWIDSPRZ_VAT and EWIDZAK_VAT with the year's two
// digits), for the months of the period.
//
// The sales sums of section C up to the export ([10] to [22]) must all be read: a failing
// query there raises the database's error and nothing is computed. From the acquisitions on,
// a step whose query fails (a column an old year's table lacks) is passed over and the
// computation goes on without it; so are the rate steps after a second free rate.
#include "lidrano/declarations/vat7.h"
#include "platform/dao/dao.h"

namespace lidrano::declarations {

VatRegisterFigures ReadVatRegisterFigures(dao::Database db, const VatPeriod &period);

} // namespace lidrano::declarations
