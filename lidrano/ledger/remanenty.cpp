#include "lidrano/ledger/remanenty.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using RemanentR = Remanent;

const TableColumn<RemanentR> kRemanentColumns[] = {
    {remanentycol::DATA, "Data", &RemanentR::data},
    {remanentycol::WARTOSC, "Wartość", &RemanentR::wartosc},
    {remanentycol::UWAGI, "Uwagi", &RemanentR::uwagi},
    {remanentycol::WPISAC, "Wpisać", &RemanentR::wpisac},
    {remanentycol::GRUPA, "Rodzaj obrotów", &RemanentR::grupa},
};

} // namespace

std::span<const TableColumn<Remanent>> Remanent::Columns() { return kRemanentColumns; }

std::vector<RemanentLine> LoadRemanentList(dao::Database &db)
{
    std::vector<RemanentLine> lines;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1, %2, %3 FROM remanenty ORDER BY %2, %3").arg(remanentycol::ID, remanentycol::DATA, remanentycol::WARTOSC),
                                         dao::dbOpenForwardOnly, dao::dbReadOnly);
    while (!rs.EOF()) {
        const vb::Variant data = rs[remanentycol::DATA].Value();
        lines.push_back({vb::CLng(rs[remanentycol::ID].Value()), (data.isNull() ? QString() : common::FormatDate(data)) +
                                                            QStringLiteral("   ") +
                                                            common::FormatCurrency(common::NullToZero(rs[remanentycol::WARTOSC].Value()))});
        rs.MoveNext();
    }
    rs.Close();
    return lines;
}

std::optional<Remanent> LoadRemanent(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM remanenty WHERE %1 = ?").arg(remanentycol::ID), dao::dbOpenSnapshot,
                                         dao::dbReadOnly, {id});
    std::optional<Remanent> r;
    if (!rs.EOF()) {
        r.emplace();
        ReadColumns(rs, *r);
        r->id = id;
    }
    rs.Close();
    return r;
}

QString RemanentDateTakenText() { return QStringLiteral("Remanent z taką datą już istnieje"); }

RemanentSaveResult SaveRemanent(dao::Database &db, Remanent &r)
{
    RemanentSaveResult result;
    const dao::Fields fields = db.TableDefs()[QStringLiteral("remanenty")].Fields();
    r.wpisac = 0;
    for (const TableColumn<RemanentR> &c : kRemanentColumns) {
        if (!fields.Contains(c.name))
            continue;
        const QString problem = common::ColumnFitProblem(ColumnValue(r, c), fields[c.name], QString::fromUtf8(c.field));
        if (!problem.isEmpty()) {
            result.status = RemanentSaveStatus::DoesNotFit;
            result.message = problem;
            return result;
        }
    }
    const bool adding = r.id == 0;
    dao::Transaction tx(db);
    // Another stock-take of the same day, whatever its time of day.
    const vb::Date day = vb::DateSerial(vb::Year(r.data), vb::Month(r.data), vb::Day(r.data));
    dao::Recordset same = db.OpenRecordset(QStringLiteral("SELECT %1 FROM remanenty WHERE %2 >= ? AND %2 < ? AND %1 <> ?").arg(remanentycol::ID, remanentycol::DATA),
                                           dao::dbOpenForwardOnly, dao::dbReadOnly,
                                           {day, vb::DateAdd(QStringLiteral("d"), 1, day), r.id});
    const bool taken = !same.EOF();
    same.Close();
    if (taken) {
        result.status = RemanentSaveStatus::DateTaken;
        result.message = RemanentDateTakenText();
        return result;
    }
    dao::Recordset rs = adding ? db.OpenRecordset(QStringLiteral("remanenty"), dao::dbOpenDynaset, dao::dbAppendOnly)
                               : db.OpenRecordset(QStringLiteral("SELECT * FROM remanenty WHERE %1 = ?").arg(remanentycol::ID), dao::dbOpenDynaset, 0,
                                                  {r.id});
    if (adding) {
        rs.AddNew();
        r.id = vb::CLng(rs[remanentycol::ID].Value());
    } else {
        if (rs.EOF()) {
            rs.Close();
            result.status = RemanentSaveStatus::Gone;
            result.message = QStringLiteral("Tego remanentu nie ma już w bazie (usunięto go w innym oknie).");
            return result;
        }
        rs.Edit();
    }
    for (const TableColumn<RemanentR> &c : kRemanentColumns) {
        if (!fields.Contains(c.name))
            continue;   // a table of an older layout keeps no kind
        const vb::Variant v = ColumnValue(r, c);
        rs[c.name] = v.holds<QString>() ? common::StoredText(v.get<QString>(), fields[c.name]) : v;
    }
    rs.Update();
    rs.Close();
    tx.Commit();
    result.id = r.id;
    return result;
}

void DeleteRemanent(dao::Database &db, std::int32_t id)
{
    db.Execute(QStringLiteral("DELETE FROM remanenty WHERE %1 = ?").arg(remanentycol::ID), dao::dbFailOnError, {id});
}

} // namespace lidrano
