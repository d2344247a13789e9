#include "lidrano/books/numbering.h"
#include "lidrano/books/tablenames.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/uihooks.h"
#include "lidrano/books/bookscontext.h"
#include "lidrano/books/bookssession.h"
#include "platform/forms/dialogs.h"
#include "common/yeartables.h"
#include "platform/dao/dao.h"
#include "platform/vb/vbfunc.h"
#include <algorithm>

namespace lidrano {

namespace {

// The next number of a register with a first-number setting.
std::int32_t nextLp(const QString &base, const QString &firstLpSetting)
{
    const std::int32_t m = MaxLp(common::GetYearTable(base));
    if (m != 0) {
        if (m == 1)
            common::SaveCompanySetting(firstLpSetting, 1);
        return m + 1;
    }
    return vb::CLng(common::GetCompanySetting(firstLpSetting));
}

// The start of a renumbering from fromMonth raised above the highest number of the months before
// it: an entry of an earlier month typed later carries a number above the lowest of the months
// renumbered, and the new numbers must never repeat one that the earlier months keep.
std::int32_t afterEarlierMonths(const QString &table, int fromMonth, std::int32_t start)
{
    if (fromMonth <= 1)
        return start;
    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT max(lp) AS MaxLP FROM ") + table +
                                                    QStringLiteral(" WHERE miesiac<?"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, {fromMonth});
    const vb::Variant highest = rs.EOF() ? vb::Variant(vb::Null) : rs["MaxLP"].Value();
    rs.Close();
    return highest.isNull() ? start : std::max(start, vb::CLng(highest) + 1);
}

} // namespace

std::int32_t MaxLp(const QString &table) { return MaxLp(common::CompanyDb, table); }

std::int32_t MaxLp(dao::Database &db, const QString &table)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT MAX(lp) as MaxLp FROM ") + table,
                                                dao::dbOpenSnapshot, dao::dbReadOnly);
    const vb::Variant v = rs.EOF() ? vb::Variant(vb::Null) : rs["MaxLp"].Value();
    rs.Close();
    return vb::CLng(vb::Variant(vb::Val(vb::CStr(vb::Nz(v, QString())))));
}

void LoadKsiegaNextLp() { Books().KsiegaNextLp = nextLp(QString::fromLatin1(yeartable::ksiega), QStringLiteral("KsiegaFirstLp")); }
void LoadRyczaltNextLp() { Books().RyczaltNextLp = nextLp(QString::fromLatin1(yeartable::ryczalt), QStringLiteral("RyczaltFirstLp")); }
void LoadEwidSprzNextLp() { Books().EwidSprzNextLp = nextLp(QString::fromLatin1(yeartable::ewidsprz_vat), QStringLiteral("EwidSprzFirstLp")); }
void LoadEwidZakNextLp() { Books().EwidZakNextLp = nextLp(QString::fromLatin1(yeartable::ewidzak_vat), QStringLiteral("EwidZakFirstLp")); }
void LoadBrNextLp() { Books().BrNextLp = MaxLp(common::GetYearTable(QString::fromLatin1(yeartable::br))) + 1; }

int FirstOpenMonth(int taxYear, const common::ClosedPeriod &closed)
{
    if (closed.year < taxYear)
        return 1;
    if (closed.year > taxYear)
        return 13;
    return std::clamp(closed.month + 1, 1, 13);
}

int FirstOpenMonth(const BooksContext &ctx)
{
    return std::max(FirstOpenMonth(ctx.taxYear, {ctx.closedYear, ctx.closedMonth}),
                    FirstOpenMonth(ctx.taxYear, common::ReadClosedPeriod()));
}

bool CloseLpGap(const BooksContext &ctx, const QString &table, std::int32_t lp)
{
    dao::Database db = ctx.db;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM [%1] WHERE lp = ?").arg(table),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {lp});
    const bool held = !rs.EOF() && vb::CLng(vb::Nz(rs["n"].Value(), 0)) > 0;
    rs.Close();
    if (held)
        return false;
    // Through the LP index over the very rows the update would move, stopping at the first
    // that keeps its number.
    dao::Recordset closed = db.OpenRecordset(
        QStringLiteral("SELECT TOP 1 lp FROM [%1] WHERE lp > ? AND (miesiac < ? OR miesiac IS NULL)").arg(table),
        dao::dbOpenSnapshot, dao::dbReadOnly, {lp, FirstOpenMonth(ctx)});
    const bool stays = !closed.EOF();
    closed.Close();
    if (stays)
        return false;
    db.Execute(QStringLiteral("UPDATE [%1] SET lp = lp - 1 WHERE lp > ?").arg(table), dao::dbFailOnError, {lp});
    return true;
}

