#include "lidrano/books/bookscontext.h"
#include "common/closedperiod.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/yeartables.h"
#include "lidrano/books/bookssession.h"
#include "platform/vb/vbfunc.h"
#include "lidrano/books/tablenames.h"
#include <utility>

namespace lidrano {

BooksContext BooksContext::FromProgramState()
{
    BooksContext ctx;
    ctx.db = common::CompanyDb;
    ctx.taxYear = common::Session().TaxYear;
    ctx.keepsKsiega = lidrano::Books().KeepsKsiega;
    const common::ClosedPeriod closed = common::ReadClosedPeriod();
    ctx.closedYear = closed.year;
    ctx.closedMonth = closed.month;
    ctx.vatRates = lidrano::Books().VatRates;
    ctx.ryczaltRates = lidrano::Books().RyczaltRates;
    ctx.basicRate = ReadBasicVatRate(ctx.db, ctx.taxYear);
    ctx.ksiegaNextLp = &lidrano::Books().KsiegaNextLp;
    ctx.ryczaltNextLp = &lidrano::Books().RyczaltNextLp;
    ctx.ewidSprzNextLp = &lidrano::Books().EwidSprzNextLp;
    ctx.ewidZakNextLp = &lidrano::Books().EwidZakNextLp;
    return ctx;
}

QString BooksContext::Table(const QString &base) const { return common::YearTableName(base, taxYear); }

bool BooksContext::IsOpen(vb::Date date) const { return common::IsDateInOpenPeriod(date, taxYear, closedYear, closedMonth); }

BooksContext BooksContext::ClosedNow() const
{
    // The open months of the later period are open by the earlier one too.
    BooksContext now = *this;
    const common::ClosedPeriod file = common::ReadClosedPeriod();
    if (std::pair(file.year, file.month) > std::pair(closedYear, closedMonth)) {
        now.closedYear = file.year;
        now.closedMonth = file.month;
    }
    return now;
}

bool BooksContext::IsOpenNow(vb::Date date) const { return ClosedNow().IsOpen(date); }

int BooksContext::KindsOfTurnover() const
{
    if (kindsOfTurnover < 0) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM obroty"), dao::dbOpenSnapshot, dao::dbReadOnly);
        kindsOfTurnover = rs.EOF() ? 0 : vb::CLng(vb::Nz(rs["n"].Value(), 0));
        rs.Close();
    }
    return kindsOfTurnover;
}

vb::Currency ReadBasicVatRate(dao::Database db, int taxYear)
{
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT id, wartosc FROM [%1] WHERE id = 35 OR id = 31 ORDER BY id DESC")
                                             .arg(common::YearTableName(yeartable::STALE, taxYear)),
                                         dao::dbOpenSnapshot, dao::dbReadOnly);
    vb::Currency rate = vb::Currency::fromUnits(23);
    if (!rs.EOF())
        rate = vb::CCur(vb::Nz(rs["wartosc"].Value(), 23));
    rs.Close();
    return rate;
}

} // namespace lidrano
