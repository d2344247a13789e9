#include "vostira/server/zapisprzelewu.h"
#include "common/dbhelpers.h"
#include "common/serverhelpers.h"
#include "platform/vb/error.h"
#include "vostira/shell/state.h"
#include <utility>

namespace vostira {

bool JestBazaVostiry(dao::Database &db)
{
    return common::TableHasColumns(db, QStringLiteral("FIRMA"), {"NAZWA", "BANK_NAZWA1", "BANK_KONTO1", "STAN_KONTA1"}) &&
           common::TableHasColumns(db, QStringLiteral("KONTRAHENCI"), {"ID", "NAZWA", "BANK_KONTO"}) &&
           common::TableHasColumns(db, QStringLiteral("PRZELEWY"), {"ID", "RODZAJ", "KLIENT_ID", "KLIENT_NAZWA", "WARTOSC",
                                                       "ZA_DOKUMENT_NAZWA", "DATA_SESJI"});
}

bool CzytajPlatnika(dao::Database &db, WystawianyPrzelew &p)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("FIRMA"), dao::dbOpenSnapshot);
    if (rs.EOF())
        return false;
    const auto t = [&rs](const char *c) { return common::NullToEmpty(rs[c].Value()); };
    p.platnikNazwa = t("NAZWA");
    p.platnikUlica = t("ULICA") + QLatin1Char(' ') + t("NR_DOMU") + QLatin1Char('/') + t("NR_LOKALU");
    p.platnikKod = t("KOD");
    p.platnikMiasto = t("MIASTO");
    p.platnikNip = t("firma_NIP");
    p.platnikBank = t("BANK_NAZWA1");
    p.platnikKonto = t("BANK_KONTO1");
    rs.Close();
    return true;
}

ZapisanyPrzelew ZapiszWystawionyPrzelew(dao::Database &db, const WystawianyPrzelew &p, vb::Date dataSesji)
{
    if (p.kwota <= vb::Currency())
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Kwota przelewu musi być większa od zera"));
    ZapisanyPrzelew out;
    dao::Transaction tx(db);

    // The recipient: compared as a value, letter case ignored.
    dao::Recordset found = db.OpenRecordset(QStringLiteral("SELECT ID FROM KONTRAHENCI WHERE UCASE(NAZWA) = UCASE(?) ORDER BY ID"),
                                            dao::dbOpenSnapshot, 0, {vb::Variant(p.odbiorcaNazwa)});
    if (!found.EOF()) {
        out.kontrahentId = found["ID"].Value().toLong();
    } else {
        dao::Recordset k = db.OpenRecordset(QStringLiteral("KONTRAHENCI"), dao::dbOpenTable);
        const std::pair<const char *, const QString *> cols[] = {
            {"NAZWA", &p.odbiorcaNazwa}, {"NAZWA1", &p.odbiorcaNazwa1}, {"ULICA", &p.odbiorcaUlica},
            {"KOD", &p.odbiorcaKod},     {"MIASTO", &p.odbiorcaMiasto}, {"BANK_NAZWA", &p.odbiorcaBank},
            {"BANK_KONTO", &p.odbiorcaKonto}, {"NIP", &p.odbiorcaNip}};
        for (const auto &[c, v] : cols)
            common::CheckColumnFits(k, c, *v);
        k.AddNew();
        for (const auto &[c, v] : cols)
            k[c] = vb::Variant(*v);
        out.kontrahentId = k["ID"].Value().toLong();
        k.Update();
        k.Close();
        out.nowyKontrahent = true;
    }
    found.Close();

    dao::Recordset r = db.OpenRecordset(QStringLiteral("PRZELEWY"), dao::dbOpenTable);
    const std::pair<const char *, const QString *> texts[] = {
        {"BANK_FIRMY", &p.platnikBank},     {"KONTO_FIRMY", &p.platnikKonto},     {"KLIENT_NAZWA", &p.odbiorcaNazwa},
        {"KLIENT_NAZWA1", &p.odbiorcaNazwa1}, {"KLIENT_ULICA", &p.odbiorcaUlica}, {"KLIENT_KOD", &p.odbiorcaKod},
        {"KLIENT_MIASTO", &p.odbiorcaMiasto}, {"Klient_NIP", &p.odbiorcaNip},     {"KLIENT_BANK", &p.odbiorcaBank},
        {"KLIENT_KONTO", &p.odbiorcaKonto},   {"ZA_DOKUMENT_NAZWA", &p.tytul}};
    for (const auto &[c, v] : texts)
        common::CheckColumnFits(r, c, *v);
    r.AddNew();
    r["RODZAJ"] = vb::Variant(static_cast<std::int16_t>(1));
    r["BANKNR"] = vb::Variant(static_cast<std::int16_t>(1));
    for (const auto &[c, v] : texts)
        r[c] = vb::Variant(*v);
    r["KLIENT_ID"] = vb::Variant(out.kontrahentId);
    r["WARTOSC"] = vb::Variant(p.kwota);
    r["DATA_DOKUMENTU"] = vb::Variant(p.dataDokumentu);
    r["DATA_SESJI"] = vb::Variant(dataSesji);
    out.przelewId = r["ID"].Value().toLong();
    r.Update();
    r.Close();

    db.Execute(QStringLiteral("UPDATE FIRMA SET STAN_KONTA1 = STAN_KONTA1 - ?"), dao::dbFailOnError, {vb::Variant(p.kwota)});
    tx.Commit();

    // The loaded state follows the file only once the file holds the change.
    VostiraState &s = State();
    s.Accounts[1].stan = s.Accounts[1].stan - p.kwota;
    s.CurrentTransferId = out.przelewId;
    return out;
}

} // namespace vostira
