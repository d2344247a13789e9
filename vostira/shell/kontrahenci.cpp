#include "vostira/shell/kontrahenci.h"

#include "vostira/shell/firma.h"

namespace vostira {

namespace {

struct TextField {
    const char *column;
    const char *caption;
    QString Kontrahent::*member;
};

const TextField Fields[] = {
    {"NAZWA", "Nazwa", &Kontrahent::nazwa},   {"NAZWA1", "Nazwa cd.", &Kontrahent::nazwa1},
    {"ULICA", "Ulica", &Kontrahent::ulica},   {"KOD", "Kod", &Kontrahent::kod},
    {"MIASTO", "Miasto", &Kontrahent::miasto}, {"NIP", "NIP", &Kontrahent::nip},
    {"BANK_NAZWA", "Bank", &Kontrahent::bank}, {"BANK_KONTO", "Konto", &Kontrahent::konto},
};

QString text(dao::Recordset &rs, const char *column)
{
    const vb::Variant v = rs[column].Value();
    return v.isNull() ? QString() : v.toString();
}

} // namespace

std::vector<KontrahentName> ListKontrahenci(dao::Database &db)
{
    std::vector<KontrahentName> out;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ID, NAZWA FROM kontrahenci ORDER BY nazwa, ID"),
                                         dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext())
        out.push_back(KontrahentName{std::int32_t(rs["ID"].Value().toLong()), text(rs, "NAZWA")});
    return out;
}

std::optional<Kontrahent> ReadKontrahent(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE ID = ?"), dao::dbOpenSnapshot, 0,
                                         {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    Kontrahent k;
    k.id = id;
    for (const TextField &f : Fields)
        k.*f.member = text(rs, f.column);
    return k;
}

std::int32_t SaveKontrahent(dao::Database &db, const Kontrahent &k)
{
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
    for (const TextField &f : Fields)
        CheckTextFits(QString::fromUtf8(f.caption), k.*f.member, rs.Fields()[f.column].Size());
    if (k.id == 0)
        rs.AddNew();
    else
        rs.Edit();
    for (const TextField &f : Fields)
        rs[f.column] = vb::Variant(k.*f.member);
    const std::int32_t id = std::int32_t(rs["ID"].Value().toLong());
    rs.Update();
    rs.Close();
    tx.Commit();
    return id;
}

void DeleteKontrahent(dao::Database &db, std::int32_t id)
{
    db.Execute(QStringLiteral("DELETE * FROM kontrahenci WHERE ID = ?"), dao::dbFailOnError, {vb::Variant(id)});
}

} // namespace vostira
