#include "lidrano/database/upgrade_runner.h"
#include "lidrano/database/upgrade_remake.h"
#include "common/partnerprograms.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "platform/vb/app.h"
#include "platform/vb/files.h"
#include "platform/vb/currency.h"
#include <QDir>
#include <QSet>
#include <algorithm>
#include <set>
#include <tuple>

namespace lidrano::upgrade {

TableRef Fixed(const QString &name) { return {TableRef::Kind::Fixed, name}; }
TableRef Year(const QString &name) { return {TableRef::Kind::Year, name}; }
TableRef WorkingYear(const QString &base) { return {TableRef::Kind::WorkingYear, base}; }

std::vector<TableRef> Years(const QString &base, int from, int to)
{
    std::vector<TableRef> out;
    for (int yy = from; yy <= to; ++yy)
        out.push_back(Year(base + QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'))));
    return out;
}

UpgradeError::UpgradeError(int guard, int storedVersion, const vb::VbError &cause)
    : vb::VbError(cause.Number(), cause.Description(), QStringLiteral("UpgradeDb")),
      guard_(guard), storedVersion_(storedVersion)
{
}

namespace {

// The sizes of the text columns of a constants table; a longer text is stored cut to them.
constexpr int ConstantNameSize = 30;
constexpr int ConstantRemarkSize = 50;

QString copyOf(const QString &table) { return table + QStringLiteral("_upgrade_copy"); }

void makeFolderOf(const MakeFolder &op)
{
    const QString folder = common::ResolveDataPath(ValueOf(op.folder).toString());
    if (!vb::MakePrivateFolder(folder))
        throw vb::VbError(75, QStringLiteral("Path/File access error: the folder %1 cannot be made.").arg(folder));
}

// Whether a statement names the table as a whole word, whatever the case. A plain search: the
// runner asks this of every statement for every table it watches, and a pattern made and
// compiled each time cost a third of a first opening.
bool namesTable(const QString &sql, const QString &table)
{
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype at = sql.indexOf(table, 0, Qt::CaseInsensitive); at >= 0;
         at = sql.indexOf(table, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + table.size();
        if ((at == 0 || !word(sql[at - 1])) && (end == sql.size() || !word(sql[end])))
            return true;
    }
    return false;
}

// Columns added to empty tables and not made yet. SQLite reads its whole schema again after
// every change of a table, and the steps add columns to the same new year tables again and
// again: an empty table collects what the steps add to it and is made again once, with all of
// them, before anything reads or writes it (and at the latest at the end of the run).
class PendingColumns {
public:
    bool holds(const QString &table) const { return tables_.contains(table.toLower()); }

    bool holds(const QString &table, const QString &column) const
    {
        const auto it = tables_.constFind(table.toLower());
        return it != tables_.cend() && std::any_of(it->columns.begin(), it->columns.end(), [&](const Column &c) {
                   return c.name.compare(column, Qt::CaseInsensitive) == 0;
               });
    }

    void add(const QString &table, const std::vector<Column> &columns)
    {
        Entry &e = tables_[table.toLower()];
        e.name = table;
        e.columns.insert(e.columns.end(), columns.begin(), columns.end());
    }

    // Makes the table with the columns it collected.
    void make(dao::Database &db, const QString &table)
    {
        const auto it = tables_.find(table.toLower());
        if (it == tables_.end())
            return;
        const Entry e = *it;
        tables_.erase(it);
        RemakeTable(db, e.name, copyOf(e.name), {}, e.columns);
    }

    // Makes every table that a statement written in the code names.
    void makeNamedIn(dao::Database &db, const QString &sql)
    {
        if (sql.isEmpty())
            return;
        for (const QString &key : tables_.keys())
            if (namesTable(sql, key))
                make(db, key);
    }

    void makeAll(dao::Database &db)
    {
        for (const QString &key : tables_.keys())
            make(db, key);
    }

    void forget(const QString &table) { tables_.remove(table.toLower()); }

    // What a step that fails had collected goes with the rest of the step.
    struct Entry {
        QString name;
        std::vector<Column> columns;
    };
    QHash<QString, Entry> snapshot() const { return tables_; }
    void restore(const QHash<QString, Entry> &tables) { tables_ = tables; }

private:
    QHash<QString, Entry> tables_;  // by lower-case name
};

// SQLite reads its whole schema again after every column it adds to a table, which makes a
// long run of added columns slow on a database of many tables; making a table costs no such
// reading. So a table that holds no row yet (a new year table, a new register) receives its
// further columns by being made again with them, once (PendingColumns).
class StepContext {
public:
    StepContext(dao::Database &db, QSet<QString> &fresh, QSet<QString> &made, PendingColumns &pending, bool everyOpening)
        : db_(db), fresh_(fresh), made_(made), pending_(pending), everyOpening_(everyOpening) {}

    bool tableExists(const QString &name) const { return db_.TableDefs().Contains(name); }

    bool hasColumn(const QString &table, const QString &column) const
    {
        return pending_.holds(table, column) || db_.TableDefs()[table].Fields().Contains(column);
    }

    // The table as the steps so far have defined it, made before it is read or written.
    void make(const QString &table) { pending_.make(db_, table); }
    void makeNamedIn(const QString &sql) { pending_.makeNamedIn(db_, sql); }

    // The table an operation works on, or an empty name when a year table is missing. A
    // missing single table is an error and raises it here.
    QString resolve(const TableRef &ref) const
    {
        switch (ref.kind) {
        case TableRef::Kind::Fixed:
            db_.TableDefs()[ref.name];  // raises "item not found" when missing
            return ref.name;
        case TableRef::Kind::Year:
            return tableExists(ref.name) ? ref.name : QString();
        case TableRef::Kind::WorkingYear: {
            const QString name = common::GetYearTable(ref.name);
            return tableExists(name) ? name : QString();
        }
        }
        return {};
    }

    static vb::Variant value(Value v) { return ValueOf(v); }

    void run(const AddColumns &op)
    {
        for (const TableRef &ref : op.tables) {
            const QString name = resolve(ref);
            if (name.isEmpty())
                continue;
            dao::TableDef td = db_.TableDefs()[name];
            std::vector<Column> missing;
            for (const Column &c : op.columns)
                if (!td.Fields().Contains(c.name) && !pending_.holds(name, c.name) &&
                    std::none_of(missing.begin(), missing.end(), [&](const Column &m) { return m.name.compare(c.name, Qt::CaseInsensitive) == 0; }))
                    missing.push_back(c);
            if (missing.empty())
                continue;
            if (pending_.holds(name) || (!tableExists(copyOf(name)) && isEmpty(name))) {
                pending_.add(name, missing);
                continue;
            }
            if (remakeable(name)) {
                RemakeTable(db_, name, copyOf(name), {}, missing);
                continue;
            }
            for (const Column &c : missing)
                td.Fields().Append(MakeField(td, c));
        }
    }

    // A table this small is made again with its changed columns rather than altered.
    bool remakeable(const QString &table)
    {
        return !tableExists(copyOf(table)) && (isEmpty(table) || RowCount(db_, table) <= RemakeRowLimit);
    }

    void run(const CreateTable &op)
    {
        if (tableExists(op.name))
            return;
        dao::TableDef td = db_.CreateTableDef(op.name);
        for (const Column &c : op.columns)
            td.Fields().Append(MakeField(td, c));
        db_.TableDefs().Append(td);
        fresh_.insert(op.name.toLower());
    }

    void run(const CopyTable &op)
    {
        if (tableExists(op.to))
            return;
        make(op.from);
        makeNamedIn(op.where);
        QString sql = QStringLiteral("SELECT [%1].* INTO [%2] From [%1]").arg(op.from, op.to);
        if (!op.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + op.where;
        db_.Execute(sql + QLatin1Char(';'), dao::dbFailOnError);
        const bool empty = db_.RecordsAffected() == 0;
        if (empty)
            fresh_.insert(op.to.toLower());
        // An empty copy has no row of another year to trim.
        if (op.trimYear != 0 && !empty)
            db_.Execute(QStringLiteral("DELETE * FROM [%1] WHERE year([%2])<>%3;")
                            .arg(op.to, op.trimDateColumn, QString::number(op.trimYear)),
                        dao::dbFailOnError);
    }

    void run(const Execute &op)
    {
        // A statement may write rows into any table it names.
        for (auto it = fresh_.begin(); it != fresh_.end();)
            it = namesTable(op.sql, *it) ? fresh_.erase(it) : std::next(it);
        makeNamedIn(op.sql);
        db_.Execute(op.sql, dao::dbFailOnError);
    }

    void run(const FillNull &op)
    {
        for (const TableRef &ref : op.tables) {
            const QString table = resolve(ref);
            // A table this run has just made has no row to fill.
            if (table.isEmpty() || (fresh_.contains(table.toLower()) && isEmpty(table)))
                continue;
            // A table still collecting its columns holds no row: only the fills kept at every
            // opening need its columns made.
            if (pending_.holds(table) && !everyOpening_)
                continue;
            make(table);
            QStringList present;
            for (const QString &column : op.columns)
                if (hasColumn(table, column) && !present.contains(column, Qt::CaseInsensitive))
                    present << column;
            if (present.isEmpty())
                continue;
            // At every opening the columns are kept filled for good: once that is so, an opening
            // reads nothing of the table. A fill of a step's own (or of a value that depends on
            // where the program keeps its data) is one pass over the table.
            const bool constant = op.value == Value::Zero || op.value == Value::One || op.value == Value::EmptyText;
            if (everyOpening_ && (constant || !op.fromColumn.isEmpty())) {
                db_.KeepFilled(table, present, op.fromColumn.isEmpty() ? value(op.value) : vb::Variant(vb::Null), op.fromColumn);
                continue;
            }
            QStringList sets, nulls;
            dao::Params params;
            for (const QString &column : present) {
                QString fill = QStringLiteral("?");
                if (!op.fromColumn.isEmpty())
                    fill = u'[' + op.fromColumn + u']';
                else if (op.value == Value::Zero || op.value == Value::One)
                    fill = op.value == Value::One ? QStringLiteral("1") : QStringLiteral("0");
                else
                    params.push_back(value(op.value));
                sets << QStringLiteral("[%1]=Nz([%1],%2)").arg(column, fill);
                nulls << QStringLiteral("[%1] is null").arg(column);
            }
            db_.Execute(QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(table, sets.join(u','), nulls.join(QStringLiteral(" OR "))),
                        dao::dbFailOnError, params);
        }
    }

    bool isEmpty(const QString &table) { return IsEmptyTable(db_, table); }

    void run(const InsertIfEmpty &op)
    {
        const QString table = resolve(op.table);
        if (table.isEmpty() || !isEmpty(table))
            return;
        make(table);
        fresh_.remove(table.toLower());
        QStringList names, marks;
        dao::Params params;
        for (const auto &[name, v] : op.values) {
            names << u'[' + name + u']';
            marks << QStringLiteral("?");
            params.push_back(value(v));
        }
        db_.Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3);")
                        .arg(table, names.join(u','), marks.join(u',')),
                    dao::dbFailOnError, params);
    }

    // A constant as stored: the text columns cut to their sizes, the value exact.
    struct StoredConstant {
        int id;
        int typ;
        QString nazwa;
        vb::Currency wartosc;
        QString opis;
        auto key() const { return std::tie(id, typ, nazwa, wartosc, opis); }
        bool operator<(const StoredConstant &o) const { return key() < o.key(); }
        bool operator==(const StoredConstant &o) const { return key() == o.key(); }
    };

    static StoredConstant storedOf(const ConstantRow &r)
    {
        vb::Currency c;
        vb::Currency::parse(r.wartosc, c);
        return {r.id, r.typ, r.nazwa.left(ConstantNameSize), c, r.opis.left(ConstantRemarkSize)};
    }

    static std::vector<StoredConstant> stored(const ConstantSet &set)
    {
        std::vector<StoredConstant> out;
        for (const ConstantRow &r : set)
            out.push_back(storedOf(r));
        std::sort(out.begin(), out.end());
        return out;
    }

    // The rows whose ID is none of `later`: what tells a table's layout and set.
    static std::vector<StoredConstant> without(std::vector<StoredConstant> rows, const std::set<int> &later)
    {
        std::erase_if(rows, [&](const StoredConstant &r) { return later.count(r.id) != 0; });
        return rows;
    }

    static void addLaterIds(const ConstantSet &set, std::set<int> &later)
    {
        for (const ConstantRow &r : set)
            if (r.addedLater)
                later.insert(r.id);
    }

    std::vector<StoredConstant> readConstants(const QString &table)
    {
        std::vector<StoredConstant> out;
        dao::Recordset rs = db_.OpenRecordset(
            QStringLiteral("SELECT ID, TYP, NAZWA, WARTOSC, OPIS FROM [%1]").arg(table), dao::dbOpenSnapshot, dao::dbReadOnly);
        auto text = [](const vb::Variant &v) { return v.isNull() ? QString() : v.toString(); };
        for (; !rs.EOF(); rs.MoveNext()) {
            const vb::Variant id = rs[QStringLiteral("ID")].Value(), typ = rs[QStringLiteral("TYP")].Value(),
                              w = rs[QStringLiteral("WARTOSC")].Value();
            out.push_back({id.isNull() ? -1 : int(id.toLong()), typ.isNull() ? -1 : int(typ.toLong()),
                           text(rs[QStringLiteral("NAZWA")].Value()),
                           w.isNull() ? vb::Currency::fromRaw(INT64_MIN) : w.toCurrency(),
                           text(rs[QStringLiteral("OPIS")].Value())});
        }
        rs.Close();
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::vector<int> ids(const std::vector<StoredConstant> &rows)
    {
        std::vector<int> out;
        for (const auto &r : rows)
            out.push_back(r.id);
        return out;
    }

    void run(const WriteConstants &op)
    {
        if (!tableExists(op.table))
            return;
        make(op.table);
        const std::vector<StoredConstant> now = readConstants(op.table), mine = stored(*op.set);
        std::set<int> later;
        addLaterIds(*op.set, later);
        for (const ConstantSet *earlier : op.earlier)
            addLaterIds(*earlier, later);
        const std::vector<StoredConstant> nowTold = without(now, later);
        bool replace = now.empty() || ids(nowTold) != ids(without(mine, later));
        for (const ConstantSet *earlier : op.earlier)
            replace = replace || nowTold == without(stored(*earlier), later);
        if (!replace)
            return;
        fresh_.remove(op.table.toLower());
        db_.Execute(QStringLiteral("DELETE * FROM [%1];").arg(op.table), dao::dbFailOnError);
        const QString insert = QStringLiteral("INSERT INTO [%1] (ID,TYP,NAZWA,WARTOSC,OPIS) VALUES (?,?,?,?,?);").arg(op.table);
        for (const StoredConstant &r : mine)
            db_.Execute(insert, dao::dbFailOnError,
                        {vb::Variant(r.id), vb::Variant(std::int16_t(r.typ)), vb::Variant(r.nazwa),
                         vb::Variant(r.wartosc), vb::Variant(r.opis)});
    }

    void run(const AddConstants &op)
    {
        if (!tableExists(op.table))
            return;
        make(op.table);
        std::set<int> held;
        for (const StoredConstant &r : readConstants(op.table))
            held.insert(r.id);
        const QString insert = QStringLiteral("INSERT INTO [%1] (ID,TYP,NAZWA,WARTOSC,OPIS) VALUES (?,?,?,?,?);").arg(op.table);
        for (const ConstantRow &row : *op.set) {
            if (!row.addedLater || held.count(row.id) != 0)
                continue;
            const StoredConstant r = storedOf(row);
            db_.Execute(insert, dao::dbFailOnError,
                        {vb::Variant(r.id), vb::Variant(std::int16_t(r.typ)), vb::Variant(r.nazwa),
                         vb::Variant(r.wartosc), vb::Variant(r.opis)});
        }
    }

    bool probeFindsNoValue(const Probe &p)
    {
        const QString table = p.table.kind == TableRef::Kind::WorkingYear ? common::GetYearTable(p.table.name)
                                                                           : p.table.name;
        if (!tableExists(table) || !hasColumn(table, p.column))
            return true;
        make(table);
        dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2]").arg(p.column, table),
                                              dao::dbOpenForwardOnly, dao::dbReadOnly);
        const bool none = rs.EOF() || rs[p.column].Value().isNull();
        rs.Close();
        return none;
    }

    // ---- Operations of the later stages

    QString nameOf(const TableRef &ref) const
    {
        return ref.kind == TableRef::Kind::WorkingYear ? common::GetYearTable(ref.name) : ref.name;
    }

    bool firstPass(const std::optional<FirstPass> &mark) const
    {
        if (!mark)
            return true;
        const QString table = nameOf(mark->table);
        if (!tableExists(table))
            return true;
        return !mark->column.isEmpty() && !hasColumn(table, mark->column);
    }

    void run(const Update &op)
    {
        if (!firstPass(op.once))
            return;
        const QString table = resolve(op.table);
        if (table.isEmpty())
            return;
        for (const QString &column : op.needs)
            if (!hasColumn(table, column))
                return;
        make(table);
        makeNamedIn(op.sql);
        dao::Params params;
        for (Value v : op.params)
            params.push_back(value(v));
        db_.Execute(op.sql.arg(table), dao::dbFailOnError, params);
    }

    void run(const ByValue &op)
    {
        if (!firstPass(op.once))
            return;
        std::optional<vb::Currency> stored;
        const QString table = nameOf(op.table);
        if (tableExists(table) && hasColumn(table, op.column)) {
            make(table);
            makeNamedIn(op.where);
            dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(op.column, table, op.where),
                                                  dao::dbOpenSnapshot, dao::dbReadOnly);
            if (!rs.EOF()) {
                const vb::Variant v = rs[op.column].Value();
                if (!v.isNull())
                    stored = v.toCurrency();
            }
            rs.Close();
        }
        for (const auto &[number, updates] : op.branches)
            if (!stored || *stored == vb::Currency::fromUnits(number))
                for (const Update &u : updates)
                    run(u);
    }

    void run(const YearCopy &op)
    {
        if (!tableExists(op.from) || tableExists(op.to))
            return;
        make(op.from);
        makeNamedIn(op.where);
        // A table this run has made (with the rows it carries from the year before) tells nothing.
        for (const QString &sibling : op.siblings)
            if (!made_.contains(sibling.toLower()) && tableExists(sibling) && !isEmpty(sibling))
                throw vb::VbError(dao::err::TableNotFound,
                                  QStringLiteral("The table '%1' of a year in use is missing: '%2' holds entries of that year.")
                                      .arg(op.to, sibling));
        run(CopyTable{op.from, op.to, op.where, op.trimYear});
        made_.insert(op.to.toLower());
    }

    void run(const AddTextColumn &op)
    {
        for (const TableRef &ref : op.tables) {
            const QString name = resolve(ref);
            if (name.isEmpty())
                continue;
            make(name);
            dao::TableDef td = db_.TableDefs()[name];
            if (!td.Fields().Contains(op.name)) {
                dao::Field f = td.CreateField(op.name, dao::dbText, op.size);
                f.SetDefaultValue(vb::Variant(op.text));
                if (op.text.isEmpty())
                    f.SetAllowZeroLength(true);
                td.Fields().Append(f);
            }
            db_.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %2 is null").arg(name, op.name), dao::dbFailOnError,
                        {vb::Variant(op.text)});
        }
    }

