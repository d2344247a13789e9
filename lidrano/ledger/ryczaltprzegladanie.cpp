#include "lidrano/ledger/ryczaltprzegladanie.h"
#include "common/browsegrid.h"
#include "common/dbhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/forms/grid.h"
#include "platform/vb/format.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using RyczaltK = RyczaltCellKind;
using G = forms::MSFlexGrid;

constexpr int RyczaltLeft = G::flexAlignLeftCenter;
constexpr int RyczaltRight = G::flexAlignRightCenter;

const RyczaltGridColumn kRyczaltLeading[] = {
    {"Lp.", 0, 500, G::flexAlignGeneral, RyczaltK::Text, ryczaltcol::LP},
    {"Data wpisu", 0, 1000, RyczaltLeft, RyczaltK::Date, ryczaltcol::DATA_ZDARZENIA},
    {"Data zakupu", 0, 1000, RyczaltLeft, RyczaltK::Date, ryczaltcol::DATA_ZAKUPU},
    {"Nr dowodu", 0, 1000, RyczaltLeft, RyczaltK::Text, ryczaltcol::NR_DOWODU},
    {"Imię i nazwisko (firma)", 0, 4500, RyczaltLeft, RyczaltK::Text, ryczaltcol::KONTRAHENT_NAZWA},
    {"Adres", 0, 4500, RyczaltLeft, RyczaltK::Address, nullptr},
    {"Opis zdarzenia", 0, 1500, RyczaltRight, RyczaltK::Text, ryczaltcol::OPIS_ZDARZENIA},
};
const char *const kRateColumns[] = {ryczaltcol::SPRZEDAZ_1, ryczaltcol::SPRZEDAZ_2, ryczaltcol::SPRZEDAZ_3, ryczaltcol::SPRZEDAZ_4,
                                    ryczaltcol::SPRZEDAZ_5, ryczaltcol::SPRZEDAZ_6, ryczaltcol::SPRZEDAZ_7, ryczaltcol::SPRZEDAZ_8,
                                    ryczaltcol::SPRZEDAZ_9, ryczaltcol::SPRZEDAZ_10};
static_assert(std::size(kRateColumns) == RyczaltMaxRates);
const RyczaltGridColumn kTrailing[] = {
    {"Prz. ogółem", 0, 1000, RyczaltRight, RyczaltK::Amount, ryczaltcol::SPRZEDAZ_RAZEM},
    {"Zakupy", 0, 1000, RyczaltRight, RyczaltK::Amount, ryczaltcol::ZAKUP},
    {"Uwagi", 0, 2000, RyczaltRight, RyczaltK::Text, ryczaltcol::UWAGI},
};
const char *const kRyczaltAddress[] = {ryczaltcol::KONTRAHENT_ULICA, ryczaltcol::KONTRAHENT_KOD, ryczaltcol::KONTRAHENT_MIASTO};

std::vector<RyczaltGridColumn> layoutWith(int rates)
{
    std::vector<RyczaltGridColumn> layout(std::begin(kRyczaltLeading), std::end(kRyczaltLeading));
    for (int n = 1; n <= rates; ++n)
        layout.push_back({nullptr, n, 1000, RyczaltRight, RyczaltK::Amount, kRateColumns[n - 1]});
    layout.insert(layout.end(), std::begin(kTrailing), std::end(kTrailing));
    return layout;
}

QStringList layoutColumns(std::span<const RyczaltGridColumn> layout)
{
    QStringList columns;
    for (const RyczaltGridColumn &c : layout) {
        if (c.kind == RyczaltK::Address) {
            for (const char *a : kRyczaltAddress)
                columns << QString::fromLatin1(a);
        } else {
            columns << QString::fromLatin1(c.column);
        }
    }
    return columns;
}

// The registers whose rows post to the lump-sum record, and the columns that keep the link.
struct LinkColumn {
    const char *base;
    const char *column;
    const char *name;
    bool lumpSumSalesOnly;   // the sales register keeps the link in ID_W_KSIEDZE in a lump-sum company
};
const LinkColumn kLinks[] = {
    {"EWIDZAK_VAT", "ID_W_RYCZALCIE", "ewidencji zakupów VAT", false},
    {"EWIDSPRZ_VAT", "ID_W_RYCZALCIE", "ewidencji sprzedaży VAT", false},
    {"EWIDSPRZ_VAT", "ID_W_KSIEDZE", "ewidencji sprzedaży VAT", true},
};

