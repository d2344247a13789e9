#pragma once
// A row of the lump-sum revenue record of one tax year (table ryczaltyy) and the one writer of
// such rows: the lump-sum entry window, the postings of the sales and purchase registers and
// the imports all write through it.
//
//   RyczaltWriter w(db, common::GetYearTable("ryczalt"), common::Session().TaxYear);
//   w.EnsureIndexes();                              // before the transaction
//   if (QString p = w.FitProblem(row); !p.isEmpty()) { ...refuse... }
//   dao::Transaction tx(db);
//   w.Lock();
//   row.lp = w.NextLp(common::Session().RyczaltNextLp);
//   w.Insert(row);
//   tx.Commit();
//   common::Session().RyczaltNextLp = row.lp + 1;
#include "lidrano/registers/columnmap.h"
#include "lidrano/registers/yeartablewriter.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace lidrano {

struct RyczaltRow {
    std::int32_t id = 0;                    // ID; 0 until stored
    std::int16_t miesiac = 0;               // MIESIAC, ROK: month and year of the entry date
    std::int16_t rok = 0;
    std::int16_t czyZakup = 0;              // CZYZAKUP: 0 a sale, 1 a purchase
    std::int32_t lp = 0;                    // LP: the entry number
    std::optional<vb::Date> data;           // DATA_ZDARZENIA: the entry date
    std::optional<vb::Date> dataZakupu;     // DATA_ZAKUPU: the issue date of a purchase document
    QString nrDowodu;                       // NR_DOWODU, 20 characters
    std::int32_t kontrahentId = 0;          // KONTRAHENT_ID and the copy of the partner's name and address
    QString kontrahentNazwa, kontrahentNazwa1, kontrahentUlica, kontrahentKod, kontrahentMiasto, kontrahentNip;
    QString opis;                           // OPIS_ZDARZENIA
    std::array<vb::Currency, 9> sprzedaz{}; // SPRZEDAZ_1 .. sprzedaz_9: revenue at the year's lump-sum rate n
    vb::Currency sprzedazRazem;             // SPRZEDAZ_RAZEM: the sum of the nine
    vb::Currency zakup;                     // ZAKUP: the purchase amount
    QString uwagi;                          // UWAGI
    std::int16_t korekta = 0;               // korekta: a correcting document
    std::int16_t grupa = 0;                 // GRUPA: kind of turnover by position, -1 none

    // The date with its month and year.
    void SetDate(vb::Date d);
    bool operator==(const RyczaltRow &) const = default;
};

// The rate columns a tax year's table has: six before 2022, nine from 2022.
int RyczaltRateCount(int taxYear);

// The row's columns as stored (all but ID).
ColumnValues RyczaltValues(const RyczaltRow &row, int taxYear);
// The row from its stored values (ID included).
RyczaltRow RyczaltFromStored(const StoredRow &stored, int taxYear);

class RyczaltWriter {
public:
    RyczaltWriter(dao::Database db, QString table, int taxYear);
    const QString &Table() const { return w_.Table(); }

    QString FitProblem(const RyczaltRow &row) const;
    void EnsureIndexes();
    bool HasDocument(const QString &nrDowodu, std::int32_t exceptId = 0) const;
    std::optional<RyczaltRow> Read(std::int32_t id) const;

    // ---- inside the caller's transaction
    void Lock();
    std::int32_t NextLp(std::int32_t counter) const;
    // Adds the row with its number as it stands; returns its ID (also set in row.id).
    std::int32_t Insert(RyczaltRow &row);
    // Rewrites every column of the row with that ID; raises 3021 when there is none.
    void Update(std::int32_t id, const RyczaltRow &row);
    void Delete(std::int32_t id);

private:
    YearTableWriter w_;
    int taxYear_;
};

} // namespace lidrano
