#pragma once
// The figures of the VAT registers of the working year that the declaration computation takes,
// read from the company database for the months of a period, and the carry-over stored with the
// period before.
#include "lidrano/jpk/v7computation.h"
#include "lidrano/jpk/v7period.h"
#include "platform/dao/dao.h"
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace lidrano::jpk {

// Sales sums of the months (rows of a fiscal-till report left out from the year 2000 on). From
// the year 2020 on (`od2020`) the 23, 8 and 5 % columns count and invoices to receipts (FP) do
// not; before it only the other rates count.
SalesSums ReadSales(dao::Database db, int rokPodatkowy, const std::vector<int> &miesiace, bool od2020);
PurchaseSums ReadPurchases(dao::Database db, int rokPodatkowy, const std::vector<int> &miesiace, vb::Currency stawka);
// P_62 stored for the period (kind 7); nothing when none is stored (or its amount is empty), or
// for a working year before 2016.
std::optional<vb::Currency> ReadCarryOver(dao::Database db, int rokPodatkowy, YearMonth okres);

// Everything the computation takes for the window's picks: the sales of `miesiaceSprzedazy`
// (the period the window's action hands over), the purchases of the lists' months, the
// carry-over, the working year's basic rate.
DeclarationFigures ReadDeclarationFigures(dao::Database db, int rokPodatkowy, const V7Choice &w,
                                    const std::vector<int> &miesiaceSprzedazy);

// Purchases on which the buyer owes the tax and that no other group of the file takes: kind 4,
// or the reverse-charge mark on a kind without rows of its own (`wlasne`: in the JPK_V7 files
// 1, 3, 5, 6, 7), so that no purchase's output tax is counted twice.
QString ReverseChargeCondition(std::initializer_list<int> wlasne = {1, 3, 5, 6, 7});

} // namespace lidrano::jpk
