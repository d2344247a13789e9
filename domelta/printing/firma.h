#pragma once
// The company block of the cash desk's print-outs: the company's name, address and NIP from
// the table FIRMA. The cash documents and the cash report start with DrukujFirme (10 points,
// the second name part on a line of its own); the automation server's cash document with
// PrintCompanyHeader (Arial CE 8 points, both name parts on the first line).
#include "common/companydata.h"
#include "common/print/printout.h"
#include "platform/dao/dao.h"
#include <QString>
#include <cstdint>

namespace domelta {

struct FirmaDruku {
    QString nazwa, nazwa1, ulica, nrDomu, nrLokalu, kod, miasto, nip;
};

// The block of the company's data (Null columns as empty texts). A company without its row
// raises 3021.
FirmaDruku FirmaDoDruku(const common::CompanyData &firma);
// The same read from a database's FIRMA (the server's company).
FirmaDruku CzytajFirme(dao::Database &db);

// The address line: "Długa 12 / 5, 00-950 Opole"; the separators stand between empty parts too.
QString AdresFirmyDruku(const FirmaDruku &f);
// "NIP: " and the number, or an empty text for a company without one.
QString NipFirmyDruku(const FirmaDruku &f);

// The block with its top left corner at (x, y) in the 10-point print font: name, the second
// name part when there is one (y is then one line lower on return), address, NIP line.
void DrukujFirme(common::print::Printout &p, const FirmaDruku &f, std::int32_t x, std::int32_t &y);
// The same for the open company (errors go to the caller).
void DrukujFirme(common::print::Printout &p, std::int32_t x, std::int32_t &y);

// The three-line block in Arial CE 8 at (x, y): name and second name part joined, address, NIP
// line; the caller's position does not move.
void PrintCompanyHeader(common::print::Printout &p, const FirmaDruku &f, std::int32_t x, std::int32_t y);

} // namespace domelta
