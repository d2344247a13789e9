/*
 * Derives from the window's picks which months, layout, schema and parts a V7 file has, and its
 * name. The functions keep no state beyond a constant schema table, and both the file writer and
 * the figure reading rely on them, so a change here shifts the checks, the content and the sums
 * together. In a quarterly choice `quarter` counts from 1 but `monthOfQuarter` from 0.
 */
#include "lidrano/jpk/v7period.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/jpk/xmlwriter.h"

namespace lidrano::jpk {

int FileMonth(const V7Choice &w)
{
    // Quarter 2 with monthOfQuarter 1 gives 3 * 1 + 1 + 1 = 5, May.
    return w.kind == V7Kind::V7M ? w.month : 3 * (w.quarter - 1) + w.monthOfQuarter + 1;
}

int DeclarationMonth(const V7Choice &w)
{
    return w.kind == V7Kind::V7M ? w.month : declarations::QuarterLastMonth(w.quarter);
}

YearMonth PreviousPeriod(const V7Choice &w)
{
    // For a quarter the period before is the month before its first one: quarter 3 starts in month
    // 7 and gives June, quarter 1 gives December of the year before.
    const int first = w.kind == V7Kind::V7M ? w.month : 3 * w.quarter - 2;
    return first == 1 ? YearMonth{w.year - 1, 12} : YearMonth{w.year, first - 1};
}

bool HasDeclaration(const V7Choice &w)
{
    if (w.kind == V7Kind::V7M)
        return w.correctionPart < 2;
    // A quarterly file has a declaration only when the choice asks for it, and a correction may
    // still leave it out.
    return w.declarationAndRegisters && (w.purpose == 0 || w.correctionPart < 2);
}

// In a correction part 1 is the declaration alone and part 2 the registers alone; a first filing
// always has registers.
bool HasRegisters(const V7Choice &w) { return w.purpose == 0 || w.correctionPart != 1; }

Layout FileLayout(const V7Choice &w) { return w.year >= 2022 ? Layout::Second : Layout::First; }

// The change falls inside a year, hence the month test: January 2026 gives false, February 2026
// true.
bool NeedsLayout3(const V7Choice &w) { return w.year > 2026 || (w.year == 2026 && FileMonth(w) >= 2); }

const V7Schema &FileSchema(V7Kind kind, Layout layout)
{
    static const QString etd1 = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/03/11/eD/DefinicjeTypy/");
    static const QString etd2 = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2021/06/08/eD/DefinicjeTypy/");
    // The table is static because callers keep the returned reference.
    static const V7Schema schemas[] = {
        {V7Kind::V7M, Layout::First, QStringLiteral("http://crd.gov.pl/wzor/2020/05/08/9393/"), etd1,
         QStringLiteral("JPK_V7M (1)"), QStringLiteral("1-2E"), QStringLiteral("VAT-7 (21)"), QStringLiteral("VAT-7"), 21,
         QStringLiteral("1-2E")},
        {V7Kind::V7K, Layout::First, QStringLiteral("http://crd.gov.pl/wzor/2020/05/08/9394/"), etd1,
         QStringLiteral("JPK_V7K (1)"), QStringLiteral("1-2E"), QStringLiteral("VAT-7K (15)"), QStringLiteral("VAT-7K"), 15,
         QStringLiteral("1-2E")},
        {V7Kind::V7M, Layout::Second, QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11148/"), etd2,
         QStringLiteral("JPK_V7M (2)"), QStringLiteral("1-0E"), QStringLiteral("VAT-7 (22)"), QStringLiteral("VAT-7"), 22,
         QStringLiteral("1-0E")},
        {V7Kind::V7K, Layout::Second, QStringLiteral("http://crd.gov.pl/wzor/2021/12/27/11149/"), etd2,
         QStringLiteral("JPK_V7K (2)"), QStringLiteral("1-0E"), QStringLiteral("VAT-7K (16)"), QStringLiteral("VAT-7K"), 16,
         QStringLiteral("1-0E")},
    };
    for (const V7Schema &s : schemas)
        if (s.kind == kind && s.layout == layout)
            return s;
    // A pair that is not in the table gets the monthly schema of the first layout.
    return schemas[0];
}

QString DataJPK(vb::Date d) { return DateText(d); }

QString V7FileName(const V7Choice &w, const QString &nip, vb::Date created)
{
    const QString v2 = FileLayout(w) == Layout::Second ? QStringLiteral("v2_") : QString();
    // The quarter alone would give the three months of a quarter one name.
    const QString period = w.kind == V7Kind::V7M ? QString::number(w.month)
                                                 : QStringLiteral("0%1_%2").arg(w.quarter).arg(FileMonth(w));
    // A correction written the day of the filing would replace it.
    const QString correction = w.purpose == 1 ? QStringLiteral("_korekta") : QString();
    // `v2` brings its own underscore, so nothing separates it from the NIP in the pattern. For May
    // in quarter 2 the period part reads 02_5.
    return QStringLiteral("JPK_%1_%2%3_%4_%5%6.xml")
        .arg(w.kind == V7Kind::V7M ? QStringLiteral("V7M") : QStringLiteral("V7K"), v2, nip, period, DataJPK(created), correction);
}

std::vector<int> QuarterMonths(int quarter, int upTo)
{
    std::vector<int> m;
    // `upTo` is a position from 0 and is included: quarter 2 up to 1 gives months 4 and 5, and a
    // negative value gives none.
    for (int k = 0; k <= upTo; ++k)
        m.push_back(3 * (quarter - 1) + k + 1);
    return m;
}

std::vector<int> PurchaseMonths(const V7Choice &w)
{
    if (w.kind == V7Kind::V7M)
        return {w.month};
    return QuarterMonths(w.quarter, w.monthOfQuarter);
}

declarations::VatFigureQuery V7Query(const V7Choice &w, int taxYear, const std::vector<int> &salesMonths)
{
    declarations::VatFigureQuery q;
    q.taxYear = taxYear;
    q.salesMonths = salesMonths;
    // Purchases of a quarter build up from its first month to the picked one; the sales months are
    // the caller's and may differ.
    q.purchaseMonths = q.inputMonths = PurchaseMonths(w);
    q.rateSetB = q.withoutReceiptInvoices = w.year >= 2020;
    q.strict = true;
    return q;
}

} // namespace lidrano::jpk
