#include "common/numbering.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "platform/forms/dialogs.h"
#include "common/yeartables.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"

namespace common {

namespace {

// The next number of a register with a first-number setting.
std::int32_t nextLp(const QString &base, const QString &firstLpSetting)
{
    const std::int32_t m = MaxLp(GetYearTable(base));
    if (m != 0) {
        if (m == 1)
            SaveCompanySetting(firstLpSetting, 1);
        return m + 1;
    }
    return vb::CLng(GetCompanySetting(firstLpSetting));
}

} // namespace

std::int32_t MaxLp(const QString &table)
{
    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT MAX(lp) as MaxLp FROM ") + table,
                                                dao::dbOpenSnapshot, dao::dbReadOnly);
    const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs["MaxLp"].Value();
    rs.Close();
    return vb::CLng(vb::Variant(vb::Val(vb::CStr(vb::Nz(v, QString())))));
}

void LoadKsiegaNextLp() { KsiegaNextLp = nextLp(QStringLiteral("ksiega"), QStringLiteral("KsiegaFirstLp")); }
void LoadRyczaltNextLp() { RyczaltNextLp = nextLp(QStringLiteral("ryczalt"), QStringLiteral("RyczaltFirstLp")); }
void LoadEwidSprzNextLp() { EwidSprzNextLp = nextLp(QStringLiteral("ewidsprz_vat"), QStringLiteral("EwidSprzFirstLp")); }
void LoadEwidZakNextLp() { EwidZakNextLp = nextLp(QStringLiteral("ewidzak_vat"), QStringLiteral("EwidZakFirstLp")); }
void LoadBrNextLp() { BrNextLp = MaxLp(GetYearTable(QStringLiteral("br"))) + 1; }

void RenumberLp(const QString &table, int fromMonth, bool keepStart, std::int32_t removedLp)
{
    // The register, by the first characters of the table name as the callers write them.
    const QString head = table.left(6);
    QString registerName;
    if (head == u"ksiega")
        registerName = QStringLiteral("KPiR");
    else if (head == u"ryczal")
        registerName = QStringLiteral("Ryczałt");
    else if (head == u"ewidsp")
        registerName = QStringLiteral("Ewidencji Sprzedaży VAT");
    else if (head == u"ewidza")
        registerName = QStringLiteral("Ewidencji Zakupów VAT");
    const bool nonInvoice = table.left(2) == u"br";

    dao::Recordset rs = CompanyDb.OpenRecordset(QStringLiteral("SELECT min(lp) AS MinLP FROM ") + table +
                                                    QStringLiteral(" WHERE miesiac>=?"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, {fromMonth});
    const vb::Variant minV = rs.EOF() ? vb::Variant(vb::Null) : rs["MinLP"].Value();
    rs.Close();
    if (minV.isNull()) {
        forms::MsgBox(QStringLiteral("Brak zapisów w tabeli ") + table, forms::vbInformation, ProgramTitle());
        return;
    }
    const std::int32_t minLp = vb::CLng(minV);
    std::int32_t start = minLp <= 0 ? 1 : minLp;
    if (nonInvoice && !keepStart && removedLp == 1 && start > 1)
        start = minLp - 1;

    QString order;
    if (nonInvoice) {
        order = QStringLiteral(" ORDER BY data_br,nr_dowodu");
    } else {
        if (fromMonth == 1) {
            const QString answer = forms::InputBox(QStringLiteral("Podaj numer pierwszego wpisu do ") + registerName,
                                                   QStringLiteral("Piersze Lp."), QString::number(start));
            // Anything that is not a positive number (Cancel gives an empty text) keeps the proposed start.
            if (!vb::Trim(answer).isEmpty() && vb::IsNumeric(answer)) {
                try {
                    const std::int32_t typed = vb::CLng(answer);
                    if (typed > 0)
                        start = typed;
                } catch (const vb::VbError &) {
                }
            }
        }
        order = RenumberByDocumentNumber() ? QStringLiteral(" ORDER BY data_zdarzenia,nr_dowodu")
                                           : QStringLiteral(" ORDER BY data_zdarzenia,lp");
    }

    // One transaction: either every row of the months gets its new number or none does, so a
    // failure never leaves the register half renumbered with gaps or repeated numbers.
    dao::Transaction tx(CompanyDb);
    dao::Recordset rows = CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + table +
                                                      QStringLiteral(" WHERE miesiac>=?") + order,
                                                  dao::dbOpenDynaset, 0, {fromMonth});
    std::int32_t lp = start;
    while (!rows.EOF()) {
        rows.Edit();
        rows["lp"] = lp;
        rows.Update();
        rows.MoveNext();
        ++lp;
    }
    rows.Close();
    tx.Commit();
}

} // namespace common
