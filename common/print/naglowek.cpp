#include "common/print/naglowek.h"
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "platform/vb/vbfunc.h"

namespace common::print {

namespace {
constexpr std::int32_t Odstep4mm = 227;   // 4 mm: 4 x 56.7 = 226.8, rounded
}

QString AdresFirmy(const QString &ulica, const QString &nrDomu, const QString &nrLokalu, const QString &kod,
                   const QString &miasto)
{
    QString adres = ulica + u' ' + nrDomu;
    if (!nrLokalu.isEmpty())
        adres += QStringLiteral(" / ") + nrLokalu;
    return adres + QStringLiteral(", ") + kod + u' ' + miasto;
}

void DrukujNaglowekFirmy(Printout &p)
{
    p.Session().WydrukOdstep = Odstep4mm;
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM FIRMA"), dao::dbOpenSnapshot, dao::dbReadOnly);
    p.SetFont(8, false, false, false);
    p.PrintText(QStringLiteral(" "), 0, 0);
    p.SetFont(8, false, false, false);
    const QString nazwa = vb::CStr(rs[QStringLiteral("nazwa")].Value());
    const QString nazwa1 = NullToEmpty(rs[QStringLiteral("nazwa1")].Value());
    const QString nip = NullToEmpty(rs[QStringLiteral("nip")].Value());
    p.PrintText(nazwa, 0, 0);
    double y = Odstep4mm;
    if (!nazwa1.isEmpty()) {
        p.PrintText(nazwa1, 0, y);
        y += Odstep4mm;
    }
    p.PrintText(AdresFirmy(NullToEmpty(rs[QStringLiteral("ulica")].Value()), NullToEmpty(rs[QStringLiteral("nr_domu")].Value()),
                           NullToEmpty(rs[QStringLiteral("nr_lokalu")].Value()), NullToEmpty(rs[QStringLiteral("kod")].Value()),
                           NullToEmpty(rs[QStringLiteral("miasto")].Value())),
                0, y);
    // On the next text line below the address, at the 8-point line height.
    if (!nip.isEmpty())
        p.PrintText(QStringLiteral("NIP: ") + nip);
    rs.Close();
}

} // namespace common::print
