#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

vb::Currency sumOf(const dao::Recordset &rs, const char *column) { return vb::CCur(vb::Nz(rs[column].Value(), 0)); }

// The busy pointer for the length of the rebuild, also when it fails.
struct Busy {
    Busy() { common::SetBusyCursor(0); }
    ~Busy() { common::SetBusyCursor(-1); }
};

} // namespace

std::array<KsiegaMonthSums, 12> ComputeKsiegaSums(dao::Database &db, int rok)
{
    std::array<KsiegaMonthSums, 12> sums{};
    // One pass of the engine over the year; a row whose purchase amounts are Null adds nothing to
    // the purchases and the result, as the sums of the database have it.
    namespace col = ksiegacol;
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT %2, SUM(%3) AS p, SUM(%4+%5) AS z, SUM(%6) AS k, SUM(%3-%4-%5-%6) AS w "
                       "FROM [%1] WHERE %2 BETWEEN 1 AND 12 GROUP BY %2")
            .arg(common::YearTableName(yeartable::ksiega, rok), col::MIESIAC, col::SPRZEDAZ_RAZEM, col::ZAKUP_TOWAROW,
                 col::KOSZTY_UBOCZNE, col::KOSZTY_RAZEM),
        dao::dbOpenSnapshot, dao::dbReadOnly);
    while (!rs.EOF()) {
        KsiegaMonthSums &m = sums[std::size_t(vb::CInt(rs[col::MIESIAC].Value()) - 1)];
        m = {sumOf(rs, "p"), sumOf(rs, "z"), sumOf(rs, "k"), sumOf(rs, "w")};
        rs.MoveNext();
    }
    rs.Close();
    return sums;
}

void ZapiszSumy(dao::Database &db, int rok)
{
    Busy busy;
    const std::array<KsiegaMonthSums, 12> sums = ComputeKsiegaSums(db, rok);
    dao::Transaction tx(db);
    namespace col = ksiegasumycol;
    db.Execute(QStringLiteral("DELETE FROM ksiega_sumy WHERE %1 = ?").arg(col::ROK), dao::dbFailOnError, {rok});
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("ksiega_sumy"), dao::dbOpenDynaset, dao::dbAppendOnly);
    for (int m = 1; m <= 12; ++m) {
        const KsiegaMonthSums &s = sums[std::size_t(m - 1)];
        rs.AddNew();
        rs[col::ROK] = vb::Variant(std::int16_t(rok));
        rs[col::MIESIAC] = vb::Variant(std::int16_t(m));
        rs[col::PRZYCHODY] = s.przychody;
        rs[col::ZAKUP] = s.zakup;
        rs[col::KOSZTY] = s.koszty;
        rs[col::ZYSK] = s.zysk;
        rs.Update();
    }
    rs.Close();
    for (const char *column : {col::PRZYCHODY, col::ZAKUP, col::KOSZTY, col::ZYSK})
        db.Execute(QStringLiteral("UPDATE ksiega_sumy SET %1=0 WHERE %1 is null").arg(QLatin1String(column)), dao::dbFailOnError);
    tx.Commit();
}

void ZapiszSumy(int rok) { ZapiszSumy(common::CompanyDb, rok); }

} // namespace lidrano
