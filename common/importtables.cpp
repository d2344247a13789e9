/*
 * Copies whole tables from one company database into another inside a single transaction, row by
 * row. ImportTables opens the transaction and hands each table in turn to one Copier, which takes
 * rows from IOlderCompany::ForEachRow, checks their values against the target's columns and then
 * inserts the row or leaves it out. The keys of rows left out stay in the Copier from table to
 * table, so a parent table has to come before the tables that point to it. A database error during
 * the copy ends the run with nothing stored and comes back in the ImportResult.
 */
#include "common/importtables.h"
#include "common/importfirmy.h"

#include "platform/dao/jetfile.h"
#include "platform/vb/error.h"
#include <QFileInfo>
#include <map>
#include <set>

namespace common {

namespace {

class CompanyFile : public IOlderCompany {
public:
    explicit CompanyFile(dao::Database db) : db_(std::move(db)) {}
    ~CompanyFile() override { db_.Close(); }
    bool HasTable(const QString &table) const override { return db_.TableDefs().Contains(table); }
    QStringList Columns(const QString &table) const override
    {
        QStringList out;
        dao::Fields f = db_.TableDefs()[table].Fields();
        for (int i = 0; i < f.Count(); ++i)
            out << f[i].Name();
        return out;
    }
    void ForEachRow(const QString &table, const std::function<void(const std::vector<vb::Variant> &)> &row) const override
    {
        const int n = int(Columns(table).size());
        dao::Recordset rs = db_.OpenRecordset(table, dao::dbOpenSnapshot, dao::dbForwardOnly);
        // One buffer serves every row, so a callback must copy whatever it keeps after it returns.
        std::vector<vb::Variant> values(static_cast<std::size_t>(n), vb::Variant());
        for (; !rs.EOF(); rs.MoveNext()) {
            for (int i = 0; i < n; ++i)
                values[std::size_t(i)] = rs[i].Value();
            row(values);
        }
        rs.Close();
    }

    std::optional<dao::OversizedCell> TooLongCell(const QString &table, const QString &key) const override
    {
        return dao::findOversizedCell(db_, table, {}, key);
    }

private:
    mutable dao::Database db_;
};

// The keys of the rows left out, per table, for the rows that hang under them.
using LeftOut = std::map<QString, std::set<QString>>;

class Copier {
public:
    Copier(dao::Database &target, const IOlderCompany &source) : target_(target), source_(source) {}