    void run(const RetypeColumn &op)
    {
        const QString &column = op.column.name;
        const QString copy = column + QStringLiteral("_RETYPE");
        for (const TableRef &ref : op.tables) {
            const QString table = resolve(ref);
            if (table.isEmpty() || !hasColumn(table, column))
                continue;
            make(table);
            dao::TableDef td = db_.TableDefs()[table];
            if (td.Fields()[column].Type() == op.column.type)
                continue;
            // SQLite checks and reads its whole schema again for every column it drops: a table
            // with no row to convert is made again with the column of its new type instead.
            if (isEmpty(table) && !tableExists(copyOf(table))) {
                QStringList dropped{column};
                if (hasColumn(table, copy))
                    dropped << copy;
                RemakeTable(db_, table, copyOf(table), dropped, {op.column});
                continue;
            }
            if (!hasColumn(table, copy))
                td.Fields().Append(td.CreateField(copy, op.column.type));
            db_.Execute(QStringLiteral("UPDATE [%1] SET [%2] = [%3]").arg(table, copy, column), dao::dbFailOnError);
            td.Fields().Delete(column);
            td.Fields().Append(MakeField(td, op.column));
            db_.Execute(QStringLiteral("UPDATE [%1] SET [%2] = [%3]").arg(table, column, copy), dao::dbFailOnError);
            td.Fields().Delete(copy);
        }
    }

