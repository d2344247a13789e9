#pragma once
// What the report computations share: the conditions of a query with their values, the one
// read-only pass over a query, and the texts of the cells.
#include "common/report/criteria.h"
#include "platform/dao/dao.h"
#include <QString>
#include <QStringList>

namespace lidrano::reports {

// " WHERE a AND b ..." and the values of its markers, in order.
class Where {
public:
    Where &add(const QString &condition, const dao::Params &params = {});
    Where &add(const common::report::SqlCondition &condition);
    QString sql() const;
    const dao::Params &params() const { return params_; }

private:
    QStringList conditions_;
    dao::Params params_;
};

// One read-only forward pass over the query.
dao::Recordset OpenPass(dao::Database db, const QString &sql, const dao::Params &params);

// ---- Cell texts
QString Kwota(const vb::Variant &v);          // money text "### ### ##0.00"; Null as 0
QString Waluta(vb::Currency amount);           // the regional currency format ("1 234,50 zł")
QString Tekst(const vb::Variant &v);           // Null as ""
QString Data(const vb::Variant &v);            // "dd-mm-yyyy"; Null as ""
QString DataRegionalna(const vb::Variant &v);  // the regional date text; Null as ""
QString Numer(const vb::Variant &v);           // a whole number; Null as "0"
QString Liczba(const vb::Variant &v);          // the plain regional number ("1234,5"); Null as "0"

// The money value of a cell: Null as 0.
vb::Currency Money(const vb::Variant &v);

} // namespace lidrano::reports