    // Copies one table's rows; returns the rows left out.
    int copy(const ImportTable &c)
    {
        statement_ = QStringLiteral("SELECT * FROM %1").arg(c.table);
        if (!source_.HasTable(c.table))
            vb::raise(3078, QStringLiteral("W pliku nie ma tabeli %1").arg(c.table));
        const QStringList columns = source_.Columns(c.table);
        dao::Fields have = target_.TableDefs()[c.table].Fields();
        // Stays -1 when the column was not asked for or the source has no such column; the check
        // for taken keys or for left-out parents is then skipped for the whole table.
        int keyAt = -1, parentAt = -1;
        for (int i = 0; i < columns.size(); ++i) {
            if (!have.Contains(columns[i]))
                vb::raise(3265, QStringLiteral("Tabela %1 firmy nie ma kolumny %2").arg(c.table, columns[i]));
            if (!c.key.isEmpty() && columns[i].compare(c.key, Qt::CaseInsensitive) == 0)
                keyAt = i;
            if (!c.parentColumn.isEmpty() && columns[i].compare(c.parentColumn, Qt::CaseInsensitive) == 0)
                parentAt = i;
        }
        // The old rows go before the first insert; the caller's transaction brings them back if a
        // later step fails.
        if (c.key.isEmpty()) {
            statement_ = QStringLiteral("DELETE * FROM %1").arg(c.table);
            target_.Execute(statement_, dao::dbFailOnError);
        }
        QStringList names, marks;
        for (const QString &col : columns) {
            names << u'[' + col + u']';
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(c.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        // Counts in the target, so rows inserted earlier in this run are seen too: of two source
        // rows with key 5, where the target had none, the first is stored and the second left out.
        // Without a key column this query is never run.
        const QString taken = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [%2] = ?").arg(c.table, c.key);
        const std::set<QString> *orphans = nullptr;
        if (parentAt >= 0)
            if (const auto it = leftOut_.find(c.parentTable.toUpper()); it != leftOut_.end())
                orphans = &it->second;
        // Adding an entry to a std::map does not move the others, so the orphans pointer stays
        // valid.
        std::set<QString> &mine = leftOut_[c.table.toUpper()];
        int skipped = 0, place = 0;
        // From here on a failure is reported under the INSERT, even one met while reading the
        // source, checking a value or counting keys.
        statement_ = insert;
        std::vector<dao::Field> targets;
        for (const QString &col : columns)
            targets.push_back(have[col]);
        dao::Params checked(columns.size());
        try {
            source_.ForEachRow(c.table, [&](const std::vector<vb::Variant> &raw) {
                // Each value checked into its column first: a value that is not one stops the import.
                ++place;
                const vb::Variant id = keyAt >= 0 ? raw[std::size_t(keyAt)] : vb::Variant(vb::Null);
                for (std::size_t i = 0; i < raw.size(); ++i)
                    checked[i] = WartoscImportu(raw[i], targets[i], c.table, place, id);
                const dao::Params &values = checked;
                const bool orphan = orphans && orphans->count(values[std::size_t(parentAt)].toString()) > 0;
                if (orphan || (keyAt >= 0 && target_.OpenRecordset(taken, dao::dbOpenSnapshot, 0, {values[std::size_t(keyAt)]})[0]
                                                     .Value()
                                                     .toLong() > 0)) {
                    // A row left out because of its parent is recorded as well, so the omission
                    // passes down: if key 7 is taken, a row 12 under it is left out, and then the
                    // rows under 12.
                    if (keyAt >= 0)
                        mine.insert(values[std::size_t(keyAt)].toString());
                    ++skipped;
                    return;
                }
                target_.Execute(insert, dao::dbFailOnError, values);
            });
        } catch (const vb::VbError &e) {
            // A value too long to be read stopped the source's reader: its cell named.
            if (e.Number() != dao::err::DataConversion)
                if (const std::optional<dao::OversizedCell> cell = source_.TooLongCell(c.table, c.key))
                    ZaDlugaKomorka(c.table, *cell, &have);
            // Reached for a conversion error or when no overlong cell is found; ZaDlugaKomorka
            // itself never returns.
            throw;
        }
        return skipped;
    }
    const QString &statement() const { return statement_; }

private:
    dao::Database &target_;
    const IOlderCompany &source_;
    LeftOut leftOut_;
    QString statement_;
};

} // namespace

std::unique_ptr<IOlderCompany> OpenOlderCompany(const QString &path)
{
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(path, false, true);
    dao::limitSourceCells(db);   // a cell of any length in the file is refused, not loaded
    return std::make_unique<CompanyFile>(db);
}

ImportResult ImportTables(dao::Database &target, const IOlderCompany &source, const std::vector<ImportTable> &tables)
{
    ImportResult result;
    Copier copier(target, source);
    dao::Transaction tx(target);
    for (const ImportTable &c : tables) {
        try {
            const int skipped = copier.copy(c);
            result.rowsSkipped += skipped;
            if (skipped > 0)
                result.tablesWithSkips << c.table;
        } catch (const vb::VbError &e) {
            result.ok = false;
            result.failedTable = c.table;
            result.failedStatement = copier.statement();
            result.number = e.Number();
            result.error = e.Description();
            // The skips counted in earlier tables are cleared too, because those tables are rolled
            // back with this one.
            result.rowsSkipped = 0;
            result.tablesWithSkips.clear();
            return result;   // the transaction rolls back: the company stays as it was
        }
    }
    tx.Commit();
    return result;
}

bool SameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    // The canonical path resolves symbolic links but is empty for a file that does not exist; in
    // that case the absolute paths are compared instead, ignoring case.
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath().compare(fb.absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace common
