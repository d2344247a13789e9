#include "domelta/printing/raportkasowy.h"

#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/print/slownie.h"
#include "common/programstate.h"
#include "domelta/printing/dokumentkasowy.h"
#include "domelta/shell/routines.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"

namespace domelta {

namespace {

using common::print::AlignCenter;
using common::print::AlignRight;

constexpr std::int32_t RowTop = 2830, RowStep = 185;

std::optional<vb::Date> dayOf(const vb::Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return v.toDate().dateOnly();
}

QString numberText(const vb::Variant &numer, const QString &numerR)
{
    return (numer.isNull() || numer.isEmpty() ? QString() : QString::number(numer.toLong())) + u'/' + numerR;
}

QString dayText(const std::optional<vb::Date> &d) { return d ? common::FormatDate(*d) : QString(); }

void columnFrameAndHeadings(common::print::Printout &p)
{
    p.PrintLine(0, 2270, 10773, 2270);
    p.PrintLine(0, 2780, 10773, 2780);
    p.SetFont(8, true, false, false);
    struct NaglowekKolumny {
        const char *text;
        std::int32_t x;
    };
    static const NaglowekKolumny headings[] = {{"Poz.", 50},    {"Data", 794},           {"Nr dowodu", 2098},
                                               {"Treść", 6237}, {"Przychód [zł]", 8560}, {"Rozchód [zł]", 9750}};
    for (const NaglowekKolumny &h : headings)
        p.PrintText(QString::fromUtf8(h.text), h.x, 2440);
    p.SetFont(8, false, false, false);
}

std::int32_t halfWidth(const common::print::Printout &p) { return vb::CLng(vb::Variant(p.GetPageWidth() / 2.0)); }

void firstPageHeader(common::print::Printout &p, const FirmaDruku &firma, const RaportKasowy &r, const QString &nazwaKasy)
{
    std::int32_t y = 0;
    DrukujFirme(p, firma, 0, y);
    p.SetFont(14, true, false, false);
    p.PrintText(QStringLiteral("Raport kasowy nr: ") + numberText(r.numer, r.numerR), halfWidth(p), 1000, AlignCenter);
    p.SetFont(10, false, false, false);
    p.PrintText(QStringLiteral("za okres od dnia: ") + dayText(r.odDnia) + QStringLiteral(" do dnia: ") + dayText(r.doDnia),
                3118, 1300);
    p.PrintText(QStringLiteral("Kasa:"), 0, 1800);
    p.SetFont(10, true, false, false);
    p.PrintText(nazwaKasy, 680, 1800);
    p.SetFont(8, false, false, false);
    p.PrintText(QStringLiteral("Strona: 1"), p.GetPageWidth(), 500, AlignRight);
}

void continuationHeader(common::print::Printout &p, std::int32_t page)
{
    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(14, true, false, false);
    p.PrintText(QStringLiteral("Raport kasowy cd."), halfWidth(p), 1000, AlignCenter);
    p.SetFont(8, false, false, false);
    p.PrintText(QStringLiteral("Strona: ") + QString::number(page), p.GetPageWidth(), 500, AlignRight);
}

void reportRow(common::print::Printout &p, const PozycjaRaportu &l, std::int64_t position, std::int32_t y)
{
    p.PrintText(QString::number(position) + u'.', 350, y, AlignRight);
    p.PrintText(dayText(l.data), 510, y);
    p.PrintText(l.rodzaj + u' ' + numberText(l.numer, l.numerR), 1644, y);
    p.PrintText(l.tresc, 3799, y);
    if (!l.wartosc.isNull())
        p.PrintText(common::print::FormatKwota(l.wartosc.toCurrency()), JestKp(l.rodzaj) ? 9582 : 10716, y, AlignRight);
}

void summaryBox(common::print::Printout &p, std::int32_t &y, const RaportKasowy &r)
{
    const std::int32_t Y = GoraPodsumowania(y);
    y = Y;
    struct LiniaPodsumowania {
        std::int32_t x1, y1, x2, y2;
    };
    const LiniaPodsumowania lines[] = {
        {0, 0, 10773, 0},         {0, 1814, 10773, 1814},   {0, 0, 0, 1814},          {10773, 0, 10773, 1814},
        {6250, 454, 10773, 454},  {6250, 1361, 10773, 1361}, {0, 907, 6250, 907},      {0, 1361, 1150, 1361},
        {567, 907, 567, 1814},    {1150, 0, 1150, 1814},     {3686, 0, 3686, 907},     {6250, 0, 6250, 1814},
        {6800, 454, 6800, 1361},  {8505, 0, 8505, 1814},     {9639, 0, 9639, 1814},
    };
    for (const LiniaPodsumowania &l : lines)
        p.PrintLine(l.x1, Y + l.y1, l.x2, Y + l.y2);

    p.SetFont(6, false, false, false);
    const std::int32_t LH6 = common::print::GetLineHeight(p);
    p.PrintText(QStringLiteral("Ilość"), 567, Y + 200, AlignCenter);
    p.PrintText(QStringLiteral("załączników"), 567, Y + 400 + LH6, AlignCenter);
    p.SetFont(8, false, false, false);
    p.PrintText(QStringLiteral("KP"), 170, Y + 1021);
    p.PrintText(QStringLiteral("KW"), 170, Y + 1474);
    p.PrintText(QString::number(r.iloscKp), 850, Y + 1021, AlignCenter);
    p.PrintText(QString::number(r.iloscKw), 850, Y + 1474, AlignCenter);
    p.SetFont(6, false, false, false);
    p.PrintText(QStringLiteral("Podpis sporządzającego"), 2438, Y + 113, AlignCenter);
    p.PrintText(QStringLiteral("Podpis sprawdzającego"), 4990, Y + 113, AlignCenter);
    p.PrintText(QStringLiteral("data") + QString(28, u' ') + QStringLiteral("podpis"), 2552, Y + 1644);
    p.PrintText(QStringLiteral("Oryginał raportu wraz z wymienioną ilością KP i KW otrzymałem"), 1304, Y + 1021);
    p.SetFont(8, true, false, false);
    p.PrintText(QStringLiteral("Obroty"), 7650, Y + 170, AlignCenter);
    p.SetFont(8, false, false, false);
    p.PrintText(QStringLiteral("Stan"), 6520, Y + 623, AlignCenter);
    p.PrintText(QStringLiteral("poprzedni"), 7500, Y + 623, AlignCenter);
    p.PrintText(QStringLiteral("kasy"), 6520, Y + 1080, AlignCenter);
    p.PrintText(QStringLiteral("obecny"), 7500, Y + 1080, AlignCenter);
    p.SetFont(8, true, false, false);
    p.PrintText(QStringLiteral("SUMA"), 7650, Y + 1530, AlignCenter);
    p.SetFont(8, false, false, false);
    using common::print::FormatKwota;
    p.PrintText(FormatKwota(r.obrotyP), 9580, Y + 170, AlignRight);
    p.PrintText(FormatKwota(r.obrotyR), 10700, Y + 170, AlignRight);
    p.PrintText(FormatKwota(r.stanP), 9580, Y + 623, AlignRight);
    p.PrintText(FormatKwota(r.stanO), 10700, Y + 1080, AlignRight);
    p.PrintText(FormatKwota(r.obrotyP + r.stanP), 9580, Y + 1530, AlignRight);
    p.PrintText(FormatKwota(r.obrotyR + r.stanO), 10700, Y + 1530, AlignRight);
}

} // namespace

std::optional<RaportKasowy> CzytajRaportKasowy(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM RK WHERE ID = ?"), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {vb::Variant(id)});
    if (rs.EOF())
        return std::nullopt;
    const auto whole = [&rs](const char *name) {
        const vb::Variant v = rs[name].Value();
        return v.isNull() ? 0 : v.toLong();
    };
    const auto money = [&rs](const char *name) { return common::NullToZero(rs[name].Value()); };
    RaportKasowy r;
    r.numer = rs["NUMER"].Value();
    r.numerR = common::NullToEmpty(rs["NUMER_R"].Value());
    r.odDnia = dayOf(rs["OD_DNIA"].Value());
    r.doDnia = dayOf(rs["DO_DNIA"].Value());
    r.nrKasy = whole("NR_KASY");
    r.iloscKp = whole("ILOSC_KP");
    r.iloscKw = whole("ILOSC_KW");
    r.obrotyP = money("OBROTY_P");
    r.obrotyR = money("OBROTY_R");
    r.stanP = money("STAN_KASY_P");
    r.stanO = money("STAN_KASY_O");
    return r;
}

std::vector<PozycjaRaportu> CzytajPozycjeRaportu(dao::Database &db, const RaportKasowy &r)
{
    std::vector<PozycjaRaportu> lines;
    if (!r.odDnia || !r.doDnia)
        return lines;   // a report without its period lists no documents
    const QString sql = QStringLiteral(
        "SELECT KPKW.DATA_DOKUMENTU, KPKW.RODZAJ, KPKW.NUMER, KPKW.NUMER_R, KPKW_LISTA.TRESC, KPKW_LISTA.WARTOSC "
        "FROM KPKW_LISTA INNER JOIN KPKW ON KPKW_LISTA.KPKW_ID = KPKW.ID "
        "WHERE KPKW.NR_KASY = ? AND KPKW.DATA_DOKUMENTU >= ? AND KPKW.DATA_DOKUMENTU < ? "
        "ORDER BY KPKW.DATA_DOKUMENTU, KPKW.RODZAJ, KPKW.NUMER, KPKW_LISTA.TRESC");
    // Up to the day after the last one, so that a date with a time of day on the last day is in.
    const vb::Date afterLast = vb::DateAdd(QStringLiteral("d"), 1, *r.doDnia);
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot, dao::dbReadOnly,
                                         {vb::Variant(r.nrKasy), vb::Variant(*r.odDnia), vb::Variant(afterLast)});
    for (; !rs.EOF(); rs.MoveNext())
        lines.push_back({dayOf(rs["DATA_DOKUMENTU"].Value()), common::NullToEmpty(rs["RODZAJ"].Value()),
                         rs["NUMER"].Value(), common::NullToEmpty(rs["NUMER_R"].Value()),
                         common::NullToEmpty(rs["TRESC"].Value()), rs["WARTOSC"].Value()});
    return lines;
}

