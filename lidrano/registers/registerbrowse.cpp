/*
 * Turns the browse window's filter into a query, a typed amount into an updated payment, and a
 * register row into a removal plan that is then carried out. The window's columns pass through two
 * steps: the names the table really has are read first, then matched with the layout and with the
 * columns the filter needs. A removal is likewise planned for the question to the user and planned
 * again under the lock before anything is deleted. Purchases and sales share this code; only the
 * row type and the links to posted rows differ. Amounts are cut to whole grosze at every step of a
 * payment.
 */
#include "lidrano/registers/registerbrowse.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ryczaltrow.h"
#include "lidrano/registers/registercolumns.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

// The unsettled mark came with the tables of 2000.
constexpr int FirstYearOfRozliczony = 2000;

bool hasMarks(const RegisterBrowseFilter &f) { return RegisterKindAt(f.kind).marks; }
// For a year before 2000 an unsettled kind loses this condition instead of testing a column its
// table may lack, so 1999 lists settled and unsettled rows alike.
bool unsettledOnly(const RegisterBrowseFilter &f) { return RegisterKindAt(f.kind).unsettledOnly && f.year >= FirstYearOfRozliczony; }

// The amount to the grosz, halves away from zero, as the amounts are shown.
vb::Currency toGrosz(vb::Currency c)
{
    const std::int64_t r = c.raw();
    // Raw units are ten-thousandths, so 100 of them make a grosz. 12.345 is raw 123450; plus 50
    // and divided by 100 gives 1235, that is 12.35. The sign is taken off first because integer
    // division cuts towards zero: -12.345 must become -12.35, not -12.34.
    const std::int64_t grosze = (r < 0 ? -r + 50 : r + 50) / 100;
    return vb::Currency::fromRaw((r < 0 ? -grosze : grosze) * 100);
}

// The date a row stands at in its register: its date, else the first day of its month.
template <class Row>
std::optional<vb::Date> registerDate(const Row &row)
{
    if (row.dataZdarzenia)
        return row.dataZdarzenia;
    // The month is checked because DateSerial rolls a month of 0 or 13 over into a neighbouring
    // year, which would judge the row by a wrong period.
    if (row.rok > 0 && row.miesiac >= 1 && row.miesiac <= 12)
        return vb::DateSerial(row.rok, row.miesiac, 1);
    return std::nullopt;
}

// What a removal needs of a register row: its number, its date and the rows posted from it.
struct RowToDelete {
    std::int32_t lp = 0;
    std::optional<vb::Date> date;
    std::int32_t idWKsiedze = 0;
    std::int32_t idWRyczalcie = 0;   // a purchase's
};

template <class Row>
std::optional<RowToDelete> readToDelete(const BooksContext &ctx, const QString &table, std::int32_t id)
{
    const std::optional<Row> row = YearTableWriter(ctx.db, table, ctx.taxYear).Read<Row>(id);
    if (!row)
        return std::nullopt;
    RowToDelete d{row->lp, registerDate(*row), row->idWKsiedze, 0};
    // Only the purchase row's link is read here, so for a sale idWRyczalcie stays 0 and
    // PlanRegisterDelete takes its lump-sum link from idWKsiedze.
    if constexpr (std::is_same_v<Row, ZakupRow>)
        d.idWRyczalcie = row->idWRyczalcie;
    return d;
}

// A missing date, or one with serial 0, does not block a removal; only a real date is put to the
// period check.
bool isOpenAt(const BooksContext &ctx, std::optional<vb::Date> d) { return !d || d->serial() == 0 || ctx.IsOpen(*d); }

} // namespace

