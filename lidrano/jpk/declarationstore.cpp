/*
 * Turns the window's box texts into amounts for storage, reads one stored amount back, and fills
 * the array a print draws from. Saving takes its month from DeclarationMonth, while ReadCarryOver
 * uses the month it is given, so a quarter's amount has to be asked for by the month it was stored
 * under.
 */
#include "lidrano/jpk/declarationstore.h"
#include "common/session.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/wartosci.h"

namespace lidrano::jpk {

void ZapiszDeklaracje(dao::Database db, const V7Choice &w, const DeclarationFields &fields, vb::Currency coefficient,
                      declarations::VatDeclarationWatch *watch)
{
    declarations::VatDeclarationRows rows;
    rows.miesiac = DeclarationMonth(w);
    rows.rok = w.year;
    rows.wspolczynnik = coefficient;
    for (int n = 10; n <= 60; ++n)
        rows.pola.emplace_back(std::int16_t(n), BoxAmount(fields[n]));
    rows.pola.emplace_back(declarations::PolePrzeniesienia, BoxAmount(fields[declarations::PolePrzeniesienia]));
    // The watch takes the rows by move, so nothing may read them after that branch.
    if (watch)
        watch->Save(db, std::move(rows));
    else
        declarations::SaveVatDeclaration(db, rows);
}

std::optional<vb::Currency> ReadCarryOver(dao::Database db, int taxYear, YearMonth period)
{
    if (taxYear < 2016)
        return std::nullopt;
    return declarations::LoadVatField(db, period.month, period.year, declarations::PolePrzeniesienia);
}

declarations::VatDeclarationPrint DeclarationToPrint(const common::CompanyData &firma, const V7Choice &w,
                                                     const DeclarationFields &fields)
{
    declarations::VatDeclarationPrint d;
    declarations::ReadVatDeclHeader(firma, w.kind == V7Kind::V7K ? w.quarter : w.month, QString::number(w.year),
                                    [&d](int element, const QString &text) { d.values[std::size_t(element)] = text; });
    for (int n = 10; n <= 60; ++n)
        d.values[std::size_t(n)] = fields[n];
    // Slot 61 comes from futureLiability and not from a numbered box, which is why the loop stops
    // at 60.
    d.values[61] = fields.futureLiability;
    d.values[62] = fields[62];
    d.full = true;
    d.quarterly = w.kind == V7Kind::V7K;
    d.correction = w.purpose == 1;
    // Boxes 63 to 67 become marks 0 to 4; " 1 " counts as yes, "01" does not.
    for (int i = 0; i < 5; ++i)
        d.marks[static_cast<size_t>(i)] = fields[63 + i].trimmed() == QLatin1String("1");
    return d;
}

} // namespace lidrano::jpk
