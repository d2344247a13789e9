#include "domelta/database/upgrade.h"

#include "domelta/database/schema.h"
#include "platform/vb/error.h"
#include <QStringList>
#include <algorithm>
#include <vector>

namespace domelta {

namespace {

std::function<void(int)> &stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

struct ColumnStep {
    QString probe;          // the column whose presence marks the step done
    QStringList columns;    // added together, in this order
    int version;
    QString fill;           // fills the new column of the existing row; empty: none
};

const std::vector<ColumnStep> &columnSteps()
{
    static const std::vector<ColumnStep> steps = {
        {QStringLiteral("RNr1"), {QStringLiteral("RNr1"), QStringLiteral("RNr2")}, 2, QString()},
        {QStringLiteral("IleKas"), {QStringLiteral("IleKas")}, 3,
         QStringLiteral("UPDATE tWersja SET IleKas = 99 WHERE IleKas IS NULL")},
        {QStringLiteral("DwaNaStr"), {QStringLiteral("DwaNaStr")}, 4,
         QStringLiteral("UPDATE tWersja SET DwaNaStr = 0 WHERE DwaNaStr IS NULL")},
    };
    return steps;
}

// An index of the full schema that files made before it lack.
struct IndexStep {
    QString table, index;
    int version;
};

const std::vector<IndexStep> &indexSteps()
{
    static const std::vector<IndexStep> steps = {
        {QStringLiteral("KPKW"), QString::fromLatin1(schema::KpKwNumberIndex), 5},
    };
    return steps;
}

const schema::Column &fullColumn(const QString &name)
{
    for (const schema::Column &c : schema::FindTable(QStringLiteral("tWersja"))->columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw vb::VbError(3265, QStringLiteral("Brak kolumny %1 w schemacie").arg(name));
}

bool hasColumn(dao::Database &db, const QString &column)
{
    dao::TableDefs defs = db.TableDefs();
    return defs.Contains(QStringLiteral("tWersja")) && defs[QStringLiteral("tWersja")].Fields().Contains(column);
}

// The ID of the last register row in the table's stored order; 0 when there is none or the
// table cannot be read.
long lastRegister(dao::Database &db)
{
    try {
        if (!db.TableDefs().Contains(QStringLiteral("KASY")))
            return 0;
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID FROM KASY ORDER BY rowid"), dao::dbOpenSnapshot);
        if (rs.EOF())
            return 0;
        rs.MoveLast();
        const long id = rs[0].Value().toLong();
        rs.Close();
        return id;
    } catch (const vb::VbError &) {
        return 0;
    }
}

bool registersDue(dao::Database &db) { return lastRegister(db) < 100; }

bool hasIndex(dao::Database &db, const QString &table, const QString &index)
{
    dao::TableDefs defs = db.TableDefs();
    if (!defs.Contains(table))
        return true;   // no table to index: nothing to do
    dao::Indexes indexes = defs[table].Indexes();
    for (int i = 0; i < indexes.Count(); ++i)
        if (indexes[i].Name().compare(index, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void runIndexStep(dao::Database &db, const IndexStep &s)
{
    const schema::Table *table = schema::FindTable(s.table);
    const auto spec = std::find_if(table->indexes.begin(), table->indexes.end(),
                                   [&](const schema::IndexSpec &x) { return x.name == s.index; });
    dao::TableDef td = db.TableDefs()[s.table];
    dao::Index index = td.CreateIndex(spec->name);
    for (const QString &column : spec->columns)
        index.Fields().Append(index.CreateField(column));
    td.Indexes().Append(index);
    db.TableDefs().Refresh();
    db.Execute(QStringLiteral("UPDATE tWersja SET Wersja = ?"), dao::dbFailOnError, {vb::Variant(s.version)});
}

void runColumnStep(dao::Database &db, const ColumnStep &s)
{
    dao::TableDef td = db.TableDefs()[QStringLiteral("tWersja")];   // a missing table is an error
    for (const QString &name : s.columns) {
        if (td.Fields().Contains(name))
            continue;
        const schema::Column &c = fullColumn(name);
        dao::Field f = td.CreateField(c.name, c.type, c.size);
        if (c.def)
            f.SetDefaultValue(*c.def);
        if (c.type == dao::dbText)
            f.SetAllowZeroLength(true);
        td.Fields().Append(f);
    }
    db.TableDefs().Refresh();
    db.Execute(QStringLiteral("UPDATE tWersja SET Wersja = ?"), dao::dbFailOnError, {vb::Variant(s.version)});
    if (!s.fill.isEmpty())
        db.Execute(s.fill, dao::dbFailOnError);
}

void addRegisters(dao::Database &db)
{
    const QString taken = QStringLiteral("SELECT COUNT(*) FROM KASY WHERE ID = ?");
    for (int n = schema::CreatedRegisters + 1; n <= schema::RegisterCount; ++n) {
        // A register that exists keeps its name, balance and counters.
        if (db.OpenRecordset(taken, dao::dbOpenSnapshot, 0, {vb::Variant(n)})[0].Value().toLong() > 0)
            continue;
        db.Execute(QStringLiteral("INSERT INTO KASY (ID, NAZWA, STAN, NR_KP, NR_KW, NR_RK) VALUES (?, ?, 0, 1, 1, 1)"),
                   dao::dbFailOnError, {vb::Variant(n), vb::Variant(schema::RegisterName(n))});
    }
}

// Files made before registers ran past 255 keep KPKW.NR_KASY as a byte.
bool registerColumnNarrow(dao::Database &db)
{
    dao::TableDefs defs = db.TableDefs();
    if (!defs.Contains(QStringLiteral("KPKW")))
        return false;
    dao::Fields f = defs[QStringLiteral("KPKW")].Fields();
    return f.Contains(QStringLiteral("NR_KASY")) && f[QStringLiteral("NR_KASY")].Type() == dao::dbByte;
}

// Widens KPKW.NR_KASY to the Integer of the full schema, each document keeping its register.
// The column is made again at its place (the table's last) through a column that carries the
// values meanwhile.
void widenRegisterColumn(dao::Database &db)
{
    const QString carry = QStringLiteral("NR_KASY_WIDENING");
    dao::TableDef td = db.TableDefs()[QStringLiteral("KPKW")];
    // An index of several columns holds the column in place; the index step makes it again.
    if (hasIndex(db, QStringLiteral("KPKW"), QString::fromLatin1(schema::KpKwNumberIndex)))
        td.Indexes().Delete(QString::fromLatin1(schema::KpKwNumberIndex));
    td.Fields().Append(td.CreateField(carry, dao::dbInteger));
    db.Execute(QStringLiteral("UPDATE KPKW SET %1 = NR_KASY").arg(carry), dao::dbFailOnError);
    td.Fields().Delete(QStringLiteral("NR_KASY"));
    const schema::Table *kpkw = schema::FindTable(QStringLiteral("KPKW"));
    for (const schema::Column &c : kpkw->columns) {
        if (c.name != QStringLiteral("NR_KASY"))
            continue;
        dao::Field f = td.CreateField(c.name, c.type, c.size);
        if (c.def)
            f.SetDefaultValue(*c.def);
        td.Fields().Append(f);
    }
    db.Execute(QStringLiteral("UPDATE KPKW SET NR_KASY = %1").arg(carry), dao::dbFailOnError);
    td.Fields().Delete(carry);
    db.TableDefs().Refresh();
}

} // namespace

int UpgradeStepCount() { return int(columnSteps().size()) + 2 + int(indexSteps().size()); }

void SetUpgradeStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

int UpgradeDb(dao::Database &db)
{
    // The probes first, outside any transaction: a database at the full schema is not written.
    bool any = registersDue(db) || registerColumnNarrow(db);
    for (const ColumnStep &s : columnSteps())
        any = any || !hasColumn(db, s.probe);
    for (const IndexStep &s : indexSteps())
        any = any || !hasIndex(db, s.table, s.index);
    if (!any)
        return 0;
    dao::Transaction tx(db);
    int ran = 0;
    int number = 0;
    for (const ColumnStep &s : columnSteps()) {
        ++number;
        if (hasColumn(db, s.probe))
            continue;
        runColumnStep(db, s);
        ++ran;
        if (stepHook())
            stepHook()(number);
    }
    ++number;
    if (registersDue(db)) {
        addRegisters(db);
        ++ran;
        if (stepHook())
            stepHook()(number);
    }
    ++number;
    if (registerColumnNarrow(db)) {
        widenRegisterColumn(db);
        ++ran;
        if (stepHook())
            stepHook()(number);
    }
    // After the widening, which makes KPKW.NR_KASY again.
    for (const IndexStep &s : indexSteps()) {
        ++number;
        if (hasIndex(db, s.table, s.index))
            continue;
        runIndexStep(db, s);
        ++ran;
        if (stepHook())
            stepHook()(number);
    }
    tx.Commit();
    return ran;
}

} // namespace domelta