// Each "?" added to the conditions needs its parameter pushed at the same point, since the two are
// matched by position alone. Year 2024, month 3, an ordinary kind without marks and turnover kind
// 2 give "ROK = ? AND MIESIAC = ? AND KOREKTA = ? AND GRUPA = ?" with 2024, 3, 0, 2. The mark
// conditions compare with a literal 1 and push nothing.
common::KeysetQuery RegisterBrowseQuery(const QString &table, const QStringList &columns, const RegisterBrowseFilter &filter)
{
    const RegisterKind &kind = RegisterKindAt(filter.kind);
    common::KeysetQuery q;
    q.table = table;
    q.columns = columns;
    // The columns the filters test have the same names in both registers.
    namespace col = ewidzakcol;
    const auto is = [](const char *column, const char *value) { return QStringLiteral("%1 = %2").arg(column, value); };
    QStringList where{is(col::ROK, "?")};
    q.params.emplace_back(filter.year);
    if (filter.month >= 1 && filter.month <= 12) {
        where << is(col::MIESIAC, "?");
        q.params.emplace_back(filter.month);
    }
    where << is(col::KOREKTA, "?");
    q.params.emplace_back(int(kind.correction));
    // A mark left ticked when the user moves to a kind without marks is ignored. RegisterColumnsOf
    // applies the same tests, and the two must change together.
    if (hasMarks(filter)) {
        if (filter.equipmentOnly)
            where << is(col::WYPOSAZENIE, "1");
        if (filter.civilLawOnly)
            where << is(col::CZYNNOSC, "1");
    }
    if (unsettledOnly(filter))
        where << is(col::ROZLICZONY, "1");
    if (filter.turnoverKind >= 0) {
        where << is(col::GRUPA, "?");
        q.params.emplace_back(filter.turnoverKind);
    }
    q.where = where.join(QStringLiteral(" AND "));
    q.orderBy = {QString::fromLatin1(col::LP)};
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
        // Names are put in capitals because RegisterColumnsOf looks them up with a case-sensitive
        // search.
        for (int i = 0; i < fields.Count(); ++i)
            names << fields[i].Name().toUpper();
        rs.Close();
    } catch (const vb::VbError &e) {
        // Only a missing table is an answer; any other database error goes on to the caller, so
        // that a failed read is not taken for a year without a register.
        if (e.Number() == dao::err::TableNotFound)
            return std::nullopt;
        throw;
    }
    return names;
}

// A layout column the table lacks is merely left out of the list, while a lacking column that the
// query tests or sorts by goes to missingFilter, since the query would fail on it.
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
    namespace col = ewidzakcol;
    QStringList tested{col::ID, col::LP, col::ROK, col::MIESIAC, col::KOREKTA};
    if (hasMarks(filter) && filter.equipmentOnly)
        tested << col::WYPOSAZENIE;
    if (hasMarks(filter) && filter.civilLawOnly)
        tested << col::CZYNNOSC;
    if (unsettledOnly(filter))
        tested << col::ROZLICZONY;
    if (filter.turnoverKind >= 0)
        tested << col::GRUPA;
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
        // "1 234,50" arrives here as "1234,50". An empty answer and one CCur refuses give the same
        // empty result, so the caller cannot tell them apart.
        return vb::CCur(t);
    } catch (const vb::VbError &) {
        return std::nullopt;
    }
}

// The sum and the remainder are worked out from the stored values, not from what the window shows.
// With a gross of 100.00, 30.00 paid and 80.00 added, ZAPLACONO becomes 110.00 and POZOSTALO
// -10.00.
std::optional<PaymentState> CompletePayment(dao::Database db, const QString &table, std::int32_t id, vb::Currency amount)
{
    dao::Transaction tx(db);
    // The payment columns have the same names in both registers.
    namespace col = ewidzakcol;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %2, %3 FROM [%1] WHERE %4 = ?").arg(table, col::ZAPLACONO, col::BRUTTO_RAZEM, col::ID),
                                         dao::dbOpenSnapshot, dao::dbReadOnly, {id});
    if (rs.EOF())
        return std::nullopt;
    const vb::Currency paid = toGrosz(common::NullToZero(rs[col::ZAPLACONO].Value()));
    const vb::Currency gross = toGrosz(common::NullToZero(rs[col::BRUTTO_RAZEM].Value()));
    rs.Close();
    const vb::Currency payment = toGrosz(amount);
    const PaymentState p{toGrosz(paid + payment), toGrosz(gross - paid - payment)};
    db.Execute(QStringLiteral("UPDATE [%1] SET %2 = ?, %3 = ? WHERE %4 = ?").arg(table, col::ZAPLACONO, col::POZOSTALO, col::ID),
               dao::dbFailOnError, {p.zaplacono, p.pozostalo, id});
    tx.Commit();
    return p;
}

