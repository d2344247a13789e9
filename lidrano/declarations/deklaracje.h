#pragma once
// The VAT declarations in the declaration table DEKLARACJE: rows of kind 7, one a field, keyed
// by month and year. The declarations window (VAT-7, VAT-7K, VAT-UE) and the JPK_V7 window both
// store their declarations here, and the next period reads field 62 back as its carry-over
// and row 99 as its deduction coefficient:
//
//   lidrano::declarations::VatDeclarationRows rows{.miesiac = 3, .rok = 2023, .wspolczynnik = coef};
//   for (int n = 10; n <= 62; ++n) rows.pola.push_back({n, amount[n]});
//   lidrano::declarations::SaveVatDeclaration(common::CompanyDb, rows);   // raises on failure
//
// A quarterly declaration is stored under the last month of its quarter (QuarterLastMonth), so
// that it never lands on another period's rows and the next period finds it.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace lidrano::declarations {

constexpr std::int16_t TypVat = 7;                 // TYP of the VAT declarations' rows
constexpr std::int16_t PolePrzeniesienia = 62;     // the amount carried to the next period
constexpr std::int16_t PoleWspolczynnika = 99;     // the row that holds only the coefficient

struct VatDeclarationRows {
    int miesiac = 0;   // 1-12; a quarter's declaration: QuarterLastMonth(quarter)
    int rok = 0;
    // Field numbers (10 to 62, each at most once, never 99) with their amounts, stored in this order.
    std::vector<std::pair<std::int16_t, vb::Currency>> pola;
    vb::Currency wspolczynnik;   // WSPVAT of every row, row 99 included
    // The period's stored rows as the window saw them when it worked its figures out
    // (VatDeclarationStamp). Rows that differ at the save were stored meanwhile by another window
    // or program: nothing is written. Nothing: no check.
    std::optional<QByteArray> loadedStamp;
};

// Raised (with DeclarationChangedText) by a save whose period was stored meanwhile.
constexpr int DeclarationChanged = 3197;
QString DeclarationChangedText();

// 3, 6, 9, 12 for the quarters 1 to 4.
int QuarterLastMonth(int quarter);

// Replaces the kind-7 rows of the month and year: deletes them and adds one row a field and
// the row 99 (its KWOTA left at the column default), all in one transaction. Nothing is changed
// when it fails; the database's error is raised. A month outside 1-12, a year outside 1-9999, a
// repeated field or field 99 among the fields raises 5 before anything is written; rows that
// are no longer rows.loadedStamp raise DeclarationChanged. Returns the stamp of the rows written.
QByteArray SaveVatDeclaration(dao::Database db, const VatDeclarationRows &rows);

// Every kind-7 row stored for the month and year (common::RowsStamp), empty for none.
QByteArray VatDeclarationStamp(dao::Database db, int miesiac, int rok);

// What a declarations window knows of the period it stores: the period's rows as they were when
// it worked its figures out. Its save passes them to SaveVatDeclaration when it stores that
// period, so that a period stored meanwhile by another window or program is not overwritten,
// and keeps the rows it wrote for its next save.
class VatDeclarationWatch {
public:
    // At the computation of the period's figures.
    void Take(dao::Database db, int miesiac, int rok);
    // SaveVatDeclaration, with the rows taken when rows is of the period taken.
    void Save(dao::Database db, VatDeclarationRows rows);

private:
    int miesiac_ = 0;
    int rok_ = 0;
    std::optional<QByteArray> stamp_;
};

// KWOTA of a stored field of a period (kind 7); nothing when there is no such row or its
// amount is Null.
std::optional<vb::Currency> LoadVatField(dao::Database db, int miesiac, int rok, int nrPola);

// WSPVAT of the row 99 of a period; nothing when there is none or it is Null.
std::optional<vb::Currency> LoadVatCoefficient(dao::Database db, int miesiac, int rok);

} // namespace lidrano::declarations
