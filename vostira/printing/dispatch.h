#pragma once
// vostira's print keys: "dprzelew" prints a transfer document on the form of its kind and the
// settings; the keys whose print-outs are not built yet say so; any other key is unknown.
//
//   vostira::RegisterTransferPrints();            // once, when the program starts
//   vostira::DrukujWydruk(QStringLiteral("dprzelew"), id, 1, 1);
#include "vostira/printing/forms.h"
#include "vostira/shell/druk.h"

namespace vostira {

void RegisterTransferPrints();

// The key "dprzelew": the document whose ID is the print parameter.
void PrintTransferDocument(Druk &d);
// The key "dprzelewZus": the social-insurance form, under which the kinds with drivers of
// their own still print on their own forms.
void PrintZusTransferDocument(Druk &d);
// The kinds with drivers of their own (2 bank deposit, 3 and 4 postal orders): prints the
// document and gives true; false for the other kinds.
bool HandOverToDriver(Druk &d, std::int32_t id, int rodzaj);
// A cash deposit into a bank account (kind 2): its own layouts, no question.
void PrintBankDeposit(Druk &d, std::int32_t id);

// What keeps a loaded document from being printed on a form with amount cells: the missing
// value, or an amount text longer than the cells; empty when it can print.
QString RefusalBeforePrinting(const LoadedTransfer &t, bool amountInCells);

} // namespace vostira
