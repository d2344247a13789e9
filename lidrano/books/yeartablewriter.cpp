#include "lidrano/books/yeartablewriter.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "platform/vb/vbfunc.h"
#include <QSet>

namespace lidrano {

namespace {

bool isNumberType(int t)
{
    switch (t) {
    case dao::dbBoolean:
    case dao::dbByte:
    case dao::dbInteger:
    case dao::dbLong:
    case dao::dbCurrency:
    case dao::dbSingle:
    case dao::dbDouble: return true;
    default: return false;
    }
}

bool noDefault(const dao::Field &column)
{
    const vb::Variant d = column.DefaultValue();
    return d.isNull() || d.isEmpty();
}

} // namespace

YearTableWriter::YearTableWriter(dao::Database db, QString table, int taxYear)
    : db_(std::move(db)), table_(std::move(table)), taxYear_(taxYear)
{
}

QString YearTableWriter::fitProblem(const Cells &cells) const
{
    const dao::Fields fields = db_.TableDefs()[table_].Fields();
    for (const Cell &c : cells) {
        const QString name = QString::fromLatin1(c.name);
        const QString field = QString::fromUtf8(c.field);
        if (!fields.Contains(name)) {
            if (c.inLayout)
                return QStringLiteral("Tabela %1 nie ma kolumny %2 (pole \"%3\"), którą tabele tego roku muszą mieć: "
                                      "zmieniono ją poza programem. Niczego nie zapisano; przywróć bazę z kopii.")
                    .arg(table_, name, field);
            if (c.empty)
                continue;
            return QStringLiteral("Tabela %1 nie ma pola \"%2\": tej wartości nie można w niej zapisać.").arg(table_, field);
        }
        const QString problem = common::ColumnFitProblem(c.value, fields[name], field);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

void YearTableWriter::EnsureIndexes() { common::EnsureIndexes(db_, table_, {"LP", "NR_DOWODU"}); }

bool YearTableWriter::HasDocument(const QString &nrDowodu, std::int32_t exceptId) const
{
    dao::Recordset rs = db_.OpenRecordset(
        QStringLiteral("SELECT count(*) AS n FROM [%1] WHERE nr_dowodu = ? AND id <> ?").arg(table_), dao::dbOpenSnapshot,
        dao::dbReadOnly, {nrDowodu, exceptId});
    const bool found = !rs.EOF() && vb::CLng(vb::Nz(rs["n"].Value(), 0)) > 0;
    rs.Close();
    return found;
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

QByteArray YearTableWriter::Stamp(std::int32_t id) const
{
    dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenSnapshot,
                                          dao::dbReadOnly, {id});
    const QByteArray stamp = rs.EOF() ? QByteArray() : common::RowStamp(rs);
    rs.Close();
    return stamp;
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

std::int32_t YearTableWriter::NextLp(std::int32_t counter) const
{
    const std::int32_t highest = MaxLp();
    return highest > 0 ? highest + 1 : counter;
}

void YearTableWriter::write(dao::Recordset &rs, const Cells &cells, bool fresh) const
{
    const dao::Fields fields = db_.TableDefs()[table_].Fields();
    QSet<QString> written;
    for (const Cell &c : cells) {
        const QString name = QString::fromLatin1(c.name);
        if (!fields.Contains(name))
            continue;   // FitProblem has made sure that nothing is lost
        rs[name] = c.value.holds<QString>() ? common::StoredText(c.value.get<QString>(), fields[name]) : c.value;
        if (fresh)
            written.insert(name.toUpper());
    }
    if (!fresh)
        return;
    for (int i = 0; i < fields.Count(); ++i) {
        const dao::Field column = fields[i];
        if ((column.Attributes() & dao::dbAutoIncrField) || !isNumberType(column.Type()) || !noDefault(column))
            continue;
        if (!written.contains(column.Name().toUpper()))
            rs[column.Name()] = vb::Variant(std::int16_t(0));
    }
}

dao::Recordset YearTableWriter::openRow(std::int32_t id) const
{
    return db_.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE id = ?").arg(table_), dao::dbOpenDynaset, 0, {id});
}

std::int32_t YearTableWriter::insert(const Cells &cells)
{
    dao::Recordset rs = db_.OpenRecordset(table_, dao::dbOpenDynaset, dao::dbAppendOnly);
    rs.AddNew();
    const std::int32_t id = vb::CLng(rs["ID"].Value());
    write(rs, cells, true);
    rs.Update();
    rs.Close();
    return id;
}

void YearTableWriter::update(std::int32_t id, const Cells &cells)
{
    dao::Recordset rs = openRow(id);
    if (rs.EOF())
        vb::raise(dao::err::NoCurrentRecord);
    rs.Edit();
    write(rs, cells, false);
    rs.Update();
    rs.Close();
}

void YearTableWriter::Delete(std::int32_t id)
{
    db_.Execute(QStringLiteral("DELETE FROM [%1] WHERE id = ?").arg(table_), dao::dbFailOnError, {id});
    if (db_.RecordsAffected() < 1)
        vb::raise(dao::err::NoCurrentRecord);
}

} // namespace lidrano
