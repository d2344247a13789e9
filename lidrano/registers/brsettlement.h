#pragma once
// The settlement of a month's non-invoice sales over the VAT rates by the structure of that
// month's purchases: one value (BrSettlement) that the settlement window shows and corrects, the
// posting writes and the print-out prints. The computation is a function over the month's sums;
// the sums are read by ReadBrSettlementInput, which stops with the database's error rather than
// counting a sum it could not read as 0.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace lidrano {

// The lines of a settlement, in this order: 23, 8 and 5 % (the year's first three rates), the
// register's fourth (free) rate, 0 % and exempt.
enum class BrLine { R23, R8, R5, R4, R0, Zw };
inline constexpr int BrLineCount = 6;

struct BrRateLine {
    vb::Currency share;   // the part of the purchase structure, a fraction to 4 decimals
    vb::Currency net;     // gross less VAT
    vb::Currency vat;     // VAT contained in gross; 0 for the 0 % and exempt lines
    vb::Currency gross;   // the part of the amount settled, to the grosz
    bool operator==(const BrRateLine &) const = default;
};

struct BrSettlement {
    vb::Currency brAmount;         // the month's non-invoice sales of the group, to the grosz
    vb::Currency settlementBase;   // the amount split: brAmount, or with all sales the month's sales less export
    vb::Currency purchaseBase;     // what the purchase numerators are divided by
    // The rate of each line as text: "23", "8", "5", the fourth rate ("" when the month has no
    // purchases at it), "0", "zw".
    std::array<QString, BrLineCount> rates{QStringLiteral("23"), QStringLiteral("8"), QStringLiteral("5"), QString(),
                                           QStringLiteral("0"), QStringLiteral("zw")};
    std::array<BrRateLine, BrLineCount> lines{};
    BrRateLine total;              // field by field the sum of the lines

    BrRateLine &operator[](BrLine l) { return lines[std::size_t(l)]; }
    const BrRateLine &operator[](BrLine l) const { return lines[std::size_t(l)]; }
    // Whether a line is shown: every line but the fourth rate's, which shows when it has a rate or an amount.
    bool Shows(int line) const;
    // Total as the sum of the lines.
    void SumLines();
    bool operator==(const BrSettlement &) const = default;
};

// The purchase sums of the month and group under the chosen purchase filter.
struct BrPurchaseSums {
    std::optional<vb::Currency> total;            // brutto_razem; nothing when no row matched
    std::array<vb::Currency, 4> gross{};          // at 23, 8, 5 % and the fourth rate
    std::array<vb::Currency, 4> netNonDeductible{};   // netto1s .. netto4s
    std::array<vb::Currency, 4> vatNonDeductible{};   // vat1s .. vat4s
    vb::Currency net0;                            // netto0 + netto0_krajs + netto0_exps
    vb::Currency netZw;                           // nettozw + nettozws
    QString fourthRate;                           // the fourth rate of those purchases ("" none)
};

// The sales registered at one fourth rate (the register's free rate, typed per document).
struct BrFourthRateSales {
    QString rate;                                 // STAWKA4 as stored, trimmed
    vb::Currency gross;                           // BRUTTO4
    vb::Currency vat;                             // VAT4: taken off as stored where the rate is no number
    bool operator==(const BrFourthRateSales &) const = default;
};

// The registered sales of the month and group (all-sales mode).
struct BrSalesSums {
    vb::Currency total;                           // BRUTTO_RAZEM
    std::array<vb::Currency, 3> gross{};          // at 23, 8, 5 %
    std::vector<BrFourthRateSales> fourth;        // at the fourth rates, one entry per rate
    vb::Currency net0Domestic;                    // NETTO0_KRAJ
    vb::Currency net0Export;                      // NETTO0_EXP
    vb::Currency exempt;                          // SPRZ_ZW
};

struct BrSettlementInput {
    vb::Currency brSum;                           // the sum of the month's non-invoice sales of the group
    bool grossUp = false;                         // purchases without deduction enter with their VAT
    bool allSales = false;                        // split all sales of the month, not the non-invoice ones
    std::array<QString, 3> rates{QStringLiteral("23"), QStringLiteral("8"), QStringLiteral("5")};
    BrPurchaseSums purchases;
    BrSalesSums sales;
};

// What the window's message line says of a computation.
enum class BrNote { None, NoSales, NoPurchases, Negative };

struct BrComputed {
    BrSettlement settlement;
    BrNote note = BrNote::None;
};

// The settlement of the sums. The gross amounts are to the grosz and the shares to 4 decimals;
// what rounding leaves over goes to the line of the largest amount, so that the lines add up to
// the part of the amount settled that the structure covers exactly (all of it when every purchase
// is at one of the lines' rates). Export sales are taken off the amount settled once. With all
// sales, every line takes off the sales registered at its rate; the fourth-rate line takes off
// the sales of every fourth rate, each part with the VAT of its own rate, so that no registered
// sale is settled again.
BrComputed ComputeBrSettlement(const BrSettlementInput &in);

// "Sprzedaż bezrachunkowa do rozliczenia: " and so on, by note; empty for None.
QString BrNoteText(BrNote note);

// The sums of month 1-12 and group (the position in OBROTY, -1 none) from the tax year's tables.
// askIncludeOthers is asked when the group has no goods purchases in the month: true takes all
// purchases. A query that fails raises its error. Before 2011 the first three rates are the
// register's first three columns: the caller puts the year's rates into `rates`.
BrSettlementInput ReadBrSettlementInput(dao::Database db, int taxYear, int month, int group, bool grossUp, bool allSales,
                                        const std::function<bool()> &askIncludeOthers);

// The correction of one amount (column 1 net, 2 VAT, 3 gross) of a line: the line keeps
// net + VAT = gross (a corrected gross keeps its VAT, a corrected net or VAT moves the gross) and
// the total follows. The share does not change.
void CorrectBrLine(BrSettlement &s, int line, int column, vb::Currency value);

} // namespace lidrano
