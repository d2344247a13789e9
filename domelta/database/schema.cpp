/*
 * Holds the company database's layout as data and builds a new file from it. One builder lists the
 * nine tables as they are created; the full schema is a copy of that list with the tWersja columns
 * and the KPKW index that the upgrade adds. CreateDatabase walks the created list through a schema
 * builder, closes it, then opens the same file through DAO to insert the first rows. Both lists
 * are made on first use and then kept unchanged, so references and pointers into them stay valid.
 */
#include "domelta/database/schema.h"

#include "platform/dao/dao.h"

namespace domelta::schema {

namespace {

using dao::dbBoolean;
using dao::dbCurrency;
using dao::dbDate;
using dao::dbInteger;
using dao::dbLong;
using dao::dbText;

Column id() { return Column{QStringLiteral("ID"), dbLong, 0, std::nullopt, true}; }
Column text(const char *name, int size, std::optional<vb::Variant> def = std::nullopt)
{
    return Column{QString::fromLatin1(name), dbText, size, std::move(def), false};
}
Column number(const char *name, int type, std::optional<vb::Variant> def = std::nullopt)
{
    return Column{QString::fromLatin1(name), type, 0, std::move(def), false};
}
// Gives the column a default, so a row inserted without an amount holds a Currency value instead
// of Null.
Column money(const char *name) { return number(name, dbCurrency, vb::Variant(vb::Currency())); }
Column longZero(const char *name) { return number(name, dbLong, vb::Variant(0)); }

IndexSpec primary() { return IndexSpec{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true}; }
IndexSpec plain(const char *column)
{
    return IndexSpec{QString::fromLatin1(column), {QString::fromLatin1(column)}, false};
}

// tWersja has to stay first: FullSchema adds the setting columns to element 0 by position. The
// order of columns here is the order in which CreateDatabase adds them.
std::vector<Table> created()
{
    std::vector<Table> t;
    t.push_back({QStringLiteral("tWersja"), {number("Wersja", dbLong, vb::Variant(1))}, {}});
    t.push_back({QStringLiteral("FIRMA"),
                 {text("NAZWA", 50), text("NAZWA1", 50), text("ULICA", 40), text("NR_DOMU", 10), text("NR_LOKALU", 10),
                  text("KOD", 6), text("MIASTO", 30), text("NIP", 20), text("REGON", 50), text("PESEL", 20)},
                 {}});
    t.push_back({QStringLiteral("KASY"),
                 {id(), text("NAZWA", 20), money("STAN"), number("NR_KP", dbLong, vb::Variant(1)),
                  number("NR_KW", dbLong, vb::Variant(1)), number("NR_RK", dbLong, vb::Variant(1)),
                  number("DATA_BILANSU", dbDate)},
                 {primary()}});
    t.push_back({QStringLiteral("KONTRAHENCI"),
                 {number("WYBRANY", dbBoolean, vb::Variant(false)), id(), text("NAZWA", 50), text("NAZWA1", 50),
                  text("ULICA", 40), text("KOD", 6), text("MIASTO", 30), text("NIP", 15, vb::Variant(QString()))},
                 {plain("NAZWA"), primary(), plain("WYBRANY")}});
    // NR_KASY stays the last column: the upgrade widens it by deleting it and appending it again,
    // which puts it at the end.
    t.push_back({QStringLiteral("KPKW"),
                 {id(), text("RODZAJ", 2), longZero("NUMER"), text("NUMER_R", 30), longZero("KLIENT_ID"),
                  text("KLIENT_NAZWA", 50), text("KLIENT_NAZWA1", 50), text("KLIENT_ULICA", 40), text("KLIENT_KOD", 6),
                  text("KLIENT_MIASTO", 30), text("KLIENT_NIP", 14), money("WARTOSC"), number("DATA_DOKUMENTU", dbDate),
                  // Integer, not the byte of old files: registers run to 399 (the upgrade widens old files).
                  text("OPERACJA", 50), number("NR_KASY", dbInteger, vb::Variant(std::int16_t(0)))},
                 {primary(), plain("RODZAJ")}});
    t.push_back({QStringLiteral("KPKW_LISTA"),
                 {id(), longZero("KPKW_ID"), text("TRESC", 50), money("WARTOSC"), text("KONTO", 50)},
                 {plain("KPKW_ID"), primary()}});
    t.push_back({QStringLiteral("OPERACJA"), {id(), text("NAZWA", 50)}, {primary()}});
    // A 16-bit value, to match the Integer columns; longZero passes a plain int for Long ones.
    const vb::Variant intZero{std::int16_t(0)};
    t.push_back({QStringLiteral("RK"),
                 {id(), longZero("NUMER"), text("NUMER_R", 30), number("OD_DNIA", dbDate), number("DO_DNIA", dbDate),
                  number("NR_KASY", dbInteger, intZero), money("STAN_KASY_P"), money("STAN_KASY_O"),
                  number("ILOSC_KP", dbInteger, intZero), number("ILOSC_KW", dbInteger, intZero), money("OBROTY_P"),
                  money("OBROTY_R")},
                 {plain("NR_KASY"), primary()}});
    t.push_back({QStringLiteral("TRESC"), {id(), text("NAZWA", 50)}, {primary()}});
    return t;
}

} // namespace

const std::vector<Table> &CreatedTables()
{
    static const std::vector<Table> tables = created();
    return tables;
}

// Works on a copy, so CreatedTables keeps the shape of a new file. The upgrade takes the type,
// size and default of a column it adds from here, and the columns of the index.
const std::vector<Table> &FullSchema()
{
    static const std::vector<Table> tables = [] {
        std::vector<Table> t = CreatedTables();
        const vb::Variant none{QString()};
        t[0].columns.push_back(text("RNr1", 20, none));
        t[0].columns.push_back(text("RNr2", 20, none));
        // No default here: the upgrade fills the existing row with 99 itself.
        t[0].columns.push_back(number("IleKas", dbInteger));
        t[0].columns.push_back(number("DwaNaStr", dbInteger, vb::Variant(std::int16_t(0))));
        // Not unique, so the index speeds up the number lookup but does not itself reject a
        // repeated number.
        for (Table &k : t)
            if (k.name == QStringLiteral("KPKW"))
                k.indexes.push_back({QString::fromLatin1(KpKwNumberIndex),
                                     {QStringLiteral("NR_KASY"), QStringLiteral("RODZAJ"), QStringLiteral("NUMER"),
                                      QStringLiteral("DATA_DOKUMENTU")},
                                     false});
        return t;
    }();
    return tables;
}

// A linear search, so "kpkw" finds KPKW. The pointer leads into the static list and must not be
// freed.
const Table *FindTable(const QString &name)
{
    for (const Table &t : FullSchema())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Pads to two digits: 7 gives "07", 99 gives "99", 100 gives "100".
QString RegisterName(int number)
{
    return number < 100 ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString::number(number);
}

// The factory runs once per CreateDatabase call, so each file gets a builder of its own.
clsStrukturaBazy::clsStrukturaBazy()
    : clsStrukturaBazy([] { return std::make_unique<components::clsBudowaBazy>(); })
{
}

clsStrukturaBazy::clsStrukturaBazy(BuilderFactory builder) : builder_(std::move(builder)) {}

void clsStrukturaBazy::CreateDatabase(const QString &PlikBazy, const QString &NazwaFirmy, const vb::Variant &Wersja)
{
    {
        // The inner block destroys the builder before DAO opens the same file below.
        std::unique_ptr<components::IBudowaBazy> b = builder_();
        if (b->OtworzPlik(PlikBazy)) {
            for (const Table &t : CreatedTables()) {
                // A table the builder declines is passed over whole, without fields, indexes or
                // ZakonczTabele.
                if (!b->NowaTabela(t.name))
                    continue;
                for (const Column &c : t.columns)
                    b->DodajPole(c.name, c.type, c.size,
                                 c.autoIncrement ? std::optional<vb::Variant>(vb::Variant(true)) : std::nullopt, c.def);
                // Only the first column reaches the builder, so an index in CreatedTables must
                // have one column; the four-column KPKW index is left to the upgrade. The two
                // flags are VB's True (-1) or False (0).
                for (const IndexSpec &x : t.indexes)
                    b->DodajIndeks(x.name, x.columns.front(), x.primary ? -1 : 0, x.primary ? -1 : 0);
                b->ZakonczTabele();
            }
            b->ZamknijPlik();
        }
    }
    // The first rows, all or none: a company is never left with a name but no registers.
    dao::Database db = dao::DBEngine::Workspaces(0).OpenDatabase(PlikBazy);
    // The transaction lives inside the try, so on an error it is destroyed before the handler
    // closes the database and passes the error on.
    try {
        dao::Transaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO FIRMA (NAZWA) VALUES (?)"), dao::dbFailOnError, {vb::Variant(NazwaFirmy)});
        db.Execute(QStringLiteral("INSERT INTO tWersja (Wersja) VALUES (?)"), dao::dbFailOnError, {Wersja});
        // The ID is written explicitly, although the column counts by itself, so that it equals
        // the register number: ID 1 is named "01". DATA_BILANSU is not set and has no default.
        for (int n = 1; n <= CreatedRegisters; ++n)
            db.Execute(QStringLiteral("INSERT INTO KASY (ID, NAZWA, STAN, NR_KP, NR_KW, NR_RK) VALUES (?, ?, 0, 1, 1, 1)"),
                       dao::dbFailOnError, {vb::Variant(n), vb::Variant(RegisterName(n))});
        tx.Commit();
    } catch (...) {
        db.Close();
        throw;
    }
    db.Close();
}

} // namespace domelta::schema
