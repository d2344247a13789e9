#pragma once
// The hand-off of a tax payment to vostira: the "Przelew" buttons of the VAT and PIT
// declaration windows ask whether to issue the transfer and whether to print it, and pass the
// tax office's data of the company, the vostira database from tParametry and the payment to
// vostira's server (clsSerwer.WystawPrzelew, 14 ordered items).
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <vector>

namespace lidrano {

// The period the payment settles, named in the transfer's title.
struct OkresPlatnosci {
    int miesiac = 0;   // 1-12 (a quarter's payment names the quarter's last month)
    int rok = 0;
};

// "VAT-7 za 05/2023" ("VAT"), "PIT-5 za 05/2023" ("PIT"); another kind is named as given.
QString TytulPrzelewuPodatku(const QString &rodzaj, OkresPlatnosci okres);

// The 14 items of the hand-off from the open company (FIRMA's first row, tParametry); items 5-7,
// 13 and 14 are "" where the company has nothing. Raises 3021 when FIRMA has no row.
std::vector<vb::Variant> ParametryPrzelewuPodatku(vb::Currency kwota, vb::Date data, const QString &rodzaj,
                                                  OkresPlatnosci okres, bool drukuj);

// The hand-off. Nothing for an amount of 0 or less, or when the user does not want the
// transfer. Tells the user when vostira is not installed, when the company has no tax office
// name, when the call fails, and when vostira answers that it did not issue or print the
// transfer, offering to try again: the 14 items go with a 15th, the hand-off's own id, so that
// vostira stores a retried transfer once.
void WystawPrzelewPodatku(vb::Currency kwota, vb::Date data, const QString &rodzaj, OkresPlatnosci okres);

// The message shown when vostira cannot be started.
QString BrakVostiryText();

} // namespace lidrano
