#include "vostira/shell/importfirm.h"

#include "platform/vb/error.h"
#include <QFileInfo>

namespace vostira {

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
        std::vector<vb::Variant> values(static_cast<std::size_t>(n), vb::Variant());
        for (; !rs.EOF(); rs.MoveNext()) {
            for (int i = 0; i < n; ++i)
                values[std::size_t(i)] = rs[i].Value();
            row(values);
        }
        rs.Close();
    }

private:
    mutable dao::Database db_;
};

struct Category {
    QString table;
    QString key;           // the key column; empty: FIRMA, whose rows are replaced
};

// Copies one table's rows; returns the rows left out for a key that is taken.
int copyTable(dao::Database &target, const IOlderCompany &source, const Category &c)
{
    if (!source.HasTable(c.table))
        vb::raise(3078, QStringLiteral("W pliku nie ma tabeli %1").arg(c.table));
    const QStringList columns = source.Columns(c.table);
    dao::Fields have = target.TableDefs()[c.table].Fields();
    int keyAt = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (!have.Contains(columns[i]))
            vb::raise(3265, QStringLiteral("Tabela %1 firmy nie ma kolumny %2").arg(c.table, columns[i]));
        if (!c.key.isEmpty() && columns[i].compare(c.key, Qt::CaseInsensitive) == 0)
            keyAt = i;
    }
    if (c.key.isEmpty())
        target.Execute(QStringLiteral("DELETE * FROM %1").arg(c.table), dao::dbFailOnError);
    QStringList names, marks;
    for (const QString &col : columns) {
        names << u'[' + col + u']';
        marks << QStringLiteral("?");
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(c.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const QString taken = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE [%2] = ?").arg(c.table, c.key);
    int skipped = 0;
    source.ForEachRow(c.table, [&](const std::vector<vb::Variant> &values) {
        if (keyAt >= 0 && target.OpenRecordset(taken, dao::dbOpenSnapshot, 0, {values[std::size_t(keyAt)]})[0].Value().toLong() > 0) {
            ++skipped;
            return;
        }
        target.Execute(insert, dao::dbFailOnError, dao::Params(values.begin(), values.end()));
    });
    return skipped;
}

} // namespace

std::unique_ptr<IOlderCompany> OpenOlderCompany(const QString &path)
{
    return std::make_unique<CompanyFile>(dao::DBEngine::Workspaces(0).OpenDatabase(path, false, true));
}

ImportResult ImportTables(dao::Database &target, const IOlderCompany &source, const ImportChoice &choice)
{
    std::vector<Category> chosen;
    if (choice.firma)
        chosen.push_back({QStringLiteral("FIRMA"), QString()});
    if (choice.przelewy)
        chosen.push_back({QStringLiteral("PRZELEWY"), QStringLiteral("ID")});
    if (choice.cykliczne)
        chosen.push_back({QStringLiteral("CYKLICZNE"), QStringLiteral("NAZWA")});
    if (choice.kontrahenci)
        chosen.push_back({QStringLiteral("KONTRAHENCI"), QStringLiteral("ID")});
    ImportResult result;
    dao::Transaction tx(target);
    for (const Category &c : chosen) {
        try {
            result.rowsSkipped += copyTable(target, source, c);
        } catch (const vb::VbError &e) {
            result.ok = false;
            result.failedTable = c.table;
            result.number = e.Number();
            result.error = e.Description();
            result.rowsSkipped = 0;
            return result;   // the transaction rolls back: the company stays as it was
        }
    }
    tx.Commit();
    return result;
}

bool SameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return fa.absoluteFilePath().compare(fb.absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace vostira
