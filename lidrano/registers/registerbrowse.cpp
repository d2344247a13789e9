#include "lidrano/registers/registerbrowse.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/registers/ryczaltrow.h"
#include "lidrano/registers/yeartablewriter.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

// The unsettled mark came with the tables of 2000.
constexpr int FirstYearOfRozliczony = 2000;

bool hasMarks(const RegisterBrowseFilter &f) { return RegisterKindAt(f.kind).marks; }
bool unsettledOnly(const RegisterBrowseFilter &f) { return RegisterKindAt(f.kind).unsettledOnly && f.year >= FirstYearOfRozliczony; }

// The amount to the grosz, halves away from zero, as the amounts are shown.
vb::Currency toGrosz(vb::Currency c)
{
    const std::int64_t r = c.raw();
    const std::int64_t grosze = (r < 0 ? -r + 50 : r + 50) / 100;
    return vb::Currency::fromRaw((r < 0 ? -grosze : grosze) * 100);
}

std::int32_t linkOf(const StoredRow &row, const char *column)
{
    const vb::Variant v = row.value(column);
    return v.isNull() || v.isEmpty() ? 0 : vb::CLng(v);
}

// The date the row stands at in its register: its date, else the first day of its month.
std::optional<vb::Date> registerDate(const StoredRow &row)
{
    if (const vb::Variant d = row.value("DATA_ZDARZENIA"); !d.isNull() && !d.isEmpty())
        return vb::CDate(d);
    const std::int32_t year = vb::CLng(vb::Nz(row.value("ROK"), 0));
    const std::int32_t month = vb::CLng(vb::Nz(row.value("MIESIAC"), 0));
    if (year > 0 && month >= 1 && month <= 12)
        return vb::DateSerial(year, month, 1);
    return std::nullopt;
}

bool isOpenAt(const RegisterContext &ctx, std::optional<vb::Date> d) { return !d || d->serial() == 0 || ctx.IsOpen(*d); }

} // namespace

common::KeysetQuery RegisterBrowseQuery(const QString &table, const QStringList &columns, const RegisterBrowseFilter &filter)
{
    const RegisterKind &kind = RegisterKindAt(filter.kind);
    common::KeysetQuery q;
    q.table = table;
    q.columns = columns;
    QStringList where{QStringLiteral("rok = ?")};
    q.params.emplace_back(filter.year);
    if (filter.month >= 1 && filter.month <= 12) {
        where << QStringLiteral("miesiac = ?");
        q.params.emplace_back(filter.month);
    }
    where << QStringLiteral("korekta = ?");
    q.params.emplace_back(int(kind.correction));
    if (hasMarks(filter)) {
        if (filter.equipmentOnly)
            where << QStringLiteral("wyposazenie = 1");
        if (filter.civilLawOnly)
            where << QStringLiteral("czynnosc = 1");
    }
    if (unsettledOnly(filter))
        where << QStringLiteral("rozliczony = 1");
    if (filter.turnoverKind >= 0) {
        where << QStringLiteral("grupa = ?");
        q.params.emplace_back(filter.turnoverKind);
    }
    q.where = where.join(QStringLiteral(" AND "));
    q.orderBy = {QStringLiteral("lp")};
    return q;
}

std::optional<QStringList> ReadTableColumns(dao::Database &db, const QString &table)
{
    // The columns of an empty result: one prepared statement, not the table's whole definition.
    QStringList names;
    try {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(table), dao::dbOpenForwardOnly,
                                             dao::dbReadOnly);
        const dao::Fields fields = rs.Fields();
        for (int i = 0; i < fields.Count(); ++i)
            names << fields[i].Name().toUpper();
        rs.Close();
    } catch (const vb::VbError &e) {
        if (e.Number() == dao::err::TableNotFound)
            return std::nullopt;
        throw;
    }
    return names;
}

RegisterTableColumns RegisterColumnsOf(const std::optional<QStringList> &tableColumns,
                                       const std::vector<RegisterGridColumn> &layout, const RegisterBrowseFilter &filter)
{
    RegisterTableColumns out;
    out.exists = tableColumns.has_value();
    if (!out.exists)
        return out;
    for (const QString &c : RegisterLayoutColumns(layout))
        if (tableColumns->contains(c))
            out.present << c;
    QStringList tested{QStringLiteral("ID"), QStringLiteral("LP"), QStringLiteral("ROK"), QStringLiteral("MIESIAC"),
                       QStringLiteral("KOREKTA")};
    if (hasMarks(filter) && filter.equipmentOnly)
        tested << QStringLiteral("WYPOSAZENIE");
    if (hasMarks(filter) && filter.civilLawOnly)
        tested << QStringLiteral("CZYNNOSC");
    if (unsettledOnly(filter))
        tested << QStringLiteral("ROZLICZONY");
    if (filter.turnoverKind >= 0)
        tested << QStringLiteral("GRUPA");
    for (const QString &c : tested)
        if (!tableColumns->contains(c))
            out.missingFilter << c;
    return out;
}

