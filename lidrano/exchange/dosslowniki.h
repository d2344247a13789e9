#pragma once
// The dictionaries of the DOS ledger program (dBASE tables slw_dost, slw_odb, slw_op_z,
// slw_op_s in its data folder) taken over into a company file: suppliers and customers into
// KONTRAHENCI, purchase and sales descriptions into RZAKUP and RSPRZEDAZ. All four in one
// transaction; an entry the company has already (the same name, for partners also the same tax
// number) is not added again.
#include "platform/dao/dao.h"
#include "platform/dao/dbffolder.h"
#include <QStringList>

namespace lidrano {

struct WynikSlownikowDos {
    int kontrahenci = 0, zakupy = 0, sprzedaz = 0;   // rows added
    int pominiete = 0;                               // entries the company had already
    QString blad;                                    // the failure that undid the import
};

WynikSlownikowDos ImportujSlownikiDos(const dao::DbfFolder &zrodlo, dao::Database cel);

} // namespace lidrano
