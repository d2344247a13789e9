/*
 * Supplies the data side of the ledger browsing grid: column layouts by year, the filter query,
 * the cell texts and the deletion of an entry. One layout drives the headings, the queried columns
 * and the cells, so the three stay in step as long as the same layout is passed to them. Deletion
 * takes two steps: PlanKsiegaDelete gathers the row, its period and the register rows linked to it
 * for the question to the user, then DeleteKsiega makes the plan again under a lock before it
 * changes anything.
 */
#include "lidrano/ledger/ksiegaprzegladanie.h"
#include "common/browsegrid.h"
#include "common/closedperiod.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/numbering.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/ledger/ksiegazapis.h"
#include "lidrano/ledger/ledgercolumns.h"
#include "platform/forms/grid.h"
#include "platform/vb/vbfunc.h"

namespace lidrano {

namespace {

using KsiegaK = KsiegaCellKind;
using G = forms::MSFlexGrid;

constexpr int Left = G::flexAlignLeftCenter;
constexpr int Right = G::flexAlignRightCenter;

// The columns every year begins with: the entry, its partner and the revenue and purchases.
const KsiegaGridColumn kLeading[] = {
    {"Lp.", 500, G::flexAlignGeneral, KsiegaK::Text, ksiegacol::LP},
    {"Data", 1000, Left, KsiegaK::Date, ksiegacol::DATA_ZDARZENIA},
    {"Nr dowodu", 1200, Left, KsiegaK::Text, ksiegacol::NR_DOWODU},
    {"Imię i nazwisko (firma)", 4500, Left, KsiegaK::Text, ksiegacol::KONTRAHENT_NAZWA},
    {"Adres", 4500, Left, KsiegaK::Address, nullptr},
    {"Opis zdarzenia", 1500, Left, KsiegaK::Text, ksiegacol::OPIS_ZDARZENIA},
    {"Kol.7", 1000, Right, KsiegaK::Amount, ksiegacol::SPRZEDAZ_TOWAROW},
    {"Kol.8", 1000, Right, KsiegaK::Amount, ksiegacol::SPRZEDAZ_POZOSTALE},
    {"Kol.9 [7+8]", 1000, Right, KsiegaK::Amount, ksiegacol::SPRZEDAZ_RAZEM},
    {"Kol.10", 1000, Right, KsiegaK::Amount, ksiegacol::ZAKUP_TOWAROW},
    {"Kol.11", 1000, Right, KsiegaK::Amount, ksiegacol::KOSZTY_UBOCZNE},
};

// Up to 2008: advertising in column 12.
const KsiegaGridColumn kTail2008[] = {
    {"Kol.12", 1000, Right, KsiegaK::Amount, ksiegacol::REPREZENTACJA},
    {"Kol.13", 1000, Right, KsiegaK::Amount, ksiegacol::WYNAGRODZENIA},
    {"Kol.14", 1000, Right, KsiegaK::Amount, ksiegacol::POZOSTALE_WYDATKI},
    {"Kol.15", 1000, Right, KsiegaK::Amount, ksiegacol::KOSZTY_RAZEM},
    {"Kol.16", 1000, Right, KsiegaK::Amount, ksiegacol::KOL_16},
    {"Uwagi", 2000, Left, KsiegaK::Text, ksiegacol::UWAGI},
};

// 2009 to 2015.
const KsiegaGridColumn kTail2009[] = {
    {"Kol.12", 1000, Right, KsiegaK::Amount, ksiegacol::WYNAGRODZENIA},
    {"Kol.13", 1000, Right, KsiegaK::Amount, ksiegacol::POZOSTALE_WYDATKI},
    {"Kol.14", 1000, Right, KsiegaK::Amount, ksiegacol::KOSZTY_RAZEM},
    {"Kol.15", 1000, Right, KsiegaK::Amount, ksiegacol::KOL_16},
    {"Uwagi", 2000, Left, KsiegaK::Text, ksiegacol::UWAGI},
};

// From 2016: the research costs before the remarks.
const KsiegaGridColumn kTail2016[] = {
    {"Kol.12", 1000, Right, KsiegaK::Amount, ksiegacol::WYNAGRODZENIA},
    {"Kol.13", 1000, Right, KsiegaK::Amount, ksiegacol::POZOSTALE_WYDATKI},
    {"Kol.14", 1000, Right, KsiegaK::Amount, ksiegacol::KOSZTY_RAZEM},
    {"Kol.15", 1000, Right, KsiegaK::Amount, ksiegacol::KOL_16},
    {"Opis", 2000, Right, KsiegaK::Text, ksiegacol::NOWA_KOL16opis},
    {"Kol.16", 1000, Right, KsiegaK::Amount, ksiegacol::NOWA_KOL16},
    {"Uwagi", 2000, Left, KsiegaK::Text, ksiegacol::UWAGI},
};

// Joins the shared columns and a year's own ones. The order given here is the order of the grid
// columns and of the cells.
std::vector<KsiegaGridColumn> withLeading(std::span<const KsiegaGridColumn> tail)
{
    std::vector<KsiegaGridColumn> layout(std::begin(kLeading), std::end(kLeading));
    layout.insert(layout.end(), tail.begin(), tail.end());
    return layout;
}

// The parts of the single address cell, in the order shown: street, postal code, town.
// KsiegaGridCells picks them by position 0 to 2, so the order matters there.
const char *const kAddress[] = {"kontrahent_ulica", "kontrahent_kod", ksiegacol::KONTRAHENT_MIASTO};

// The registers whose rows are posted to the ledger, as the question names them.
struct RegisterOfLinks {
    // The table name without its two-digit year, which linkTables appends.
    const char *base;
    // UTF-8 text in the grammatical case that the question needs after "z".
    const char *name;
};
const RegisterOfLinks kRegisters[] = {
    {"EWIDSPRZ_VAT", "ewidencji sprzedaży VAT"},
    {"EWIDZAK_VAT", "ewidencji zakupów VAT"},
};

// The register tables of the ledger table's year that keep a link to the ledger.
std::vector<std::pair<QString, const char *>> linkTables(dao::Database &db, const QString &ksiegaTable)
{
    std::vector<std::pair<QString, const char *>> tables;
    // The year is taken from the end of the ledger table's name: a name ending in 16 leads to
    // EWIDSPRZ_VAT16 and EWIDZAK_VAT16.
    const QString yy = ksiegaTable.right(2);
    const dao::TableDefs defs = db.TableDefs();
    for (const RegisterOfLinks &r : kRegisters) {
        const QString t = QString::fromLatin1(r.base) + yy;
        // A year may lack a register or its link column. Such a table is passed over, as the later
        // queries on id_w_ksiedze would fail on it. The table is looked up before its fields are
        // asked for.
        if (defs.Contains(t) && defs[t].Fields().Contains(QStringLiteral("ID_W_KSIEDZE")))
            tables.emplace_back(t, r.name);
    }
    return tables;
}

} // namespace

// Picks the layout by year: 17 columns up to 2008, 16 for 2009 to 2015 and 18 from 2016. The
// vectors are static and never changed, so the spans handed out stay valid while the program runs.
std::span<const KsiegaGridColumn> KsiegaGridLayout(int year)
{
    static const std::vector<KsiegaGridColumn> layout2008 = withLeading(kTail2008);
    static const std::vector<KsiegaGridColumn> layout2009 = withLeading(kTail2009);
    static const std::vector<KsiegaGridColumn> layout2016 = withLeading(kTail2016);
    if (year <= 2008)
        return layout2008;
    if (year <= 2015)
        return layout2009;
    return layout2016;
}

// Lists the table columns a layout needs. The address cell has no column of its own and gives
// three names instead, so a layout of 17 grid columns asks for 19 table columns.
QStringList KsiegaLayoutColumns(std::span<const KsiegaGridColumn> layout)
{
    QStringList columns;
    for (const KsiegaGridColumn &c : layout) {
        if (c.kind == KsiegaK::Address) {
            for (const char *a : kAddress)
                columns << QString::fromLatin1(a);
        } else {
            columns << QString::fromLatin1(c.column);
        }
    }
    return columns;
}

// Turns one record into the texts of a grid row, one for each layout column and in the same order.
// The record must hold the columns that KsiegaLayoutColumns names for that layout.
QStringList KsiegaGridCells(std::span<const KsiegaGridColumn> layout, const dao::Recordset &row, vb::Date workDate)
{
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(layout.size()));
    for (const KsiegaGridColumn &c : layout) {
        switch (c.kind) {
        case KsiegaK::Text: cells << common::NullToEmpty(row[c.column].Value()); break;
        case KsiegaK::Date: {
            const vb::Variant d = row[c.column].Value();
            // An entry without a date shows the work date passed in, not an empty cell.
            cells << common::FormatDate(d.isNull() ? workDate : d.toDate());
            break;
        }
        case KsiegaK::Address:
            // The spaces are put in whatever the parts hold, so an entry without a postal code has
            // two spaces between street and town.
            cells << common::NullToEmpty(row[kAddress[0]].Value()) + u' ' + common::NullToEmpty(row[kAddress[1]].Value()) + u' ' +
                         common::NullToEmpty(row[kAddress[2]].Value());
            break;
        // An empty amount is shown as zero, in the format used for printed amounts.
        case KsiegaK::Amount: cells << common::print::FormatKwota(common::NullToZero(row[c.column].Value())); break;
        }
    }
    return cells;
}

