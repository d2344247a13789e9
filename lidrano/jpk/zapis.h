#pragma once
// The declaration of the JPK window stored as kind-7 rows of DEKLARACJE (the next period reads
// its P_62 back as the carry-over), and the shared declaration values the VAT-7 print reads.
#include "lidrano/jpk/deklaracja.h"
#include "lidrano/jpk/firma.h"
#include "lidrano/jpk/okres.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <map>

namespace lidrano::jpk {

// Stores one VAT declaration of a period: removes the period's kind-7 rows whoever wrote them,
// then adds fields 10-60 and 62 with their amounts and the coefficient, and field 99 with the
// coefficient alone, all in one transaction.
// This is the JPK window's own store of the declaration rows until the declarations' storage
// (the one function both declaration windows write through) takes its place.
void ZapiszDeklaracjeTyp7(dao::Database db, int rok, int miesiac, const std::map<int, vb::Currency> &pola,
                          vb::Currency wspolczynnik);

// The fields the window stores: boxes 10-60 and 62 read as amounts (empty or no number: 0).
std::map<int, vb::Currency> PolaDoZapisu(const DeklaracjaPola &pola);

// ZapiszDeklaracje of the window: the picked period (a JPK_V7K under its quarter's last month).
void ZapiszDeklaracje(dao::Database db, const JpkWybor &w, const DeklaracjaPola &pola, vb::Currency wspolczynnik);

// Elements 1-9, 10-60 and 62 of VatDeclValues for the VAT-7 print: NIP, the period (quarter or
// month), the year, the tax office, the kind of taxpayer, its name line, the boxes as they are.
void WypelnijNaglowek(const DaneFirmy &firma, const JpkWybor &w, const DeklaracjaPola &pola);

} // namespace lidrano::jpk
