// Purchase documents of the invoicing program booked into the open company.
#include "lidrano/exchange/importzakupy.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/exchange/importwspolne.h"
#include "platform/vb/error.h"

namespace lidrano {

namespace {

const QString kOpisZakupu = QStringLiteral("zakup towaru");

} // namespace

std::vector<DokumentZakupu> CzytajZakupy(dao::Database zrodlo, const OkresImportu &okres, int taxYear)
{
    dao::Recordset rs = OtworzDokumenty(zrodlo, QStringLiteral("dokumenty_zakupu"), okres, taxYear);
    const ZrodloKolumny k(rs, zrodlo.Name(), QStringLiteral("dokumenty_zakupu"));
    std::vector<DokumentZakupu> out;
    for (; !rs.EOF(); rs.MoveNext()) {
        DokumentZakupu d;
        CzytajNaglowekDokumentu(d, k, QStringLiteral("NR_DOKUMENTU_DOSTAWCY"));
        for (int s = 0; s < 6; ++s)
            d.stawki[size_t(s)] = {k.tekst(QStringLiteral("vat%1").arg(s + 1)), k.kwota(QStringLiteral("netto%1").arg(s + 1)),
                                   k.kwota(QStringLiteral("vat%1_w").arg(s + 1))};
        int slot = 6;
        for (const char *r : {"23", "8", "5"})
            d.stawki[size_t(slot++)] = {QLatin1String(r), k.kwota(QStringLiteral("netto_%1").arg(QLatin1String(r))),
                                        k.kwota(QStringLiteral("vat_%1").arg(QLatin1String(r)))};
        out.push_back(std::move(d));
    }
    rs.Close();
    return out;
}

std::optional<ZakupRow> WierszRejestruZakupu(const DokumentZakupu &d, const BooksContext &ctx, QString *problem)
{
    ZakupRow r;
    NaglowekWiersza(r, d, kOpisZakupu);
    r.pozycja = 2;
    for (const StawkaDokumentu &s : d.stawki) {
        if (s.netto == vb::Currency())
            continue;
        if (!StawkaZakupu(r, s, ctx)) {
            if (problem)
                *problem = QStringLiteral("stawka VAT \"%1\" nie ma kolumny w ewidencji").arg(s.stawka);
            return std::nullopt;
        }
    }
    return r;
}

ImportWynik ImportujZakupy(const std::vector<DokumentZakupu> &dokumenty, const ImportOpcje &opcje, BooksContext &ctx,
                           LedgerPoster &ksiega)
{
    ImportWynik wynik;
    wynik.wybrane = static_cast<int>(dokumenty.size());
    const bool doKsiegi = !opcje.tylkoVat && ctx.keepsKsiega;
    YearTableWriter rejestr(ctx.db, ctx.Table(yeartable::ewidzak_vat), ctx.taxYear);
    struct Wpis {
        const DokumentZakupu *d;
        ZakupRow rej;
        KsiegaRow ks;
    };
    std::vector<Wpis> wpisy;
    try {
        rejestr.EnsureIndexes();
        if (doKsiegi)
            ksiega.Prepare();
        DokumentyZaksiegowane zaksiegowane(ctx.db, rejestr.Table());
        for (const DokumentZakupu &d : dokumenty) {
            QString problem = ProblemDaty(d.data, ctx);
            std::optional<ZakupRow> rej;
            if (problem.isEmpty())
                rej = WierszRejestruZakupu(d, ctx, &problem);
            if (problem.isEmpty() && !zaksiegowane.Dodaj(d.nr, d.data, d.nip, d.nazwa))
                problem = QStringLiteral("zaksięgowany wcześniej");
            Wpis w{&d, rej.value_or(ZakupRow{}), {}};
            if (problem.isEmpty()) {
                w.ks.SetDate(d.data);
                w.ks.zakup = true;
                w.ks.nrDowodu = d.nr;
                w.ks.kontrahentNazwa = d.nazwa;
                w.ks.kontrahentNazwa1 = d.nazwa1;
                w.ks.kontrahentUlica = d.ulica;
                w.ks.kontrahentKod = d.kod;
                w.ks.kontrahentMiasto = d.miasto;
                w.ks.kontrahentNip = d.nip;
                w.ks.opis = kOpisZakupu;
                w.ks.zakupTowarow = d.netto;
                w.ks.skadZapis = KsiegaFromPurchases;
                if (!doKsiegi) {
                    w.rej.dataWKsiedze.reset();
                    w.rej.kwotaWKsiedze = vb::Currency();
                }
                problem = rejestr.FitProblem(w.rej);
                if (problem.isEmpty() && doKsiegi)
                    problem = ksiega.FitProblem(w.ks);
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

    int zapisane = 0;
    std::int32_t lpRej = 0, lpKs = 0;
    try {
        dao::Transaction tx(ctx.db);
        rejestr.Lock();
        if (doKsiegi)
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
            if (doKsiegi) {
                w.ks.kontrahentId = k.id;
                w.ks.lp = lpKs = ksiega.NextLp(NextOf(ctx.ksiegaNextLp));
                w.rej.idWKsiedze = ksiega.Post(w.ks);
            }
            w.rej.kontrahentId = k.id;
            w.rej.lp = lpRej = rejestr.NextLp(NextOf(ctx.ewidZakNextLp));
            rejestr.Insert(w.rej);
        }
        tx.Commit();
    } catch (const vb::VbError &e) {
        wynik.blad = e.Description();
        return wynik;
    }
    wynik.zaksiegowane = zapisane;
    if (lpRej && ctx.ewidZakNextLp)
        *ctx.ewidZakNextLp = lpRej + 1;
    if (lpKs && ctx.ksiegaNextLp)
        *ctx.ksiegaNextLp = lpKs + 1;
    return wynik;
}

} // namespace lidrano
