// The documents of the DOS programs' exchange table booked into the open company.
#include "lidrano/exchange/dosimport.h"
#include "lidrano/exchange/bladzapisu.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/exchange/importwspolne.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/vb/error.h"
#include <QMap>
#include <algorithm>

namespace lidrano {

namespace {

const QString kDaneZak = QStringLiteral("DANE_ZAK.DBF");

QString klucz(const QString &system, const QString &nr)
{
    return system.trimmed().toUpper() + QLatin1Char('\x1f') + nr.trimmed().toUpper();
}

class Pola {
public:
    Pola(const QString &table, const std::vector<dao::SourceColumn> &columns) : table_(table)
    {
        for (size_t i = 0; i < columns.size(); ++i)
            at_.insert(columns[i].name.toUpper(), static_cast<int>(i));
    }
    int need(const char *name) const
    {
        const int i = at_.value(QString::fromLatin1(name), -1);
        if (i < 0)
            vb::raise(dao::err::ItemNotFound, QStringLiteral("Tabela %1 nie ma pola %2.").arg(table_, QLatin1String(name)));
        return i;
    }

private:
    QString table_;
    QHash<QString, int> at_;
};

const QString kDaneFik = QStringLiteral("DANE_FIK.DBF");

QString tekst(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString().trimmed(); }
vb::Currency kwota(const vb::Variant &v) { return v.isNull() || v.isEmpty() ? vb::Currency() : v.toCurrency(); }
std::optional<vb::Date> data(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return v.toDate();
}
// A rate as text: 23 and "23" alike, 8,5 as "8,5".
QString stawka(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return {};
    if (v.isNumeric())
        return v.toCurrency().toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
    return v.toString().trimmed();
}
QString brak(const QString &s) { return s.isEmpty() ? QStringLiteral("brak") : s; }

// The lines' amounts by rate (a document's lines of one rate add up), in the order of first use.
std::vector<StawkaDokumentu> poStawkach(const DokumentDos &d)
{
    std::vector<StawkaDokumentu> out;
    for (const LiniaDos &l : d.linie) {
        auto it = std::find_if(out.begin(), out.end(), [&](const StawkaDokumentu &s) {
            return s.stawka.compare(l.stawka, Qt::CaseInsensitive) == 0;
        });
        if (it == out.end())
            out.push_back({l.stawka, l.netto, l.vat});
        else {
            it->netto = it->netto + l.netto;
            it->vat = it->vat + l.vat;
        }
    }
    return out;
}

} // namespace

std::vector<DokumentDos> DokumentyDos(const dao::DbfFolder &folder)
{
    int sys = 0, nr = 0, poz = 0, dat = 0, kw = 0, op = 0, wys = 0, net = 0, st = 0, vat = 0, bru = 0, kon = 0, adr = 0, nip = 0,
        typ = 0;
    QMap<QString, DokumentDos> docs;
    QMap<QString, std::vector<LiniaDos>> linie;
    folder.ForEach(
        kDaneFik,
        [&](const std::vector<dao::SourceColumn> &columns) {
            const Pola p(kDaneFik, columns);
            sys = p.need("SYSTEM"), nr = p.need("NR_DOK"), poz = p.need("NR_POZ"), dat = p.need("DATA"), kw = p.need("KWOTA"),
            op = p.need("OPERACJA"), wys = p.need("VATDATAWYS"), net = p.need("VATNETTO"), st = p.need("VATSTAWKA"),
            vat = p.need("VATKWOTA"), bru = p.need("VATBRUTTO"), kon = p.need("KONTRAHENT"), adr = p.need("KONADRES"),
            nip = p.need("KONNIPESEL"), typ = p.need("TYP_DOK");
        },
        [&](const std::vector<vb::Variant> &row) {
            const auto at = [&](int i) -> const vb::Variant & { return row[static_cast<size_t>(i)]; };
            const QString numer = tekst(at(nr));
            if (numer.isEmpty())
                return true;   // a blank record names no document
            const QString k = klucz(tekst(at(sys)), numer);
            linie[k].push_back({stawka(at(st)), kwota(at(net)), kwota(at(vat)), kwota(at(bru))});
            const vb::Variant &n = at(poz);
            if (n.isNull() || n.isEmpty() || !n.isNumeric() || n.toDouble() != 1 || docs.contains(k))
                return true;
            DokumentDos d;
            d.system = tekst(at(sys));
            d.nr = numer;
            d.typ = tekst(at(typ));
            d.data = data(at(dat));
            d.kwota = kwota(at(kw));
            d.operacja = tekst(at(op));
            d.dataWys = data(at(wys));
            d.kontrahent = brak(tekst(at(kon)));
            d.adres = brak(tekst(at(adr)));
            const QString n13 = brak(tekst(at(nip)));
            d.nip = n13.size() > 13 ? n13.right(13) : n13;
            docs.insert(k, d);
            return true;
        });
    std::vector<DokumentDos> out;
    for (auto it = docs.begin(); it != docs.end(); ++it) {
        it->linie = linie.value(it.key());
        out.push_back(*it);
    }
    return out;
}

const std::vector<dao::SourceColumn> &KolumnyDaneZak()
{
    static const std::vector<dao::SourceColumn> k = {
        {"SYSTEM", dao::dbText, 10}, {"NR_DOK", dao::dbText, 30}, {"DATA", dao::dbDate, 0},
        {"KWOTA", dao::dbCurrency, 0}, {"ZAKSIEG", dao::dbBoolean, 0}};
    return k;
}

void PrzygotujDaneZak(const dao::DbfFolder &folder)
{
    if (folder.Contains(kDaneZak))
        return;
    try {
        folder.Create(kDaneZak, KolumnyDaneZak());
    } catch (const vb::VbError &) {
        // Another program opening the folder at the same moment may have made it first.
        if (!folder.Contains(kDaneZak))
            throw;
    }
}

bool ZapisaneDos::zawiera(const QString &system, const QString &nr) const { return klucze_.contains(klucz(system, nr)); }

void ZapisaneDos::dodaj(const QString &system, const QString &nr) { klucze_.insert(klucz(system, nr)); }

namespace {

// Each record of DANE_ZAK from the record `from` as (SYSTEM, NR_DOK) until `each` returns
// false; the number of records the table holds.
qint64 daneZakPoKolei(const dao::DbfFolder &folder, const std::function<bool(const QString &, const QString &)> &each,
                      qint64 from = 0)
{
    int sys = 0, n = 0;
    return folder.ForEachFrom(
        kDaneZak, from,
        [&](const std::vector<dao::SourceColumn> &columns) {
            const Pola p(kDaneZak, columns);
            sys = p.need("SYSTEM");
            n = p.need("NR_DOK");
        },
        [&](const std::vector<vb::Variant> &row) { return each(tekst(row[size_t(sys)]), tekst(row[size_t(n)])); });
}

} // namespace

void ZapisaneDos::doczytaj(const dao::DbfFolder &folder)
{
    przeczytane_ = daneZakPoKolei(
        folder,
        [&](const QString &system, const QString &nr) {
            dodaj(system, nr);
            return true;
        },
        przeczytane_);
}

ZapisaneDos CzytajDaneZak(const dao::DbfFolder &folder)
{
    ZapisaneDos out;
    out.doczytaj(folder);
    return out;
}

bool ZapisanyWDaneZak(const dao::DbfFolder &folder, const QString &system, const QString &nr)
{
    const QString k = klucz(system, nr);
    bool found = false;
    daneZakPoKolei(folder, [&](const QString &s, const QString &n) {
        found = klucz(s, n) == k;
        return !found;
    });
    return found;
}

void OdrzucDos(const dao::DbfFolder &folder, const DokumentDos &d, vb::Date dzien)
{
    PrzygotujDaneZak(folder);
    const dao::DbfTableLock lock(folder, kDaneZak);
    if (ZapisanyWDaneZak(folder, d.system, d.nr))
        return;
    folder.Append(kDaneZak, {{d.system.trimmed(), d.nr.trimmed(), dzien, d.kwota, false}});
}

std::vector<DokumentDos> WykazDos(const std::vector<DokumentDos> &dokumenty, const ZapisaneDos &zapisane, const QString &system,
                                  vb::Date od, vb::Date do_)
{
    std::vector<DokumentDos> out;
    for (const DokumentDos &d : dokumenty) {
        if (!system.isEmpty() && d.system.compare(system, Qt::CaseInsensitive) != 0)
            continue;
        if (!d.data || std::floor(d.data->serial()) < std::floor(od.serial()) || std::floor(d.data->serial()) > std::floor(do_.serial()))
            continue;
        if (!zapisane.zawiera(d.system, d.nr))
            out.push_back(d);
    }
    return out;
}

WynikDos ZaksiegujDos(const std::vector<DokumentDos> &wybrane, const dao::DbfFolder &folder, const ImportOpcje &opcje,
                      BooksContext &ctx, LedgerPoster &ksiega)
{
    WynikDos wynik;
    const bool doKsiegi = ctx.keepsKsiega && !opcje.tylkoVat;
    const bool doRyczaltu = !ctx.keepsKsiega;
    try {
        PrzygotujDaneZak(folder);
        YearTableWriter sprzedaz(ctx.db, ctx.Table(yeartable::ewidsprz_vat), ctx.taxYear);
        YearTableWriter zakup(ctx.db, ctx.Table(yeartable::ewidzak_vat), ctx.taxYear);
        YearTableWriter ryczalt(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
        sprzedaz.EnsureIndexes();
        zakup.EnsureIndexes();
        if (doKsiegi)
            ksiega.Prepare();
        const int kolumnaRyczaltu = doRyczaltu ? KolumnaRyczaltu(opcje.stawkaRyczaltu, ctx.taxYear) : -1;
        DokumentyZaksiegowane wSprzedazy(ctx.db, sprzedaz.Table()), wZakupach(ctx.db, zakup.Table());
        ZapisaneDos zapisane = CzytajDaneZak(folder);

        for (const DokumentDos &d : wybrane) {
            const vb::Date dzien = d.dataWys.value_or(d.data.value_or(vb::Date()));
            const QString opis = OpisDokumentu(d.nr, dzien, d.kontrahent);
            const bool pz = d.typ == QLatin1String("PZ");
            const bool ks = d.typ == QLatin1String("KS");
            QString problem;
            if (!pz && !ks && d.typ != QLatin1String("WZ"))
                problem = QStringLiteral("nieznany rodzaj dokumentu \"%1\"").arg(d.typ);
            else if (!d.dataWys && !d.data)
                problem = QStringLiteral("dokument bez daty");
            else
                problem = ProblemDaty(dzien, ctx);
            if (problem.isEmpty() && doRyczaltu && !pz && kolumnaRyczaltu < 0)
                problem = QStringLiteral("stawka ryczałtu \"%1\" nie ma kolumny w roku %2").arg(opcje.stawkaRyczaltu).arg(ctx.taxYear);
            vb::Currency netto, vat, brutto;
            for (const LiniaDos &l : d.linie) {
                netto = netto + l.netto;
                vat = vat + l.vat;
                brutto = brutto + l.brutto;
            }
            const std::vector<StawkaDokumentu> stawki = poStawkach(d);

            // The rows of the document.
            SprzedazRow rs;
            ZakupRow rz;
            KsiegaRow rk;
            RyczaltRow rr;
            if (problem.isEmpty() && !pz) {
                if (stawki.size() > 6) {
                    problem = QStringLiteral("więcej niż sześć stawek VAT");
                } else {
                    DokumentSprzedazy s;
                    s.data = dzien;
                    s.dataTransakcji = dzien;
                    s.nr = d.nr;
                    s.nazwa = d.kontrahent;
                    s.ulica = d.adres;
                    s.nip = d.nip;
                    s.netto = netto;
                    s.vat = vat;
                    s.brutto = brutto;
                    for (size_t i = 0; i < stawki.size(); ++i)
                        s.stawki[i] = stawki[i];
                    if (auto r = WierszRejestruSprzedazy(s, ctx, &problem)) {
                        rs = *r;
                        rs.opis = d.operacja;
                        rs.grupa = 0;
                        rs.rodzaj = 0;
                        rs.korekta = ks ? 1 : 0;
                    }
                }
            } else if (problem.isEmpty()) {
                rz.miesiac = static_cast<std::int16_t>(dzien.month());
                rz.rok = static_cast<std::int16_t>(dzien.year());
                rz.dataZdarzenia = dzien;
                rz.dataTransakcji = dzien;
                rz.nrDowodu = d.nr;
                rz.kontrahentNazwa = d.kontrahent;
                rz.kontrahentUlica = d.adres;
                rz.kontrahentNip = d.nip;
                rz.opis = d.operacja;
                rz.nettoRazem = netto;
                rz.vatRazem = vat;
                rz.bruttoRazem = brutto;
                for (const StawkaDokumentu &s : stawki)
                    if (s.netto != vb::Currency() && !StawkaZakupu(rz, s, ctx))
                        problem = QStringLiteral("stawka VAT \"%1\" nie ma kolumny w ewidencji").arg(s.stawka);
            }
            if (problem.isEmpty()) {
                rk.SetDate(dzien);
                rk.zakup = pz;
                rk.nrDowodu = d.nr;
                rk.kontrahentNazwa = d.kontrahent;
                rk.kontrahentUlica = d.adres;
                rk.kontrahentNip = d.nip;
                rk.opis = d.operacja;
                if (pz)
                    rk.zakupTowarow = netto;
                else
                    rk.sprzedazTowarow = rk.sprzedazRazem = netto;
                rk.skadZapis = pz ? 3 : KsiegaFromSales;
                rk.korekta = ks ? 1 : 0;
                rr.SetDate(dzien);
                rr.czyZakup = pz ? 1 : 0;
                rr.dataZakupu = dzien;
                rr.nrDowodu = d.nr;
                rr.kontrahentNazwa = d.kontrahent;
                rr.kontrahentUlica = d.adres;
                rr.kontrahentNip = d.nip;
                rr.opis = d.operacja;
                rr.korekta = ks ? 1 : 0;
                if (pz)
                    rr.zakup = netto;
                else if (kolumnaRyczaltu >= 0) {
                    rr.Sprzedaz(kolumnaRyczaltu) = netto;
                    rr.sprzedazRazem = netto;
                }
                problem = pz ? zakup.FitProblem(rz) : sprzedaz.FitProblem(rs);
                if (problem.isEmpty() && doKsiegi)
                    problem = ksiega.FitProblem(rk);
                if (problem.isEmpty() && doRyczaltu)
                    problem = ryczalt.FitProblem(rr);
            }
            if (!problem.isEmpty()) {
                wynik.pominiete << opis + QStringLiteral(": ") + problem;
                continue;
            }

            // Whether the document was taken already is asked of DANE_ZAK while it is locked and
            // of the register inside the transaction that writes: another program booking the
            // same documents waits for the lock, then finds this one taken. Stored whole, then
            // recorded as taken, still under the lock.
            const dao::DbfTableLock zakLock(folder, kDaneZak);
            zapisane.doczytaj(folder);
            if (zapisane.zawiera(d.system, d.nr)) {
                wynik.pominiete << opis + QStringLiteral(": zapisany już w DANE_ZAK");
                continue;
            }
            std::int32_t lpRej = 0, lpKs = 0, lpRy = 0;
            {
                dao::Transaction tx(ctx.db);
                YearTableWriter &rejestr = pz ? zakup : sprzedaz;
                rejestr.Lock();
                if (!(pz ? wZakupach : wSprzedazy).Dodaj(d.nr, dzien, d.nip, d.kontrahent)) {
                    wynik.pominiete << opis + QStringLiteral(": zaksięgowany wcześniej");
                    continue;   // nothing written: the transaction rolls back
                }
                std::int32_t posting = 0;
                if (doKsiegi) {
                    ksiega.Lock();
                    rk.lp = lpKs = ksiega.NextLp(NextOf(ctx.ksiegaNextLp));
                    posting = ksiega.Post(rk);
                } else if (doRyczaltu) {
                    rr.lp = lpRy = ryczalt.NextLp(NextOf(ctx.ryczaltNextLp));
                    posting = ryczalt.Insert(rr);
                }
                if (pz) {
                    if (doKsiegi) {
                        rz.idWKsiedze = posting;
                        rz.dataWKsiedze = dzien;
                        rz.kwotaWKsiedze = netto;
                    } else if (doRyczaltu) {
                        rz.idWRyczalcie = posting;
                    }
                    rz.lp = lpRej = zakup.NextLp(NextOf(ctx.ewidZakNextLp));
                    zakup.Insert(rz);
                } else {
                    rs.idWKsiedze = posting;
                    if (!posting) {
                        rs.dataWKsiedze.reset();
                        rs.kwotaWKsiedze = vb::Currency();
                    }
                    rs.lp = lpRej = sprzedaz.NextLp(NextOf(ctx.ewidSprzNextLp));
                    sprzedaz.Insert(rs);
                }
                tx.Commit();
            }
            std::int32_t *licznik = pz ? ctx.ewidZakNextLp : ctx.ewidSprzNextLp;
            if (licznik)
                *licznik = lpRej + 1;
            if (lpKs && ctx.ksiegaNextLp)
                *ctx.ksiegaNextLp = lpKs + 1;
            if (lpRy && ctx.ryczaltNextLp)
                *ctx.ryczaltNextLp = lpRy + 1;
            wynik.zaksiegowane << opis;
            const std::vector<vb::Variant> rekord = {d.system, d.nr, d.data ? vb::Variant(*d.data) : vb::Variant(dzien), d.kwota, true};
            folder.Append(kDaneZak, {rekord});
            zapisane.dodaj(d.system, d.nr);
        }
    } catch (const vb::VbError &e) {
        wynik.blad = exchange::OpisBleduWymiany(e);
    }
    return wynik;
}

} // namespace lidrano
