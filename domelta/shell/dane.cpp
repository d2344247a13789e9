/*
 * Reads and writes the company's own row and three lists of names: registers, operations and line
 * texts. Input is checked before any SQL runs, and a refusal is thrown as FieldRefused with the
 * field's caption; failures of the database come out as its own errors. Registers can be renamed
 * but neither added nor deleted. The lists kept in State() are not refreshed here, so after a
 * change they have to be loaded again.
 */
#include "domelta/shell/dane.h"

#include "common/companydata.h"
#include "domelta/database/schema.h"
#include "platform/vb/error.h"
#include <QStringList>

namespace domelta {

namespace {

// Takes the width from the program's schema, not from the open file. The table must be one the
// schema knows, as the search result is used without a test; an unknown column gives 0.
int columnSize(const QString &table, const QString &column)
{
    for (const schema::Column &c : schema::FindTable(table)->columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.size;
    return 0;
}

QString text(const vb::Variant &v) { return v.isNull() ? QString() : v.toString(); }

// Ties a FIRMA column to the caption shown in a refusal and to the member holding its value.
struct TextField {
    const char *column;
    const char *caption;
    QString FirmaRow::*member;
};

// SaveFirma builds its statements from this table, so a further column needs an entry here, and
// also a place in FirmaRowOf to be read back.
const TextField FirmaFields[] = {
    {"NAZWA", "Nazwa", &FirmaRow::nazwa},        {"NAZWA1", "Nazwa cd", &FirmaRow::nazwa1},
    {"ULICA", "Ulica", &FirmaRow::ulica},        {"NR_DOMU", "Nr domu", &FirmaRow::nrDomu},
    {"NR_LOKALU", "Nr mieszk.", &FirmaRow::nrLokalu}, {"KOD", "Kod", &FirmaRow::kod},
    {"MIASTO", "Miasto", &FirmaRow::miasto},     {"NIP", "NIP", &FirmaRow::nip},
    {"PESEL", "PESEL", &FirmaRow::pesel},        {"REGON", "REGON", &FirmaRow::regon},
};

void requireName(const QString &caption, const QString &name)
{
    // Blanks alone count as empty, but an accepted name is stored with its outer blanks.
    if (name.trimmed().isEmpty())
        throw FieldRefused(caption, QString::fromUtf8(EmptyFieldText));
}

QString tableOf(Slownik s)
{
    switch (s) {
    case Slownik::Kasy: return QStringLiteral("KASY");
    case Slownik::Operacja: return QStringLiteral("OPERACJA");
    case Slownik::Tresc: break;
    }
    // Tresc ends up here. Since the names are fixed in this function, they can go straight into
    // SQL text.
    return QStringLiteral("TRESC");
}

} // namespace

std::optional<FirmaRow> FirmaRowOf(const common::CompanyData &firma)
{
    if (!firma.present)
        return std::nullopt;
    // The values are matched by position, so their order must follow the members of FirmaRow; two
    // swapped texts would still compile.
    return FirmaRow{firma.name, firma.name2, firma.street, firma.houseNumber, firma.flatNumber,
                    firma.postalCode, firma.town, firma.nip, firma.pesel, firma.regon};
}

std::optional<FirmaRow> ReadFirma(dao::Database &db) { return FirmaRowOf(common::ReadCompanyData(db)); }

void SaveFirma(dao::Database &db, const FirmaRow &row)
{
    requireName(QStringLiteral("Nazwa"), row.nazwa);
    QStringList sets, columns, marks;
    dao::Params values;
    for (const TextField &f : FirmaFields) {
        const QString column = QString::fromLatin1(f.column);
        // Every field is checked before the transaction begins, so one text that is too long stops
        // the save with nothing written.
        common::CheckTextFits(QString::fromUtf8(f.caption), row.*f.member, columnSize(QStringLiteral("FIRMA"), column));
        // The three lists and the values grow in step, so the same values serve both the update
        // and the insert.
        sets << column + QStringLiteral(" = ?");
        columns << column;
        marks << QStringLiteral("?");
        values.push_back(vb::Variant(row.*f.member));
    }
    dao::Transaction tx(db);
    // There is no WHERE, because FIRMA is treated as a table of one row. Zero rows affected
    // therefore means the table is empty, and the row is inserted instead.
    db.Execute(QStringLiteral("UPDATE FIRMA SET ") + sets.join(QStringLiteral(", ")), dao::dbFailOnError, values);
    if (db.RecordsAffected() == 0)
        db.Execute(QStringLiteral("INSERT INTO FIRMA (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   dao::dbFailOnError, values);
    tx.Commit();
    // What names the company is read again from the row as stored.
    common::ResetCompanyData();
}

std::optional<Slownik> SlownikOf(const QString &tryb)
{
    // Case and outer blanks do not matter: " Kasy " gives Kasy. An unknown word gives no value,
    // and the caller decides what follows.
    const QString t = tryb.trimmed().toLower();
    if (t == QStringLiteral("kasy"))
        return Slownik::Kasy;
    if (t == QStringLiteral("operacja"))
        return Slownik::Operacja;
    if (t == QStringLiteral("tresc"))
        return Slownik::Tresc;
    return std::nullopt;
}

int SlownikNameLength(Slownik s)
{
    // These limits are set here and not looked up in the schema, so they have to be kept in line
    // with the columns. A register's name gets 5 characters: "KASA1" fits, "KASA 1" does not.
    switch (s) {
    case Slownik::Kasy: return 5;
    case Slownik::Operacja: return 30;
    case Slownik::Tresc: break;
    }
    return 20;
}

std::vector<SlownikEntry> ReadSlownik(dao::Database &db, Slownik s, bool sorted)
{
    std::vector<SlownikEntry> out;
    // Equal names are ordered by ID, so they keep the same order at each reading.
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWA FROM %1 ORDER BY %2").arg(tableOf(s), sorted ? QStringLiteral("NAZWA, ID") : QStringLiteral("ID")),
                                         dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back({std::int32_t(rs[0].Value().toLong()), text(rs[1].Value())});
    return out;
}

std::int32_t SaveSlownikEntry(dao::Database &db, Slownik s, const SlownikEntry &e)
{
    requireName(QStringLiteral("Nazwa"), e.nazwa);
    common::CheckTextFits(QStringLiteral("Nazwa"), e.nazwa, SlownikNameLength(s));
    const QString table = tableOf(s);
    // ID 0 marks a new entry; any other value renames an existing one.
    if (e.id == 0) {
        if (s == Slownik::Kasy)
            throw FieldRefused(QStringLiteral("Kasa"), QStringLiteral("Kas nie można dodawać."));
        dao::Transaction tx(db);
        db.Execute(QStringLiteral("INSERT INTO %1 (NAZWA) VALUES (?)").arg(table), dao::dbFailOnError, {vb::Variant(e.nazwa)});
        // The new ID is read back as the highest in the table, inside the insert's transaction.
        // This relies on the file giving rising IDs.
        const auto id = std::int32_t(db.OpenRecordset(QStringLiteral("SELECT MAX(ID) FROM %1").arg(table), dao::dbOpenSnapshot)[0].Value().toLong());
        tx.Commit();
        return id;
    }
    db.Execute(QStringLiteral("UPDATE %1 SET NAZWA = ? WHERE ID = ?").arg(table), dao::dbFailOnError,
               {vb::Variant(e.nazwa), vb::Variant(e.id)});
    // No row changed means the entry is no longer there; 3021 is DAO's "No current record", so the
    // caller learns that the name was not saved.
    if (db.RecordsAffected() == 0)
        vb::raise(3021);
    return e.id;
}

void DeleteSlownikEntry(dao::Database &db, Slownik s, std::int32_t id)
{
    if (s == Slownik::Kasy)
        throw FieldRefused(QStringLiteral("Kasa"), QStringLiteral("Kas nie można usuwać."));
    // Deleting an ID that does not exist passes silently, unlike a rename, because the affected
    // rows are not checked.
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(tableOf(s)), dao::dbFailOnError, {vb::Variant(id)});
}

} // namespace domelta
