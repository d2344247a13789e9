/*
 * Turns the window's boxes into the rows of one stored declaration, read as amounts, and copies
 * them as they stand into the session's shared values.
 */
#include "lidrano/jpk/zapis.h"
#include "common/session.h"
#include "lidrano/declarations/deklaracje.h"
#include "lidrano/declarations/wartosci.h"

namespace lidrano::jpk {

void ZapiszDeklaracje(dao::Database db, const JpkWybor &w, const DeklaracjaPola &pola, vb::Currency wspolczynnik)
{
    declarations::VatDeclarationRows rows;
    rows.miesiac = MiesiacDeklaracji(w);
    rows.rok = w.rok;
    rows.wspolczynnik = wspolczynnik;
    for (int n = 10; n <= 60; ++n)
        rows.pola.emplace_back(std::int16_t(n), WartoscPola(pola[n]));
    rows.pola.emplace_back(declarations::PolePrzeniesienia, WartoscPola(pola[declarations::PolePrzeniesienia]));
    declarations::SaveVatDeclaration(db, rows);
}

void WypelnijNaglowek(dao::Database db, const JpkWybor &w, const DeklaracjaPola &pola)
{
    // A V7K passes its quarter, another kind its month.
    declarations::FillVatDeclHeader(db, w.rodzaj == Rodzaj::V7K ? w.kwartal : w.miesiac, QString::number(w.rok));
    auto &v = common::Session().VatDeclValues;
    // The box number is the index, so v needs at least 63 elements; 61 keeps its old value.
    for (int n = 10; n <= 60; ++n)
        v[std::size_t(n)] = pola[n];
    v[62] = pola[62];
}

} // namespace lidrano::jpk
