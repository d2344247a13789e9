/*
 * Derives the period, the parts, the schema layout and the name of a JPK_V7 file from the window's
 * picks, and builds the SQL conditions on its months. A monthly file uses its month directly,
 * while a quarterly one counts from the quarter and a zero-based position in it. For a quarter the
 * file's month and the declaration's month can therefore differ. Only the schema table outlives a
 * call.
 */
#include "lidrano/jpk/okres.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/jpk/xmlpisarz.h"
#include <QStringList>

namespace lidrano::jpk {

int MiesiacPliku(const JpkWybor &w)
{
    // Quarter 2 with position 1 gives 3 + 1 + 1 = 5, May.
    return w.rodzaj == Rodzaj::V7M ? w.miesiac : 3 * (w.kwartal - 1) + w.miesiacKwartalu + 1;
}

int MiesiacDeklaracji(const JpkWybor &w)
{
    return w.rodzaj == Rodzaj::V7M ? w.miesiac : declarations::QuarterLastMonth(w.kwartal);
}

RokMiesiac OkresPoprzedni(const JpkWybor &w)
{
    // A quarter is counted back from its first month: before quarter 2 comes March, the last month
    // of quarter 1, and before quarter 1 December of the previous year.
    const int pierwszy = w.rodzaj == Rodzaj::V7M ? w.miesiac : 3 * w.kwartal - 2;
    return pierwszy == 1 ? RokMiesiac{w.rok - 1, 12} : RokMiesiac{w.rok, pierwszy - 1};
}

bool MaDeklaracje(const JpkWybor &w)
{
    if (w.rodzaj == Rodzaj::V7M)
        return w.czescKorekty < 2;
    // On a first filing czescKorekty has no say; on a correction 2 drops the declaration and -1
    // keeps it.
    return w.deklaracjaIEwidencja && (w.cel == 0 || w.czescKorekty < 2);
}

bool MaEwidencje(const JpkWybor &w) { return w.cel == 0 || w.czescKorekty != 1; }

Wariant WariantPliku(const JpkWybor &w) { return w.rok >= 2022 ? Wariant::Drugi : Wariant::Pierwszy; }

// A quarterly file is judged by its picked month: in quarter 1 of 2026 position 0 gives false and
// position 1 true.
bool WymagaUkladu3(const JpkWybor &w) { return w.rok > 2026 || (w.rok == 2026 && MiesiacPliku(w) >= 2); }

const Schemat &SchematPliku(Rodzaj rodzaj, Wariant wariant)
{
    static const QString etd1 = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/03/11/eD/DefinicjeTypy/");
    static const QString etd2 = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/");
    // Static, because callers receive a reference into this table.
    static const Schemat schematy[] = {
        {Rodzaj::V7M, Wariant::Pierwszy, QStringLiteral("http://crd.gov.pl/wzor/2020/05/08/9393/"), etd1,
         QStringLiteral("JPK_V7M (1)"), QStringLiteral("1-2E"), QStringLiteral("VAT-7 (21)"), QStringLiteral("VAT-7"), 21,
         QStringLiteral("1-2E")},
        {Rodzaj::V7K, Wariant::Pierwszy, QStringLiteral("http://crd.gov.pl/wzor/2020/05/08/9394/"), etd1,
         QStringLiteral("JPK_V7K (1)"), QStringLiteral("1-2E"), QStringLiteral("VAT-7K (15)"), QStringLiteral("VAT-7K"), 15,
         QStringLiteral("1-2E")},
        {Rodzaj::V7M, Wariant::Drugi, QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11148/"), etd2,
         QStringLiteral("JPK_V7M (2)"), QStringLiteral("1-0E"), QStringLiteral("VAT-7 (22)"), QStringLiteral("VAT-7"), 22,
         QStringLiteral("1-0E")},
        {Rodzaj::V7K, Wariant::Drugi, QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11149/"), etd2,
         QStringLiteral("JPK_V7K (2)"), QStringLiteral("1-0E"), QStringLiteral("VAT-7K (16)"), QStringLiteral("VAT-7K"), 16,
         QStringLiteral("1-0E")},
    };
    for (const Schemat &s : schematy)
        if (s.rodzaj == rodzaj && s.wariant == wariant)
            return s;
    return schematy[0];
}

QString DataJPK(vb::Date d) { return TekstDaty(d); }

QString NazwaPliku(const JpkWybor &w, const QString &nip, vb::Date dataWytworzenia)
{
    const QString v2 = WariantPliku(w) == Wariant::Drugi ? QStringLiteral("v2_") : QString();
    const QString okres = w.rodzaj == Rodzaj::V7M ? QString::number(w.miesiac) : QStringLiteral("0%1").arg(w.kwartal);
    // A single arg call fills all the marks in one pass, so the inserted texts are not searched
    // for marks themselves.
    return QStringLiteral("JPK_%1_%2%3_%4_%5.xml")
        .arg(w.rodzaj == Rodzaj::V7M ? QStringLiteral("V7M") : QStringLiteral("V7K"), v2, nip, okres, DataJPK(dataWytworzenia));
}

std::vector<int> MiesiaceKwartalu(int kwartal, int doMiesiaca)
{
    std::vector<int> m;
    // The bound is inclusive: quarter 3 with doMiesiaca 1 gives 7 and 8.
    for (int k = 0; k <= doMiesiaca; ++k)
        m.push_back(3 * (kwartal - 1) + k + 1);
    return m;
}

std::vector<int> MiesiaceZakupow(const JpkWybor &w)
{
    if (w.rodzaj == Rodzaj::V7M)
        return {w.miesiac};
    return MiesiaceKwartalu(w.kwartal, w.miesiacKwartalu);
}

QString WarunekMiesiecy(const std::vector<int> &miesiace, const QString &lacznik)
{
    if (miesiace.size() == 1)
        return QStringLiteral(" %1 miesiac=%2").arg(lacznik).arg(miesiace.front());
    QStringList czesci;
    for (int m : miesiace)
        czesci << QStringLiteral("miesiac=%1").arg(m);
    // AND binds tighter than OR, so the parentheses keep the months together after an earlier
    // condition. The list must hold at least one month, or they would enclose nothing.
    return QStringLiteral(" %1 (%2)").arg(lacznik, czesci.join(QStringLiteral(" OR ")));
}

} // namespace lidrano::jpk
