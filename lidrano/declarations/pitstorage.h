#pragma once
// The PIT declarations in the declaration table DEKLARACJE, and the taxpayer of their forms.
//
// A stored declaration is the set of its amount rows (NR_POLA, KWOTA) of one TYP (5 the
// PIT-5, 6 the PIT-5L), under the month it ends with (a quarter's last month), its year and its
// owner's names (PIT5_NAZWISKO, PIT5_IMIE; empty for a business without an owners list). Each
// owner has only its own rows: a business without an owners list reads and replaces only the
// rows without names, never those an owner stored while the list had rows.
//
//   SavePitDeclaration(db, TypPit5L, decl.period, decl.owner, decl.pola, Pit5LAmountFields());
//   std::optional<vb::Currency> sum = LoadPitField(db, TypPit5L, 3, 2023, 33, owner);
#include "lidrano/declarations/pit.h"
#include "platform/dao/dao.h"
#include <QByteArray>
#include <optional>
#include <span>
#include <vector>

namespace lidrano::declarations {

// Replaces the declaration's rows in one transaction: deletes the owner's rows of that kind,
// month and year, and adds one row per amount field in the order given, KWOTA = ParseAmount of
// the field's text. Nothing changes when it fails; the database's error is raised. A period
// outside the calendar (month 1-12, quarter 0-4, year 1-9999) raises 5 before anything is written.
// `loadedStamp`: the owner's rows as the window saw them when it computed (PitDeclarationStamp);
// rows that differ at the save were stored meanwhile by another window or program, and
// DeclarationChanged (deklaracje.h) is raised with nothing written. Returns the stamp of the rows
// written.
QByteArray SavePitDeclaration(dao::Database db, std::int16_t typ, const PitPeriod &period, const PitOwner &owner,
                              std::span<const QString> pola, const std::vector<int> &amountFields,
                              const std::optional<QByteArray> &loadedStamp = std::nullopt);

// Every row stored for the owner's declaration of that kind and period (common::RowsStamp),
// empty for none.
QByteArray PitDeclarationStamp(dao::Database db, std::int16_t typ, const PitPeriod &period, const PitOwner &owner);

// KWOTA of a stored field of the owner's declaration of that kind, month and year (the first
// row by ID); nothing when there is none or it is Null.
std::optional<vb::Currency> LoadPitField(dao::Database db, std::int16_t typ, int miesiac, int rok, int nrPola,
                                         const PitOwner &owner);

// The taxpayer of the form's header: the owner's row of WSPOLNICY in the database, or the open
// company's data without an owners list; Null columns and a missing row give empty texts.
struct PitTaxpayer {
    QString nip, urzadSkarbowy, nazwisko, imie, dataUrodzenia, wojewodztwo, powiat, gmina, ulica, nrDomu, nrLokalu,
        miejscowosc, kod, poczta;
};
PitTaxpayer ReadPitTaxpayer(dao::Database db, const PitOwner &owner);

// The values of a form for its print-out, element n - 1 holding field n: fields 1-18 of both
// forms are the header (the NIP, two blanks, "period-year" with the month, or the quarter of a
// quarterly declaration, the tax office, names, birth date, "Polska", the address), then each
// of the boxes given as the field shows it.
void FillPitPrintValues(std::span<QString> values, const PitPeriod &period, const PitTaxpayer &t, std::span<const QString> pola,
                        const std::vector<int> &boxes);

} // namespace lidrano::declarations
