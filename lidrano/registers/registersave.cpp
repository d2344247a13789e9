#include "lidrano/registers/registersave.h"
#include "common/closedperiod.h"
#include "common/dbhelpers.h"
#include "common/programstate.h"
#include "common/settings.h"
#include "common/yeartables.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

RegisterContext RegisterContext::FromProgramState()
{
    RegisterContext ctx;
    ctx.db = common::CompanyDb;
    ctx.taxYear = common::Session().TaxYear;
    ctx.keepsKsiega = common::Session().KeepsKsiega;
    ctx.closedYear = vb::CInt(common::GetCompanySetting(QStringLiteral("ZamknietyRok")));
    ctx.closedMonth = vb::CInt(common::GetCompanySetting(QStringLiteral("ZamknietyMiesiac")));
    ctx.vatRates = common::Session().VatRates;
    ctx.basicRate = ReadBasicVatRate(ctx.db, ctx.taxYear);
    ctx.ksiegaNextLp = &common::Session().KsiegaNextLp;
    ctx.ryczaltNextLp = &common::Session().RyczaltNextLp;
    ctx.ewidSprzNextLp = &common::Session().EwidSprzNextLp;
    ctx.ewidZakNextLp = &common::Session().EwidZakNextLp;
    return ctx;
}

QString RegisterContext::Table(const QString &base) const { return common::YearTableName(base, taxYear); }

bool RegisterContext::IsOpen(vb::Date date) const { return common::IsDateInOpenPeriod(date, taxYear, closedYear, closedMonth); }

vb::Currency ReadBasicVatRate(dao::Database db, int taxYear)
{
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT id, wartosc FROM [%1] WHERE id = 35 OR id = 31 ORDER BY id DESC").arg(common::YearTableName(QStringLiteral("stale"), taxYear)),
        dao::dbOpenSnapshot, dao::dbReadOnly);
    vb::Currency rate = vb::Currency::fromUnits(23);
    if (!rs.EOF())
        rate = vb::CCur(vb::Nz(rs["wartosc"].Value(), 23));
    rs.Close();
    return rate;
}

QString FirstLpPrompt(FirstLpOf which)
{
    switch (which) {
    case FirstLpOf::Ksiega: return QStringLiteral("Podaj numer pierwszego wpisu do Księgi");
    case FirstLpOf::Ryczalt: return QStringLiteral("Podaj numer pierwszego wpisu do Ryczałtu");
    case FirstLpOf::EwidSprz: return QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Sprzedaży VAT");
    case FirstLpOf::EwidZak: return QStringLiteral("Podaj numer pierwszego wpisu do Ewidencji Zakupów VAT");
    }
    return {};
}

namespace {

std::optional<KontrahentKopia> readPartner(const RegisterContext &ctx, std::int32_t id)
{
    dao::Recordset rs = ctx.db.OpenRecordset(QStringLiteral("SELECT * FROM kontrahenci WHERE id = ?"), dao::dbOpenSnapshot,
                                             dao::dbReadOnly, {id});
    std::optional<KontrahentKopia> k;
    if (!rs.EOF()) {
        k = KontrahentKopia{id, common::NullToEmpty(rs["NAZWA"].Value()),
                            KontrahentAdres{common::NullToEmpty(rs["NAZWA1"].Value()), common::NullToEmpty(rs["ULICA"].Value()),
                                            common::NullToEmpty(rs["KOD"].Value()), common::NullToEmpty(rs["MIASTO"].Value()),
                                            common::NullToEmpty(rs["NIP"].Value())}};
    }
    rs.Close();
    return k;
}

} // namespace

std::optional<KontrahentKopia> ResolvePartner(const RegisterContext &ctx, std::int32_t &id, const QString &name,
                                              RegisterSaveDialog &dialog)
{
    if (id == 0) {
        dao::Recordset rs = ctx.db.OpenRecordset(QStringLiteral("SELECT id FROM kontrahenci WHERE nazwa = ?"),
                                                 dao::dbOpenSnapshot, dao::dbReadOnly, {name});
        int count = 0;
        std::int32_t found = 0;
        for (; !rs.EOF() && count < 2; rs.MoveNext(), ++count)
            found = vb::CLng(rs["id"].Value());
        rs.Close();
        if (count != 1) {
            dialog.PartnerNotFound(name, count);
            return std::nullopt;
        }
        id = found;
    }
    std::optional<KontrahentKopia> k = readPartner(ctx, id);
    if (!k)
        dialog.Refuse(QStringLiteral("Nie ma już kontrahenta - %1. Wybierz kontrahenta z listy.").arg(name));
    return k;
}

void AskFirstNumbers(RegisterContext &ctx, FirstLpOf registerCounter, RegisterSaveDialog &dialog)
{
    auto ask = [&dialog](FirstLpOf which, std::int32_t *counter) {
        if (!counter || *counter != 1)
            return;
        if (const std::optional<std::int32_t> answer = dialog.AskFirstLp(which))
            *counter = *answer;
    };
    if (ctx.keepsKsiega)
        ask(FirstLpOf::Ksiega, ctx.ksiegaNextLp);
    else
        ask(FirstLpOf::Ryczalt, ctx.ryczaltNextLp);
    ask(registerCounter, registerCounter == FirstLpOf::EwidSprz ? ctx.ewidSprzNextLp : ctx.ewidZakNextLp);
}

} // namespace lidrano
