/*
 * Works out VAT from a rate given as text: three fixed texts return zero before any number is
 * read, other rates are multiplied first and divided second, and both bases share the final
 * rounding.
 */
#include "common/print/vat.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace common::print {

vb::Currency ObliczVat(QString &stawka, vb::Currency kwota, const std::optional<QString> &sposob)
{
    stawka = vb::Trim(stawka);
    if (stawka == QLatin1String("0") || stawka == QLatin1String("zw") || stawka == QLatin1String("no"))
        return vb::Currency();
    const vb::Currency rate = vb::CCur(vb::Variant(stawka));
    const vb::Currency product = kwota * rate;
    vb::Currency vat;
    if (!sposob || *sposob == QLatin1String("znetto")) {
        vat = vb::Currency::fromDouble(product / vb::Currency::fromUnits(100));
    } else if (*sposob == QLatin1String("zbrutto")) {
        // 123.00 gross at 23: 2829 / 123 = 23.00, the same VAT as 100.00 net gives through 2300 /
        // 100.
        vat = vb::Currency::fromDouble(product / (vb::Currency::fromUnits(100) + rate));
    } else {
        forms::MsgBox(QStringLiteral("Błąd"), forms::vbOKOnly);
        vat = vb::Currency();
    }
    return vb::RoundHalfAwayFromZero(vat, 2);
}

} // namespace common::print
