#include "lidrano/ledger/kontrahenci.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/programstate.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

Kontrahent readKontrahent(const dao::Recordset &rs)
{
    Kontrahent k;
    k.id = vb::CLng(rs["ID"].Value());
    k.nazwa = common::NullToEmpty(rs["NAZWA"].Value());
    k.nazwa1 = common::NullToEmpty(rs["NAZWA1"].Value());
    k.ulica = common::NullToEmpty(rs["ULICA"].Value());
    k.kod = common::NullToEmpty(rs["KOD"].Value());
    k.miasto = common::NullToEmpty(rs["MIASTO"].Value());
    k.nip = common::NullToEmpty(rs["NIP"].Value());
    const vb::Variant staly = rs["STALY"].Value();
    k.staly = !staly.isNull() && staly.toBool();
    return k;
}

// The text columns as the dictionary's boxes name them.
struct TextColumn {
    const char *column;
    const char *field;
    QString Kontrahent::*member;
};
const TextColumn kTexts[] = {
    {"NAZWA", "Nazwa", &Kontrahent::nazwa},   {"NAZWA1", "Nazwa cd.", &Kontrahent::nazwa1},
    {"ULICA", "Ulica", &Kontrahent::ulica},   {"KOD", "Kod", &Kontrahent::kod},
    {"MIASTO", "Miejscowość", &Kontrahent::miasto}, {"NIP", "NIP", &Kontrahent::nip},
};

} // namespace

std::vector<common::IdName> LoadKontrahenciList()
{
    return common::LoadIdNames(QStringLiteral("SELECT id, nazwa FROM kontrahenci ORDER BY nazwa, id"));
}

std::optional<Kontrahent> LoadKontrahent(std::int32_t id) { return LoadKontrahent(common::CompanyDb, id); }

std::optional<Kontrahent> LoadKontrahent(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE id = ?"), dao::dbOpenSnapshot, dao::dbReadOnly, {id});
    std::optional<Kontrahent> k;
    if (!rs.EOF())
        k = readKontrahent(rs);
    rs.Close();
    return k;
}

int CountStaliKontrahenci()
{
    dao::Recordset rs = common::CompanyDb.OpenRecordset(
        QStringLiteral("SELECT count(id) AS ilek FROM kontrahenci WHERE staly=true"), dao::dbOpenSnapshot, dao::dbReadOnly);
    const int n = rs.EOF() ? 0 : vb::CLng(vb::Nz(rs["ilek"].Value(), 0));
    rs.Close();
    return n;
}

KontrahentSaveResult SaveKontrahent(Kontrahent &k, bool wasStaly)
{
    KontrahentSaveResult result;
    if (vb::Trim(k.nazwa).isEmpty())
        return {KontrahentSave::NameMissing, QStringLiteral("To pole nie może być puste"), 0};
    if (!wasStaly && k.staly && CountStaliKontrahenci() >= common::Session().FixedPartnerCount) {
        k.staly = false;
        return {KontrahentSave::TooManyPermanent,
                QStringLiteral("Nie może być więcej niż %1 stałych kontrahentów").arg(common::Session().FixedPartnerCount), 0};
    }
    dao::Database &db = common::CompanyDb;
    const dao::Fields columns = db.TableDefs()[QStringLiteral("KONTRAHENCI")].Fields();
    for (const TextColumn &c : kTexts) {
        const QString problem = common::ColumnFitProblem(k.*c.member, columns[c.column], QString::fromUtf8(c.field));
        if (!problem.isEmpty())
            return {KontrahentSave::DoesNotFit, problem, 0};
    }

    dao::Transaction tx(db);
    dao::Recordset rs = k.id == 0
                            ? db.OpenRecordset(QStringLiteral("kontrahenci"), dao::dbOpenDynaset, dao::dbAppendOnly)
                            : db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE id = ?"), dao::dbOpenDynaset,
                                               0, {k.id});
    if (k.id == 0) {
        rs.AddNew();
    } else {
        if (rs.EOF())
            vb::raise(dao::err::NoCurrentRecord);
        rs.Edit();
    }
    result.id = vb::CLng(rs["ID"].Value());
    for (const TextColumn &c : kTexts)
        rs[c.column] = common::StoredText(k.*c.member, columns[c.column]);
    rs["STALY"] = k.staly;
    rs.Update();
    rs.Close();
    tx.Commit();
    k.id = result.id;
    if (wasStaly || k.staly)
        common::LoadStaliKontrahenci();
    return result;
}

void DeleteKontrahent(std::int32_t id)
{
    common::CompanyDb.Execute(QStringLiteral("DELETE FROM kontrahenci WHERE id = ?"), dao::dbFailOnError, {id});
}

QString CoWpisacwNowy(const QString &tekst)
{
    if (tekst == u"Nowy" || tekst == u"Lista")
        return QString();
    return tekst;
}

} // namespace lidrano