    void run(const DropColumns &op)
    {
        const QString table = resolve(op.table);
        if (table.isEmpty())
            return;
        make(table);
        QStringList present;
        for (const QString &column : op.columns)
            if (hasColumn(table, column) && !present.contains(column, Qt::CaseInsensitive))
                present << column;
        if (present.isEmpty())
            return;
        // SQLite reads its whole schema again, several times, for every column it drops: many
        // columns go at once by making the table again without them.
        if ((present.size() > 1 && !tableExists(copyOf(table))) || remakeable(table)) {
            RemakeTable(db_, table, copyOf(table), present, {});
            return;
        }
        for (const QString &column : present)
            db_.Execute(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [%2]").arg(table, column), dao::dbFailOnError);
    }

    void run(const WidenText &op)
    {
        const QString table = resolve(op.table);
        if (table.isEmpty())
            return;
        make(table);
        const auto wideEnough = [&] {
            if (!hasColumn(table, op.column))
                return false;
            const dao::Field f = db_.TableDefs()[table].Fields()[op.column];
            return f.Type() == dao::dbText && f.Size() >= op.size;
        };
        if (wideEnough())
            return;
        if (remakeable(table)) {
            // The column made anew at its new size after the others, the copy column before it,
            // both holding the column's values (Null ones as `nullText`).
            const bool had = hasColumn(table, op.column);
            const QString source = had ? QStringLiteral("Nz([%1],'%2')").arg(op.column, QString(op.nullText).replace(u'\'', QLatin1String("''")))
                                       : u'[' + op.copy + u']';
            std::vector<Column> added;
            QStringList dropped;
            if (had)
                dropped << op.column;
            if (!op.keepCopy) {
                // One remaking, with the column's values carried straight into its new self.
                if (hasColumn(table, op.copy))
                    dropped << op.copy;
                added.push_back({op.column, dao::dbText, op.size, Value::EmptyText});
                QHash<QString, QString> fills;
                if (had || hasColumn(table, op.copy))
                    fills.insert(op.column.toLower(), source);
                RemakeTable(db_, table, copyOf(table), dropped, added, fills);
                return;
            }
            if (!hasColumn(table, op.copy))
                added.push_back({op.copy, dao::dbText, op.size, Value::EmptyText});
            added.push_back({op.column, dao::dbText, op.size, Value::EmptyText});
            QHash<QString, QString> fills;
            if (had || hasColumn(table, op.copy))
                fills.insert(op.column.toLower(), source);
            if (had)
                fills.insert(op.copy.toLower(), source);
            RemakeTable(db_, table, copyOf(table), dropped, added, fills);
            if (had && !added.empty() && added.front().name == op.column)
                db_.Execute(QStringLiteral("UPDATE [%1] SET [%2]=[%3]").arg(table, op.copy, op.column), dao::dbFailOnError);
            return;
        }
        const auto append = [&](const QString &name) {
            dao::TableDef td = db_.TableDefs()[table];
            dao::Field f = td.CreateField(name, dao::dbText, op.size);
            f.SetDefaultValue(vb::Variant(QString()));
            f.SetAllowZeroLength(true);
            td.Fields().Append(f);
        };
        if (!hasColumn(table, op.copy))
            append(op.copy);
        if (hasColumn(table, op.column)) {
            db_.Execute(QStringLiteral("UPDATE %1 SET %2=? WHERE %2 is null").arg(table, op.column), dao::dbFailOnError,
                        {vb::Variant(op.nullText)});
            db_.Execute(QStringLiteral("UPDATE %1 SET %2=%3").arg(table, op.copy, op.column), dao::dbFailOnError);
            db_.Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, op.column), dao::dbFailOnError);
        }
        append(op.column);
        db_.Execute(QStringLiteral("UPDATE %1 SET %2=%3").arg(table, op.column, op.copy), dao::dbFailOnError);
        if (!op.keepCopy)
            db_.Execute(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [%2]").arg(table, op.copy), dao::dbFailOnError);
    }

