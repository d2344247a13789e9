/*
 * Sums the VAT registers of a year into the figures a declaration starts from.
 * CzytajDaneDeklaracji reads the basic rate first, because the purchases need it, then the sales,
 * the purchases and the amount carried over from the previous period. The SQL is put together from
 * fragments: a month condition, the fragment that picks the rows of one figure and, for sales,
 * filters that depend on the year. Missing rows and Null sums both end as zero.
 */
#include "lidrano/jpk/rejestry.h"
#include "lidrano/declarations/deklaracje.h"
#include "common/dbhelpers.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "lidrano/registers/registersave.h"

namespace lidrano::jpk {

namespace {

using vb::Currency;

// The sums of one query's first row, by column position.
std::vector<Currency> sumy(dao::Database &db, const QString &sql, int count)
{
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly);
    // The amounts start at zero and the vector has count entries even if the query gives no row,
    // so callers may index it without a test.
    std::vector<Currency> out(static_cast<std::size_t>(count));
    if (!rs.EOF())
        for (int i = 0; i < count; ++i)
            out[std::size_t(i)] = common::NullToZero(rs[i].Value());
    rs.Close();
    return out;
}

Currency suma(dao::Database &db, const QString &sql) { return sumy(db, sql, 1).front(); }

} // namespace

// Builds a condition in its own brackets, so it can follow an AND. The kinds in wlasne are taken
// out of the Oo=1 branch only: for {1} the text is (RODZAJ_WNT=4 OR (Oo=1 AND
// Nz(RODZAJ_WNT,0)<>1)). Without Nz, a Null kind would make the comparison Null and drop the row.
QString WarunekOdwrotnego(std::initializer_list<int> wlasne)
{
    QString t = QStringLiteral("(RODZAJ_WNT=4 OR (Oo=1");
    for (int rodzaj : wlasne)
        t += QStringLiteral(" AND Nz(RODZAJ_WNT,0)<>%1").arg(rodzaj);
    return t + QStringLiteral("))");
}

SprzedazSumy CzytajSprzedaz(dao::Database db, int rokPodatkowy, const std::vector<int> &miesiace, bool od2020)
{
    const QString t = common::YearTableName(QStringLiteral("ewidsprz_vat"), rokPodatkowy);
    // The month condition has to open the WHERE clause, because the fragments added after it begin
    // with AND.
    const QString okres = WarunekMiesiecy(miesiace);
    const QString fisk = rokPodatkowy > 1999 ? QStringLiteral(" AND raport_fisk=0") : QString();
    // From 2020 the invoices to receipts are in the fiscal reports already.
    const QString bezFp = od2020 ? QStringLiteral(" AND (typ<>2 OR typ IS NULL)") : QString();
    auto q = [&](const QString &select, const QString &warunek) {
        return suma(db, QStringLiteral("SELECT %1 FROM %2%3%4%5").arg(select, t, okres, warunek, fisk));
    };
    SprzedazSumy s;
    s.zwolnione = q(QStringLiteral("SUM(sprz_zw)"), QStringLiteral(" AND ZLOM=0"));
    s.pozaKrajem = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawapoza=1"));
    // These rows are also in pozaKrajem, so the two sums must not be added together.
    s.art100 = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawapoza=1 AND Art100=1"));
    s.nieopodatkowanePoza = q(QStringLiteral("SUM(sprz_nieopodat)"), QStringLiteral(" AND DostawaPoza=1"));
    s.kraj0 = q(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND OOsprz=0"));
    s.art129 = q(QStringLiteral("SUM(netto0_kraj)"), QStringLiteral(" AND Art129=1"));
    s.wdt = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawa_ww=1 AND Art100=0"));
    s.eksport = q(QStringLiteral("SUM(netto0_exp)"), QStringLiteral(" AND dostawa_ww=0 AND dostawapoza=0 AND Art100=0"));

    // Both forms return ten columns, with literal zeros in place of the 5, 8 and 23 columns before
    // 2020, so the positions used below hold for either.
    const QString stawki = od2020 ? QStringLiteral("SUM(netto_5), SUM(vat_5), SUM(netto2), SUM(vat2), SUM(netto_8), "
                                                   "SUM(vat_8), SUM(netto1), SUM(vat1), SUM(netto_23), SUM(vat_23)")
                                  : QStringLiteral("0, 0, SUM(netto2), SUM(vat2), 0, 0, SUM(netto1), SUM(vat1), 0, 0");
    const std::vector<Currency> r = sumy(db, QStringLiteral("SELECT %1 FROM %2%3%4%5").arg(stawki, t, okres, bezFp, fisk), 10);
    s.stawka5 = {r[0], r[1]};
    // Two column pairs feed each of these rates: netto2 100 and netto_8 50 give a net of 150 at 8
    // %, with the tax added up the same way.
    s.stawka8 = {r[2] + r[4], r[3] + r[5]};
    s.stawka23 = {r[6] + r[8], r[7] + r[9]};

    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT stawka4, SUM(netto4), SUM(vat4) FROM %1%2 AND netto4<>0%3%4 "
                                                        "GROUP BY stawka4")
                                             .arg(t, okres, bezFp, fisk),
                                         dao::dbOpenSnapshot, dao::dbReadOnly);
    // One entry for each distinct stawka4, with its text kept as stored; deciding which rate the
    // text means is left to the caller.
    for (; !rs.EOF(); rs.MoveNext())
        s.wolne.push_back({common::NullToEmpty(rs[0].Value()), common::NullToZero(rs[1].Value()),
                           common::NullToZero(rs[2].Value())});
    rs.Close();
    return s;
}

