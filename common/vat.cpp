#include "common/vat.h"
#include "common/money.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace common {

vb::Currency ObliczVat(QString &stawka, vb::Currency kwota, const std::optional<QString> &sposob)
{
    stawka = vb::Trim(stawka);
    if (stawka == QLatin1String("0") || stawka == QLatin1String("zw") || stawka == QLatin1String("no"))
        return vb::Currency();
    const vb::Currency rate = vb::CCur(vb::Variant(stawka));
    const vb::Currency product = kwota * rate;
    constexpr std::int64_t Scale = vb::Currency::Scale;
    vb::Currency vat;
    if (!sposob || *sposob == QLatin1String("znetto")) {
        vat = MulDiv(product, 1, 100);
    } else if (*sposob == QLatin1String("zbrutto")) {
        vat = MulDiv(product, Scale, 100 * Scale + rate.raw());
    } else {
        forms::MsgBox(QStringLiteral("Błąd"), forms::vbOKOnly);
        return vb::Currency();
    }
    // Halves away from zero, so the VAT of a correction is the exact mirror of the VAT of the
    // sale it corrects and a sale with its full correction leaves no grosz of tax behind.
    return vb::RoundHalfAwayFromZero(vat, 2);
}

} // namespace common
