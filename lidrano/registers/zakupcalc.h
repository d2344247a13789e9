#pragma once
// The amounts of a purchase as the entry window works them out while the user types
// (PrzeliczVAT, PrzeliczAkcyze and the reactions of the special purchases): a rate row
// completed from the amount typed into it, the totals, the VAT deducted (the whole, or half for
// the car-related kinds), the cost posted to the ledger (net plus the VAT not deducted, 75 % or
// 20 % of it for the running costs of a car), the lump-sum amount, the payment summary; the
// reverse-charge and acquisition VAT at the year's basic rate; excise; the bill without
// deduction and its split by sales rates; the civil-law tax.
#include "lidrano/registers/zakupwpis.h"
#include <QString>
#include <array>
#include <optional>

namespace lidrano {

// After the grid box `boxIndex` of the purchase window (TxtKwota 0-13, 25-33) was left holding
// a valid amount: the row step (a first-column box completes its row at its rate, a VAT box
// only moves the other amount of its row), PrzeliczSumyZakupu, and for a plain purchase
// (kind 0) under reverse charge the deducted VAT at the basic rate (OdwrotneObciazenie).
// vatRates[1..3] are the year's rates of the other-rate rows; basicRate the year's basic rate.
void PrzeliczZakup(ZakupWpis &w, int boxIndex, const std::array<QString, 5> &vatRates, vb::Currency basicRate);

// The totals, the deducted VAT, both posting amounts and the payment summary, with no row
// step (after the kind of purchase or the amount paid changed). For a bill the postings and the
// amount due are the bill's amount.
void PrzeliczSumyZakupu(ZakupWpis &w);

// The VAT deducted of a VAT total: half of it (to the grosz) for kinds 9-11, else the whole.
vb::Currency VatOdliczony(vb::Currency vatRazem, std::int16_t rodzajWnt);
// The cost posted to the ledger: net + VAT not deducted, times the kind's ledger share.
vb::Currency KosztDoKsiegi(vb::Currency nettoRazem, vb::Currency vatRazem, vb::Currency vatOdliczony,
                           std::int16_t rodzajWnt);
// For the running costs of a car (kinds 10 and 11): the part of the cost the posting leaves
// out, which the ledger row keeps in KOL_16: gross total - VAT deducted - the amount posted.
// Nothing for the other kinds.
std::optional<vb::Currency> KosztPozaKsiega(const ZakupWpis &w);

// The VAT of a reverse-charge or intra-Community acquisition: the 0 % row's amount at the
// year's basic rate (not a fixed 23 %).
vb::Currency VatNaleznyNabywcy(vb::Currency netto0, vb::Currency basicRate);
// Reverse charge ticked: the deducted VAT becomes that VAT.
void OdwrotneObciazenie(ZakupWpis &w, vb::Currency basicRate);

// The excise boxes (txtAkcyza 0-5). Leaving a rate (1, 4) computes the tax of its frame;
// leaving the first frame's tax (2) puts base + tax into the first box of the first other-rate
// row, leaving the second frame's tax (5) puts its base into the bill's amount. Returns true
// when a tax box was left while its rate box is empty: the window says "Brak stawki akcyzy".
bool PrzeliczAkcyzeZakupu(ZakupWpis &w, int index, bool rateBoxEmpty);

// The bill's amount was left: the ledger amount and the first sales-rate box take it.
void PrzyjmijRachunek(ZakupWpis &w);
// The sales-rate box i (0-6) of the bill was left: the rest of the bill not yet split goes to
// box i + 1 (it may be negative); the last box changes nothing else.
void RozdzielRachunek(ZakupWpis &w, int i);

// The bill's breakdown by sales rates as stored (NETTOnS, VATnS, BRUTTOnS for n = 1..4): the
// VAT of each line from net at the year's rates 1-3 and, for the fourth line, at the free rate
// the bill stores with it (stawka4s).
std::array<VatAmounts, 4> RachunekStawki(const ZakupWpis &w, const std::array<QString, 5> &vatRates);

// OK with "Czynność cyw.-prawna" ticked opens the civil-law panel: its document, description,
// partner and date from the entry, the amount from the first-column total, a rate of 0 becomes
// 2 %, and the tax. The address and a rate other than 0 stay.
void OtworzCzynnosc(ZakupWpis &w);
// The panel's rate was left: the tax = amount × rate / 100.
void PrzeliczCzynnosc(ZakupWpis &w);

} // namespace lidrano
