#include "vostira/server/zapisprzelewu.h"
#include "common/dbhelpers.h"
#include "common/serverhelpers.h"
#include "platform/vb/error.h"
#include "vostira/database/schema.h"
#include "vostira/shell/firma.h"
#include "vostira/shell/state.h"
#include "vostira/transfers/przelew.h"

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
    const std::optional<FirmaRow> f = ReadFirma(db);
    if (!f)
        return false;
    p.platnikNazwa = f->nazwa;
    p.platnikUlica = f->ulica + QLatin1Char(' ') + f->nrDomu + QLatin1Char('/') + f->nrLokalu;
    p.platnikKod = f->kod;
    p.platnikMiasto = f->miasto;
    p.platnikNip = f->nip;
    p.platnikBank = f->accounts[1].bank;
    p.platnikKonto = f->accounts[1].konto;
    return true;
}

ZapisanyPrzelew ZapiszWystawionyPrzelew(dao::Database &db, const WystawianyPrzelew &p, vb::Date dataSesji)
{
    if (p.kwota <= vb::Currency())
        throw vb::VbError(vb::err::InvalidProcedureCall, QStringLiteral("Kwota przelewu musi być większa od zera"));
    // The transfers' own issue stores it: the recipient found or added, the row, the balance of
    // slot 1 and the loaded accounts, in one transaction. A call carries no window, so only
    // what the table needs is checked; the ZUS and tax columns keep the table's defaults.
    TransferValue t;
    t.rodzaj = 1;
    t.bankNr = 1;
    t.bankFirmy = p.platnikBank;
    t.kontoFirmy = p.platnikKonto;
    t.klientNazwa = p.odbiorcaNazwa;
    t.klientNazwa1 = p.odbiorcaNazwa1;
    t.klientUlica = p.odbiorcaUlica;
    t.klientKod = p.odbiorcaKod;
    t.klientMiasto = p.odbiorcaMiasto;
    t.klientNip = p.odbiorcaNip;
    t.klientBank = p.odbiorcaBank;
    t.klientKonto = p.odbiorcaKonto;
    t.zaDokument = p.tytul;
    t.wartosc = p.kwota;
    t.dataDokumentu = p.dataDokumentu;
    t.zusNrRachunku = 0;
    t.zusTypWplaty = 0;
    t.podTypOkresu = 0;
    IssueOutcome issued;
    try {
        issued = IssueTransfer(db, t, dataSesji, QString(), TransferChecks::Table);
    } catch (const TransferRefused &e) {
        throw vb::VbError(dao::err::FieldTooSmall, QStringLiteral("%1: %2").arg(e.Field(), e.Message()));
    }
    State().CurrentTransferId = issued.id;
    return ZapisanyPrzelew{issued.klientId, issued.id, issued.contractorAdded};
}

ZapisZlecenia ZapiszZlecenie(dao::Database &db, const WystawianyPrzelew &p, vb::Date dataSesji, const QString &idZlecenia)
{
    ZapisZlecenia out;
    if (idZlecenia.isEmpty()) {
        out.przelew = ZapiszWystawionyPrzelew(db, p, dataSesji);
        return out;
    }
    const QString table = QString::fromLatin1(schema::HandledCallsTable);
    dao::Transaction tx(db);
    dao::Recordset done = db.OpenRecordset(QStringLiteral("SELECT PRZELEW_ID FROM %1 WHERE ID_ZLECENIA = ?").arg(table),
                                           dao::dbOpenSnapshot, 0, {vb::Variant(idZlecenia)});
    if (!done.EOF()) {
        out.juzZapisane = true;
        const vb::Variant id = done["PRZELEW_ID"].Value();
        out.przelew.przelewId = id.isNull() ? 0 : std::int32_t(id.toLong());
        return out;   // nothing written: the transaction ends unused
    }
    done.Close();
    out.przelew = ZapiszWystawionyPrzelew(db, p, dataSesji);
    db.Execute(QStringLiteral("INSERT INTO %1 (ID_ZLECENIA, PRZELEW_ID, DATA_SESJI) VALUES (?, ?, ?)").arg(table),
               dao::dbFailOnError, {vb::Variant(idZlecenia), vb::Variant(out.przelew.przelewId), vb::Variant(dataSesji)});
    tx.Commit();
    return out;
}

} // namespace vostira
