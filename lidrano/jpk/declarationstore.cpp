#include "lidrano/jpk/declarationstore.h"
#include "common/session.h"
#include "lidrano/books/bookssession.h"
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

void WypelnijNaglowek(dao::Database db, const V7Choice &w, const DeclarationFields &fields)
{
    declarations::FillVatDeclHeader(db, w.kind == V7Kind::V7K ? w.quarter : w.month, QString::number(w.year));
    auto &v = lidrano::Books().VatDeclValues;
    for (int n = 10; n <= 60; ++n)
        v[std::size_t(n)] = fields[n];
    v[62] = fields[62];
}

declarations::VatDeclarationPrint DeclarationToPrint(const V7Choice &w, const DeclarationFields &fields)
{
    declarations::VatDeclarationPrint d = declarations::VatDeclarationFromValues();
    d.full = true;
    d.quarterly = w.kind == V7Kind::V7K;
    d.correction = w.purpose == 1;
    for (int i = 0; i < 5; ++i)
        d.marks[static_cast<size_t>(i)] = fields[63 + i].trimmed() == QLatin1String("1");
    return d;
}

} // namespace lidrano::jpk
