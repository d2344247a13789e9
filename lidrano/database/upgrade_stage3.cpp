// The third stage of the company database upgrade: the steps guarded below 200 to below 266.
//
// Each step stores the version it reaches, so the last one leaves 266 stored. The ledger of each
// new year is trimmed to its own year when it is made, never again at an opening; constants that
// the user has corrected stay when a step runs again after the repair or the tidy-up.
#include "lidrano/database/upgrade_stage3.h"
#include "lidrano/database/upgrade_stage2.h"
#include <algorithm>

namespace lidrano {

namespace {

using namespace upgrade;

QString L3(const char *s) { return QString::fromLatin1(s); }

Column integer3(const char *name) { return {L3(name), dao::dbInteger, 0, Value::Zero}; }
Column currency3(const QString &name) { return {name, dao::dbCurrency, 0, Value::Zero}; }
Column currency3(const char *name) { return currency3(L3(name)); }

std::vector<QString> names3(const std::vector<Column> &columns)
{
    std::vector<QString> out;
    for (const Column &c : columns)
        out.push_back(c.name);
    return out;
}

std::vector<Column> integers(std::initializer_list<const char *> list)
{
    std::vector<Column> out;
    for (const char *n : list)
        out.push_back(integer3(n));
    return out;
}

QString yy3(int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); }

// The totals of the four sites of a ledger row.
std::vector<Column> siteTotals()
{
    std::vector<Column> out;
    for (const char *kind : {"LblSprzedazRazem", "LblKosztyRazem"})
        for (int site = 1; site <= 4; ++site)
            out.push_back(currency3(L3(kind) + QString::number(site)));
    return out;
}

// The seven amounts of each of the four sites.
std::vector<Column> siteAmounts()
{
    std::vector<Column> out;
    for (int site = 1; site <= 4; ++site)
        for (int box = 1; box <= 7; ++box)
            out.push_back(currency3(QStringLiteral("SZKOLA%1_%2").arg(site).arg(box)));
    return out;
}

// The JPK_V7 marks of a sales row, the two marks of 2022, and those of a purchase row.
const std::vector<Column> SalesMarks = integers({"TYP", "SW", "EE", "TP", "TTWNT", "TTD", "MRT", "MRUZ", "I42", "I63",
                                                 "BSPV", "BSPVDOSTAWA", "BMPVPROWIZJA", "MPP", "GTU01", "GTU02", "GTU03",
                                                 "GTU04", "GTU05", "GTU06", "GTU07", "GTU08", "GTU09", "GTU10", "GTU11",
                                                 "GTU12", "GTU13"});
const std::vector<Column> SalesMarks2022 = integers({"WSTOEE", "IED"});
const std::vector<Column> PurchaseMarks = integers({"TYP", "MPP", "IMP"});

FillNull zeroed(const char *table, const std::vector<Column> &columns) { return {{Year(L3(table))}, names3(columns)}; }

// The year tables of `year`, made from those of the year before as empty copies (the rows of
// month 13, which no writer stores); the new ledger keeps only rows dated in its year.
std::vector<Operation> yearTables(int year)
{
    static const char *const bases[] = {"KSIEGA", "br", "ewidsprz_vat", "ewidzak_vat", "ryczalt"};
    std::vector<Operation> ops;
    for (const char *base : bases) {
        const QString source = L3(base) + yy3(year - 1);
        // The other books of the year tell whether the year is in use.
        std::vector<QString> siblings;
        for (const char *other : bases)
            if (other != base)
                siblings.push_back(L3(other) + yy3(year));
        ops.push_back(YearCopy{source, L3(base) + yy3(year), source + QStringLiteral(".MIESIAC=13"),
                               qstrcmp(base, "KSIEGA") == 0 ? year : 0, std::move(siblings)});
    }
    return ops;
}

// The fiscal-till mark of the year's sales register, 0 where it holds no value.
Operation fiscalReport(int year) { return FillNull{{Year(QStringLiteral("ewidsprz_vat") + yy3(year))}, {L3("raport_fisk")}}; }

// The constants table of `year` with the columns of the year before and the rows of the step's
// set. A table that holds one of the `earlier` sets (written by an earlier step) takes this one
// in its place; a table that holds this set, as the user may have corrected it, stays.
std::vector<Operation> constants3(int year, int guard, std::vector<const ConstantSet *> earlier = {})
{
    const QString source = QStringLiteral("STALE") + yy3(year - 1), table = QStringLiteral("STALE") + yy3(year);
    return {YearCopy{source, table, QStringLiteral("False")},
            WriteConstants{table, &TaxConstants2020to2023(guard), std::move(earlier)}};
}

// The asset register from 2021 on: the asset card and the write-off plan of 2012 to 2025.
std::vector<Column> assetTable()
{
    const auto text = [](const char *name, int size) { return Column{L3(name), dao::dbText, size, Value::None}; };
    const auto date = [](const char *name) { return Column{L3(name), dao::dbDate, 0, Value::None}; };
    std::vector<Column> out = {{L3("ID"), dao::dbLong, 0, Value::None, true},
                               integer3("MIESIAC"), integer3("ROK"), text("NAZWA", 50), text("NR_EWID", 10),
                               text("NR_KRST", 10), text("OPIS", 50), date("DATA_WPROWADZENIA"), date("DATA_POCZATKU"),
                               integer3("STAWKA"), integer3("METODA"), integer3("WSPOLCZYNNIK"), currency3("WARTOSC"),
                               currency3("UMORZENIE"), integer3("GRUPA"), currency3("WARTOSC_PODAT"), text("NR_EWID_2", 20)};
    for (int year = 2012; year <= 2025; ++year) {
        for (int m = 1; m <= 12; ++m)
            out.push_back(currency3(QStringLiteral("m%1_%2").arg(m).arg(year)));
        out.push_back(currency3(QStringLiteral("WARTOSC_POCZ_%1").arg(year)));
        out.push_back(currency3(QStringLiteral("WARTOSC_KONC_%1").arg(year)));
    }
    // The asset's state, which the asset windows keep (1 plan, 2 one-off write-off, 0 liquidated).
    out.push_back(integer3("STATUS"));
    return out;
}

// The plan table, the postings table and the liquidation date, with the plans of the year
// columns carried into the plan table.
std::vector<Operation> assetPlanTables()
{
    const auto date = [](const char *name) { return Column{L3(name), dao::dbDate, 0, Value::None}; };
    std::vector<Column> plan = {{L3("ID"), dao::dbLong, 0, Value::None, true},
                                {L3("ID_SRODKA"), dao::dbLong, 0, Value::Zero}, integer3("ROK")};
    for (int m = 1; m <= 12; ++m)
        plan.push_back(currency3(QStringLiteral("m%1").arg(m)));
    plan.push_back(currency3("WARTOSC_POCZ"));
    plan.push_back(currency3("WARTOSC_KONC"));
    const std::vector<Column> postings = {{L3("ID"), dao::dbLong, 0, Value::None, true},
                                          integer3("ROK"), integer3("MIESIAC"), integer3("GRUPA"),
                                          {L3("KSIEGA_ID"), dao::dbLong, 0, Value::Zero},
                                          currency3("KWOTA")};
    std::vector<Operation> ops = {CreateTable{L3("amortyzacja_plan"), plan},
                                  CreateTable{L3("amortyzacja_ksiegowania"), postings}};
    // The liquidation date, added after the plans are carried, marks that they have been: a run
    // of the step again (the repair, the tidy-up) carries nothing a second time.
    const FirstPass carried{Fixed(L3("amortyzacja21")), L3("DATA_LIKWIDACJI")};
    for (int year = 2012; year <= 2025; ++year) {
        QStringList target, source, any;
        std::vector<QString> needs;
        for (int m = 1; m <= 12; ++m) {
            target << QStringLiteral("m%1").arg(m);
            source << QStringLiteral("Nz(m%1_%2, 0)").arg(m).arg(year);
            any << QStringLiteral("Nz(m%1_%2, 0)<>0").arg(m).arg(year);
            needs.push_back(QStringLiteral("m%1_%2").arg(m).arg(year));
        }
        for (const char *c : {"WARTOSC_POCZ", "WARTOSC_KONC"}) {
            target << L3(c);
            source << QStringLiteral("Nz(%1_%2, 0)").arg(L3(c)).arg(year);
            any << QStringLiteral("Nz(%1_%2, 0)<>0").arg(L3(c)).arg(year);
            needs.push_back(QStringLiteral("%1_%2").arg(L3(c)).arg(year));
        }
        ops.push_back(Update{Fixed(L3("amortyzacja21")),
                             QStringLiteral("INSERT INTO amortyzacja_plan (ID_SRODKA, ROK, %1) SELECT a.ID, %2, %3 FROM [%4] AS a "
                                            "WHERE (%5) AND NOT EXISTS (SELECT p.ID FROM amortyzacja_plan AS p "
                                            "WHERE p.ID_SRODKA = a.ID AND p.ROK = %2)")
                                 .arg(target.join(u','))
                                 .arg(year)
                                 .arg(source.join(u','), QStringLiteral("%1"), any.join(QStringLiteral(" OR "))),
                             needs, {}, carried});
    }
    ops.push_back(AddColumns{{Fixed(L3("amortyzacja21"))}, {date("DATA_LIKWIDACJI")}});
    return ops;
}

// What an asset of the older register brings along: its card, its plan of 2012 to 2020, its state.
std::vector<QString> carriedAssetColumns()
{
    std::vector<QString> out;
    for (const char *c : {"MIESIAC", "ROK", "NAZWA", "NR_EWID", "NR_KRST", "OPIS", "DATA_WPROWADZENIA", "DATA_POCZATKU",
                          "STAWKA", "METODA", "WSPOLCZYNNIK", "WARTOSC", "UMORZENIE", "GRUPA", "WARTOSC_PODAT", "NR_EWID_2"})
        out.push_back(L3(c));
    for (int year = 2012; year <= 2020; ++year)
        for (int m = 1; m <= 12; ++m)
            out.push_back(QStringLiteral("m%1_%2").arg(m).arg(year));
    out.push_back(L3("STATUS"));
    return out;
}

// The per-year columns of the older asset register that the 2021 register no longer needs.
std::vector<QString> retiredAssetColumns()
{
    std::vector<QString> out;
    for (int year = 2006; year <= 2010; ++year)
        for (int m = year == 2006 ? 2 : 1; m <= 12; ++m)
            out.push_back(QStringLiteral("m%1_%2").arg(m).arg(year));
    for (int year = 2000; year <= 2009; ++year) {
        out.push_back(QStringLiteral("wartosc_pocz_%1").arg(year));
        out.push_back(QStringLiteral("wartosc_konc_%1").arg(year));
    }
    return out;
}

// The templates and the tables of 2000 to 2010, one year at a time; a year whose tables hold
// entries is kept.
std::vector<Operation> retireEarlyYears()
{
    std::vector<Operation> ops;
    for (int year : {1999, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010}) {
        const QString y = yy3(year);
        RetireTables r;
        for (const char *base : {"ewidsprz_vat", "ewidzak_vat", "br", "KSIEGA", "ryczalt"})
            r.entries.push_back(L3(base) + y);
        for (const char *base : {"ewidsprz_vat", "ewidzak_vat", "br", "KSIEGA", "STALE", "ryczalt"})
            if (year != 1999 || qstrcmp(base, "ewidzak_vat") != 0)  // the purchase template stays
                r.tables.push_back(L3(base) + y);
        ops.push_back(std::move(r));
    }
    return ops;
}

std::vector<Step> buildStage3()
{
    std::vector<Step> s;
    const auto step = [&s](int guard, std::vector<Operation> ops) { s.push_back({guard, guard, std::move(ops), {}}); };
    const auto everyOpening = [&s](std::vector<Operation> ops) { s.push_back({EveryOpening, 0, std::move(ops), {}}); };

    // Amounts of the four sites of a ledger row, its second remarks line and subsidy mark.
    const std::vector<Column> totals = siteTotals();
    step(200, {AddColumns{{Year(L3("KSIEGA18"))}, totals}, FillNull{{Year(L3("ksiega18"))}, names3(totals)}});
    {
        std::vector<Column> ledger = siteAmounts();
        ledger.push_back({L3("UWAGI2"), dao::dbText, 0, Value::EmptyText});
        ledger.push_back(integer3("DOTACJA"));
        ledger.insert(ledger.end(), totals.begin(), totals.end());
        step(203, {AddColumns{{Year(L3("KSIEGA19"))}, ledger}});
        const TableRef ksiega19 = Year(L3("ksiega19"));
        everyOpening({FillNull{{ksiega19}, {L3("uwagi2")}, Value::EmptyText}, FillNull{{ksiega19}, {L3("dotacja")}},
                      FillNull{{ksiega19}, names3(siteAmounts())}, FillNull{{ksiega19}, names3(totals)}});
    }

    step(221, retireEarlyYears());

    step(222, yearTables(2020));
    everyOpening({fiscalReport(2020)});
    step(223, constants3(2020, 223));

    step(230, yearTables(2021));
    everyOpening({fiscalReport(2021)});
    step(231, {AddColumns{{Year(L3("ewidzak_vat21"))}, PurchaseMarks}, zeroed("ewidzak_vat21", PurchaseMarks)});
    step(232, {AddColumns{{Year(L3("EWIDSPRZ_VAT21"))}, SalesMarks}});
    everyOpening({zeroed("ewidsprz_vat21", SalesMarks)});

    // The asset register of 2021, with the assets of 2012 and later carried into it.
    step(235, {DropColumns{Fixed(L3("amortyzacja")), retiredAssetColumns()}});
    step(240, {CreateTableWithRows{{L3("amortyzacja21"), assetTable()}, Fixed(L3("AMORTYZACJA")), L3("ROK>2011"), L3("ID"),
                                   carriedAssetColumns()}});
    step(241, constants3(2021, 241));

    step(243, yearTables(2022));
    everyOpening({fiscalReport(2022)});
    step(249, constants3(2022, 249));

    step(252, {AddColumns{{Year(L3("ewidzak_vat22"))}, PurchaseMarks}});
    everyOpening({zeroed("ewidzak_vat22", PurchaseMarks)});
    step(253, {AddColumns{{Year(L3("EWIDSPRZ_VAT22"))}, SalesMarks2022}});
    everyOpening({zeroed("ewidsprz_vat22", SalesMarks2022)});

    // Lump-sum revenue at the seventh to ninth rate.
    const std::vector<Column> lumpSum = {currency3("sprzedaz_7"), currency3("sprzedaz_8"), currency3("sprzedaz_9")};
    step(254, {AddColumns{{Year(L3("RYCZALT22"))}, lumpSum}});
    everyOpening({zeroed("RYCZALT22", lumpSum)});

    step(255, {AddColumns{{Year(L3("EWIDSPRZ_VAT20"))}, SalesMarks2022}});
    everyOpening({zeroed("ewidsprz_vat20", SalesMarks2022)});
    step(256, {AddColumns{{Year(L3("EWIDSPRZ_VAT21"))}, SalesMarks2022}});
    everyOpening({zeroed("ewidsprz_vat21", SalesMarks2022)});
    step(257, {AddColumns{{Year(L3("EWIDSPRZ_VAT20"))}, SalesMarks}});
    everyOpening({zeroed("ewidsprz_vat20", SalesMarks)});
    step(258, {AddColumns{{Year(L3("ewidzak_vat20"))}, PurchaseMarks}, zeroed("ewidzak_vat20", PurchaseMarks)});

    // The company's lump-sum rate; the row that exists keeps no value in it.
    step(259, {AddColumns{{Fixed(L3("tPARAMETRY"))}, {integer3("RYCZALTSTAWKA")}}});

    // The constants of 2022 as corrected during the year, in place of those first written.
    step(260, constants3(2022, 260, {&TaxConstants2020to2023(249)}));

    step(261, yearTables(2023));
    everyOpening({fiscalReport(2023)});
    step(262, constants3(2023, 262));

    // A partner's EU VAT number has up to 14 characters (NL123456789B01): the ledger's column of
    // 13 refused the posting of a register row of such a partner. Every ledger there is, the
    // template among them, so that the years made later inherit the width.
    {
        std::vector<Operation> ops;
        for (const TableRef &ledger : Years(L3("KSIEGA"), 0, 99))
            ops.push_back(WidenText{ledger, L3("KONTRAHENT_NIP"), L3("KONTRAHENT_NIP14"), 14, QString(), false});
        step(263, std::move(ops));
    }

    // The depreciation plans of the assets, one row per asset and plan year, for every year a plan
    // runs (the year columns of the asset table end with 2025); the liquidation date, after which
    // an asset is no longer posted; and the postings of a month's depreciation, by which a second
    // posting of the same month is noticed. The plans kept in the year columns move into the plan
    // table once.
    step(264, assetPlanTables());

    // The lump-sum rates the record had no column for: 2 % from 2016 (column 7 to 2021, column 10
    // from 2022) and 15 % in 2021 (column 8); each year's constants get the rate of the new
    // column, the rows stored keep their values.
    {
        const std::vector<Column> rate7 = {currency3("sprzedaz_7")}, rates78 = {currency3("sprzedaz_7"), currency3("sprzedaz_8")},
                                  rate10 = {currency3("sprzedaz_10")};
        std::vector<Operation> ops;
        std::vector<Operation> fills;
        const auto add = [&](int year, const std::vector<Column> &columns, const ConstantSet &set) {
            const QString yy = yy3(year);
            ops.push_back(AddColumns{{Year(L3("RYCZALT") + yy)}, columns});
            ops.push_back(AddConstants{L3("STALE") + yy, &set});
            fills.push_back(FillNull{{Year(L3("ryczalt") + yy)}, names3(columns)});
        };
        const int guards2016[] = {156, 165, 192, 193};   // the sets of 2016 to 2019 (2018: the second)
        for (int year = 2016; year <= 2019; ++year)
            add(year, rate7, TaxConstants2005to2019(guards2016[year - 2016]));
        add(2020, rate7, TaxConstants2020to2023(223));
        add(2021, rates78, TaxConstants2020to2023(241));
        // 2022 and every later year there is; a year made later inherits the column and the set.
        for (int year = 2022; year <= 2098; ++year)
            add(year, rate10, TaxConstants2020to2023(year == 2022 ? 260 : 262));
        ops.insert(ops.end(), fills.begin(), fills.end());
        step(265, std::move(ops));
        everyOpening(std::move(fills));
    }

    // The postings of a month of a car's mileage settlement, each with the ledger row it wrote, so
    // that the month posted again takes the place of that row instead of adding a second one.
    step(266, {CreateTable{L3("KM_ksiegowania"),
                           {{L3("ID"), dao::dbLong, 0, Value::None, true},
                            integer3("ROK"),
                            integer3("MIESIAC"),
                            {L3("MARKA"), dao::dbText, 20, Value::None},
                            {L3("REJESTRACJA"), dao::dbText, 10, Value::None},
                            {L3("KSIEGA_ID"), dao::dbLong, 0, Value::Zero},
                            currency3("KWOTA")}}});

    return s;
}

} // namespace

const std::vector<upgrade::Step> &UpgradeStage3Steps()
{
    static const std::vector<upgrade::Step> steps = buildStage3();
    return steps;
}

std::vector<upgrade::Step> YearsAfter2023Steps(int lastYear)
{
    // Two digits name a year's tables: the years after 2098 would meet the templates of 1999 and
    // the tables of 2000 again.
    lastYear = std::min(lastYear, 2098);
    std::vector<Step> s;
    for (int year = 2024; year <= lastYear; ++year) {
        std::vector<Operation> ops = yearTables(year);
        ops.push_back(fiscalReport(year));
        s.push_back({EveryOpening, 0, std::move(ops), {}});
        // The constants, once: a table that holds constants is the user's.
        const QString table = QStringLiteral("STALE") + yy3(year);
        s.push_back({EveryOpening, 0,
                     {YearCopy{QStringLiteral("STALE") + yy3(year - 1), table, QStringLiteral("False")},
                      WriteConstants{table, &TaxConstants2020to2023(262), {}}},
                     Probe{Year(table), L3("ID")}});
    }
    return s;
}

} // namespace lidrano
