// The lump-sum tax statement of a period: the computation over the period's sums, and one
// landscape statement with the deductions, the revenue by rate, the shares of the deductions,
// the bases, the taxes, the reliefs and the tax payable.
#include "lidrano/printouts/ryczaltpodatek.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/ledger/ryczaltstawki.h"
#include "platform/forms/dialogs.h"
#include <algorithm>

namespace lidrano::printouts {

namespace {

using common::print::FormatKwota;

std::function<OdliczeniaRyczaltu()> &odliczeniaProvider()
{
    static common::KeptUntilReset<std::function<OdliczeniaRyczaltu()>> p;
    return p.value;
}

vb::Currency sum3(const std::array<vb::Currency, 3> &a) { return a[0] + a[1] + a[2]; }

// The rent threshold applies to the second rate column in the years whose law had it and whose
// record keeps rent at 8,5 % in that column (2018 to 2021); from 2022 the excess has a column
// of its own.
bool progNajmu(int year) { return RyczaltRentExcessInColumn2(year); }

vb::Currency percentOf(vb::Currency base, vb::Currency rate)
{
    return common::MulDiv(base, rate.raw(), 100 * vb::Currency::Scale);
}

// ---- The statement

constexpr std::int32_t Krok = 340;          // 6 mm a line
constexpr double LineRoom = 300;            // the height of a 12-point line
constexpr double LabelXRyczaltpodatek = Mm(10);
// The right edge of rate k's column: 30 mm apart up to nine rates, 26 mm with ten (the last at
// 274 mm, inside the landscape sheet).
constexpr double Kolumna(int k, int n) { return Mm(40 + (n > 9 ? 26.0 : 30.0) * (k - 1)); }
// "Razem: " and the total of a table: under the last two columns of nine (250 and 280 mm), and so
// for ten.
constexpr double RazemLabelX(int n) { return n > 9 ? Kolumna(9, n) : Mm(250); }
constexpr double RazemX(int n) { return n > 9 ? Kolumna(10, n) : Mm(280); }

struct Okres {
    OkresRyczaltu kind;
    int numer;
};

QString opisOkresu(const Okres &o, int year)
{
    switch (o.kind) {
    case OkresRyczaltu::Miesiac: return QStringLiteral("miesiąc: %1/%2").arg(o.numer).arg(year);
    case OkresRyczaltu::Kwartal: return QStringLiteral("kwartał: %1/%2").arg(o.numer).arg(year);
    case OkresRyczaltu::Rok: break;
    }
    return QStringLiteral("rok: %1").arg(year);
}

// Draws the statement from the top of its first page; a block that would run off the paper
// starts a new page.
class Zestawienie {
public:
    Zestawienie(Printout &p, const ObliczenieRyczaltu &o, const OdliczeniaRyczaltu &odl, const QString &okres)
        : p_(p), o_(o), odl_(odl), okres_(okres)
    {
    }

    void Run()
    {
        p_.SetOrigin(400, 200);
        p_.SetOrientation(2);
        p_.SetFont(10, false);
        common::print::DrukujNaglowekFirmy(p_);
        p_.SetFont(10, false);
        p_.PrintText(QStringLiteral("Data: ") + common::FormatDate(lidrano::Books().DocumentDate), p_.GetPageWidth(), 20,
                     AlignRight);
        y_ = 1500;
        p_.SetFont(14, true);
        p_.PrintText(QStringLiteral("Obliczenie podatku zryczałtowanego za ") + okres_, p_.GetPageWidth() / 2.0, y_,
                     AlignCenter);
        y_ += 5 * Krok;
        deductions(QStringLiteral("Odliczenia od podstawy opodatkowania:"), odl_.odPodstawy, o_.D);
        y_ += 2 * Krok;
        deductions(QStringLiteral("Odliczenia od podatku:"), odl_.odPodatku, o_.ulgi);
        y_ += Krok;

        fit(2 * Krok + 510);
        p_.SetFont(12, true);
        p_.PrintText(QStringLiteral("Zestawienie podatku zryczałtowanego podlegającego wpłacie"), LabelXRyczaltpodatek, y_);
        y_ += 510;
        p_.PrintText(QStringLiteral("do Urzędu Skarbowego - po odliczeniach za ") + okres_, LabelXRyczaltpodatek, y_);
        p_.SetFont(10, false);
        y_ += Krok;
        p_.PrintText(QStringLiteral("Odliczenie od podstawy opodatkowania:   ") + FormatKwota(o_.D), LabelXRyczaltpodatek - 10, y_);
        y_ += Krok;

        table(QStringLiteral("Przychód w poszczególnych stawkach:"), true, o_.S, false,
              [this](int k) { return o_.P[static_cast<size_t>(k)].value_or(vb::Currency()); });
        y_ += Krok;
        table(QStringLiteral("Odliczenia od przychodu w/g procentowegu udziału stawek:"), false, o_.sumaD, true,
              [this](int k) { return o_.d[static_cast<size_t>(k)]; });
        y_ += Krok;
        table(QStringLiteral("Podstawa do opodatkowania po zaokrągleniu do 1 zł:"), false, o_.sumaB, true,
              [this](int k) { return o_.b[static_cast<size_t>(k)]; });
        y_ += Krok;
        table(QStringLiteral("Podatek w/g procentowego udziału stawek:"), false, o_.T, true,
              [this](int k) { return o_.t[static_cast<size_t>(k)]; });

        y_ += 2 * Krok;
        total(QStringLiteral("Łączna ulga podatkowa:"), o_.ulgi);
        y_ += 2 * Krok;
        total(QStringLiteral("Podatek podlegający wpłacie do Urzędu Skarbowego:"), o_.doZaplaty);
        p_.EndPrint();
    }

private:
    // A block whose last line stands `height` below its first starts a new page when it would
    // not end on this one.
    void fit(double height)
    {
        if (y_ + height + LineRoom <= p_.GetPageHeight())
            return;
        p_.NewPage();
        y_ = 400;
    }

