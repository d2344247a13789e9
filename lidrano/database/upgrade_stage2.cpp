// The second stage of the company database upgrade: the steps guarded below 78 to below 194.
//
// Data changes that a step made once, on the rows of its time, are marked with FirstPass, so that
// the repair (which runs the chain again from 48) and the tidy-up (again from 180) leave the rows
// that the user has written since as they are. The ledger of each new year is trimmed to its own
// year when it is made; the user's rows are never deleted at an opening.
#include "lidrano/database/stale_data.h"
#include "lidrano/database/upgrade_stage2.h"

namespace lidrano {

namespace {

using namespace upgrade;

QString L(const char *s) { return QString::fromLatin1(s); }

Column integer(const char *name) { return {L(name), dao::dbInteger, 0, Value::Zero}; }
Column currency(const char *name, Value def = Value::Zero) { return {L(name), dao::dbCurrency, 0, def}; }
// A Text column of the given size (0: the engine's default) whose default is the empty text.
Column text(const char *name, int size) { return {L(name), dao::dbText, size, Value::EmptyText}; }

std::vector<QString> names(const std::vector<Column> &columns)
{
    std::vector<QString> out;
    for (const Column &c : columns)
        out.push_back(c.name);
    return out;
}

// Column names written as one text, separated by blanks.
std::vector<QString> cols(const char *list)
{
    std::vector<QString> out;
    for (const QString &n : L(list).split(u' ', Qt::SkipEmptyParts))
        out.push_back(n);
    return out;
}

QString yy(int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); }

// Adds the columns to each table and gives the rows already there the value 0 in them.
void addZeroed(std::vector<Operation> &ops, const std::vector<TableRef> &tables, const std::vector<Column> &columns)
{
    ops.push_back(AddColumns{tables, columns});
    ops.push_back(FillNull{tables, names(columns)});
}

std::vector<Operation> addZeroed(const std::vector<TableRef> &tables, const std::vector<Column> &columns)
{
    std::vector<Operation> ops;
    addZeroed(ops, tables, columns);
    return ops;
}

// The net, VAT and gross amounts at the rates of 23, 8 and 5 per cent.
std::vector<Column> rateSplit()
{
    std::vector<Column> out;
    for (const char *c : {"Netto_23", "Netto_8", "Netto_5", "Vat_23", "Vat_8", "Vat_5", "Brutto_23", "Brutto_8", "Brutto_5"})
        out.push_back(currency(c));
    return out;
}

const std::vector<Column> Scrap = {integer("ZLOM"), currency("ZLOM_KWOTA")};

// The year tables of `year` made as empty copies of those of `from`: the rows of month 13, which
// no writer stores. The new ledger keeps only rows dated in its year.
std::vector<Operation> yearTables(int year, int from)
{
    std::vector<Operation> ops;
    for (const char *base : {"KSIEGA", "br", "ewidsprz_vat", "ewidzak_vat", "ryczalt"}) {
        const QString source = L(base) + yy(from);
        ops.push_back(YearCopy{source, L(base) + yy(year), source + QStringLiteral(".MIESIAC=13"),
                               QLatin1String(base) == QLatin1String("KSIEGA") ? year : 0});
    }
    return ops;
}

// The constants table of `year` as a full copy of the year before.
YearCopy constantsCopy(int year) { return {QStringLiteral("STALE") + yy(year - 1), QStringLiteral("STALE") + yy(year), {}}; }

// The constants of the set of step `guard` into the year's table, in place of what the table holds
// when that is one of the `earlier` sets, the sets of the year before that the copies bring along.
WriteConstants constants(int year, int guard, std::vector<const ConstantSet *> earlier)
{
    return {QStringLiteral("STALE") + yy(year), &TaxConstants2005to2019(guard), std::move(earlier)};
}
const ConstantSet *set(int guard) { return &TaxConstants2005to2019(guard); }

// The month write-offs and the start and end values of each year of an asset, from..to.
std::vector<Column> assetYears(int from, int to)
{
    std::vector<Column> out;
    for (int year = from; year <= to; ++year) {
        for (int m = 1; m <= 12; ++m)
            out.push_back({QStringLiteral("m%1_%2").arg(m).arg(year), dao::dbCurrency, 0, Value::Zero});
        out.push_back({QStringLiteral("WARTOSC_POCZ_%1").arg(year), dao::dbCurrency, 0, Value::Zero});
        out.push_back({QStringLiteral("WARTOSC_KONC_%1").arg(year), dao::dbCurrency, 0, Value::Zero});
    }
    return out;
}

std::vector<QString> assetMonths(int from, int to)
{
    std::vector<QString> out;
    for (int year = from; year <= to; ++year)
        for (int m = 1; m <= 12; ++m)
            out.push_back(QStringLiteral("m%1_%2").arg(m).arg(year));
    return out;
}

// Ledger column 16: its description and its amount. The amount carries grosze, so it is Currency.
void ledgerColumn16(std::vector<Operation> &ops, TableRef ledger, const char *filled)
{
    ops.push_back(AddColumns{{std::move(ledger)}, {text("NOWA_KOL16opis", 0), currency("NOWA_KOL16")}});
    ops.push_back(FillNull{{Year(L(filled))}, {QStringLiteral("NOWA_KOL16opis")}, Value::EmptyText});
    ops.push_back(FillNull{{Year(L(filled))}, {QStringLiteral("NOWA_KOL16")}});
}

// The mileage rates in a row that still holds the rates the company was created with; the
// rates and settings the user has entered since stay.
Update mileageRates(const char *assignments)
{
    return {Fixed(QStringLiteral("KM_Ustawienia")),
            QStringLiteral("UPDATE %1 SET ") + L(assignments) + QStringLiteral(" WHERE STAWKA1=0.4894 AND STAWKA2=0.7846"),
            cols("STAWKA1 STAWKA2 data_stawki ryczalt_km ryczalt_dni"),
            {},
            {}};
}

// The 2011 sales register: rows that carry only totals get them in the 23 per cent columns (the
// constant of VAT rate 1 holds 22), or the amounts of the numbered columns move into the rate
// columns and the constants of 2011 go back to 22, 7 and 3 (it holds 23).
ByValue rateCheck2011()
{
    const TableRef sales = Year(QStringLiteral("ewidsprz_vat11"));
    const auto upd = [&](const char *sql, const char *needs) { return Update{sales, L(sql), cols(needs), {}, {}}; };
    std::vector<Update> totals = {
        upd("UPDATE %1 SET NETTO_23=NETTO_RAZEM WHERE Netto_23=0 AND Netto_8=0 AND Netto_5=0 AND Netto0_kraj=0 "
            "AND Netto0_exp=0 AND sprz_zw=0 AND sprz_br=0 AND sprz_nieopodat=0",
            "Netto_23 Netto_8 Netto_5 NETTO_RAZEM Netto0_kraj Netto0_exp sprz_zw sprz_br sprz_nieopodat"),
        upd("UPDATE %1 SET VAT_23=VAT_RAZEM WHERE Vat_23=0 AND Vat_8=0 AND Vat_5=0", "Vat_23 Vat_8 Vat_5 VAT_RAZEM"),
        upd("UPDATE %1 SET BRUTTO_23=BRUTTO_RAZEM WHERE BRUTTO_23=0 AND BRUTTO_8=0 AND BRUTTO_5=0",
            "Brutto_23 Brutto_8 Brutto_5 BRUTTO_RAZEM"),
    };
    std::vector<Update> moves;
    const char *const pairs[][2] = {{"NETTO_23", "NETTO1"}, {"NETTO_8", "NETTO2"}, {"NETTO_5", "NETTO3"},
                                    {"VAT_23", "VAT1"},     {"VAT_8", "VAT2"},     {"VAT_5", "VAT3"},
                                    {"BRUTTO_23", "BRUTTO1"}, {"BRUTTO_8", "BRUTTO2"}, {"BRUTTO_5", "BRUTTO3"}};
    for (const auto &p : pairs)
        moves.push_back({sales, QStringLiteral("UPDATE %1 SET %2=%3 WHERE %2=0").arg(QStringLiteral("%1"), L(p[0]), L(p[1])),
                         {L(p[0]), L(p[1])}, {}, {}});
    for (const auto &p : pairs)
        moves.push_back({sales, QStringLiteral("UPDATE %1 SET %3=0 WHERE %2=%3").arg(QStringLiteral("%1"), L(p[0]), L(p[1])),
                         {L(p[0]), L(p[1])}, {}, {}});
    const TableRef stale = Year(QStringLiteral("stale11"));
    for (const auto &[id, rate] : {std::pair{31, 22}, std::pair{32, 7}, std::pair{33, 3}})
        moves.push_back({stale, QStringLiteral("UPDATE %1 SET WARTOSC=") + QString::number(rate) + QStringLiteral(" WHERE id=") + QString::number(id),
                         cols("ID WARTOSC"), {}, {}});
    // Once: the scrap columns that the step below 110 gives the register mark a database past it.
    return {Year(QStringLiteral("STALE11")), QStringLiteral("Wartosc"), QStringLiteral("id=31"),
            {{22, std::move(totals)}, {23, std::move(moves)}},
            FirstPass{Year(QStringLiteral("EWIDSPRZ_VAT11")), QStringLiteral("ZLOM")}};
}

std::vector<Step> buildStage2()
{
    std::vector<Step> s;
    const auto step = [&s](int guard, std::vector<Operation> ops) { s.push_back({guard, guard, std::move(ops), {}}); };
    const auto everyOpening = [&s](std::vector<Operation> ops) { s.push_back({EveryOpening, 0, std::move(ops), {}}); };

    // Country codes of the purchases and intra-Community supplies of 2004 to 2009, the VAT
    // coefficient of the declarations.
    step(78, addZeroed(Years("EWIDZAK_VAT", 4, 9), {integer("KRAJ_Z"), integer("KRAJ_DO")}));
    step(79, addZeroed(Years("EWIDSPRZ_VAT", 4, 9), {integer("DOSTAWA_WW")}));
    const Column wspvat = currency("WSPVAT", Value::One);
    const std::vector<Operation> coefficient = {AddColumns{{Fixed(QStringLiteral("DEKLARACJE"))}, {wspvat}},
                                                FillNull{{Fixed(QStringLiteral("DEKLARACJE"))}, {wspvat.name}, Value::One}};
    step(80, coefficient);

    // Mileage rates.
    step(81, {mileageRates("STAWKA1=0.4894, STAWKA2=0.7846, data_stawki=Date(), ryczalt_km=500, ryczalt_dni=22")});
    step(82, {constants(2005, 82, {&TaxConstantSet(26)})});

    // Deducted, fuel and vehicle VAT of the purchases of 2005 to 2009; marks of the sales.
    step(83, addZeroed(Years("EWIDZAK_VAT", 5, 9),
                       {currency("VAT_ODLICZONY"), currency("VAT_PALIWA"), currency("VAT_NABYCIE"),
                        integer("CZY_VAT_ODLICZONY"), integer("CZY_VAT_PALIWA"), integer("CZY_VAT_NABYCIE")}));
    step(84, addZeroed(Years("EWIDSPRZ_VAT", 5, 9), {integer("Art129")}));
    step(85, addZeroed(Years("EWIDSPRZ_VAT", 5, 9), {integer("DostawaPoza")}));
    step(87, {constants(2006, 87, {&TaxConstantSet(26)})});
    step(89, {constants(2007, 89, {&TaxConstantSet(26)})});
    step(90, {constants(2008, 90, {&TaxConstantSet(26)})});
    step(91, {mileageRates("STAWKA1=0.5214, STAWKA2=0.8358, data_stawki=#11/14/2007#, ryczalt_km=500, ryczalt_dni=22")});
    step(92, {constants(2009, 92, {&TaxConstantSet(26)})});
    step(93, {constants(2010, 93, {&TaxConstantSet(26)})});

    // The tables of 2010 receive the columns of the years before.
    {
        const TableRef sales = Year(QStringLiteral("EWIDSPRZ_VAT10")), purchases = Year(QStringLiteral("EWIDZAK_VAT10"));
        // The columns of the country codes, added at the end of this step, mark its first run.
        const FirstPass once{purchases, QStringLiteral("KRAJ_Z")};
        std::vector<Operation> ops;
        addZeroed(ops, {sales}, {integer("Art129"), integer("DostawaPoza")});
        addZeroed(ops, {purchases}, {integer("WYPOSAZENIE")});
        ops.push_back(Update{Year(QStringLiteral("ksiega10")), QStringLiteral("DELETE * FROM %1 WHERE year(data_zdarzenia)<>2010;"),
                             cols("data_zdarzenia"), {}, once});
        addZeroed(ops, {sales, purchases}, {integer("ROZLICZONY")});
        addZeroed(ops, {purchases}, {integer("CZYNNOSC"), currency("STAWKA"), currency("PODATEK")});
        addZeroed(ops, {sales, purchases}, {currency("ZAPLACONO"), currency("POZOSTALO")});
        addZeroed(ops, {Year(QStringLiteral("RYCZALT10"))}, {currency("SPRZEDAZ_4"), currency("SPRZEDAZ_5"), currency("SPRZEDAZ_6")});
        addZeroed(ops, {purchases}, {currency("VAT_ODLICZONY"), currency("VAT_PALIWA"), currency("VAT_NABYCIE"),
                                     integer("CZY_VAT_ODLICZONY"), integer("CZY_VAT_PALIWA"), integer("CZY_VAT_NABYCIE")});
        // The kind of purchase: the codes 1 to 4 of the rows of that time meant an ordinary purchase.
        addZeroed(ops, {purchases}, {currency("RODZAJ_WNT")});
        for (int code = 1; code <= 4; ++code)
            ops.push_back(Update{purchases, QStringLiteral("UPDATE %1 SET RODZAJ_WNT=0 WHERE RODZAJ_WNT=") + QString::number(code),
                                 cols("RODZAJ_WNT"), {}, once});
        addZeroed(ops, {purchases}, {integer("KRAJ_Z"), integer("KRAJ_DO")});
        addZeroed(ops, {sales}, {integer("DOSTAWA_WW")});
        ops.insert(ops.end(), coefficient.begin(), coefficient.end());
        step(94, std::move(ops));
    }
    step(95, addZeroed({Year(QStringLiteral("EWIDSPRZ_VAT10"))}, {integer("Art100")}));

    // The years 2011 and 2012, both from the tables of 2010.
    {
        std::vector<Operation> ops = yearTables(2011, 2010);
        ops.push_back(constantsCopy(2011));
        for (const Operation &op : yearTables(2012, 2010))
            ops.push_back(op);
        ops.push_back(YearCopy{QStringLiteral("STALE10"), QStringLiteral("STALE12"), {}});
        step(104, std::move(ops));
    }
    step(105, addZeroed({Year(QStringLiteral("EWIDSPRZ_VAT11"))}, rateSplit()));
    step(106, {constants(2011, 106, {set(93)})});
    step(107, addZeroed({Year(QStringLiteral("EWIDZAK_VAT11"))}, rateSplit()));
    everyOpening({FillNull{{Year(QStringLiteral("ewidsprz_vat11"))}, {QStringLiteral("raport_fisk")}}});

    // Per-year columns of the assets, 2011 to 2014; the rows there hold no value in them.
    step(108, {AddColumns{{Fixed(QStringLiteral("AMORTYZACJA"))}, assetYears(2011, 2014)}});
    everyOpening({rateCheck2011()});

    // Scrap marks and the rate split of 2011 and 2012; the constants of 2012.
    const auto scrapZeroed = [](const char *table) {
        return std::vector<Operation>{FillNull{{Year(L(table))}, names(Scrap)}};
    };
    step(109, {AddColumns{{Year(QStringLiteral("EWIDZAK_VAT11"))}, Scrap}});
    everyOpening(scrapZeroed("EWIDZAK_VAT11"));
    step(110, {AddColumns{{Year(QStringLiteral("EWIDSPRZ_VAT11"))}, Scrap}});
    everyOpening(scrapZeroed("EWIDSPRZ_VAT11"));
    step(111, addZeroed({Year(QStringLiteral("EWIDSPRZ_VAT12"))}, rateSplit()));
    step(112, {constants(2012, 112, {set(93)})});
    step(113, addZeroed({Year(QStringLiteral("EWIDZAK_VAT12"))}, rateSplit()));
    everyOpening({FillNull{{Year(QStringLiteral("ewidsprz_vat12"))}, {QStringLiteral("raport_fisk")}}});
    step(115, {AddColumns{{Year(QStringLiteral("EWIDZAK_VAT12"))}, Scrap}});
    everyOpening(scrapZeroed("EWIDZAK_VAT12"));
    step(116, {AddColumns{{Year(QStringLiteral("EWIDSPRZ_VAT12"))}, Scrap}});
    everyOpening(scrapZeroed("EWIDSPRZ_VAT12"));
    s.push_back({117, 116, {YearCopy{QStringLiteral("br10"), QStringLiteral("br12"), QStringLiteral("br10.MIESIAC=13")}}, {}});
    step(118, {AddColumns{{Year(QStringLiteral("EWIDSPRZ_VAT11"))}, {integer("Art100")}},
               AddColumns{{Year(QStringLiteral("EWIDSPRZ_VAT12"))}, {integer("Art100")}},
               FillNull{Years("ewidsprz_vat", 11, 12), {QStringLiteral("Art100")}}});

    // Rows of 2012 that carry only totals get them in the 23 per cent columns, on the first run:
    // the tables of 2013, made right after, mark a database past it.
    {
        const auto upd = [](const char *table, const char *sql, const char *needs, const char *mark) {
            return Update{Year(L(table)), L(sql), cols(needs), {}, FirstPass{Year(L(mark)), {}}};
        };
        step(119, {upd("ewidzak_vat12", "UPDATE %1 SET NETTO_23=NETTO_RAZEM WHERE Netto_23=0 AND Netto_8=0 AND Netto_5=0 AND Netto0=0 AND NettoZW=0",
                       "Netto_23 Netto_8 Netto_5 Netto0 NettoZW NETTO_RAZEM", "ewidzak_vat13"),
                   upd("ewidzak_vat12", "UPDATE %1 SET VAT_23=VAT_RAZEM WHERE Vat_23=0 AND Vat_8=0 AND Vat_5=0",
                       "Vat_23 Vat_8 Vat_5 VAT_RAZEM", "ewidzak_vat13"),
                   upd("ewidzak_vat12", "UPDATE %1 SET BRUTTO_23=BRUTTO_RAZEM WHERE BRUTTO_23=0 AND BRUTTO_8=0 AND BRUTTO_5=0",
                       "Brutto_23 Brutto_8 Brutto_5 BRUTTO_RAZEM", "ewidzak_vat13"),
                   upd("ewidsprz_vat12", "UPDATE %1 SET NETTO_23=NETTO_RAZEM WHERE Netto_23=0 AND Netto_8=0 AND Netto_5=0 AND Netto0_kraj=0 AND Netto0_exp=0",
                       "Netto_23 Netto_8 Netto_5 Netto0_kraj Netto0_exp NETTO_RAZEM", "ewidsprz_vat13"),
                   upd("ewidsprz_vat12", "UPDATE %1 SET VAT_23=VAT_RAZEM WHERE Vat_23=0 AND Vat_8=0 AND Vat_5=0",
                       "Vat_23 Vat_8 Vat_5 VAT_RAZEM", "ewidsprz_vat13"),
                   upd("ewidsprz_vat12", "UPDATE %1 SET BRUTTO_23=BRUTTO_RAZEM WHERE Brutto_23=0 AND Brutto_8=0 AND Brutto_5=0",
                       "Brutto_23 Brutto_8 Brutto_5 BRUTTO_RAZEM", "ewidsprz_vat13")});
    }
    step(121, yearTables(2013, 2012));

    // 2013 to 2015: constants, year tables and the reverse-charge marks.
    step(122, {constantsCopy(2013), constants(2013, 122, {set(112)})});
    {
        std::vector<Operation> ops;
        for (int year = 11; year <= 13; ++year)
            addZeroed(ops, {Year(QStringLiteral("EWIDZAK_VAT") + yy(year))}, {integer("Oo")});
        step(123, std::move(ops));
    }
    step(124, yearTables(2014, 2013));
    step(125, {constantsCopy(2014), constants(2014, 125, {set(122)})});
    step(126, {YearCopy{QStringLiteral("br13"), QStringLiteral("br14"), QStringLiteral("br13.MIESIAC=13")}});
    {
        std::vector<Operation> ops;
        for (int year = 11; year <= 14; ++year)
            addZeroed(ops, {Year(QStringLiteral("EWIDSPRZ_VAT") + yy(year))}, {integer("OoSprz")});
        step(128, std::move(ops));
    }
    // The deducted VAT of the purchases of 2010 to 2013 was their whole VAT, on the first run: the
    // tables of 2015, made soon after, mark a database past it; the deductions entered since stay.
    {
        std::vector<Operation> ops;
        for (int year = 10; year <= 13; ++year)
            ops.push_back(Update{Year(QStringLiteral("EWIDZAK_VAT") + yy(year)), QStringLiteral("UPDATE %1 SET VAT_ODLICZONY=vat_razem"),
                                 cols("VAT_ODLICZONY vat_razem"), {}, FirstPass{Year(QStringLiteral("EWIDZAK_VAT15")), {}}});
        step(129, std::move(ops));
    }
    {
        std::vector<Operation> ops;
        for (const char *t : {"EWIDSPRZ_VAT10", "EWIDSPRZ_VAT09"})
            addZeroed(ops, {Year(L(t))}, {integer("OoSprz")});
        for (const char *t : {"EWIDZAK_VAT10", "EWIDZAK_VAT09"})
            addZeroed(ops, {Year(L(t))}, {integer("Oo")});
        for (const char *t : {"EWIDZAK_VAT10", "EWIDZAK_VAT09"})
            addZeroed(ops, {Year(L(t))}, Scrap);
        step(130, std::move(ops));
    }
    step(132, yearTables(2015, 2014));
    step(133, {constantsCopy(2015), constants(2015, 133, {set(125)})});

    // The asset table: a copy as it stood, then without the month columns of 2000 to 2005, then
    // made anew with the columns of 2015 to 2020.
    step(148, {CopyTable{QStringLiteral("Amortyzacja"), QStringLiteral("Amortyzacja_2014"), {}}});
    const TableRef assets = Fixed(QStringLiteral("amortyzacja"));
    step(149, {DropColumns{assets, assetMonths(2000, 2000)}});
    step(150, {DropColumns{assets, assetMonths(2001, 2001)}});
    step(151, {DropColumns{assets, assetMonths(2002, 2003)}});
    step(152, {DropColumns{assets, assetMonths(2004, 2005)}});
    step(153, {RebuildTable{QStringLiteral("Amortyzacja"), QStringLiteral("Amortyzacja_2015")},
               AddColumns{{Fixed(QStringLiteral("AMORTYZACJA"))}, assetYears(2015, 2020)}});
    {
        std::vector<Operation> ops;
        addZeroed(ops, {Year(QStringLiteral("EWIDSPRZ_VAT15"))}, {integer("OoSprz")});
        addZeroed(ops, {Year(QStringLiteral("EWIDZAK_VAT15"))}, {integer("Oo")});
        step(154, std::move(ops));
    }

    // 2016 to 2019: year tables and constants, ledger column 16, the company's tax office,
    // country and e-mail, the JPK folder, NIP columns wide enough for foreign numbers.
    step(155, yearTables(2016, 2015));
    step(156, {constantsCopy(2016), constants(2016, 156, {set(133)})});
    {
        std::vector<Operation> ops;
        ledgerColumn16(ops, WorkingYear(QStringLiteral("KSIEGA")), "ksiega16");
        step(163, std::move(ops));
    }
    step(164, yearTables(2017, 2016));
    step(165, {constantsCopy(2017), constants(2017, 165, {set(156)})});
    const TableRef firma = Fixed(QStringLiteral("FIRMA"));
    step(166, {AddColumns{{firma}, {currency("KODUS")}},
               AddTextColumn{{firma}, QStringLiteral("KODKRAJU"), 0, QStringLiteral("PL")},
               FillNull{{firma}, {QStringLiteral("kodus")}}});
    step(167, {AddTextColumn{{firma}, QStringLiteral("KOD_US"), 0, QStringLiteral("0000")}});
    {
        std::vector<Operation> ops;
        ledgerColumn16(ops, Year(QStringLiteral("KSIEGA16")), "ksiega16");
        step(174, std::move(ops));
    }
    {
        std::vector<Operation> ops;
        ledgerColumn16(ops, Year(QStringLiteral("KSIEGA17")), "ksiega17");
        step(175, std::move(ops));
    }
    everyOpening({FillNull{{Year(QStringLiteral("ewidsprz_vat17"))}, {QStringLiteral("raport_fisk")}}});
    step(178, yearTables(2018, 2017));
    step(179, {constantsCopy(2018), constants(2018, 179, {set(165)})});

    // The JPK folder of the parameters. The user's parameters stay; an empty table gets the
    // default row.
    {
        const TableRef params = Fixed(QStringLiteral("tParametry"));
        step(182, {AddColumns{{Fixed(QStringLiteral("tPARAMETRY"))}, {{QStringLiteral("KATALOGJPK"), dao::dbText, 255, Value::JpkFolder}}},
                   FillNull{{params}, {QStringLiteral("KATALOGJPK")}, Value::JpkFolder},
                   InsertIfEmpty{params, {{QStringLiteral("KSIEGA"), Value::One}, {QStringLiteral("VAT"), Value::One},
                                          {QStringLiteral("OBROTY"), Value::One}, {QStringLiteral("AKCYZA"), Value::One},
                                          {QStringLiteral("Baza_Vostira"), Value::VostiraDatabase},
                                          {QStringLiteral("Baza_Domelta"), Value::DomeltaDatabase},
                                          {QStringLiteral("Wystaw_Vostira"), Value::Zero},
                                          {QStringLiteral("Wystaw_Domelta"), Value::Zero},
                                          {QStringLiteral("katalogjpk"), Value::JpkFolder}}},
                   MakeFolder{Value::JpkFolder}});
    }
    const QString brak = QStringLiteral("brak");
    step(188, {WidenText{Fixed(QStringLiteral("KONTRAHENCI")), QStringLiteral("NIP"), QStringLiteral("NIP_NOWY"), 20, brak}});
    step(189, {WidenText{Year(QStringLiteral("EWIDSPRZ_VAT18")), QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("KONTRAHENT_NIPNOWY"), 20, brak}});
    step(190, {WidenText{Year(QStringLiteral("EWIDZAK_VAT18")), QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("KONTRAHENT_NIPNOWY"), 20, brak}});
    step(191, {AddColumns{{firma}, {text("EMAIL", 0)}}, FillNull{{firma}, {QStringLiteral("email")}, Value::EmptyText}});
    step(192, {YearCopy{QStringLiteral("STALE17"), QStringLiteral("STALE18"), {}}, constants(2018, 192, {set(179)})});
    step(193, {constantsCopy(2019), constants(2019, 193, {set(192)})});
    step(194, yearTables(2019, 2018));
    everyOpening({FillNull{{Year(QStringLiteral("ewidsprz_vat19"))}, {QStringLiteral("raport_fisk")}}});

    return s;
}

} // namespace

const std::vector<upgrade::Step> &UpgradeStage2Steps()
{
    static const std::vector<upgrade::Step> steps = buildStage2();
    return steps;
}

} // namespace lidrano
