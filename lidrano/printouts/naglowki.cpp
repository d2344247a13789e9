#include "lidrano/printouts/naglowki.h"
#include "common/programstate.h"

namespace lidrano::printouts {

QString HeadingLabel(const char16_t *text, const std::array<QString, 5> &rates)
{
    QString label = QString::fromUtf16(text);
    if (!label.contains(u'{'))
        return label;
    for (int n = 1; n <= 3; ++n)
        label.replace(QStringLiteral("{%1}").arg(n), rates[static_cast<size_t>(n)]);
    return label;
}

void DrawHeading(common::print::Printout &p, const HeadingBlock &block, LayoutMask layout,
                 const std::array<QString, 5> &rates)
{
    for (const HeadingText &t : block.texts)
        if (t.layouts & layout)
            p.PrintText(HeadingLabel(t.text, rates), t.x, t.y, t.align);
    for (const HeadingLine &l : block.lines)
        if (l.layouts & layout)
            p.PrintLine(l.x1, l.y1, l.x2, l.y2);
}

void DrawHeading(common::print::Printout &p, const HeadingBlock &block, LayoutMask layout)
{
    DrawHeading(p, block, layout, common::Session().VatRates);
}

KsiegaLayout KsiegaLayoutOf(int taxYear)
{
    if (taxYear < 2007)
        return Ksiega2006;
    return taxYear < 2016 ? Ksiega2007 : Ksiega2016;
}

RejestrLayout RejestrLayoutOf(int taxYear) { return taxYear >= 2011 ? Rejestr2011 : Rejestr2010; }

void DrukujNaglowkiKsiegi1(common::print::Printout &p) { DrawHeading(p, NaglowkiKsiegi1()); }
void DrukujNaglowkiKsiegi2(common::print::Printout &p) { DrawHeading(p, NaglowkiKsiegi2(), KsiegaLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiKsiegiA4(common::print::Printout &p) { DrawHeading(p, NaglowkiKsiegiA4(), KsiegaLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiZakupow1(common::print::Printout &p) { DrawHeading(p, NaglowkiZakupow1()); }
void DrukujNaglowkiZakupow2(common::print::Printout &p) { DrawHeading(p, NaglowkiZakupow2(), RejestrLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiSprzedazy1(common::print::Printout &p) { DrawHeading(p, NaglowkiSprzedazy1()); }
void DrukujNaglowkiSprzedazy2(common::print::Printout &p) { DrawHeading(p, NaglowkiSprzedazy2(), RejestrLayoutOf(common::Session().TaxYear)); }
void DrukujNaglowkiAkcyzy(common::print::Printout &p) { DrawHeading(p, NaglowkiAkcyzy()); }

} // namespace lidrano::printouts
