#pragma once
// The open company as a save or a load of the books sees it: the database, the working year and
// its closed period, what the company keeps (the KPiR ledger or the lump-sum record), the year's
// VAT rates and the counters of the next entry numbers. Every save of the ledger, the VAT registers
// and the lump-sum record takes one; FromProgramState() gives the program's own (the company
// session), and tests build their own.
#include "lidrano/books/ryczaltkolumny.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>

namespace lidrano {

struct BooksContext {
    mutable dao::Database db;   // a handle: reading through it changes nothing of the context
    int taxYear = 0;
    bool keepsKsiega = true;
    int closedYear = 0;                  // company settings ZamknietyRok, ZamknietyMiesiac
    int closedMonth = 0;
    std::array<QString, 5> vatRates;     // [1..4]: the year's VAT rates (constants 31-34)
    vb::Currency basicRate;              // the year's basic VAT rate (constant 35; 31 before it existed)
    RyczaltRateTexts ryczaltRates;       // [1..10]: the year's lump-sum rates (constants 41-50)
    // The counters of the next numbers; a save moves them on only after its commit.
    std::int32_t *ksiegaNextLp = nullptr;
    std::int32_t *ryczaltNextLp = nullptr;
    std::int32_t *ewidSprzNextLp = nullptr;
    std::int32_t *ewidZakNextLp = nullptr;

    // The program-wide values (CompanyDb, TaxYear, KeepsKsiega, the rates, the company's closed
    // period), the counters pointing at the program-wide ones.
    static BooksContext FromProgramState();
    // The working year's table of a base ("ksiega" gives "ksiega23").
    QString Table(const QString &base) const;
    // A date a save may write into: of the working year and after the closed month.
    bool IsOpen(vb::Date date) const;
    // The context with the closed period the settings hold now when that one is later (read at
    // every call): what a check inside a transaction judges by, so that a month closed by another
    // window or program since the context was made counts as closed.
    BooksContext ClosedNow() const;
    // IsOpen by ClosedNow().
    bool IsOpenNow(vb::Date date) const;
    // The counter of the rows a register posts: the ledger's or the lump-sum record's.
    std::int32_t *PostingCounter() const { return keepsKsiega ? ksiegaNextLp : ryczaltNextLp; }
    // How many kinds of turnover (OBROTY) the company has: the positions a row may keep in GRUPA
    // are -1 (none) to this - 1. Read once per context.
    int KindsOfTurnover() const;

    mutable int kindsOfTurnover = -1;    // -1: not read yet
};

// The number a counter holds, 0 for none.
inline std::int32_t NextOf(const std::int32_t *counter) { return counter ? *counter : 0; }

// The year's basic VAT rate from its constants table: constant 35, or 31 in a table without it.
vb::Currency ReadBasicVatRate(dao::Database db, int taxYear);

} // namespace lidrano
