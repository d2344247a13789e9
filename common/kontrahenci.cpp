/*
 * Moves rows of the kontrahenci table into Kontrahent values and back, and deletes them. Two
 * constant tables pair each text column with a caption and a struct member, and kontrahentPola
 * picks the list for a ContractorColumns value. Reading, length checking and writing all loop over
 * that list, so a new text column needs an entry there and a member in the struct. With Address
 * the bank members stay empty on reading and the bank columns stay untouched on saving. ID is
 * handled apart from the list and is read but never assigned.
 */
#include "common/kontrahenci.h"

#include "common/fieldrefused.h"
#include "platform/vb/error.h"

namespace common {

namespace {

struct KontrahentPole {
    const char *column;
    const char *caption;
    // A pointer to member, so that one loop can reach a different field on each pass through
    // k.*f.member.
    QString Kontrahent::*member;
};

const KontrahentPole KontrahentAdres[] = {
    {"NAZWA", "Nazwa", &Kontrahent::nazwa},    {"NAZWA1", "Nazwa cd.", &Kontrahent::nazwa1},
    {"ULICA", "Ulica", &Kontrahent::ulica},    {"KOD", "Kod", &Kontrahent::kod},
    {"MIASTO", "Miasto", &Kontrahent::miasto}, {"NIP", "NIP", &Kontrahent::nip},
};

const KontrahentPole KontrahentBank[] = {
    {"BANK_NAZWA", "Bank", &Kontrahent::bank},
    {"BANK_KONTO", "Konto", &Kontrahent::konto},
};

std::vector<KontrahentPole> kontrahentPola(ContractorColumns columns)
{
    std::vector<KontrahentPole> out(std::begin(KontrahentAdres), std::end(KontrahentAdres));
    if (columns == ContractorColumns::AddressAndBank)
        out.insert(out.end(), std::begin(KontrahentBank), std::end(KontrahentBank));
    return out;
}

// A Null column reads as an empty string, so callers cannot tell Null from empty text.
QString kontrahentTekst(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

Kontrahent kontrahentZWiersza(dao::Recordset &rs, const std::vector<KontrahentPole> &pola)
{
    Kontrahent k;
    k.id = std::int32_t(rs["ID"].Value().toLong());
    for (const KontrahentPole &f : pola)
        k.*f.member = kontrahentTekst(rs, f.column);
    return k;
}

} // namespace

std::vector<KontrahentName> ListKontrahenci(dao::Database &db)
{
    std::vector<KontrahentName> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWA FROM kontrahenci ORDER BY nazwa, ID"),
                                         dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(KontrahentName{std::int32_t(rs["ID"].Value().toLong()), kontrahentTekst(rs, "NAZWA")});
    return out;
}

std::vector<Kontrahent> ReadKontrahenci(dao::Database &db, ContractorColumns columns)
{
    const std::vector<KontrahentPole> pola = kontrahentPola(columns);
    std::vector<Kontrahent> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci ORDER BY nazwa, ID"), dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(kontrahentZWiersza(rs, pola));
    return out;
}

std::optional<Kontrahent> ReadKontrahent(dao::Database &db, std::int32_t id, ContractorColumns columns)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    return kontrahentZWiersza(rs, kontrahentPola(columns));
}

std::int32_t SaveKontrahent(dao::Database &db, const Kontrahent &k, ContractorColumns columns)
{
    // Only the test trims: a name of nothing but spaces is refused, while "  Jan" passes and is
    // stored with its spaces.
    if (k.nazwa.trimmed().isEmpty())
        throw FieldRefused(QStringLiteral("Nazwa"), QStringLiteral("To pole nie może być puste"));
    const std::vector<KontrahentPole> pola = kontrahentPola(columns);
    dao::Transaction tx(db);
    dao::Recordset rs;
    if (k.id == 0) {
        rs = db.OpenRecordset(QStringLiteral("kontrahenci"), dao::dbOpenTable);
    } else {
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE ID = ?"), dao::dbOpenDynaset, 0,
                              {vb::Variant(k.id)});
        if (rs.EOF())
            throw vb::VbError(3167, QStringLiteral("Kontrahent został usunięty."));
    }
    // The limits come from the opened recordset's own field sizes. The whole list is checked
    // before AddNew or Edit, so a refusal leaves no half-filled record behind.
    for (const KontrahentPole &f : pola)
        CheckTextFits(QString::fromUtf8(f.caption), k.*f.member, rs.Fields()[f.column].Size());
    if (k.id == 0)
        rs.AddNew();
    else
        rs.Edit();
    for (const KontrahentPole &f : pola)
        rs[f.column] = vb::Variant(k.*f.member);
    // Read while the record is still being edited: in DAO a new row's counter value is available
    // after AddNew, but Update does not make the added row the current one.
    const std::int32_t id = std::int32_t(rs["ID"].Value().toLong());
    rs.Update();
    rs.Close();
    tx.Commit();
    return id;
}

void DeleteKontrahent(dao::Database &db, std::int32_t id)
{
    // An ID that matches no row deletes nothing and raises no error; dbFailOnError is there for a
    // delete the engine cannot carry out.
    db.Execute(QStringLiteral("DELETE FROM kontrahenci WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
}

} // namespace common