std::optional<RegisterDeletePlan> PlanRegisterDelete(const BooksContext &ctx, VatRegister reg, std::int32_t id,
                                                     const LedgerPoster &ledger)
{
    RegisterDeletePlan plan;
    plan.reg = reg;
    plan.table = ctx.Table(RegisterTableBase(reg));
    plan.id = id;
    const bool purchase = reg == VatRegister::Purchases;
    const std::optional<RowToDelete> row =
        purchase ? readToDelete<ZakupRow>(ctx, plan.table, id) : readToDelete<SprzedazRow>(ctx, plan.table, id);
    if (!row)
        return std::nullopt;
    plan.lp = row->lp;
    bool open = isOpenAt(ctx, row->date);

    // For a sale idWKsiedze serves both books, and keepsKsiega decides which one it points into: a
    // value of 57 is a ledger row when it is true and a lump-sum row otherwise. A purchase has a
    // link for each, and both may be followed.
    const std::int32_t ksiegaLink = purchase || ctx.keepsKsiega ? row->idWKsiedze : 0;
    const std::int32_t ryczaltLink = purchase ? row->idWRyczalcie : ctx.keepsKsiega ? 0 : row->idWKsiedze;
    // The plan's ID is set only when the linked row is found. A link to a row already gone leaves
    // it 0, so the removal does not try to delete it and its date has no say.
    if (ksiegaLink > 0)
        if (const std::optional<KsiegaRow> p = ledger.Find(ksiegaLink)) {
            plan.ksiegaId = ksiegaLink;
            open = open && isOpenAt(ctx, p->data);
        }
    if (ryczaltLink > 0) {
        const YearTableWriter ryczalt(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
        if (const std::optional<RyczaltRow> r = ryczalt.Read<RyczaltRow>(ryczaltLink)) {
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

// Of the plan passed in, only the table, register and ID are used; the links and the period come
// from the second plan. The postings are deleted before the register row that names them, and the
// Commit comes last, so a false return or a raised error leaves before it.
bool DeleteRegisterRow(const BooksContext &ctx, const RegisterDeletePlan &plan, LedgerPoster &ledger)
{
    YearTableWriter reg(ctx.db, plan.table, ctx.taxYear);
    YearTableWriter ryczalt(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
    dao::Transaction tx(ctx.db);
    reg.Lock();
    // Judged again under the lock: the row and its posting as they stand and the closed period
    // the settings hold now (a month may have been closed while the question was open).
    const std::optional<RegisterDeletePlan> now = PlanRegisterDelete(ctx.ClosedNow(), plan.reg, plan.id, ledger);
    if (!now)
        vb::raise(dao::err::NoCurrentRecord);
    if (!now->periodOpen)
        return false;
    // The postings as they stand now go with the row.
    if (now->ryczaltId != 0) {
        ryczalt.Lock();
        ryczalt.Delete(now->ryczaltId);
    }
    if (now->ksiegaId != 0) {
        ledger.Lock();
        ledger.Remove(now->ksiegaId);
    }
    reg.Delete(plan.id);
    tx.Commit();
    return true;
}

// Ticking equipment changes the key only for a kind that has an equipment key; otherwise the
// ordinary one is printed. A kind without an ordinary key gives an empty text, whatever the tick.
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
