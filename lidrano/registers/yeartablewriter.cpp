#include "lidrano/registers/yeartablewriter.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "platform/vb/vbfunc.h"
#include <QSet>

namespace lidrano {

namespace {

bool isNumberType(int t)
{
    return t == dao::dbByte || t == dao::dbInteger || t == dao::dbLong || t == dao::dbCurrency || t == dao::dbSingle ||
           t == dao::dbDouble || t == dao::dbBoolean;
}

bool isEmptyValue(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return true;
    if (v.holds<QString>())
        return v.get<QString>().isEmpty();
    if (v.isNumeric())
        return vb::CDbl(v) == 0;
    return false;
}

} // namespace

YearTableWriter::YearTableWriter(dao::Database db, QString table) : db_(std::move(db)), table_(std::move(table)) {}

QString YearTableWriter::FitProblem(const ColumnValues &values) const
{
    const dao::Fields fields = db_.TableDefs()[table_].Fields();
    for (const ColumnValue &c : values) {
        const QString name = QString::fromLatin1(c.name);
        const QString caption = QString::fromUtf8(c.caption);
        if (!fields.Contains(name)) {
            if (!isEmptyValue(c.value))
                return QStringLiteral("Tabela %1 nie ma pola \"%2\": tej wartości nie można w niej zapisać.").arg(table_, caption);
            continue;
        }
        const QString problem = common::ColumnFitProblem(c.value, fields[name], caption);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

void YearTableWriter::EnsureIndexes(std::initializer_list<const char *> columns) { common::EnsureIndexes(db_, table_, columns); }

bool YearTableWriter::HasDocument(const QString &nrDowodu, std::int32_t exceptId) const
{
    dao::Recordset rs = db_.OpenRecordset(
        QStringLiteral("SELECT count(*) AS n FROM [%1] WHERE nr_dowodu = ? AND id <> ?").arg(table_), dao::dbOpenSnapshot,
        dao::dbReadOnly, {nrDowodu, exceptId});
    const bool found = !rs.EOF() && vb::CLng(vb::Nz(rs["n"].Value(), 0)) > 0;
    rs.Close();
    return found;
}

std::optional<StoredRow> YearTableWriter::Read(std::int32_t id) const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenSnapshot,
                                          dao::dbReadOnly, {id});
    std::optional<StoredRow> row;
    if (!rs.EOF())
        row = StoredRow::FromRecordset(rs);
    rs.Close();
    return row;
}

std::optional<std::int32_t> YearTableWriter::IdOfLp(std::int32_t lp) const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT min(id) AS i FROM [%1] WHERE lp = ?").arg(table_),
                                          dao::dbOpenSnapshot, dao::dbReadOnly, {lp});
    std::optional<std::int32_t> id;
    if (!rs.EOF() && !rs["i"].Value().isNull())
        id = vb::CLng(rs["i"].Value());
    rs.Close();
    return id;
}

std::int32_t YearTableWriter::MaxLp() const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT max(lp) AS m FROM [%1]").arg(table_), dao::dbOpenSnapshot,
                                          dao::dbReadOnly);
    const std::int32_t m = rs.EOF() ? 0 : vb::CLng(vb::Nz(rs["m"].Value(), 0));
    rs.Close();
    return m;
}

void YearTableWriter::Lock()
{
    // A write that changes nothing: the transaction holds the file's write lock from here on.
    db_.Execute(QStringLiteral("UPDATE [%1] SET lp = lp WHERE id = 0").arg(table_), dao::dbFailOnError);
}

std::int32_t YearTableWriter::NextLp(std::int32_t counter) const { return std::max(counter, MaxLp() + 1); }

void YearTableWriter::write(dao::Recordset &rs, const ColumnValues &values, bool fresh) const
{
    const dao::Fields fields = db_.TableDefs()[table_].Fields();
    QSet<QString> written;
    for (const ColumnValue &c : values) {
        const QString name = QString::fromLatin1(c.name);
        if (!fields.Contains(name))
            continue;   // FitProblem has made sure that nothing is lost
        const dao::Field column = fields[name];
        rs[name] = c.value.holds<QString>() ? common::StoredText(c.value.get<QString>(), column) : c.value;
        written.insert(name.toUpper());
    }
    if (!fresh)
        return;
    for (int i = 0; i < fields.Count(); ++i) {
        const dao::Field column = fields[i];
        const QString name = column.Name();
        if (written.contains(name.toUpper()) || (column.Attributes() & dao::dbAutoIncrField) || !isNumberType(column.Type()))
            continue;
        if (column.DefaultValue().isNull() || column.DefaultValue().isEmpty())
            rs[name] = vb::Variant(std::int16_t(0));
    }
}

std::int32_t YearTableWriter::Insert(const ColumnValues &values)
{
    dao::Recordset rs = db_.OpenRecordset(table_, dao::dbOpenDynaset, dao::dbAppendOnly);
    rs.AddNew();
    const std::int32_t id = vb::CLng(rs["ID"].Value());
    write(rs, values, true);
    rs.Update();
    rs.Close();
    return id;
}

void YearTableWriter::Update(std::int32_t id, const ColumnValues &values)
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenDynaset, 0,
                                          {id});
    if (rs.EOF())
        vb::raise(dao::err::NoCurrentRecord);
    rs.Edit();
    write(rs, values, false);
    rs.Update();
    rs.Close();
}

void YearTableWriter::Delete(std::int32_t id)
{
    db_.Execute(QStringLiteral("DELETE FROM [%1] WHERE id = ?").arg(table_), dao::dbFailOnError, {id});
    if (db_.RecordsAffected() == 0)
        vb::raise(dao::err::NoCurrentRecord);
}

} // namespace lidrano