// Prepares an empty grid: headings in row 0, widths and alignments from the layout, and a source
// without rows. That source is returned so that the caller holds the one the grid is bound to
// until a query replaces it.
std::shared_ptr<common::KeysetGridSource> InitKsiegaGrid(forms::MSFlexGrid &grid, std::span<const KsiegaGridColumn> layout,
                                                         int fixedCols)
{
    const int cols = static_cast<int>(layout.size());
    common::ResetBrowseGrid(grid, cols);
    grid.SetFixedCols(fixedCols);
    for (int c = 0; c < cols; ++c) {
        const KsiegaGridColumn &col = layout[static_cast<std::size_t>(c)];
        grid.SetTextMatrix(0, c, QString::fromUtf8(col.header));
        grid.SetColWidth(c, col.width);
        grid.SetColAlignment(c, col.alignment);
    }
    std::shared_ptr<common::KeysetGridSource> none = EmptyKsiegaSource();
    common::FinishBrowseGrid(grid, 700, none);
    return none;
}

// A source built on an empty query, with a row function that gives no cells; it keeps the grid
// bound before any filter has been run.
std::shared_ptr<common::KeysetGridSource> EmptyKsiegaSource()
{
    return std::make_shared<common::KeysetGridSource>(common::CompanyDb, common::KeysetQuery(),
                                                      [](const dao::Recordset &) { return QStringList(); });
}

