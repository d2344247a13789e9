#pragma once
// A PIT-5 stored in the declaration table DEKLARACJE and its values for the print-out.
//
// A stored declaration is the set of 74 rows of TYP 5, one per amount field (NR_POLA, KWOTA),
// under the month it ends with (a quarter's last month), its year and its owner's names
// (PIT5_NAZWISKO, PIT5_IMIE; empty without an owners list). The next month's declaration reads
// the advances and contributions back from it (pit5obliczenie.h).
//
//   SavePit5Declaration(common::CompanyDb, decl);                         // raises on failure
//   Pit5PrintValues v = MakePit5PrintValues(decl, ReadPit5Taxpayer(db, decl.owner));
//
// The print values are a value handed to the PIT-5 form print-out: element n - 1 is field n.
#include "lidrano/declarations/pit5.h"
#include "platform/dao/dao.h"
#include <array>
#include <optional>

namespace lidrano::declarations {

// Replaces the declaration's rows in one transaction: deletes the PIT-5 rows of its month and
// year (only those of its owner when the business has an owners list) and adds one row per
// amount field, ascending, KWOTA = ParseAmount of the field's text. Nothing changes when it
// fails; the database's error is raised. A period outside the calendar (month 1-12, quarter
// 0-4, year 1-9999) raises 5 before anything is written.
void SavePit5Declaration(dao::Database db, const Pit5Declaration &d);

// KWOTA of a stored field of the owner's declaration of that month and year (the first row
// by ID); nothing when there is none or it is Null. Without an owners list the names are not
// compared.
std::optional<vb::Currency> LoadPit5Field(dao::Database db, int miesiac, int rok, int nrPola, const Pit5Owner &owner);

// The taxpayer of the form's header: the owner's row of WSPOLNICY, or FIRMA without an
// owners list; Null columns and a missing row give empty texts.
struct Pit5Taxpayer {
    QString nip, urzadSkarbowy, nazwisko, imie, dataUrodzenia, wojewodztwo, powiat, gmina, ulica, nrDomu, nrLokalu,
        miejscowosc, kod, poczta;
};
Pit5Taxpayer ReadPit5Taxpayer(dao::Database db, const Pit5Owner &owner);

struct Pit5PrintValues {
    Pit5Period period;
    std::array<QString, 240> wartosci;   // element n - 1: field n
};

// Elements 0-17 the header (the NIP, two blanks, "period-year" with the month, or the quarter
// of a quarterly declaration, the tax office, names, birth date, "Polska", the address), then
// every field box as shown (amounts as formatted, texts as typed; the lists 108 and 124 empty).
Pit5PrintValues MakePit5PrintValues(const Pit5Declaration &d, const Pit5Taxpayer &t);

} // namespace lidrano::declarations
