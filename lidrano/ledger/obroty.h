#pragma once
// The kinds of turnover, table OBROTY. Rows of the ledger, both VAT registers, the lump-sum
// record, the non-invoice sales and the stock-takes keep a kind in GRUPA as its position in the
// list of kinds ordered by ID (-1 for none), not as its ID: a new kind goes to the end of that
// order and keeps every stored position; a kind that stored rows use cannot be removed, and the
// removal of an unused one moves the stored positions of the kinds after it down by one, so that
// every row keeps its kind.
#include "common/programstate.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace lidrano {

using ObrotItem = common::IdName;

// The kinds by name (equal names by ID), as the dictionary lists them.
std::vector<ObrotItem> LoadObrotyByName();
// The kinds by ID: the order of the kind lists of the entry windows, whose positions GRUPA holds.
std::vector<ObrotItem> LoadObrotyById();

struct ObrotSaveResult {
    bool saved = false;
    QString message;        // why not
    std::int32_t id = 0;
};
// Adds (id 0) or renames a kind. An empty name or one longer than the column is refused with a
// message. A database error is raised.
ObrotSaveResult SaveObrot(std::int32_t id, const QString &nazwa);

struct ObrotDeleteResult {
    bool deleted = false;
    QString message;        // why not
};
// Removes the kind unless stored rows use it; the positions of the later kinds in every table
// that keeps them move down by one in the same transaction. A database error is raised.
ObrotDeleteResult DeleteObrot(std::int32_t id);

// The tables whose GRUPA holds a kind of turnover: the year tables of the ledger, the VAT
// registers, the lump-sum record and the non-invoice sales that the company has, and REMANENTY.
std::vector<QString> GrupaTables();

} // namespace lidrano
