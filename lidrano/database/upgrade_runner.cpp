#include "lidrano/database/upgrade_runner.h"
#include "common/partnerprograms.h"
#include "common/yeartables.h"
#include "platform/vb/currency.h"
#include <algorithm>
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

class StepContext {
public:
    explicit StepContext(dao::Database &db) : db_(db) {}

    bool tableExists(const QString &name) const { return db_.TableDefs().Contains(name); }

    bool hasColumn(const QString &table, const QString &column) const
    {
        return db_.TableDefs()[table].Fields().Contains(column);
    }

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

    static vb::Variant value(Value v)
    {
        switch (v) {
        case Value::None: return vb::Variant(vb::Null);
        case Value::Zero: return vb::Variant(std::int16_t(0));
        case Value::One: return vb::Variant(std::int16_t(1));
        case Value::EmptyText: return vb::Variant(QString());
        case Value::VostiraDatabase: return vb::Variant(common::DefaultVostiraDatabase());
        case Value::DomeltaDatabase: return vb::Variant(common::DefaultDomeltaDatabase());
        }
        return {};
    }

    static dao::Field makeField(dao::TableDef &td, const Column &c)
    {
        dao::Field f = td.CreateField(c.name, c.type, c.type == dao::dbText ? c.size : 0);
        if (c.autoIncrement)
            f.SetAttributes(dao::dbAutoIncrField);
        if (c.def != Value::None && c.type != dao::dbDate)
            f.SetDefaultValue(value(c.def));
        if (c.type == dao::dbText && c.def == Value::EmptyText)
            f.SetAllowZeroLength(true);
        return f;
    }

    void run(const AddColumns &op)
    {
        for (const TableRef &ref : op.tables) {
            const QString name = resolve(ref);
            if (name.isEmpty())
                continue;
            dao::TableDef td = db_.TableDefs()[name];
            for (const Column &c : op.columns) {
                if (td.Fields().Contains(c.name))
                    continue;
                td.Fields().Append(makeField(td, c));
            }
        }
    }

    void run(const CreateTable &op)
    {
        if (tableExists(op.name))
            return;
        dao::TableDef td = db_.CreateTableDef(op.name);
        for (const Column &c : op.columns)
            td.Fields().Append(makeField(td, c));
        db_.TableDefs().Append(td);
    }

    void run(const CopyTable &op)
    {
        if (tableExists(op.to))
            return;
        QString sql = QStringLiteral("SELECT %1.* INTO %2 From %1").arg(op.from, op.to);
        if (!op.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + op.where;
        db_.Execute(sql + QLatin1Char(';'), dao::dbFailOnError);
        if (op.trimYear != 0)
            db_.Execute(QStringLiteral("DELETE * FROM %1 WHERE year(%2)<>%3;")
                            .arg(op.to, op.trimDateColumn, QString::number(op.trimYear)),
                        dao::dbFailOnError);
    }

    void run(const Execute &op) { db_.Execute(op.sql, dao::dbFailOnError); }

    void run(const FillNull &op)
    {
        for (const TableRef &ref : op.tables) {
            const QString table = resolve(ref);
            if (table.isEmpty())
                continue;
            for (const QString &column : op.columns) {
                if (!hasColumn(table, column))
                    continue;
                const QString head = QStringLiteral("UPDATE %1 SET %2=").arg(table, column);
                const QString tail = QStringLiteral(" WHERE %1 is null").arg(column);
                if (!op.fromColumn.isEmpty())
                    db_.Execute(head + op.fromColumn + tail, dao::dbFailOnError);
                else if (op.value == Value::Zero || op.value == Value::One)
                    db_.Execute(head + (op.value == Value::One ? u'1' : u'0') + tail, dao::dbFailOnError);
                else
                    db_.Execute(head + u'?' + tail, dao::dbFailOnError, {value(op.value)});
            }
        }
    }

    bool isEmpty(const QString &table)
    {
        dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM ") + table,
                                              dao::dbOpenSnapshot, dao::dbReadOnly);
        const bool empty = rs[QStringLiteral("N")].Value().toLong() == 0;
        rs.Close();
        return empty;
    }