struct LinkTable {
    QString table;
    QString column;
    const char *name;
};

std::vector<LinkTable> linkTables(const BooksContext &ctx)
{
    std::vector<LinkTable> out;
    const dao::TableDefs defs = ctx.db.TableDefs();
    for (const LinkColumn &l : kLinks) {
        if (l.lumpSumSalesOnly && ctx.keepsKsiega)
            continue;
        const QString t = ctx.Table(QString::fromLatin1(l.base));
        const QString c = QString::fromLatin1(l.column);
        if (defs.Contains(t) && defs[t].Fields().Contains(c))
            out.push_back({t, c, l.name});
    }
    return out;
}

} // namespace

std::span<const RyczaltGridColumn> RyczaltGridLayout(int year)
{
    // One layout for each number of rate columns a year may have.
    static const std::array<std::vector<RyczaltGridColumn>, RyczaltMaxRates + 1> layouts = [] {
        std::array<std::vector<RyczaltGridColumn>, RyczaltMaxRates + 1> all;
        for (int n = 0; n <= RyczaltMaxRates; ++n)
            all[std::size_t(n)] = layoutWith(n);
        return all;
    }();
    return layouts[std::size_t(RyczaltRateCount(year))];
}

QStringList RyczaltGridHeadings(std::span<const RyczaltGridColumn> layout, const RyczaltRateTexts &rates)
{
    QStringList headings;
    for (const RyczaltGridColumn &c : layout)
        headings << (c.header ? QString::fromUtf8(c.header) : rates[std::size_t(c.rate)] + QStringLiteral(" %"));
    return headings;
}

QStringList RyczaltGridCells(std::span<const RyczaltGridColumn> layout, const dao::Recordset &row)
{
    QStringList cells;
    cells.reserve(qsizetype(layout.size()));
    for (const RyczaltGridColumn &c : layout) {
        switch (c.kind) {
        case RyczaltK::Text: cells << common::NullToEmpty(row[c.column].Value()); break;
        case RyczaltK::Date: {
            const vb::Variant d = row[c.column].Value();
            cells << (d.isNull() ? QString() : vb::Format(d, QStringLiteral("Short Date")));
            break;
        }
        case RyczaltK::Address:
            cells << common::NullToEmpty(row[kRyczaltAddress[0]].Value()) + QStringLiteral(", ") +
                         common::NullToEmpty(row[kRyczaltAddress[1]].Value()) + u' ' + common::NullToEmpty(row[kRyczaltAddress[2]].Value());
            break;
        case RyczaltK::Amount: cells << common::print::FormatKwota(common::NullToZero(row[c.column].Value())); break;
        }
    }
    return cells;
}

void InitRyczaltGrid(forms::MSFlexGrid &grid, std::span<const RyczaltGridColumn> layout, const RyczaltRateTexts &rates)
{
    const int cols = int(layout.size());
    const QStringList headings = RyczaltGridHeadings(layout, rates);
    common::ResetBrowseGrid(grid, cols);
    for (int c = 0; c < cols; ++c) {
        grid.SetTextMatrix(0, c, headings[c]);
        grid.SetColWidth(c, layout[std::size_t(c)].width);
        grid.SetColAlignment(c, layout[std::size_t(c)].alignment);
    }
    auto none = std::make_shared<common::KeysetGridSource>(common::CompanyDb, common::KeysetQuery(),
                                                           [](const dao::Recordset &) { return QStringList(); });
    common::FinishBrowseGrid(grid, 700, none);
}