// Builds the query of the filters. A month outside 1 to 12 means the whole year, and a negative
// group means every group. For example, year 2016, month 3, corrections only and group -1 give
// conditions on ROK, MIESIAC and KOREKTA with the parameters 2016 and 3.
common::KeysetQuery KsiegaBrowseQuery(const QString &table, std::span<const KsiegaGridColumn> layout,
                                      const KsiegaBrowseFilter &filter)
{
    common::KeysetQuery q;
    q.table = table;
    q.columns = KsiegaLayoutColumns(layout);
    const auto is = [](const char *column, const char *value) { return QStringLiteral("%1 = %2").arg(column, value); };
    // Parameters are matched to the question marks by position, so each value must be added in the
    // same order as its condition. The correction mark is written as a literal and adds no
    // parameter.
    QStringList where{is(ksiegacol::ROK, "?")};
    q.params.emplace_back(filter.rok);
    if (filter.miesiac >= 1 && filter.miesiac <= 12) {
        where << is(ksiegacol::MIESIAC, "?");
        q.params.emplace_back(filter.miesiac);
    }
    if (filter.tylkoKorekty)
        where << is(ksiegacol::KOREKTA, "1");
    if (filter.grupa >= 0) {
        where << is(ksiegacol::GRUPA, "?");
        q.params.emplace_back(filter.grupa);
    }
    q.where = where.join(QStringLiteral(" AND "));
    q.orderBy = {QString::fromLatin1(ksiegacol::LP)};
    return q;
}