std::optional<std::int32_t> FirstLpAnswer(const QString &answer)
{
    if (vb::Trim(answer).isEmpty() || !vb::IsNumeric(answer))
        return std::nullopt;
    try {
        const std::int32_t typed = vb::CLng(answer);
        if (typed > 0)
            return typed;
    } catch (const vb::VbError &) {
        // a number too large for an entry number is no answer
    }
    return std::nullopt;
}

RenumberPlan PlanRenumber(const QString &table, int fromMonth, bool keepStart, std::int32_t removedLp)
{
    RenumberPlan plan;
    plan.table = table;
    plan.fromMonth = fromMonth;
    // The register, by the first characters of the table name as the callers write them.
    const QString head = table.left(6);
    if (head == QLatin1String(yeartable::ksiega))
        plan.registerName = QStringLiteral("KPiR");
    else if (head == u"ryczal")
        plan.registerName = QStringLiteral("Ryczałt");
    else if (head == u"ewidsp")
        plan.registerName = QStringLiteral("Ewidencji Sprzedaży VAT");
    else if (head == u"ewidza")
        plan.registerName = QStringLiteral("Ewidencji Zakupów VAT");
    const bool nonInvoice = table.left(2) == QLatin1String(yeartable::br);

    dao::Recordset rs = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT min(lp) AS MinLP FROM ") + table +
                                                    QStringLiteral(" WHERE miesiac>=?"),
                                                dao::dbOpenSnapshot, dao::dbReadOnly, {fromMonth});
    const vb::Variant minV = rs.EOF() ? vb::Variant(vb::Null) : rs["MinLP"].Value();
    rs.Close();
    if (minV.isNull()) {
        plan.empty = true;
        return plan;
    }
    const std::int32_t minLp = vb::CLng(minV);
    plan.start = minLp <= 0 ? 1 : minLp;
    if (nonInvoice && !keepStart && removedLp == 1 && plan.start > 1)
        plan.start = minLp - 1;
    plan.start = afterEarlierMonths(table, fromMonth, plan.start);
    if (nonInvoice) {
        plan.orderBy = QStringLiteral(" ORDER BY data_br,nr_dowodu");
    } else {
        plan.asksFirstNumber = fromMonth == 1;
        plan.orderBy = common::RenumberByDocumentNumber() ? QStringLiteral(" ORDER BY data_zdarzenia,nr_dowodu")
                                                  : QStringLiteral(" ORDER BY data_zdarzenia,lp");
    }
    return plan;
}

void AskFirstNumber(RenumberPlan &plan)
{
    if (!plan.asksFirstNumber || plan.empty)
        return;
    const QString answer = forms::InputBox(QStringLiteral("Podaj numer pierwszego wpisu do ") + plan.registerName,
                                           QStringLiteral("Piersze Lp."), QString::number(plan.start));
    // Anything that is not a positive number (Cancel gives an empty text) keeps the proposed start.
    if (const std::optional<std::int32_t> typed = FirstLpAnswer(answer))
        plan.start = *typed;
}

QString EmptyRenumberText(const RenumberPlan &plan) { return QStringLiteral("Brak zapisów w tabeli ") + plan.table; }

void ApplyRenumber(const RenumberPlan &plan, const common::Progress &progress)
{
    if (plan.empty)
        return;
    dao::Recordset rows = common::CompanyDb.OpenRecordset(QStringLiteral("SELECT * FROM ") + plan.table +
                                                      QStringLiteral(" WHERE miesiac>=?") + plan.orderBy,
                                                  dao::dbOpenDynaset, 0, {plan.fromMonth});
    rows.MoveLast();
    const int total = std::max(1, rows.RecordCount());
    rows.MoveFirst();
    // Read again inside the caller's transaction: another program may have added to the earlier
    // months since the plan was made.
    std::int32_t lp = afterEarlierMonths(plan.table, plan.fromMonth, plan.start);
    for (int done = 0; !rows.EOF(); ++done) {
        rows.Edit();
        rows["lp"] = lp;
        rows.Update();
        rows.MoveNext();
        ++lp;
        if (done % 200 == 0)
            common::ReportProgress(progress, plan.table, done * 100 / total);
    }
    rows.Close();
    common::ReportProgress(progress, plan.table, 100);
}

void RenumberLp(const QString &table, int fromMonth, bool keepStart, std::int32_t removedLp)
{
    RenumberPlan plan = PlanRenumber(table, fromMonth, keepStart, removedLp);
    if (plan.empty) {
        forms::MsgBox(EmptyRenumberText(plan), forms::vbInformation, common::ProgramTitle());
        return;
    }
    AskFirstNumber(plan);
    // One transaction: either every row of the months gets its new number or none does, so a
    // failure never leaves the register half renumbered with gaps or repeated numbers.
    dao::Transaction tx(common::CompanyDb);
    ApplyRenumber(plan);
    tx.Commit();
}

} // namespace lidrano