    long rowCount(const QString &table) { return RowCount(db_, table); }

    void run(const RebuildTable &op)
    {
        if (!tableExists(op.table) || tableExists(op.backup))
            return;
        make(op.table);
        const bool empty = isEmpty(op.table);
        RebuildTableKeepingCopy(db_, op.table, op.backup);
        // Made anew by this run; while it holds no row its further columns may remake it.
        if (empty)
            fresh_.insert(op.table.toLower());
    }

    void run(const MakeFolder &op) { makeFolderOf(op); }

    void run(const RetireTables &op)
    {
        for (const QString &table : op.entries)
            if (tableExists(table) && rowCount(table) > 0)
                return;
        for (const QString &table : op.tables)
            if (tableExists(table)) {
                pending_.forget(table);
                db_.Execute(QStringLiteral("DROP TABLE [%1]").arg(table), dao::dbFailOnError);
            }
    }

    void run(const CreateTableWithRows &op)
    {
        if (tableExists(op.table.name))
            return;
        const QString from = resolve(op.from);
        if (!from.isEmpty())
            make(from);
        makeNamedIn(op.where);
        dao::TableDef td = db_.CreateTableDef(op.table.name);
        for (const Column &c : op.table.columns) {
            dao::Field f = MakeField(td, c);
            if (c.type == dao::dbText)
                f.SetAllowZeroLength(true);
            td.Fields().Append(f);
        }
        db_.TableDefs().Append(td);
        if (from.isEmpty())
            return;
        QStringList columns;
        for (const QString &c : op.columns)
            columns << u'[' + c + u']';
        const QString list = columns.join(u',');
        QString sql = QStringLiteral("INSERT INTO [%1] (%2) SELECT %2 FROM [%3]").arg(op.table.name, list, from);
        if (!op.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + op.where;
        if (!op.order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + op.order;
        db_.Execute(sql + QLatin1Char(';'), dao::dbFailOnError);
    }

private:
    dao::Database &db_;
    QSet<QString> &fresh_;  // lower-case names
    QSet<QString> &made_;   // the year tables this run made, lower-case
    PendingColumns &pending_;
    bool everyOpening_;     // the step stands outside the guards
};

void runStep(dao::Database &db, const Step &step, QSet<QString> &fresh, QSet<QString> &made, PendingColumns &pending)
{
    StepContext ctx(db, fresh, made, pending, step.guard == EveryOpening);
    if (step.probe && !ctx.probeFindsNoValue(*step.probe))
        return;
    for (const Operation &op : step.operations)
        std::visit([&](const auto &o) { ctx.run(o); }, op);
}

} // namespace

void MakeFolders(const std::vector<Step> &steps)
{
    for (const Step &step : steps)
        for (const Operation &op : step.operations)
            if (const auto *folder = std::get_if<MakeFolder>(&op))
                makeFolderOf(*folder);
}

int StoredVersion(dao::Database &db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("twersja"), dao::dbOpenTable);
    const int version = rs[QStringLiteral("Wersja")].Value().toLong();
    rs.Close();
    return version;
}