    void deductions(const QString &title, const std::array<vb::Currency, 3> &amounts, vb::Currency razem)
    {
        fit(6 * Krok);
        p_.SetFont(12, true);
        p_.PrintText(title, LabelXRyczaltpodatek, y_);
        p_.SetFont(10, false);
        y_ += 2 * Krok;
        for (int i = 0; i < 3; ++i) {
            p_.PrintText(QStringLiteral("Odliczenie %1:").arg(i + 1), Mm(25), y_, AlignCenter);
            p_.PrintText(FormatKwota(amounts[static_cast<size_t>(i)]), Mm(100), y_, AlignRight);
            y_ += Krok;
        }
        p_.PrintText(QStringLiteral("Razem:"), Mm(25), y_, AlignCenter);
        p_.SetFont(10, true);
        p_.PrintText(FormatKwota(razem), Mm(100), y_, AlignRight);
        p_.SetFont(10, false);
    }

    // A table of the rates: its title, the rate captions (the revenue table only), the amounts
    // of the year's rates and their total.
    void table(const QString &title, bool captions, vb::Currency razem, bool boldTotal,
               const std::function<vb::Currency(int)> &amount)
    {
        fit((captions ? 3 : 2) * Krok);
        p_.SetFont(10, false);
        p_.PrintText(title, LabelXRyczaltpodatek, y_);
        y_ += Krok;
        if (captions) {
            for (int k = 1; k <= o_.n; ++k)
                p_.PrintText(QStringLiteral("Stawka ") + lidrano::Books().RyczaltRates[static_cast<size_t>(k)] +
                                 QStringLiteral(" %"),
                             Kolumna(k, o_.n), y_, AlignRight);
            y_ += Krok;
        }
        for (int k = 1; k <= o_.n; ++k)
            p_.PrintText(FormatKwota(amount(k)), Kolumna(k, o_.n), y_, AlignRight);
        y_ += Krok;
        p_.PrintText(QStringLiteral("Razem: "), RazemLabelX(o_.n), y_, AlignRight);
        p_.SetFont(10, boldTotal);
        p_.PrintText(FormatKwota(razem), RazemX(o_.n), y_, AlignRight);
        p_.SetFont(10, false);
    }

    void total(const QString &label, vb::Currency amount)
    {
        fit(0);
        p_.SetFont(10, false);
        p_.PrintText(label, LabelXRyczaltpodatek, y_);
        p_.SetFont(10, true);
        p_.PrintText(FormatKwota(amount), Mm(190), y_, AlignRight);
        p_.SetFont(10, false);
    }

