#include "lidrano/ledger/remanenty.h"
#include "common/columnfit.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "platform/vb/vbfunc.h"
#include <tuple>

namespace lidrano {

std::vector<RemanentLine> LoadRemanentList(dao::Database &db)
{
    std::vector<RemanentLine> lines;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT id, data, wartosc FROM remanenty ORDER BY data, wartosc"),
                                         dao::dbOpenForwardOnly, dao::dbReadOnly);
    while (!rs.EOF()) {
        const vb::Variant data = rs["data"].Value();
        lines.push_back({vb::CLng(rs["id"].Value()), (data.isNull() ? QString() : common::FormatDate(data)) +
                                                         QStringLiteral("   ") +
                                                         common::FormatCurrency(common::NullToZero(rs["wartosc"].Value()))});
        rs.MoveNext();
    }
    rs.Close();
    return lines;
}

std::optional<Remanent> LoadRemanent(dao::Database &db, std::int32_t id)
{
    dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM remanenty WHERE id = ?"), dao::dbOpenSnapshot, dao::dbReadOnly, {id});
    std::optional<Remanent> r;
    if (!rs.EOF()) {
        r.emplace();
        r->id = id;
        const vb::Variant data = rs["data"].Value();
        if (!data.isNull())
            r->data = data.toDate();
        r->wartosc = common::NullToZero(rs["wartosc"].Value());
        r->uwagi = common::NullToEmpty(rs["uwagi"].Value());
        if (rs.Fields().Contains(QStringLiteral("grupa")))
            r->grupa = std::int16_t(vb::CInt(vb::Nz(rs["grupa"].Value(), 0)));
    }
    rs.Close();
    return r;
}

QString RemanentDateTakenText() { return QStringLiteral("Remanent z taką datą już istnieje"); }

RemanentSaveResult SaveRemanent(dao::Database &db, Remanent &r)
{
    RemanentSaveResult result;
    const dao::Fields fields = db.TableDefs()[QStringLiteral("remanenty")].Fields();
    for (const auto &[value, column, caption] :
         {std::tuple{vb::Variant(r.wartosc), "WARTOSC", "Wartość"}, std::tuple{vb::Variant(r.uwagi), "UWAGI", "Uwagi"}}) {
        const QString problem = common::ColumnFitProblem(value, fields[column], QString::fromUtf8(caption));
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
    dao::Recordset same = db.OpenRecordset(QStringLiteral("SELECT id FROM remanenty WHERE data >= ? AND data < ? AND id <> ?"),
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
                               : db.OpenRecordset(QStringLiteral("SELECT * FROM remanenty WHERE id = ?"), dao::dbOpenDynaset, 0,
                                                  {r.id});
    if (adding) {
        rs.AddNew();
        r.id = vb::CLng(rs["ID"].Value());
    } else {
        if (rs.EOF()) {
            rs.Close();
            result.status = RemanentSaveStatus::Gone;
            result.message = QStringLiteral("Tego remanentu nie ma już w bazie (usunięto go w innym oknie).");
            return result;
        }
        rs.Edit();
    }
    rs["DATA"] = r.data;
    rs["WARTOSC"] = r.wartosc;
    rs["UWAGI"] = common::StoredText(r.uwagi, fields["UWAGI"]);
    rs["WPISAC"] = vb::Variant(std::int16_t(0));
    if (fields.Contains(QStringLiteral("GRUPA")))
        rs["GRUPA"] = vb::Variant(r.grupa);
    rs.Update();
    rs.Close();
    tx.Commit();
    result.id = r.id;
    return result;
}

void DeleteRemanent(dao::Database &db, std::int32_t id)
{
    db.Execute(QStringLiteral("DELETE FROM remanenty WHERE id = ?"), dao::dbFailOnError, {id});
}

} // namespace lidrano
