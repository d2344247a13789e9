#pragma once
// The stock-takes, table REMANENTY (one table for every year): the value of the stock on a date,
// with remarks and a kind of turnover. The readers (the KPiR print-outs, the PIT declarations)
// find a year's or a month's stock-takes by the year and month of DATA; no two stock-takes
// share a date.
#include "lidrano/books/columntable.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lidrano {

struct Remanent {
    std::int32_t id = 0;        // 0 until stored
    vb::Date data;              // DATA
    vb::Currency wartosc;       // WARTOSC
    QString uwagi;              // UWAGI
    std::int16_t grupa = 0;     // GRUPA: the kind of turnover's position, -1 none
    std::int16_t wpisac = 0;    // WPISAC: 0 on every save

    static std::span<const TableColumn<Remanent>> Columns();
};

struct RemanentLine {
    std::int32_t id = 0;
    QString text;               // the date (dd-mm-yyyy), three blanks, the value in the currency format
};

// Every stock-take, by date and then by value.
std::vector<RemanentLine> LoadRemanentList(dao::Database &db);
// One stock-take; an empty kind reads as the first one (0). Nothing when no row has that ID.
std::optional<Remanent> LoadRemanent(dao::Database &db, std::int32_t id);

enum class RemanentSaveStatus { Saved, DateTaken, DoesNotFit, Gone };

struct RemanentSaveResult {
    RemanentSaveStatus status = RemanentSaveStatus::Saved;
    QString message;            // what the user is told when nothing was stored
    std::int32_t id = 0;        // the row written
};

// "Remanent z taką datą już istnieje".
QString RemanentDateTakenText();

// Adds the stock-take (id 0) or rewrites the one with its ID, in one transaction. Refused: a
// date that another stock-take has (a changed one may keep its own), a value or remarks that
// their columns cannot hold, a changed one that is gone. WPISAC is 0 on every save; ROK and MIES
// stay empty; a table without GRUPA (of an older layout) stores no kind. A database error is raised.
RemanentSaveResult SaveRemanent(dao::Database &db, Remanent &r);
// Removes the stock-take with that ID.
void DeleteRemanent(dao::Database &db, std::int32_t id);

} // namespace lidrano