ZakupSumy CzytajZakupy(dao::Database db, int rokPodatkowy, const std::vector<int> &miesiace, Currency stawka)
{
    const QString t = common::YearTableName(QStringLiteral("ewidzak_vat"), rokPodatkowy);
    const QString okres = WarunekMiesiecy(miesiace);
    // Runs one query for the net and VAT totals of the rows that meet warunek. Where only .netto
    // is taken, the VAT sum is read and dropped.
    auto para = [&](const QString &warunek) {
        const std::vector<Currency> r =
            sumy(db, QStringLiteral("SELECT SUM(netto_razem), SUM(vat_razem) FROM %1%2 AND %3").arg(t, okres, warunek), 2);
        return KwotaVat{r[0], r[1]};
    };
    ZakupSumy z;
    z.wnt = para(QStringLiteral("RODZAJ_WNT=1")).netto;
    // Together with the next sum this splits kind 1 by opis_zakupu. A row where that column is
    // Null meets neither condition and counts only in wnt.
    z.wntTrwale = para(QStringLiteral("RODZAJ_WNT=1 AND opis_zakupu=2")).netto;
    z.wntPozostale = para(QStringLiteral("RODZAJ_WNT=1 AND opis_zakupu<2")).netto;
    z.wntArt103 = para(QStringLiteral("RODZAJ_WNT=5")).netto;
    z.import33a = para(QStringLiteral("RODZAJ_WNT=6"));
    z.importUslug = para(QStringLiteral("RODZAJ_WNT=3"));
    z.importUslugUe = para(QStringLiteral("RODZAJ_WNT=7"));

    // Row by row: each row's tax is its own VAT, or its net at the basic rate.
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT netto_razem, vat_razem FROM %1%2 AND %3").arg(t, okres, WarunekOdwrotnego()),
        dao::dbOpenSnapshot, dao::dbReadOnly);
    // The tax is chosen for each row, so it cannot be worked out from the two column totals
    // afterwards.
    for (; !rs.EOF(); rs.MoveNext()) {
        const Currency netto = common::NullToZero(rs[0].Value());
        z.odwrotne.netto += netto;
        z.odwrotne.vat += PodatekOdwrotny(netto, common::NullToZero(rs[1].Value()), stawka);
    }
    rs.Close();

    // Here opis_zakupu opens the WHERE clause, so WarunekMiesiecy is asked for a condition that
    // starts with AND.
    const std::vector<Currency> trwale = sumy(
        db, QStringLiteral("SELECT SUM(netto_razem), SUM(vat_odliczony) FROM %1 WHERE opis_zakupu=2%2").arg(t, WarunekMiesiecy(miesiace, QStringLiteral("AND"))), 2);
    z.trwaleNetto = trwale[0];
    z.trwaleOdliczony = trwale[1];
    const std::vector<Currency> pozostale = sumy(
        db,
        QStringLiteral("SELECT SUM(netto_razem), SUM(nettozw) FROM %1 WHERE opis_zakupu<2 AND przeznaczenie_zakupu<=1%2")
            .arg(t, WarunekMiesiecy(miesiace, QStringLiteral("AND"))),
        2);
    // The nettozw part is taken off the net of the same rows: 1000 with nettozw 200 leaves 800.
    z.pozostaleNetto = pozostale[0] - pozostale[1];
    // The deducted VAT of the remaining purchases is split by przeznaczenie_zakupu, 0 here and 1
    // in the next sum, so no row is in both.
    z.odliczonyOpodatkowane =
        suma(db, QStringLiteral("SELECT SUM(vat_odliczony) FROM %1 WHERE opis_zakupu<2 AND przeznaczenie_zakupu=0%2")
                     .arg(t, WarunekMiesiecy(miesiace, QStringLiteral("AND"))));
    z.odliczonyMieszane =
        suma(db, QStringLiteral("SELECT SUM(vat_odliczony) FROM %1 WHERE opis_zakupu<2 AND przeznaczenie_zakupu=1%2")
                     .arg(t, WarunekMiesiecy(miesiace, QStringLiteral("AND"))));
    return z;
}

// The limit is tested on rokPodatkowy, while the field is looked up by the month and year of
// okres. An empty result before 2016 means that nothing was looked up, which differs from a zero.
std::optional<Currency> CzytajPrzeniesienie(dao::Database db, int rokPodatkowy, RokMiesiac okres)
{
    if (rokPodatkowy < 2016)
        return std::nullopt;
    return declarations::LoadVatField(db, okres.miesiac, okres.rok, declarations::PolePrzeniesienia);
}

// The caller gives the months for sales, while those for purchases come from w, so the two sets
// may differ. The tables are chosen by rokPodatkowy, but the 2020 rules by w.rok.
DaneDeklaracji CzytajDaneDeklaracji(dao::Database db, int rokPodatkowy, const JpkWybor &w,
                                    const std::vector<int> &miesiaceSprzedazy)
{
    DaneDeklaracji d;
    d.stawkaPodstawowa = ReadBasicVatRate(db, rokPodatkowy);
    d.sprzedaz = CzytajSprzedaz(db, rokPodatkowy, miesiaceSprzedazy, w.rok >= 2020);
    d.zakupy = CzytajZakupy(db, rokPodatkowy, MiesiaceZakupow(w), d.stawkaPodstawowa);
    d.przeniesienie = CzytajPrzeniesienie(db, rokPodatkowy, OkresPoprzedni(w));
    return d;
}

} // namespace lidrano::jpk
