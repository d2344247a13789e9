/*
 * Reads and writes the contractors dictionary in table KONTRAHENCI. kColumns pairs each table
 * column with a member of Kontrahent and its label, and SaveKontrahent walks it both to check
 * lengths and to write. Reading one partner goes through readKontrahent, which ResolvePartner also
 * uses to turn a picked ID or a typed name into a full partner for an entry being saved. The
 * number of permanent partners is capped, and saving one refreshes the session's list of them.
 */
#include "lidrano/ledger/kontrahenci.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/companylists.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using K = Kontrahent;
namespace col = kontrahencicol;

// The columns as the dictionary's boxes name them.
const TableColumn<K> kColumns[] = {
    {col::NAZWA, "Nazwa", &K::nazwa},   {col::NAZWA1, "Nazwa cd.", &K::nazwa1},
    {col::ULICA, "Ulica", &K::ulica},   {col::KOD, "Kod", &K::kod},
    {col::MIASTO, "Miejscowość", &K::miasto}, {col::NIP, "NIP", &K::nip},
    {col::STALY, "Stały kontrahent", &K::staly},
};

// Reads one partner through a read-only snapshot, with the ID bound as a parameter. An ID that no
// row has gives an empty result, not an error.
std::optional<Kontrahent> readKontrahent(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE %1 = ?").arg(col::ID), dao::dbOpenSnapshot, dao::dbReadOnly, {id});
    std::optional<Kontrahent> k;
    if (!rs.EOF()) {
        k.emplace();
        ReadColumns(rs, *k);
    }
    rs.Close();
    return k;
}

} // namespace

std::span<const TableColumn<Kontrahent>> Kontrahent::Columns() { return kColumns; }

std::vector<common::IdName> LoadKontrahenciList()
{
    return common::LoadIdNames(QStringLiteral("SELECT %1, %2 FROM kontrahenci ORDER BY %2, %1").arg(col::ID, col::NAZWA));
}

std::optional<Kontrahent> LoadKontrahent(std::int32_t id) { return LoadKontrahent(common::CompanyDb, id); }

std::optional<Kontrahent> LoadKontrahent(dao::Database &db, std::int32_t id) { return readKontrahent(db, id); }

QString PartnerGoneText(const QString &name)
{
    return QStringLiteral("Kontrahenta \"%1\" nie ma już w słowniku kontrahentów. Wybierz go z listy albo wpisz jego nazwę "
                          "ponownie.")
        .arg(name);
}

SaveStatus ResolvePartner(dao::Database db, std::int32_t &id, const QString &name, SaveDialog &dialog, Kontrahent &partner)
{
    if (id == 0) {
        std::int32_t found = 0;
        const int count = common::CountKontrahenciNamed(db, name, found);
        // Zero matches and several matches are treated alike, since neither tells which partner is
        // meant. The ID found is kept apart, so the caller's id stays 0 unless exactly one name
        // matches.
        if (count != 1) {
            dialog.PartnerNotFound(name, count);
            return SaveStatus::PartnerNotResolved;
        }
        id = found;
    }
    // Runs for a picked ID and for one just found by name, so partner is filled the same way on
    // both paths and a row deleted in the meantime is noticed.
    std::optional<Kontrahent> k = readKontrahent(db, id);
    if (!k) {
        id = 0;
        dialog.Refuse(PartnerGoneText(name));
        return SaveStatus::Refused;
    }
    // Reached only with a row in hand; on the refusing paths partner keeps its former content.
    // Saved here means that the partner was resolved, as nothing is written.
    partner = std::move(*k);
    return SaveStatus::Saved;
}

int CountStaliKontrahenci()
{
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        QStringLiteral("SELECT count(%1) AS ilek FROM kontrahenci WHERE %2=true").arg(kontrahencicol::ID, kontrahencicol::STALY),
        dao::dbOpenSnapshot, dao::dbReadOnly);
    const int n = rs.EOF() ? 0 : vb::CLng(vb::Nz(rs["ilek"].Value(), 0));
    rs.Close();
    return n;
}

KontrahentSaveResult SaveKontrahent(Kontrahent &k, bool wasStaly)
{
    KontrahentSaveResult result;
    if (vb::Trim(k.nazwa).isEmpty())
        return {KontrahentSave::NameMissing, QStringLiteral("To pole nie może być puste"), 0};
    // With a cap of 5, a new permanent partner is accepted while 4 are marked and refused once 5
    // are. A partner that was permanent already is part of the count, so it is not tested again.
    if (!wasStaly && k.staly && CountStaliKontrahenci() >= lidrano::Books().FixedPartnerCount) {
        k.staly = false;
        return {KontrahentSave::TooManyPermanent,
                QStringLiteral("Nie może być więcej niż %1 stałych kontrahentów").arg(lidrano::Books().FixedPartnerCount), 0};
    }
    dao::Database &db = common::CompanyDb;
    const dao::Fields columns = db.TableDefs()[QStringLiteral("KONTRAHENCI")].Fields();
    // The lengths are checked before the transaction opens, and the first value that does not fit
    // ends the save with nothing written.
    for (const TableColumn<K> &c : kColumns) {
        const QString problem = common::ColumnFitProblem(ColumnValue(k, c), columns[c.name], QString::fromUtf8(c.field));
        if (!problem.isEmpty())
            return {KontrahentSave::DoesNotFit, problem, 0};
    }

    dao::Transaction tx(db);
    dao::Recordset rs = k.id == 0
                            ? db.OpenRecordset(QStringLiteral("kontrahenci"), dao::dbOpenDynaset, dao::dbAppendOnly)
                            : db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE %1 = ?").arg(col::ID), dao::dbOpenDynaset,
                                               0, {k.id});
    if (k.id == 0) {
        rs.AddNew();
    } else {
        // The row may have been deleted since it was loaded; without this test Edit would have no
        // current record to work on.
        if (rs.EOF())
            vb::raise(dao::err::NoCurrentRecord);
        rs.Edit();
    }
    // The ID is read between AddNew or Edit and Update: Jet assigns the counter at AddNew, and
    // after Update the new row is no longer the current record.
    result.id = vb::CLng(rs[col::ID].Value());
    for (const TableColumn<K> &c : kColumns) {
        const vb::Variant v = ColumnValue(k, c);
        // Texts pass through StoredText with the definition of their column; the permanent mark is
        // not a text and is written as it is.
        rs[c.name] = v.holds<QString>() ? common::StoredText(v.get<QString>(), columns[c.name]) : v;
    }
    rs.Update();
    rs.Close();
    tx.Commit();
    // Set only after the commit, so a save that failed leaves a new partner at ID 0 and the next
    // try adds it again.
    k.id = result.id;
    // Both the old and the new mark count: a partner that has just lost its mark must leave the
    // list too. The reload follows the commit so that it reads the finished row.
    if (wasStaly || k.staly)
        lidrano::LoadStaliKontrahenci();
    return result;
}

// Deletes by ID; dbFailOnError turns a failed statement into a raised error, while an ID that no
// longer exists simply matches no row.
void DeleteKontrahent(std::int32_t id)
{
    common::CompanyDb.Execute(QStringLiteral("DELETE FROM kontrahenci WHERE %1 = ?").arg(kontrahencicol::ID), dao::dbFailOnError,
                              {id});
}

QString CoWpisacwNowy(const QString &tekst)
{
    // The comparison is case-sensitive, so "Nowy" gives an empty name but "nowy" is kept as a
    // name.
    if (tekst == u"Nowy" || tekst == u"Lista")
        return QString();
    return tekst;
}

} // namespace lidrano