    Printout &p_;
    const ObliczenieRyczaltu &o_;
    const OdliczeniaRyczaltu &odl_;
    QString okres_;
    double y_ = 0;
};

void drukuj(Printout &p, OkresRyczaltu kind, int numer)
{
    const int year = common::Session().TaxYear;
    const std::optional<MiesiaceOkresu> miesiace = MiesiaceRyczaltu(kind, numer);
    if (!miesiace) {
        forms::MsgBox(kind == OkresRyczaltu::Kwartal ? QStringLiteral("Kwartał musi być liczbą od 1 do 4.")
                                                     : QStringLiteral("Miesiąc musi być liczbą od 1 do 12."),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Rozliczenie ryczałtu"));
        return;
    }
    const OdliczeniaRyczaltu odl = BiezaceOdliczeniaRyczaltu();
    const ObliczenieRyczaltu o =
        ObliczRyczalt(year, CzytajPrzychodyRyczaltu(year, *miesiace), odl, lidrano::Books().RyczaltRates);
    Zestawienie(p, o, odl, opisOkresu({kind, numer}, year)).Run();
}

} // namespace

void SetOdliczeniaRyczaltu(std::function<OdliczeniaRyczaltu()> provider) { odliczeniaProvider() = std::move(provider); }

OdliczeniaRyczaltu BiezaceOdliczeniaRyczaltu()
{
    return odliczeniaProvider() ? odliczeniaProvider()() : OdliczeniaRyczaltu();
}

std::optional<MiesiaceOkresu> MiesiaceRyczaltu(OkresRyczaltu okres, int numer)
{
    switch (okres) {
    case OkresRyczaltu::Miesiac:
        if (numer < 1 || numer > 12)
            return std::nullopt;
        return MiesiaceOkresu{numer, numer};
    case OkresRyczaltu::Kwartal:
        if (numer < 1 || numer > 4)
            return std::nullopt;
        return MiesiaceOkresu{3 * numer - 2, 3 * numer};
    case OkresRyczaltu::Rok: break;
    }
    return MiesiaceOkresu{1, 12};
}

PrzychodyRyczaltu CzytajPrzychodyRyczaltu(int year, MiesiaceOkresu miesiace)
{
    const QString table = common::YearTableName(yeartable::ryczalt, year);
    const int n = RyczaltRateCount(year);
    QStringList sums;
    for (int k = 1; k <= n; ++k)
        sums << QStringLiteral("SUM(SPRZEDAZ_%1) AS Rs%1").arg(k);
    PrzychodyRyczaltu out;
    dao::Recordset rs = OpenSnapshot(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                         table + QStringLiteral(" WHERE ROK=? AND MIESIAC>=? AND MIESIAC<=?"),
                                     {year, miesiace.first, miesiace.last});
    if (!rs.EOF())
        for (int k = 1; k <= n; ++k) {
            const vb::Variant v = rs[QStringLiteral("Rs%1").arg(k)].Value();
            if (!v.isNull() && !v.isEmpty())
                out.P[static_cast<size_t>(k)] = common::NullToZero(v);
        }
    rs.Close();
    if (progNajmu(year) && miesiace.first > 1) {
        dao::Recordset earlier = OpenSnapshot(QStringLiteral("SELECT SUM(SPRZEDAZ_2) AS Rs FROM ") + table +
                                                  QStringLiteral(" WHERE ROK=? AND MIESIAC<?"),
                                              {year, miesiace.first});
        if (!earlier.EOF())
            out.wczesniejStawka2 = common::NullToZero(earlier[QStringLiteral("Rs")].Value());
        earlier.Close();
    }
    return out;
}

std::optional<vb::Currency> StawkaRyczaltu(const QString &text)
{
    vb::Currency rate;
    if (!vb::Currency::parse(text.trimmed(), rate))
        return std::nullopt;
    return rate;
}

ObliczenieRyczaltu ObliczRyczalt(int year, const PrzychodyRyczaltu &przychody, const OdliczeniaRyczaltu &odliczenia,
                                 const RyczaltRateTexts &rates)
{
    ObliczenieRyczaltu o;
    o.n = RyczaltRateCount(year);
    for (int k = 1; k <= o.n; ++k) {
        const size_t i = static_cast<size_t>(k);
        o.P[i] = przychody.P[i];
        if (o.P[i])
            o.S += Grosze(*o.P[i]);
    }
    o.D = Grosze(sum3(odliczenia.odPodstawy));
    o.ulgi = Grosze(sum3(odliczenia.odPodatku));
    for (int k = 1; k <= o.n; ++k) {
        const size_t i = static_cast<size_t>(k);
        const vb::Currency revenue = o.P[i].value_or(vb::Currency());
        // Each rate bears the deductions by its share of the period's revenue.
        if (o.S != vb::Currency())
            o.d[i] = Grosze(common::MulDiv(o.D, revenue.raw(), o.S.raw()));
        o.b[i] = common::RoundToZloty(Grosze(revenue - o.d[i]));
        if (const std::optional<vb::Currency> rate = StawkaRyczaltu(rates[i])) {
            if (k == 2 && progNajmu(year)) {
                // The threshold counts the rent of the whole year: what the earlier months left of
                // it is taxed at the rate, the rest at 12,5 %.
                const vb::Currency left =
                    std::max(vb::Currency(), vb::Currency::fromUnits(ProgNajmu) - przychody.wczesniejStawka2);
                const vb::Currency under = std::min(o.b[i], left);
                o.t[i] = Grosze(percentOf(under, *rate) + percentOf(o.b[i] - under, vb::Currency::fromRaw(125000)));
            } else {
                o.t[i] = Grosze(percentOf(o.b[i], *rate));
            }
        }
        o.sumaD += o.d[i];
        o.sumaB += o.b[i];
        o.sumaT += o.t[i];
    }
    // The amount payable is rounded to whole złoty once, after the reliefs (Tax Ordinance,
    // art. 63 § 1): rounding the tax first and the difference again can put it a złoty off.
    // Reliefs larger than the tax leave nothing to pay.
    o.T = o.sumaT;
    o.doZaplaty = std::max(vb::Currency(), common::RoundToZloty(o.sumaT - o.ulgi));
    return o;
}

void DrukujObliczenieRyczaltuMiesiac(Printout &p) { drukuj(p, OkresRyczaltu::Miesiac, MonthParameter(p)); }
void DrukujObliczenieRyczaltuKwartal(Printout &p) { drukuj(p, OkresRyczaltu::Kwartal, MonthParameter(p)); }
void DrukujObliczenieRyczaltuRok(Printout &p) { drukuj(p, OkresRyczaltu::Rok, 0); }

} // namespace lidrano::printouts