int RunSteps(dao::Database &db, const std::vector<Step> &steps, const common::Progress &progress)
{
    int version = StoredVersion(db);
    // The steps run inside one transaction of the whole run, each in a transaction of its own
    // within it: a failed step is undone alone, the steps before it are kept, and the file is
    // written once.
    QSet<QString> fresh, made;
    PendingColumns pending;
    int failedGuard = -1;
    dao::Transaction whole(db);
    try {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step &step = steps[i];
            common::ReportProgress(progress, QStringLiteral("Aktualizuję bazę danych firmy"), int(i * 100 / steps.size()));
            const bool guarded = step.guard != EveryOpening;
            if (guarded && version >= step.guard)
                continue;
            const auto pendingBefore = pending.snapshot();
            try {
                dao::Transaction one(db);
                runStep(db, step, fresh, made, pending);
                if (guarded) {
                    pending.make(db, QStringLiteral("twersja"));
                    db.Execute(QStringLiteral("UPDATE twersja SET Wersja=?"), dao::dbFailOnError, {vb::Variant(step.sets)});
                }
                one.Commit();
            } catch (...) {
                failedGuard = step.guard;
                pending.restore(pendingBefore);
                throw;
            }
            if (guarded)
                version = step.sets;
        }
    } catch (const vb::VbError &e) {
        // The failed step is rolled back already; the steps before it are kept, with the columns
        // they added (should that fail, nothing of the run is kept: the next opening runs it again).
        pending.makeAll(db);
        whole.Commit();
        if (failedGuard >= 0)
            throw UpgradeError(failedGuard, version, e);
        throw;
    } catch (...) {
        pending.makeAll(db);
        whole.Commit();
        throw;
    }
    // The tables still collecting columns are made before the run's work reaches the file; a
    // failure there leaves the whole run uncommitted, so that the file keeps no step without its
    // columns.
    pending.makeAll(db);
    whole.Commit();
    return version;
}

} // namespace lidrano::upgrade
