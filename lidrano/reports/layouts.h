#pragma once
// The layouts of lidrano's on-screen reports, as data: each report number's title and the
// columns of its data list, and the header text above them (the company, the title with
// today's date, the criteria).
#include "common/companydata.h"
#include "common/report/criteria.h"
#include "common/report/reportdata.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <array>

namespace lidrano::reports {

// The report's title; empty for a number without a report.
QString RaportTytul(int nr);
// The columns of the report's data list. Report 12 names its rate slots by the rates of the
// year (stawki: the texts of the year's VAT rates of slots 1-4).
std::vector<common::report::Column> RaportKolumny(int nr, const std::array<QString, 4> &stawki);
// The texts of the four VAT rates of the year's constants (rows 31-34 of the year's STALE);
// a rate that the year does not have names its slot ("1" to "4").
std::array<QString, 4> StawkiVat(dao::Database db, int year);

// The header text, lines separated by CR LF: the company's name and address, an empty line,
// "Raport <title>" with today's date, "KRYTERIA: " and a line for each criteria description
// that is not empty.
QString RaportNaglowek(const common::CompanyData &firma, const QString &tytul, vb::Date today,
                       const common::report::ReportCriteria &k);

// Everything of the above for a report number, read from the database (the header from the
// open company's data).
common::report::Layout RaportLayout(dao::Database db, int nr, const common::report::ReportCriteria &k, int taxYear,
                                    vb::Date today);

} // namespace lidrano::reports
