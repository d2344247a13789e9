/*
 * Carries the values of an entry form between a Record, keyed by column name, and rows of the
 * company database, guided by a table of field bindings. SaveRow first runs PrepareRecord, which
 * checks typed texts and converts them, then WriteRecord, which copies the values into an open row
 * inside one transaction. Loading goes the other way through ReadRecord. Refusals, and errors
 * raised while a row is written or deleted, come back as a SaveResult whose ok must be tested; the
 * loading functions let errors through. CompanyDb must be open before rows are loaded, saved or
 * deleted.
 */
#include "common/record.h"
#include "common/fieldcheck.h"
#include "common/formhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/strings.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <exception>
#include <functional>

namespace common {

namespace {

QString columnOf(const FieldBinding &f) { return QString::fromLatin1(f.column); }

// A text of blanks counts as empty, but the number 0 does not, so a required field holding 0
// passes.
bool isEmptyValue(const vb::Variant &v)
{
    return v.isNull() || v.isEmpty() || (v.holds<QString>() && vb::Trim(v.get<QString>()).isEmpty());
}

SaveResult refusedBy(const FieldBinding &f, const FieldVerdict &v)
{
    return SaveResult::Refused(columnOf(f), v.message, v.title);
}

} // namespace

// ---- Record

bool Record::contains(const QString &column) const
{
    for (const auto &[c, v] : values_)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

vb::Variant Record::value(const QString &column) const
{
    for (const auto &[c, v] : values_)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return v;
    return vb::Variant(vb::Null);
}

QString Record::text(const QString &column) const
{
    const vb::Variant v = value(column);
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

// Null, an absent column and a text that is no number all read as 0, so a caller cannot tell them
// from a stored 0.
int Record::number(const QString &column) const
{
    const vb::Variant v = value(column);
    if (v.isNull() || v.isEmpty())
        return 0;
    try {
        return vb::CLng(v);
    } catch (const vb::VbError &) {
        return 0;
    }
}

// Matching ignores case, so setting "id" after "ID" replaces the value and keeps the first
// spelling; this way a column is not added twice.
void Record::set(const QString &column, const vb::Variant &value)
{
    for (auto &[c, v] : values_)
        if (c.compare(column, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    values_.emplace_back(column, value);
}

// ---- SaveResult

SaveResult SaveResult::Saved(std::int32_t id)
{
    SaveResult r;
    r.id = id;
    return r;
}

SaveResult SaveResult::Refused(const QString &column, const QString &message, const QString &title)
{
    SaveResult r;
    r.ok = false;
    r.column = column;
    r.message = message;
    r.title = title;
    return r;
}

SaveResult SaveResult::Failed(const vb::VbError &error)
{
    SaveResult r;
    r.ok = false;
    r.error = error.Number();
    r.message = error.Description();
    return r;
}

// Call it only inside a catch block: it rethrows the exception in flight to sort it by type. A
// VbError keeps its number; anything else is reported as 51.
SaveResult SaveResult::Failed()
{
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const vb::VbError &e) {
        return Failed(e);
    } catch (const std::exception &e) {
        return Failed(vb::VbError(51, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        return Failed(vb::VbError(51, QStringLiteral("Internal error")));
    }
}

QString RequiredText() { return QStringLiteral("To pole nie może być puste"); }

// ---- Checks and conversions

SaveResult PrepareRecord(FieldTable fields, Record &record)
{
    // Converted values are put back at once, so a refusal at the third field leaves the first two
    // already converted in the record.
    for (const FieldBinding &f : fields) {
        const QString column = columnOf(f);
        // A column the record does not hold is skipped even when it is required, which allows
        // saving part of a row.
        if (!record.contains(column))
            continue;
        const vb::Variant raw = record.value(column);
        const bool empty = isEmptyValue(raw);
        if (f.required && empty)
            return SaveResult::Refused(column, RequiredText(), CurrentProgram().productName);
        if (!raw.holds<QString>())
            continue;   // a value of its own type already (a check box, a list position)
        const QString text = raw.get<QString>();
        switch (f.kind) {
        case FieldKind::Text:
            break;
        case FieldKind::Date:
            if (empty) {
                record.set(column, vb::Variant(vb::Null));
            } else {
                const FieldVerdict v = CheckDateText(text);
                if (!v.ok)
                    return refusedBy(f, v);
                record.set(column, vb::CDate(vb::Variant(vb::Trim(text))));
            }
            break;
        case FieldKind::Amount:
            if (empty) {
                record.set(column, vb::Currency());
            } else {
                const FieldVerdict v = CheckAmountText(text);
                if (!v.ok)
                    return refusedBy(f, v);
                record.set(column, vb::CCur(vb::Variant(v.rewrite.value_or(vb::Trim(text)))));
            }
            break;
        case FieldKind::Integer:
        case FieldKind::Check:
        case FieldKind::ListIndex:
            if (empty) {
                record.set(column, std::int32_t(0));
            } else {
                const FieldVerdict v = CheckIntegerText(text);
                if (!v.ok)
                    return refusedBy(f, v);
                QString t = vb::Trim(text);
                record.set(column, vb::CLng(vb::Variant(ParseAmount(t))));
            }
            break;
        }
    }
    return SaveResult::Saved();
}

void WriteRecord(dao::Recordset &rs, FieldTable fields, const Record &record)
{
    const dao::Fields columns = rs.Fields();
    for (const FieldBinding &f : fields) {
        const QString column = columnOf(f);
        // Columns the recordset lacks are passed over without an error, so the field table may
        // name more than the table has.
        if (!record.contains(column) || !columns.Contains(column))
            continue;
        const vb::Variant v = record.value(column);
        const bool empty = isEmptyValue(v);
        // The row keeps its present value. A blank amount or integer text that went through
        // PrepareRecord is 0 by now, not empty, and is written.
        if (f.keepWhenEmpty && empty)
            continue;
        dao::Field target = rs[column];
        switch (f.kind) {
        case FieldKind::Text:
            // A text of blanks only is stored as typed; an empty text or Null becomes "" where the
            // column allows it, else Null.
            if (empty && !(v.holds<QString>() && !v.get<QString>().isEmpty()))
                target = target.AllowZeroLength() ? vb::Variant(QString()) : vb::Variant(vb::Null);
            else
                target = v;
            break;
        case FieldKind::Check:
            // Only 1 counts as ticked in a Boolean column, so 2 or -1 stores False; any other
            // column type takes the number itself.
            if (target.Type() == dao::dbBoolean)
                target = vb::Variant(!v.isNull() && vb::CLng(v) == 1);
            else
                target = vb::Variant(std::int16_t(v.isNull() ? 0 : vb::CLng(v)));
            break;
        case FieldKind::ListIndex:
        case FieldKind::Integer:
            target = v.isNull() ? vb::Variant(std::int32_t(0)) : v;
            break;
        case FieldKind::Date:
        case FieldKind::Amount:
            target = v;
            break;
        }
    }
}

Record ReadRecord(const dao::Recordset &rs, FieldTable fields)
{
    Record r;
    const dao::Fields columns = rs.Fields();
    for (const FieldBinding &f : fields) {
        const QString column = columnOf(f);
        if (columns.Contains(column))
            r.set(column, rs[column].Value());
    }
    return r;
}

// ---- Dictionary rows

std::vector<IdName> LoadRows(const QString &sql, const dao::Params &params)
{
    std::vector<IdName> rows;
    dao::Recordset rs = CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
    while (!rs.EOF()) {
        const vb::Variant text = rs.Fields()[1].Value();
        rows.push_back({vb::CLng(rs.Fields()[0].Value()), text.isNull() ? QString() : vb::CStr(text)});
        rs.MoveNext();
    }
    rs.Close();
    return rows;
}

Record LoadRow(const QString &table, std::int32_t id, FieldTable fields)
{
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id=?"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, {id});
    // A missing row gives an empty Record, not an error; contains is then false for every column.
    Record r = rs.EOF() ? Record() : ReadRecord(rs, fields);
    rs.Close();
    return r;
}

namespace {

// In one transaction: `position` opens the table at the row to write (after AddNew or Edit) and
// gives its key; the values are written and the row stored.
SaveResult writeRow(FieldTable fields, const Record &values, const std::function<std::int32_t(dao::Recordset &)> &position)
{
    std::int32_t id = 0;
    try {
        dao::Transaction tx(CompanyDb);
        dao::Recordset rs;
        id = position(rs);
        WriteRecord(rs, fields, values);
        rs.Update();
        rs.Close();
        tx.Commit();
    } catch (...) {
        return SaveResult::Failed();
    }
    return SaveResult::Saved(id);
}

} // namespace

// The record is taken by value, so the conversions of PrepareRecord do not reach the caller's own.
// An id of 0 adds a row, any other edits the row with that key.
SaveResult SaveRow(const QString &table, std::int32_t id, FieldTable fields, Record values)
{
    if (SaveResult checked = PrepareRecord(fields, values); !checked.ok)
        return checked;
    return writeRow(fields, values, [&](dao::Recordset &rs) {
        if (id == 0) {
            rs = CompanyDb.OpenRecordset(table, dao::dbOpenDynaset, dao::dbAppendOnly);
            rs.AddNew();
            // The key is read between AddNew and Update, so the new ID must already be present in
            // the pending row; it becomes the id of the SaveResult.
            return vb::CLng(rs[QStringLiteral("ID")].Value());
        }
        rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE id=?"),
                                     dao::dbOpenDynaset, 0, {id});
        // The row may have been deleted since it was loaded; raising here turns that into a Failed
        // result before anything is written.
        if (rs.EOF())
            vb::raise(dao::err::NoCurrentRecord);
        rs.Edit();
        return id;
    });
}

SaveResult DeleteRow(const QString &table, std::int32_t id)
{
    try {
        dao::Transaction tx(CompanyDb);
        CompanyDb.Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id=?"), dao::dbFailOnError, {id});
        // A DELETE that matches no row is no SQL error, so the count is checked to report a row
        // already gone.
        if (CompanyDb.RecordsAffected() < 1)
            vb::raise(dao::err::NoCurrentRecord);
        tx.Commit();
    } catch (...) {
        return SaveResult::Failed();
    }
    return SaveResult::Saved(id);
}

// For a table kept to a single row: an empty table gets its first row, otherwise the row the
// cursor stands on after opening is edited. PrepareRecord is not run here, so values go in as
// given, and success carries id 0.
SaveResult WriteOnlyRow(const QString &table, FieldTable fields, const Record &values)
{
    return writeRow(fields, values, [&](dao::Recordset &rs) {
        rs = CompanyDb.OpenRecordset(table, dao::dbOpenTable);
        if (rs.EOF())
            rs.AddNew();
        else
            rs.Edit();
        return std::int32_t(0);
    });
}

} // namespace common
