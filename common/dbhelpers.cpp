#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "platform/vb/locale.h"
#include "platform/vb/vbfunc.h"

namespace common {

void FillListFromTable(const QString &table, ListTarget &box, bool keepSelection, bool noOrder)
{
    QString sql = QStringLiteral("SELECT nazwa FROM ") + table;
    if (!noOrder)
        sql += QStringLiteral(" ORDER BY nazwa");
    dao::Recordset rs = CompanyDb.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbForwardOnly);
    box.Clear();
    while (!rs.EOF()) {
        box.AddItem(vb::CStr(vb::Nz(rs["nazwa"].Value(), QString())));
        rs.MoveNext();
    }
    rs.Close();
    if (!keepSelection && box.ListCount() > 0)
        box.SetListIndex(0);
}

std::int16_t BoolToInt(bool b) { return b ? 1 : 0; }

bool IntToBool(std::int16_t i) { return i == 1; }

QString DateToSqlText(vb::Date d)
{
    QString text = d.toQDate().toString(vb::locale::regional().shortDateFormat);
    const QChar sep = text.contains(u'.') ? u'.' : u'-';
    for (int n = 0; n < 2; ++n) {
        const qsizetype at = text.indexOf(sep);
        if (at < 0)
            break;
        text[at] = u'/';
    }
    return text;
}

std::int32_t GetRecordCount(dao::Recordset &rs)
{
    if (rs.BOF() && rs.EOF())
        return 0;
    if (!rs.EOF())
        rs.MoveLast();
    const std::int32_t count = rs.RecordCount();
    if (!rs.BOF())
        rs.MoveFirst();
    return count;
}

std::int32_t GetIdByNazwa(const QString &name, const QString &table)
{
    if (vb::Trim(name).isEmpty())
        return 0;
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT id FROM ") + table + QStringLiteral(" WHERE nazwa = ?"),
                                                dao::dbOpenSnapshot, 0, {name});
    const std::int32_t id = vb::CLng(rs["id"].Value());   // no row: the database's 3021
    rs.Close();
    return id;
}

QString CurrencyToSqlText(vb::Currency amount)
{
    const QString text = vb::Trim(vb::locale::currencyToString(amount));
    const QChar decimal = vb::locale::regional().decimalSeparator;
    const qsizetype at = text.indexOf(decimal);
    if (text.isEmpty() || decimal == u'.' || at < 0)
        return text;
    return text.left(at) + u'.' + text.mid(at + 1);
}

QString NullToEmpty(const vb::Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    return vb::CStr(value);
}

bool IsRecordsetEmpty(const dao::Recordset &rs) { return rs.BOF() && rs.EOF(); }

void EnsureIndexes(dao::Database db, const QString &table, std::initializer_list<const char *> columns)
{
    if (db.InTransaction())
        return;
    try {
        dao::TableDef td = db.TableDefs()[table];
        dao::Indexes indexes = td.Indexes();
        for (const char *column : columns) {
            const QString name = QString::fromLatin1(column);
            bool present = false;
            for (int i = 0; i < indexes.Count() && !present; ++i) {
                const dao::Fields f = indexes[i].Fields();
                present = f.Count() > 0 && f[0].Name().compare(name, Qt::CaseInsensitive) == 0;
            }
            if (present)
                continue;
            dao::Index index = td.CreateIndex(name);
            index.Fields().Append(index.CreateField(name));
            indexes.Append(index);
        }
    } catch (const vb::VbError &) {
        // Only speed is lost.
    }
}

QByteArray RowStamp(const dao::Recordset &rs)
{
    QByteArray out;
    const dao::Fields fields = rs.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const vb::Variant v = fields[i].Value();
        // The kind keeps 0 apart from Null and from "0"; the text of a value is exact for every
        // kind a column stores (a Currency to its last ten-thousandth).
        out += fields[i].Name().toUtf8();
        out += '\x1f';
        out += QByteArray::number(int(v.type()));
        out += '\x1f';
        if (!v.isNull() && !v.isEmpty())
            out += (v.holds<vb::Currency>() ? QString::number(v.get<vb::Currency>().raw()) : v.toString()).toUtf8();
        out += '\x1e';
    }
    return out;
}

QByteArray RowsStamp(dao::Database db, const QString &sql, const dao::Params &params)
{
    QByteArray out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly, params);
    while (!rs.EOF()) {
        out += RowStamp(rs);
        out += '\x1d';
        rs.MoveNext();
    }
    rs.Close();
    return out;
}

} // namespace common