common::KeysetQuery RyczaltBrowseQuery(const QString &table, std::span<const RyczaltGridColumn> layout,
                                       const RyczaltBrowseFilter &filter)
{
    common::KeysetQuery q;
    q.table = table;
    q.columns = layoutColumns(layout);
    QStringList where{QStringLiteral("rok = ?")};
    q.params.emplace_back(filter.rok);
    if (filter.miesiac >= 1 && filter.miesiac <= 12) {
        where << QStringLiteral("miesiac = ?");
        q.params.emplace_back(filter.miesiac);
    }
    where << QStringLiteral("korekta = ?");
    q.params.emplace_back(filter.korekta);
    if (filter.grupa >= 0) {
        where << QStringLiteral("grupa = ?");
        q.params.emplace_back(filter.grupa);
    }
    q.where = where.join(QStringLiteral(" AND "));
    q.orderBy = {QString::fromLatin1(ryczaltcol::LP)};
    return q;
}

std::optional<RyczaltDeletePlan> PlanRyczaltDelete(const BooksContext &ctx, std::int32_t id)
{
    const YearTableWriter writer(ctx.db, ctx.Table(yeartable::ryczalt), ctx.taxYear);
    RyczaltDeletePlan plan;
    if (!writer.ReadInto(id, plan.row))
        return std::nullopt;
    plan.id = id;
    if (plan.row.data)
        plan.periodOpen = ctx.IsOpen(*plan.row.data);
    else if (plan.row.miesiac >= 1 && plan.row.miesiac <= 12 && plan.row.rok > 0)
        plan.periodOpen = ctx.IsOpen(vb::DateSerial(plan.row.rok, plan.row.miesiac, 1));
    for (const LinkTable &t : linkTables(ctx)) {
        dao::Recordset rs = ctx.db.OpenRecordset(
            QStringLiteral("SELECT id, lp, nr_dowodu FROM [%1] WHERE [%2] = ? ORDER BY lp, id").arg(t.table, t.column),
            dao::dbOpenForwardOnly, dao::dbReadOnly, {id});
        while (!rs.EOF()) {
            RyczaltRegisterLink link;
            link.table = t.table;
            link.column = t.column;
            link.registerName = QString::fromUtf8(t.name);
            link.id = vb::CLng(rs["id"].Value());
            link.lp = vb::CLng(vb::Nz(rs["lp"].Value(), 0));
            link.nrDowodu = common::NullToEmpty(rs["nr_dowodu"].Value());
            plan.links.push_back(link);
            rs.MoveNext();
        }
        rs.Close();
    }
    return plan;
}

QString RyczaltDeleteQuestion(const RyczaltDeletePlan &plan)
{
    QString q = QStringLiteral("Czy usunąć wpis w Ryczałcie ?");
    if (plan.links.empty())
        return q;
    q += QStringLiteral("\n\nZ tym wpisem są powiązane:");
    for (const RyczaltRegisterLink &l : plan.links)
        q += QStringLiteral("\n- z %1 wiersz Lp. %2, dowód %3").arg(l.registerName).arg(l.lp).arg(l.nrDowodu);
    q += plan.links.size() == 1 ? QStringLiteral("\nWiersz ewidencji pozostanie, ale nie będzie już powiązany z Ryczałtem.")
                                : QStringLiteral("\nWiersze ewidencji pozostaną, ale nie będą już powiązane z Ryczałtem.");
    return q;
}

bool DeleteRyczalt(const BooksContext &ctx, const RyczaltDeletePlan &plan)
{
    const std::vector<LinkTable> registers = linkTables(ctx);
    YearTableWriter writer(ctx.db, ctx.Table(yeartable::ryczalt), 0);   // it only removes
    dao::Transaction tx(ctx.db);
    writer.Lock();
    // Judged again under the lock: the row as it stands and the closed period the settings hold
    // now (its month may have been closed while the question was open).
    const std::optional<RyczaltDeletePlan> now = PlanRyczaltDelete(ctx.ClosedNow(), plan.id);
    if (!now)
        vb::raise(dao::err::NoCurrentRecord);
    if (!now->periodOpen)
        return false;
    for (const LinkTable &t : registers)
        ctx.db.Execute(QStringLiteral("UPDATE [%1] SET [%2] = 0 WHERE [%2] = ?").arg(t.table, t.column), dao::dbFailOnError,
                       {plan.id});
    writer.Delete(plan.id);
    tx.Commit();
    return true;
}

} // namespace lidrano
