#include "domelta/printing/dokumentkasowy.h"

#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/print/slownie.h"
#include "common/programstate.h"
#include "domelta/printing/formularzkasowy.h"
#include "domelta/shell/state.h"
#include "platform/vb/error.h"

namespace domelta {

namespace {

using common::print::AlignRight;

constexpr std::int32_t KontoDruku = 15;   // characters of the account that the form has room for

QString numerDokumentu(const vb::Variant &numer, const QString &numerR)
{
    return (numer.isNull() || numer.isEmpty() ? QString() : QString::number(numer.toLong())) + u'/' + numerR;
}

} // namespace

bool JestKp(const QString &rodzaj) { return rodzaj.trimmed().compare(QStringLiteral("KP"), Qt::CaseInsensitive) == 0; }

std::optional<DokumentKasowy> CzytajDokumentKasowy(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM KPKW WHERE ID = ?"), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    const auto text = [&rs](const char *name) { return common::NullToEmpty(rs[name].Value()); };
    DokumentKasowy d;
    d.rodzaj = text("RODZAJ");
    if (const vb::Variant v = rs["DATA_DOKUMENTU"].Value(); !v.isNull())
        d.data = v.toDate();
    d.numer = rs["NUMER"].Value();
    d.numerR = text("NUMER_R");
    d.klientNazwa = text("KLIENT_NAZWA");
    d.klientNazwa1 = text("KLIENT_NAZWA1");
    d.klientUlica = text("KLIENT_ULICA");
    d.klientKod = text("KLIENT_KOD");
    d.klientMiasto = text("KLIENT_MIASTO");
    d.klientNip = text("KLIENT_NIP");
    d.wartosc = common::NullToZero(rs["WARTOSC"].Value());
    rs.Close();
    dao::Recordset lines = db.OpenRecordset(QStringLiteral("SELECT TRESC, WARTOSC, KONTO FROM KPKW_LISTA WHERE KPKW_ID = ? ORDER BY ID"),
                                            dao::dbOpenSnapshot, dao::dbReadOnly, {vb::Variant(id)});
    for (; !lines.EOF(); lines.MoveNext())
        d.pozycje.push_back({common::NullToEmpty(lines["TRESC"].Value()), lines["WARTOSC"].Value(),
                             common::NullToEmpty(lines["KONTO"].Value())});
    return d;
}

std::int32_t DolPozycji(std::int32_t top, bool lowerHalf, std::int32_t lines, std::int32_t lineHeight)
{
    return top + (lowerHalf ? 2400 : 2300) + (lines + 1) * lineHeight;
}

std::int32_t DolKopii(std::int32_t top, bool lowerHalf, std::int32_t lines, std::int32_t lineHeight)
{
    return DolPozycji(top, lowerHalf, lines, lineHeight) + formularz::WysokoscStopki;
}

bool DrugaKopiaNaTejStronie(std::int32_t lines, std::int32_t lineHeight, double pageHeight)
{
    return DolKopii(0, false, lines, lineHeight) < GoraDrugiejKopii &&
           DolKopii(GoraDrugiejKopii, true, lines, lineHeight) <= pageHeight;
}

void DrukujKopieDokumentu(common::print::Printout &p, const std::optional<FirmaDruku> &firma, const DokumentKasowy &d,
                          std::int32_t T, bool lowerHalf)
{
    const bool kp = JestKp(d.rodzaj);
    if (firma) {
        std::int32_t y = T;
        DrukujFirme(p, *firma, 0, y);
    }
    if (d.data) {
        p.SetFont(8, false, false, false);
        p.PrintText(QStringLiteral("Data: ") + common::FormatDate(*d.data), 8900, T);
    }
    p.SetFont(14, true, false, false);
    p.PrintText(kp ? QStringLiteral("Dowód wpłaty") : QStringLiteral("Dowód wypłaty"), 10200, T + 250, AlignRight);
    p.PrintText((kp ? QStringLiteral("KP nr: ") : QStringLiteral("KW nr: ")) + numerDokumentu(d.numer, d.numerR), 10200,
                T + 567, AlignRight);
    p.SetFont(8, true, false, false);
    p.PrintText(kp ? QStringLiteral("Od kogo:") : QStringLiteral("Dla kogo:"), 50, T + 1050);
    p.SetFont(10, false, false, false);
    const std::int32_t LH = common::print::GetLineHeight(p);
    p.PrintText(d.klientNazwa, 250, T + 1050 + LH);
    p.PrintText(d.klientNazwa1, 250, T + 1050 + 2 * LH);
    p.PrintText(d.klientUlica, 250, T + 1050 + 3 * LH);
    p.PrintText(d.klientKod + u' ' + d.klientMiasto, 250, T + 1050 + 4 * LH);
    if (!d.klientNip.isEmpty())
        p.PrintText(QStringLiteral("NIP: ") + d.klientNip, 3700, T + 1050 + 4 * LH);

    formularz::GlowkaTabeli(p, kp, T, std::nullopt);

    const auto n = static_cast<std::int32_t>(d.pozycje.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const PozycjaDokumentu &l = d.pozycje[static_cast<size_t>(i)];
        const std::int32_t y = T + 2400 + i * LH;
        p.SetFont(10, false, false, false);
        p.PrintText(l.tresc, 100, y);
        const QString amount = l.wartosc.isNull() ? QString() : common::print::FormatKwota(l.wartosc.toCurrency());
        const QString account = l.konto.left(KontoDruku);
        p.SetFont(10, true, false, false);
        p.PrintText(kp ? amount : account, 7400, y, AlignRight);
        p.SetFont(10, false, false, false);
        p.PrintText(kp ? account : amount, 9650, y, AlignRight);
    }
    const std::int32_t B = DolPozycji(T, lowerHalf, n, LH);
    formularz::Ramka(p, kp, T, B);
    formularz::Razem(p, kp, B, common::print::FormatKwota(d.wartosc), d.wartosc, std::nullopt);
    formularz::Podpisy(p, kp, B);
}

void DrukujDokumentKasowy(common::print::Printout &p)
{
    if (p.Session().WydrukStop != 0)
        return;
    p.SetOrientation(1);
    p.SetOrigin(400, 200);
    p.SetFont(8, false, false, false);
    const std::int32_t id = p.Parametr().toLong();
    const std::optional<DokumentKasowy> d = CzytajDokumentKasowy(common::CompanyDb, id);
    if (!d)
        vb::raise(dao::err::NoCurrentRecord,
                  QStringLiteral("Nie ma dokumentu kasowego o identyfikatorze %1: nie ma czego drukować.").arg(id));
    // A company without its data row still gets its document: the block is left out.
    std::optional<FirmaDruku> firma;
    try {
        firma = FirmaDoDruku(common::Company());
    } catch (const vb::VbError &) {
    }
    DrukujKopieDokumentu(p, firma, *d, 0, false);
    if (State().TwoDocsPerPage == 1) {
        p.SetFont(10, false, false, false);
        const auto n = static_cast<std::int32_t>(d->pozycje.size());
        if (DrugaKopiaNaTejStronie(n, common::print::GetLineHeight(p), p.GetPageHeight())) {
            DrukujKopieDokumentu(p, firma, *d, GoraDrugiejKopii, true);
        } else {
            p.NewPage();
            DrukujKopieDokumentu(p, firma, *d, 0, false);
        }
    }
    p.EndPrintBare();
}

} // namespace domelta
