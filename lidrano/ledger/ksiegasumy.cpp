#include "lidrano/ledger/ksiegasumy.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "common/messages.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "common/programreset.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>
#include <memory>
#include <vector>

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
    namespace col = ksiegacol;
    const QString table = common::YearTableName(yeartable::ksiega, rok);
    // One pass of the engine over the year, summing each column alone. Where a month has no Null
    // among its amounts (the writer stores none), the purchases and the result follow from those
    // sums exactly; a month with a Null is summed again row by row below.
    std::array<bool, 12> complete;
    complete.fill(true);
    {
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT %2, SUM(%3) AS p, SUM(%4) AS t, SUM(%5) AS u, SUM(%6) AS k, COUNT(*) AS n, COUNT(%3) AS n3, "
                           "COUNT(%4) AS n4, COUNT(%5) AS n5, COUNT(%6) AS n6 FROM [%1] WHERE %2 BETWEEN 1 AND 12 GROUP BY %2")
                .arg(table, col::MIESIAC, col::SPRZEDAZ_RAZEM, col::ZAKUP_TOWAROW, col::KOSZTY_UBOCZNE, col::KOSZTY_RAZEM),
            dao::dbOpenSnapshot, dao::dbReadOnly);
        while (!rs.EOF()) {
            const std::size_t m = std::size_t(vb::CInt(rs[col::MIESIAC].Value()) - 1);
            const std::int32_t n = vb::CLng(rs["n"].Value());
            complete[m] = vb::CLng(rs["n3"].Value()) == n && vb::CLng(rs["n4"].Value()) == n && vb::CLng(rs["n5"].Value()) == n &&
                          vb::CLng(rs["n6"].Value()) == n;
            const vb::Currency p = sumOf(rs, "p"), t = sumOf(rs, "t"), u = sumOf(rs, "u"), k = sumOf(rs, "k");
            sums[m] = {p, t + u, k, p - t - u - k};
            rs.MoveNext();
        }
        rs.Close();
    }
    if (std::all_of(complete.begin(), complete.end(), [](bool b) { return b; }))
        return sums;
    // A row whose purchase amounts are Null adds nothing to the purchases and the result, as the
    // sums of the database have it.
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT %2, SUM(%3) AS p, SUM(%4+%5) AS z, SUM(%6) AS k, SUM(%3-%4-%5-%6) AS w "
                       "FROM [%1] WHERE %2 BETWEEN 1 AND 12 GROUP BY %2")
            .arg(table, col::MIESIAC, col::SPRZEDAZ_RAZEM, col::ZAKUP_TOWAROW, col::KOSZTY_UBOCZNE, col::KOSZTY_RAZEM),
        dao::dbOpenSnapshot, dao::dbReadOnly);
    while (!rs.EOF()) {
        const std::size_t m = std::size_t(vb::CInt(rs[col::MIESIAC].Value()) - 1);
        if (!complete[m])
            sums[m] = {sumOf(rs, "p"), sumOf(rs, "z"), sumOf(rs, "k"), sumOf(rs, "w")};
        rs.MoveNext();
    }
    rs.Close();
    return sums;
}

namespace {

// The years whose sums this program last found stored or stored itself, with the state of the
// file then: while a connection sees the file unchanged since, the sums stored are the ledger's.
struct KsiegaSumsSeen {
    std::weak_ptr<dao::detail::DatabaseData> db;
    int rok = 0;
    dao::Database::ChangeStamp stamp;
};
std::vector<KsiegaSumsSeen> &ksiegaSumsSeen()
{
    static common::KeptUntilReset<std::vector<KsiegaSumsSeen>> seen;
    return seen.value;
}

KsiegaSumsSeen *seenOf(const dao::Database &db, int rok)
{
    auto &seen = ksiegaSumsSeen();
    std::erase_if(seen, [](const KsiegaSumsSeen &s) { return s.db.expired(); });
    for (KsiegaSumsSeen &s : seen)
        if (s.rok == rok && s.db.lock() == db.data())
            return &s;
    return nullptr;
}

void rememberSeen(const dao::Database &db, int rok)
{
    const dao::Database::ChangeStamp stamp = db.Changes();
    if (KsiegaSumsSeen *s = seenOf(db, rok))
        s->stamp = stamp;
    else
        ksiegaSumsSeen().push_back({db.data(), rok, stamp});
}

// Whether KSIEGA_SUMY holds the year's sums already: exactly one row of each month with these
// figures, and no Null figure in any year (which a rebuild makes 0).
bool ksiegaSumsStored(dao::Database &db, int rok, const std::array<KsiegaMonthSums, 12> &sums)
{
    namespace col = ksiegasumycol;
    {
        dao::Recordset nulls = db.OpenRecordset(
            QStringLiteral("SELECT TOP 1 %1 FROM ksiega_sumy WHERE %2 IS NULL OR %3 IS NULL OR %4 IS NULL OR %5 IS NULL")
                .arg(col::ROK, col::PRZYCHODY, col::ZAKUP, col::KOSZTY, col::ZYSK),
            dao::dbOpenForwardOnly, dao::dbReadOnly);
        if (!nulls.EOF())
            return false;
    }
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %2, %3, %4, %5, %6 FROM ksiega_sumy WHERE %1 = ?")
                                             .arg(col::ROK, col::MIESIAC, col::PRZYCHODY, col::ZAKUP, col::KOSZTY, col::ZYSK),
                                         dao::dbOpenForwardOnly, dao::dbReadOnly, {rok});
    std::array<bool, 12> seen{};
    for (; !rs.EOF(); rs.MoveNext()) {
        const vb::Variant m = rs[col::MIESIAC].Value();
        if (m.isNull() || m.toLong() < 1 || m.toLong() > 12)
            return false;
        const std::size_t i = std::size_t(m.toLong() - 1);
        const KsiegaMonthSums &s = sums[i];
        if (seen[i] || vb::CCur(rs[col::PRZYCHODY].Value()) != s.przychody || vb::CCur(rs[col::ZAKUP].Value()) != s.zakup ||
            vb::CCur(rs[col::KOSZTY].Value()) != s.koszty || vb::CCur(rs[col::ZYSK].Value()) != s.zysk)
            return false;
        seen[i] = true;
    }
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

} // namespace

void ZapiszSumy(dao::Database &db, int rok)
{
    // Nothing written to the file since this connection last found the year's sums stored (or
    // stored them): they still are, and the ledger is not read again.
    if (!db.InTransaction())
        if (const KsiegaSumsSeen *s = seenOf(db, rok); s && s->stamp == db.Changes())
            return;
    Busy busy;
    // Read, compared and written in one transaction: the sums stored are those of the ledger as
    // it is while the file is held. When they are stored already nothing is written, and the
    // commit then costs no write to the disk.
    dao::Transaction tx(db);
    const std::array<KsiegaMonthSums, 12> sums = ComputeKsiegaSums(db, rok);
    if (ksiegaSumsStored(db, rok, sums)) {
        tx.Commit();
        if (!db.InTransaction())
            rememberSeen(db, rok);
        return;
    }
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
    if (!db.InTransaction())
        rememberSeen(db, rok);
}

void ZapiszSumy(int rok) { ZapiszSumy(common::CompanyDb, rok); }

} // namespace lidrano
