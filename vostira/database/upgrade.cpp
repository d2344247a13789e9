#include "vostira/database/upgrade.h"

#include "vostira/database/schema.h"
#include "platform/vb/error.h"
#include <variant>
#include <vector>

namespace vostira {

namespace {

using schema::Column;

std::function<void(int)> &stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// Adds the columns the table lacks, in order.
struct AddColumns {
    QString table;
    std::vector<Column> columns;
};
// Makes the table with its columns and indexes when it is missing.
struct CreateTable {
    QString table;
    std::vector<Column> columns;
    std::vector<schema::IndexSpec> indexes = {};
};
// A statement written here, never with outside values in its text.
struct Execute {
    QString sql;
};

using Operation = std::variant<AddColumns, CreateTable, Execute>;

struct Step {
    QString probeTable;
    QString probeColumn;
    std::vector<Operation> operations;
};

const schema::Table &fullTable(const QString &name)
{
    for (const schema::Table &t : schema::FullSchema())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw vb::VbError(3265, QStringLiteral("Brak tabeli %1 w schemacie").arg(name));
}

// The named columns of a table of the full schema, with their types and defaults.
std::vector<Column> columnsOf(const QString &table, const QStringList &names)
{
    std::vector<Column> out;
    for (const QString &n : names)
        for (const Column &c : fullTable(table).columns)
            if (c.name.compare(n, Qt::CaseInsensitive) == 0)
                out.push_back(c);
    return out;
}

std::vector<Column> accountSlots(int from, int to)
{
    std::vector<Column> out;
    for (int n = from; n <= to; ++n)
        for (const Column &c : schema::AccountSlot(n))
            out.push_back(c);
    return out;
}

Column nip(const char *name)
{
    return Column{QString::fromLatin1(name), dao::dbText, 13, vb::Variant(QString()), false};
}

QString insertSettings(bool withSzary, bool withEliksir, bool czteryNaStronie)
{
    QString cols = QStringLiteral("Data, Wstawiany, Nowe, CzteryOdcinki, CzteryNaStronie");
    QString vals = QStringLiteral("True, False, False, True, %1").arg(czteryNaStronie ? QStringLiteral("True") : QStringLiteral("False"));
    if (withSzary) {
        cols += QStringLiteral(", Szary");
        vals += QStringLiteral(", False");
    }
    if (withEliksir) {
        cols += QStringLiteral(", Eliksir");
        vals += QStringLiteral(", 0");
    }
    return QStringLiteral("INSERT INTO Ustawienia (%1) VALUES (%2)").arg(cols, vals);
}

const std::vector<Step> &steps()
{
    static const std::vector<Step> list = [] {
        const std::vector<Column> ustawienia = fullTable(QStringLiteral("Ustawienia")).columns;
        const std::vector<Column> ustawienia2 = fullTable(QStringLiteral("Ustawienia2")).columns;
        std::vector<Step> s;
        // 1: the NIP columns of the oldest files.
        s.push_back({QStringLiteral("CYKLICZNE"), QStringLiteral("Klient_NIP"),
                     {AddColumns{QStringLiteral("CYKLICZNE"), {nip("Klient_NIP")}},
                      AddColumns{QStringLiteral("PRZELEWY"), {nip("Klient_NIP")}},
                      AddColumns{QStringLiteral("KONTRAHENCI"), {nip("NIP")}},
                      AddColumns{QStringLiteral("FIRMA"), {nip("firma_NIP")}}}});
        // 2: the print settings with their first row.
        s.push_back({QStringLiteral("Ustawienia"), QStringLiteral("Data"),
                     {CreateTable{QStringLiteral("Ustawienia"), {ustawienia.begin(), ustawienia.begin() + 5}},
                      Execute{insertSettings(false, false, true)}}});
        // 3: the extra margins with their row.
        s.push_back({QStringLiteral("Ustawienia2"), QStringLiteral("MargLewy"),
                     {CreateTable{QStringLiteral("Ustawienia2"), ustawienia2},
                      Execute{QStringLiteral("INSERT INTO Ustawienia2 (MargLewy, MargPrawy) VALUES (0, 0)")}}});
        // 4: account slots 4 to 10.
        s.push_back({QStringLiteral("FIRMA"), QStringLiteral("BANK_NAZWA4"), {AddColumns{QStringLiteral("FIRMA"), accountSlots(4, 10)}}});
        // 5: grey print, with a further settings row.
        s.push_back({QStringLiteral("Ustawienia"), QStringLiteral("Szary"),
                     {AddColumns{QStringLiteral("Ustawienia"), {ustawienia[5]}}, Execute{insertSettings(true, false, false)}}});
        // 6: the social-insurance and tax columns of the transfers.
        s.push_back({QStringLiteral("PRZELEWY"), QStringLiteral("ZUS_NrRachunku"),
                     {AddColumns{QStringLiteral("PRZELEWY"),
                                 columnsOf(QStringLiteral("PRZELEWY"),
                                           {QStringLiteral("ZUS_NrRachunku"), QStringLiteral("ZUS_TypWplaty"),
                                            QStringLiteral("ZUS_Rok"), QStringLiteral("ZUS_Miesiac"),
                                            QStringLiteral("ZUS_NrDeklaracji"), QStringLiteral("ZUS_CzyZus"),
                                            QStringLiteral("POD_Rok"), QStringLiteral("POD_TypOkresu"),
                                            QStringLiteral("POD_NrOkresu"), QStringLiteral("POD_Symbol"),
                                            QStringLiteral("POD_Identyfikacja"), QStringLiteral("POD_CzyPodatki")})},
                      Execute{QStringLiteral("UPDATE PRZELEWY SET ZUS_CzyZus = 0 WHERE ZUS_CzyZus IS NULL")},
                      Execute{QStringLiteral("UPDATE PRZELEWY SET POD_CzyPodatki = 0 WHERE POD_CzyPodatki IS NULL")}}});
        // 7: the short names and the payer identifiers.
        s.push_back({QStringLiteral("FIRMA"), QStringLiteral("NAZWA_SKROCONA"),
                     {AddColumns{QStringLiteral("FIRMA"),
                                 columnsOf(QStringLiteral("FIRMA"),
                                           {QStringLiteral("NAZWA_SKROCONA"), QStringLiteral("NAZWA_SKROCONACD"),
                                            QStringLiteral("TYPIDENTZUS"), QStringLiteral("IDENTZUS"),
                                            QStringLiteral("TYPIDENTPOD"), QStringLiteral("IDENTPOD")})},
                      Execute{QStringLiteral("UPDATE FIRMA SET TYPIDENTZUS = 0 WHERE TYPIDENTZUS IS NULL")},
                      Execute{QStringLiteral("UPDATE FIRMA SET TYPIDENTPOD = 0 WHERE TYPIDENTPOD IS NULL")}}});
        // 8: the Elixir export; the settings come down to one row of their first values.
        s.push_back({QStringLiteral("Ustawienia"), QStringLiteral("Eliksir"),
                     {AddColumns{QStringLiteral("Ustawienia"), {ustawienia[6]}},
                      Execute{QStringLiteral("DELETE * FROM Ustawienia")}, Execute{insertSettings(true, true, false)}}});
        // 9: account slots 11 to 40.
        s.push_back({QStringLiteral("FIRMA"), QStringLiteral("BANK_NAZWA11"), {AddColumns{QStringLiteral("FIRMA"), accountSlots(11, 40)}}});
        // 10: the calls the automation server has stored a transfer for.
        const schema::Table &handled = fullTable(QString::fromLatin1(schema::HandledCallsTable));
        s.push_back({handled.name, handled.columns.front().name, {CreateTable{handled.name, handled.columns, handled.indexes}}});
        return s;
    }();
    return list;
}

dao::Field makeField(dao::TableDef &td, const Column &c)
{
    dao::Field f = td.CreateField(c.name, c.type, c.size);
    if (c.def)
        f.SetDefaultValue(*c.def);
    if (c.type == dao::dbText)
        f.SetAllowZeroLength(true);
    return f;
}

class Runner {
public:
    explicit Runner(dao::Database &db) : db_(db) {}

