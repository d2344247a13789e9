// Sales documents of the invoicing and warehouse program booked into the open company.
#include "lidrano/exchange/importsprzedaz.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/exchange/importwspolne.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QSet>

namespace lidrano {

namespace {

const QString kOpisSprzedazy = QStringLiteral("sprzedaż towaru");

} // namespace

std::vector<DokumentSprzedazy> CzytajSprzedaz(dao::Database zrodlo, const OkresImportu &okres, int taxYear)
{
    dao::Recordset rs = OtworzDokumenty(zrodlo, QStringLiteral("dokumenty_sprzedazy"), okres, taxYear,
                                        QStringLiteral(" AND rodzaj <> 'WZS' AND rodzaj <> 'FPS'"));
    std::vector<DokumentSprzedazy> out;
    const ZrodloKolumny k(rs, zrodlo.Name(), QStringLiteral("dokumenty_sprzedazy"));
    for (; !rs.EOF(); rs.MoveNext()) {
        DokumentSprzedazy d;
        CzytajNaglowekDokumentu(d, k, QStringLiteral("nr_rozszerzenie"));
        d.rodzaj = k.tekst(QStringLiteral("rodzaj"));
        d.odwrotne = k.liczba(QStringLiteral("odwrotne")) == 1;
        for (int s = 0; s < 6; ++s) {
            StawkaDokumentu &st = d.stawki[static_cast<size_t>(s)];
            st.netto = k.kwota(QStringLiteral("netto%1").arg(s + 1));
            st.stawka = k.tekst(QStringLiteral("vat%1").arg(s + 1));
            st.vat = k.kwota(QStringLiteral("vat%1_w").arg(s + 1));
        }
        out.push_back(std::move(d));
    }
    rs.Close();
    return out;
}

std::optional<SprzedazRow> WierszRejestruSprzedazy(const DokumentSprzedazy &d, const BooksContext &ctx, QString *problem)
{
    SprzedazRow r;
    NaglowekWiersza(r, d, kOpisSprzedazy);
    r.ooSprz = d.odwrotne ? 1 : 0;
    for (const StawkaDokumentu &s : d.stawki) {
        if (s.netto == vb::Currency())
            continue;
        const QString t = s.stawka.trimmed().toUpper();
        const auto add = [&](vb::Currency &netto, vb::Currency *vat, vb::Currency *brutto) {
            netto = netto + s.netto;
            if (vat)
                *vat = *vat + s.vat;
            if (brutto)
                *brutto = *brutto + s.netto + s.vat;
        };
        if (t == ctx.vatRates[1])
            add(r.netto1, &r.vat1, &r.brutto1);
        else if (t == ctx.vatRates[2])
            add(r.netto2, &r.vat2, &r.brutto2);
        else if (t == ctx.vatRates[3])
            add(r.netto3, &r.vat3, &r.brutto3);
        else if (t == QLatin1String("0"))
            add(r.netto0Kraj, nullptr, nullptr);
        else if (t == QLatin1String("23"))
            add(r.netto23, &r.vat23, &r.brutto23);
        else if (t == QLatin1String("8"))
            add(r.netto8, &r.vat8, &r.brutto8);
        else if (t == QLatin1String("5"))
            add(r.netto5, &r.vat5, &r.brutto5);
        else if (t == QLatin1String("ZW"))
            add(d.odwrotne ? r.netto0Kraj : r.sprzZw, nullptr, nullptr);
        else if (StawkaWolna(t) && (r.stawka4.isEmpty() || r.stawka4.trimmed().toUpper() == t)) {
            // The free rate column holds one rate: a second free rate has no place.
            r.stawka4 = s.stawka;
            add(r.netto4, &r.vat4, &r.brutto4);
        } else {
            if (problem)
                *problem = QStringLiteral("stawka VAT \"%1\" nie ma kolumny w ewidencji").arg(s.stawka);
            return std::nullopt;
        }
    }
    return r;
}

ImportWynik ImportujSprzedaz(const std::vector<DokumentSprzedazy> &dokumenty, const ImportOpcje &opcje, BooksContext &ctx,
                             LedgerPoster &ksiega)
{
    ImportWynik wynik;
    wynik.wybrane = static_cast<int>(dokumenty.size());
    const bool doKsiegi = !opcje.tylkoVat && ctx.keepsKsiega;
    const bool doRyczaltu = !opcje.tylkoVat && !ctx.keepsKsiega;
    YearTableWriter rejestr(ctx.db, ctx.Table(yeartable::ewidsprz_vat), ctx.taxYear);
    YearTableWriter ryczalt(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
    int kolumnaRyczaltu = -1;
    if (doRyczaltu) {
        kolumnaRyczaltu = KolumnaRyczaltu(opcje.stawkaRyczaltu, ctx.taxYear);
        if (kolumnaRyczaltu < 0) {
            wynik.blad = QStringLiteral("Stawka ryczałtu \"%1\" nie ma kolumny w ewidencji przychodów roku %2.")
                             .arg(opcje.stawkaRyczaltu)
                             .arg(ctx.taxYear);
            return wynik;
        }
    }

    // Checks first: what cannot be booked is listed and left out.
    struct Wpis {
        const DokumentSprzedazy *d;
        SprzedazRow rej;
        KsiegaRow ks;
        RyczaltRow ry;
    };
    std::vector<Wpis> wpisy;
    try {
        rejestr.EnsureIndexes();
        if (doKsiegi)
            ksiega.Prepare();
        DokumentyZaksiegowane zaksiegowane(ctx.db, rejestr.Table());
        for (const DokumentSprzedazy &d : dokumenty) {
            QString problem = ProblemDaty(d.data, ctx);
            std::optional<SprzedazRow> rej;
            if (problem.isEmpty())
                rej = WierszRejestruSprzedazy(d, ctx, &problem);
            if (problem.isEmpty() && !zaksiegowane.Dodaj(d.nr, d.data, d.nip, d.nazwa))
                problem = QStringLiteral("zaksięgowany wcześniej");
            Wpis w{&d, rej.value_or(SprzedazRow{}), {}, {}};
            if (problem.isEmpty()) {
                w.ks.SetDate(d.data);
                w.ks.zakup = false;
                w.ks.nrDowodu = d.nr;
                w.ks.kontrahentNazwa = d.nazwa;
                w.ks.kontrahentNazwa1 = d.nazwa1;
                w.ks.kontrahentUlica = d.ulica;
                w.ks.kontrahentKod = d.kod;
                w.ks.kontrahentMiasto = d.miasto;
                w.ks.kontrahentNip = d.nip;
                w.ks.opis = kOpisSprzedazy;
                w.ks.sprzedazTowarow = d.netto;
                w.ks.sprzedazRazem = d.netto;
                w.ks.skadZapis = KsiegaFromSales;
                w.ry.SetDate(d.data);
                w.ry.czyZakup = 0;
                w.ry.dataZakupu = d.dataTransakcji;
                w.ry.nrDowodu = d.nr;
                w.ry.kontrahentNazwa = d.nazwa;
                w.ry.kontrahentNazwa1 = d.nazwa1;
                w.ry.kontrahentUlica = d.ulica;
                w.ry.kontrahentKod = d.kod;
                w.ry.kontrahentMiasto = d.miasto;
                w.ry.kontrahentNip = d.nip;
                w.ry.opis = kOpisSprzedazy;
                if (kolumnaRyczaltu >= 0)
                    w.ry.Sprzedaz(kolumnaRyczaltu) = d.netto;
                w.ry.sprzedazRazem = d.netto;
                problem = rejestr.FitProblem(w.rej);
                if (problem.isEmpty() && doKsiegi)
                    problem = ksiega.FitProblem(w.ks);
                if (problem.isEmpty() && doRyczaltu)
                    problem = ryczalt.FitProblem(w.ry);
            }
            if (!problem.isEmpty()) {
                wynik.pominiete << OpisDokumentu(d.nr, d.data, d.nazwa) + QStringLiteral(": ") + problem;
                continue;
            }
            wpisy.push_back(std::move(w));
        }
    } catch (const vb::VbError &e) {
        wynik.blad = e.Description();
        return wynik;
    }

    // One transaction for the run.
    int zapisane = 0;
    std::int32_t lpRej = 0, lpKs = 0, lpRy = 0;
    try {
        dao::Transaction tx(ctx.db);
        rejestr.Lock();
        ksiega.Lock();
        Kontrahenci kontrahenci(ctx.db);
        // Asked again under the lock: another program may have booked a document since the
        // checks above, and what it committed is seen now.
        DokumentyZaksiegowane zaksiegowane(ctx.db, rejestr.Table());
        for (Wpis &w : wpisy) {
            if (!zaksiegowane.Dodaj(w.d->nr, w.d->data, w.d->nip, w.d->nazwa)) {
                wynik.pominiete << OpisDokumentu(w.d->nr, w.d->data, w.d->nazwa) + QStringLiteral(": zaksięgowany wcześniej");
                continue;
            }
            ++zapisane;
            const Kontrahent k = kontrahenci.Znajdz(w.d->nazwa, w.d->nazwa1, w.d->ulica, w.d->kod, w.d->miasto, w.d->nip);
            std::int32_t posting = 0;
            if (doKsiegi) {
                w.ks.kontrahentId = k.id;
                w.ks.lp = lpKs = ksiega.NextLp(NextOf(ctx.ksiegaNextLp));
                posting = ksiega.Post(w.ks);
            } else if (doRyczaltu) {
                w.ry.kontrahentId = k.id;
                w.ry.lp = lpRy = ryczalt.NextLp(NextOf(ctx.ryczaltNextLp));
                posting = ryczalt.Insert(w.ry);
            }
            w.rej.kontrahentId = k.id;
            w.rej.idWKsiedze = posting;
            w.rej.lp = lpRej = rejestr.NextLp(NextOf(ctx.ewidSprzNextLp));
            rejestr.Insert(w.rej);
        }
        tx.Commit();
    } catch (const vb::VbError &e) {
        wynik.blad = e.Description();
        return wynik;
    }
    wynik.zaksiegowane = zapisane;
    if (lpRej && ctx.ewidSprzNextLp)
        *ctx.ewidSprzNextLp = lpRej + 1;
    if (lpKs && ctx.ksiegaNextLp)
        *ctx.ksiegaNextLp = lpKs + 1;
    if (lpRy && ctx.ryczaltNextLp)
        *ctx.ryczaltNextLp = lpRy + 1;
    return wynik;
}

} // namespace lidrano