StronyRaportu ObliczStrony(std::int64_t wiersze, std::int32_t naStronie)
{
    if (wiersze <= 0 || naStronie <= 0)
        return {};
    const std::int64_t full = wiersze / naStronie, rest = wiersze % naStronie;
    return {static_cast<std::int32_t>(full + (rest ? 1 : 0)), static_cast<std::int32_t>(rest ? rest : naStronie)};
}

void DrukujRaportKasowy(common::print::Printout &p, const FirmaDruku &firma, const RaportKasowy &r,
                        const std::vector<PozycjaRaportu> &lines, const QString &nazwaKasy)
{
    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(8, false, false, false);
    firstPageHeader(p, firma, r, nazwaKasy);
    columnFrameAndHeadings(p);
    const StronyRaportu pages = ObliczStrony(static_cast<std::int64_t>(lines.size()), WierszyNaStronie);
    std::int32_t offset = 0;
    std::int64_t position = 1;
    size_t next = 0;
    for (std::int32_t page = 1; page <= pages.strony; ++page) {
        const std::int32_t rows = page == pages.strony ? pages.naOstatniej : WierszyNaStronie;
        for (std::int32_t i = 0; i < rows; ++i, ++position, ++next) {
            reportRow(p, lines[next], position, RowTop + offset);
            offset += RowStep;
        }
        if (page == pages.strony)
            break;
        p.NewPage();
        offset = 0;
        continuationHeader(p, page + 1);
        columnFrameAndHeadings(p);
    }
    summaryBox(p, offset, r);
    p.EndPrintBare();
}

void DrukujRaportKasowy(common::print::Printout &p)
{
    if (p.Session().WydrukStop != 0)
        return;
    dao::Database &db = common::CompanyDb;
    const std::int32_t id = p.Parametr().toLong();
    // Everything is read before the first stroke: a missing report or a failing query prints
    // nothing and reaches the print entry as the database's error.
    const std::optional<RaportKasowy> r = CzytajRaportKasowy(db, id);
    if (!r)
        vb::raise(dao::err::NoCurrentRecord,
                  QStringLiteral("Nie ma raportu kasowego o identyfikatorze %1: nie ma czego drukować.").arg(id));
    const FirmaDruku firma = FirmaDoDruku(common::Company());
    const std::vector<PozycjaRaportu> lines = CzytajPozycjeRaportu(db, *r);
    QString nazwaKasy;
    try {
        nazwaKasy = GetNazwaById(db, r->nrKasy, NamedTable::Kasy);
    } catch (const vb::VbError &) {
        // a register without its row prints without a name
    }
    DrukujRaportKasowy(p, firma, *r, lines, nazwaKasy);
}

} // namespace domelta