    void run(const InsertIfEmpty &op)
    {
        const QString table = resolve(op.table);
        if (table.isEmpty() || !isEmpty(table))
            return;
        QStringList names, marks;
        dao::Params params;
        for (const auto &[name, v] : op.values) {
            names << name;
            marks << QStringLiteral("?");
            params.push_back(value(v));
        }
        db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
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

    static std::vector<StoredConstant> stored(const ConstantSet &set)
    {
        std::vector<StoredConstant> out;
        for (const ConstantRow &r : set) {
            vb::Currency c;
            vb::Currency::parse(r.wartosc, c);
            out.push_back({r.id, r.typ, r.nazwa.left(ConstantNameSize), c, r.opis.left(ConstantRemarkSize)});
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<StoredConstant> readConstants(const QString &table)
    {
        std::vector<StoredConstant> out;
        dao::Recordset rs = db_.OpenRecordset(
            QStringLiteral("SELECT ID, TYP, NAZWA, WARTOSC, OPIS FROM ") + table, dao::dbOpenSnapshot, dao::dbReadOnly);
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
        const std::vector<StoredConstant> now = readConstants(op.table), mine = stored(*op.set);
        bool replace = now.empty() || ids(now) != ids(mine);
        for (const ConstantSet *earlier : op.earlier)
            replace = replace || now == stored(*earlier);
        if (!replace)
            return;
        db_.Execute(QStringLiteral("DELETE * FROM %1;").arg(op.table), dao::dbFailOnError);
        const QString insert = QStringLiteral("INSERT INTO %1 (ID,TYP,NAZWA,WARTOSC,OPIS) VALUES (?,?,?,?,?);").arg(op.table);
        for (const StoredConstant &r : mine)
            db_.Execute(insert, dao::dbFailOnError,
                        {vb::Variant(r.id), vb::Variant(std::int16_t(r.typ)), vb::Variant(r.nazwa),
                         vb::Variant(r.wartosc), vb::Variant(r.opis)});
    }

    bool probeFindsNoValue(const Probe &p)
    {
        const QString table = p.table.kind == TableRef::Kind::WorkingYear ? common::GetYearTable(p.table.name)
                                                                           : p.table.name;
        if (!tableExists(table) || !hasColumn(table, p.column))
            return true;
        dao::Recordset rs = db_.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(p.column, table),
                                              dao::dbOpenForwardOnly, dao::dbReadOnly);
        const bool none = rs.EOF() || rs[p.column].Value().isNull();
        rs.Close();
        return none;
    }

private:
    dao::Database &db_;
};

void runStep(dao::Database &db, const Step &step)
{
    StepContext ctx(db);
    if (step.probe && !ctx.probeFindsNoValue(*step.probe))
        return;
    for (const Operation &op : step.operations)
        std::visit([&](const auto &o) { ctx.run(o); }, op);
}

} // namespace

int StoredVersion(dao::Database &db)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("twersja"), dao::dbOpenTable);
    const int version = rs[QStringLiteral("Wersja")].Value().toLong();
    rs.Close();
    return version;
}

int RunSteps(dao::Database &db, const std::vector<Step> &steps)
{
    int version = StoredVersion(db);
    for (const Step &step : steps) {
        const bool guarded = step.guard != EveryOpening;
        if (guarded && version >= step.guard)
            continue;
        db.BeginTrans();
        try {
            runStep(db, step);
            if (guarded)
                db.Execute(QStringLiteral("UPDATE twersja SET Wersja=?"), dao::dbFailOnError, {vb::Variant(step.sets)});
            db.CommitTrans();
        } catch (const vb::VbError &e) {
            db.Rollback();
            throw UpgradeError(step.guard, version, e);
        } catch (...) {
            db.Rollback();
            throw;
        }
        if (guarded)
            version = step.sets;
    }
    return version;
}

} // namespace lidrano::upgrade