// Tells which columns the browsing query needs and the table lacks. The filter columns are
// included even when a filter is off, so the answer does not depend on the filters chosen at the
// moment. A table that does not exist lacks them all.
QStringList MissingColumns(dao::Database &db, const common::KeysetQuery &query)
{
    QStringList needed{query.key};
    needed << query.columns << ksiegacol::ROK << ksiegacol::MIESIAC << ksiegacol::KOREKTA << ksiegacol::GRUPA << ksiegacol::LP;
    const dao::TableDefs defs = db.TableDefs();
    if (!defs.Contains(query.table))
        return needed;
    const dao::Fields fields = defs[query.table].Fields();
    QStringList missing;
    // A column can be needed twice, as LP is by the layout and by the order; the second test
    // reports it once, whatever its letter case.
    for (const QString &c : needed)
        if (!fields.Contains(c) && !missing.contains(c, Qt::CaseInsensitive))
            missing << c;
    return missing;
}

// Numbers the working year's ledger when its first row has no number yet. Val gives 0 for an empty
// text, so "" or "0" starts the numbering and "1" does not. True tells the caller that the numbers
// it has read are out of date.
bool RenumberWhenUnnumbered(int rowCount, const QString &firstLp)
{
    if (rowCount <= 0 || vb::Val(firstLp) != 0)
        return false;
    lidrano::RenumberLp(common::GetYearTable(yeartable::ksiega), 1, true, 1);
    return true;
}

// Collects what has to be known before an entry is removed, without changing anything. An empty
// result means that the entry is gone.
std::optional<KsiegaDeletePlan> PlanKsiegaDelete(dao::Database &db, const QString &table, std::int32_t id)
{
    KsiegaDeletePlan plan;
    KsiegaColumns read;
    {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] WHERE %2 = ?").arg(table, ksiegacol::ID), dao::dbOpenSnapshot,
                                             dao::dbReadOnly, {id});
        if (rs.EOF())
            return std::nullopt;
        plan.row = ReadKsiegaRow(rs, &read);
        rs.Close();
    }
    plan.id = id;
    // The entry's date decides the period where the table has that column. Otherwise the first day
    // of its month stands in: year 2016 and month 3 are judged as 1 March 2016. With neither at
    // hand, periodOpen keeps its initial value.
    if (read.has(KsiegaCol::DataZdarzenia))
        plan.periodOpen = common::IsInOpenPeriod(plan.row.data);
    else if (plan.row.miesiac >= 1 && plan.row.miesiac <= 12 && plan.row.rok > 0)
        plan.periodOpen = common::IsInOpenPeriod(vb::DateSerial(plan.row.rok, plan.row.miesiac, 1));
    for (const auto &[t, name] : linkTables(db, table)) {
        // Several register rows may be posted to one entry, so each match becomes a link, ordered
        // by Lp. and then by ID for equal numbers.
        dao::Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT id, lp, nr_dowodu FROM [%1] WHERE id_w_ksiedze = ? ORDER BY lp, id").arg(t),
            dao::dbOpenForwardOnly, dao::dbReadOnly, {id});
        while (!rs.EOF()) {
            KsiegaRegisterLink link;
            link.table = t;
            link.registerName = QString::fromUtf8(name);
            link.id = vb::CLng(rs["id"].Value());
            // A register row that has no number yet is listed as Lp. 0.
            link.lp = vb::CLng(vb::Nz(rs["lp"].Value(), 0));
            link.nrDowodu = common::NullToEmpty(rs["nr_dowodu"].Value());
            plan.links.push_back(link);
            rs.MoveNext();
        }
        rs.Close();
    }
    return plan;
}