std::optional<vb::Currency> ParsePaidAmount(const QString &text)
{
    const QString t = common::RemoveSpaces(text);
    if (t.isEmpty())
        return std::nullopt;
    try {
        return vb::CCur(t);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

std::optional<PaymentState> CompletePayment(dao::Database db, const QString &table, std::int32_t id, vb::Currency amount)
{
    dao::Transaction tx(db);
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT zaplacono, brutto_razem FROM [%1] WHERE id = ?").arg(table),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {id});
    if (rs.EOF())
        return std::nullopt;
    const vb::Currency paid = toGrosz(common::NullToZero(rs["zaplacono"].Value()));
    const vb::Currency gross = toGrosz(common::NullToZero(rs["brutto_razem"].Value()));
    rs.Close();
    const vb::Currency payment = toGrosz(amount);
    const PaymentState p{toGrosz(paid + payment), toGrosz(gross - paid - payment)};
    db.Execute(QStringLiteral("UPDATE [%1] SET zaplacono = ?, pozostalo = ? WHERE id = ?").arg(table), dao::dbFailOnError,
               {p.zaplacono, p.pozostalo, id});
    tx.Commit();
    return p;
}

std::optional<RegisterDeletePlan> PlanRegisterDelete(const RegisterContext &ctx, VatRegister reg, std::int32_t id,
                                                     const LedgerPoster &ledger)
{
    RegisterDeletePlan plan;
    plan.reg = reg;
    plan.table = ctx.Table(RegisterTableBase(reg));
    plan.id = id;
    const std::optional<StoredRow> row = YearTableWriter(ctx.db, plan.table).Read(id);
    if (!row)
        return std::nullopt;
    plan.lp = vb::CLng(vb::Nz(row->value("LP"), 0));
    bool open = isOpenAt(ctx, registerDate(*row));

    const bool purchase = reg == VatRegister::Purchases;
    const std::int32_t ksiegaLink = purchase || ctx.keepsKsiega ? linkOf(*row, "ID_W_KSIEDZE") : 0;
    const std::int32_t ryczaltLink = purchase ? linkOf(*row, "ID_W_RYCZALCIE") : ctx.keepsKsiega ? 0 : linkOf(*row, "ID_W_KSIEDZE");
    if (ksiegaLink > 0)
        if (const std::optional<LedgerPosting> p = ledger.Find(ksiegaLink)) {
            plan.ksiegaId = ksiegaLink;
            open = open && isOpenAt(ctx, p->data);
        }
    if (ryczaltLink > 0) {
        const RyczaltWriter ryczalt(ctx.db, ctx.Table(QStringLiteral("ryczalt")), ctx.taxYear);
        if (const std::optional<RyczaltRow> r = ryczalt.Read(ryczaltLink)) {
            plan.ryczaltId = ryczaltLink;
            open = open && isOpenAt(ctx, r->data);
        }
    }
    plan.periodOpen = open;
    return plan;
}

QString RegisterDeleteClosedText()
{
    return QStringLiteral("Nie można usunąć tego wpisu, gdyż on lub jego zapis w Księdze albo w Ryczałcie należy do zamkniętego "
                          "okresu obrachunkowego lub jego data jest inna niż aktualny rok podatkowy.");
}

void DeleteRegisterRow(const RegisterContext &ctx, const RegisterDeletePlan &plan, LedgerPoster &ledger)
{
    YearTableWriter reg(ctx.db, plan.table);
    RyczaltWriter ryczalt(ctx.db, ctx.Table(QStringLiteral("ryczalt")), ctx.taxYear);
    dao::Transaction tx(ctx.db);
    reg.Lock();
    if (plan.ryczaltId != 0) {
        ryczalt.Lock();
        ryczalt.Delete(plan.ryczaltId);
    }
    if (plan.ksiegaId != 0) {
        ledger.Lock();
        ledger.Remove(plan.ksiegaId);
    }
    reg.Delete(plan.id);
    tx.Commit();
}

QString RegisterPrintKey(int kind, bool equipmentOnly)
{
    const RegisterKind &r = RegisterKindAt(kind);
    if (!r.printKey)
        return {};
    return QString::fromLatin1(equipmentOnly && r.equipmentPrintKey ? r.equipmentPrintKey : r.printKey);
}

QString RegisterExcisePrintKey(int kind)
{
    const RegisterKind &r = RegisterKindAt(kind);
    return r.excisePrintKey ? QString::fromLatin1(r.excisePrintKey) : QString();
}

} // namespace lidrano