    bool done(const Step &s)
    {
        dao::TableDefs defs = db_.TableDefs();
        return defs.Contains(s.probeTable) && defs[s.probeTable].Fields().Contains(s.probeColumn);
    }

    void operator()(const AddColumns &op)
    {
        dao::TableDef td = db_.TableDefs()[op.table];   // a missing table is an error
        for (const Column &c : op.columns)
            if (!td.Fields().Contains(c.name))
                td.Fields().Append(makeField(td, c));
    }
    void operator()(const CreateTable &op)
    {
        if (db_.TableDefs().Contains(op.table))
            return;
        dao::TableDef td = db_.CreateTableDef(op.table);
        for (const Column &c : op.columns)
            td.Fields().Append(makeField(td, c));
        for (const schema::IndexSpec &x : op.indexes) {
            dao::Index idx = td.CreateIndex(x.name);
            idx.SetPrimary(x.primary);
            idx.SetUnique(x.primary);
            idx.Fields().Append(idx.CreateField(x.column));
            td.Indexes().Append(idx);
        }
        db_.TableDefs().Append(td);
        db_.TableDefs().Refresh();
    }
    void operator()(const Execute &op) { db_.Execute(op.sql, dao::dbFailOnError); }

private:
    dao::Database &db_;
};

} // namespace

int UpgradeStepCount() { return int(steps().size()); }

void SetUpgradeStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

int UpgradeDb(dao::Database &db)
{
    Runner run(db);
    // The probes first, outside any transaction: a database at the full schema is not written.
    std::vector<int> due;
    for (int i = 0; i < int(steps().size()); ++i)
        if (!run.done(steps()[std::size_t(i)]))
            due.push_back(i);
    if (due.empty())
        return 0;
    dao::Transaction tx(db);
    int ran = 0;
    for (int i = 0; i < int(steps().size()); ++i) {
        const Step &s = steps()[std::size_t(i)];
        if (run.done(s))
            continue;
        for (const Operation &op : s.operations)
            std::visit(run, op);
        db.TableDefs().Refresh();
        ++ran;
        if (stepHook())
            stepHook()(i + 1);
    }
    tx.Commit();
    return ran;
}

} // namespace vostira