// Words the question from the plan. Without links it is the bare question; with links it names
// each register row and says that the rows remain but lose their posting.
QString KsiegaDeleteQuestion(const KsiegaDeletePlan &plan)
{
    QString q = QStringLiteral("Czy usunąć wpis w Księdze ?");
    if (plan.links.empty())
        return q;
    q += QStringLiteral("\n\nDo tego wpisu zaksięgowano:");
    for (const KsiegaRegisterLink &l : plan.links)
        q += QStringLiteral("\n- z %1 wiersz Lp. %2, dowód %3").arg(l.registerName).arg(l.lp).arg(l.nrDowodu);
    // Polish needs another form for one row than for several, so one link takes the first sentence
    // and two or more the second.
    q += plan.links.size() == 1 ? QStringLiteral("\nWiersz ewidencji pozostanie, ale nie będzie już zaksięgowany.")
                                : QStringLiteral("\nWiersze ewidencji pozostaną, ale nie będą już zaksięgowane.");
    return q;
}

QString KsiegaDeleteClosedText()
{
    return QStringLiteral("Nie można usunąć tego wpisu, gdyż należy do zamkniętego okresu obrachunkowego lub jego data jest "
                          "inna niż aktualny rok podatkowy.");
}

// Removes the entry and frees the register rows posted to it, in one transaction. Only the ID is
// used from the plan passed in; the rest is read again. False means that the period is closed, and
// an entry already gone is raised as an error.
bool DeleteKsiega(dao::Database &db, const QString &table, const KsiegaDeletePlan &plan)
{
    const auto registers = linkTables(db, table);
    YearTableWriter writer(db, table, 0);   // it only removes: no layout is read
    dao::Transaction tx(db);
    writer.Lock();
    // Judged again under the lock: the row as it stands and the closed period the settings hold
    // now (its month may have been closed while the question was open).
    const std::optional<KsiegaDeletePlan> now = PlanKsiegaDelete(db, table, plan.id);
    if (!now)
        vb::raise(dao::err::NoCurrentRecord);
    // Leaves before the first change to any row, and without a commit.
    if (!now->periodOpen)
        return false;
    // Every row that points at the entry now is released, including one posted after the question
    // was asked. It comes before the deletion, so no register row is left pointing at an entry
    // that does not exist.
    for (const auto &[t, name] : registers)
        db.Execute(QStringLiteral("UPDATE [%1] SET id_w_ksiedze = 0 WHERE id_w_ksiedze = ?").arg(t), dao::dbFailOnError,
                   {plan.id});
    writer.Delete(plan.id);
    tx.Commit();
    return true;
}

// Gives the IDs of the entries with this number, in order of ID. Nothing here takes a number to be
// unique, so the result may hold none, one or several.
std::vector<std::int32_t> KsiegaIdsWithLp(dao::Database &db, const QString &table, std::int32_t lp)
{
    std::vector<std::int32_t> ids;
    dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %2 FROM [%1] WHERE %3 = ? ORDER BY %2").arg(table, ksiegacol::ID, ksiegacol::LP),
                                         dao::dbOpenForwardOnly, dao::dbReadOnly, {lp});
    while (!rs.EOF()) {
        ids.push_back(vb::CLng(rs[ksiegacol::ID].Value()));
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

} // namespace lidrano
