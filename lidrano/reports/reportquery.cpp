/*
 * Builds the WHERE clause of a report query, opens the query for a single forward read, and turns
 * its values into cell texts. Conditions and their values are collected together, so that the
 * markers in the text and the parameters stay in step. Null amounts are read as 0 before they are
 * formatted or added.
 */
#include "lidrano/reports/reportquery.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "lidrano/reports/reports.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::reports {

Where &Where::add(const QString &condition, const dao::Params &params)
{
    conditions_ << condition;
    params_.insert(params_.end(), params.begin(), params.end());
    return *this;
}

// An empty condition is skipped, since joining it would leave an AND with nothing beside it.
Where &Where::add(const common::report::SqlCondition &condition)
{
    if (!condition.empty())
        add(condition.sql, condition.params);
    return *this;
}

// Conditions are joined without parentheses, so one that contains OR must bring its own.
QString Where::sql() const
{
    return conditions_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND "));
}

dao::Recordset OpenPass(dao::Database db, const QString &sql, const dao::Params &params)
{
    return db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbForwardOnly, params);
}

vb::Currency Money(const vb::Variant &v) { return common::NullToZero(v); }

QString Kwota(const vb::Variant &v) { return common::print::FormatKwota(Money(v)); }

QString Waluta(vb::Currency amount) { return common::FormatCurrency(vb::Variant(amount)); }

QString Tekst(const vb::Variant &v) { return common::NullToEmpty(v); }

QString Data(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : common::FormatDate(v); }

QString DataRegionalna(const vb::Variant &v) { return common::NullToEmpty(v); }

QString Numer(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QStringLiteral("0") : vb::CStr(vb::Variant(vb::CLng(v))); }

QString Liczba(const vb::Variant &v) { return vb::CStr(vb::Variant(Money(v))); }

vb::Currency AsShown(vb::Currency amount)
{
    // FormatKwota's rounding: to whole grosze (hundreds of ten-thousandths), halves away from zero.
    const std::int64_t raw = amount.raw();
    const std::int64_t q = raw / 100;
    // C++ division truncates towards zero and the remainder keeps the sign of raw, hence the two
    // tests below. For -1.2350, raw is -12350, q is -123 and rest is -50, so the result is -1.24;
    // for -1.2345, rest is -45 and it stays -1.23.
    const std::int64_t rest = raw % 100;
    std::int64_t grosze = q;
    if (rest >= 50)
        ++grosze;
    else if (rest <= -50)
        --grosze;
    return vb::Currency::fromRaw(grosze * 100);
}

} // namespace lidrano::reports
