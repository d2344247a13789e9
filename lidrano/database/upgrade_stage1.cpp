// The first stage of the company database upgrade: the steps guarded below 3 to below 71.
#include "lidrano/database/stale_data.h"
#include "lidrano/database/upgrade.h"

namespace lidrano {

namespace {

using namespace upgrade;

Column integer1(const char *name, Value def = Value::Zero) { return {QString::fromLatin1(name), dao::dbInteger, 0, def}; }
Column currency1(const char *name) { return {QString::fromLatin1(name), dao::dbCurrency, 0, Value::Zero}; }
Column text1(const char *name, int size, Value def = Value::EmptyText)
{
    return {QString::fromLatin1(name), dao::dbText, size, def};
}
Column date(const char *name) { return {QString::fromLatin1(name), dao::dbDate, 0, Value::None}; }
Column autoId() { return {QStringLiteral("ID"), dao::dbLong, 0, Value::None, true}; }

std::vector<QString> names1(std::initializer_list<const char *> list)
{
    std::vector<QString> out;
    for (const char *n : list)
        out.push_back(QString::fromLatin1(n));
    return out;
}

std::vector<TableRef> operator+(std::vector<TableRef> a, const std::vector<TableRef> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A year table made as an empty copy of its template: the template's rows of month 13, which no
// writer stores. `trim` keeps in the new table only the rows dated in that year.
CopyTable yearCopy(const QString &from, const QString &base, int yy, int trim = 0)
{
    const QString to = base + QStringLiteral("%1").arg(yy, 2, 10, QLatin1Char('0'));
    return CopyTable{from, to, from + QStringLiteral(".MIESIAC=13"), trim};
}

// The first columns of the asset register; the per-year asset table has them too, with a
// Currency rate.
std::vector<Column> assetColumns(int rateType)
{
    return {autoId(),          integer1("MIESIAC"),        integer1("ROK"),
            text1("NAZWA", 50), text1("NR_EWID", 10),       text1("NR_KRST", 10),
            text1("OPIS", 50),  date("DATA_WPROWADZENIA"), date("DATA_POCZATKU"),
            rateType == dao::dbInteger ? integer1("STAWKA") : currency1("STAWKA"),
            integer1("METODA"), integer1("WSPOLCZYNNIK"),   currency1("WARTOSC"),
            currency1("UMORZENIE"), integer1("GRUPA")};
}

// The month write-offs and the start and end values of one year of an asset: "m1" ... "m12",
// "WARTOSC_POCZ", "WARTOSC_KONC", each followed by `suffix`.
std::vector<Column> yearOfAsset(const QString &suffix)
{
    std::vector<Column> out;
    for (int m = 1; m <= 12; ++m)
        out.push_back({QStringLiteral("m%1").arg(m) + suffix, dao::dbCurrency, 0, Value::Zero});
    out.push_back({QStringLiteral("WARTOSC_POCZ") + suffix, dao::dbCurrency, 0, Value::Zero});
    out.push_back({QStringLiteral("WARTOSC_KONC") + suffix, dao::dbCurrency, 0, Value::Zero});
    return out;
}

WriteConstants constants(const char *table, int guard, std::initializer_list<int> earlier)
{
    WriteConstants w{QString::fromLatin1(table), &TaxConstantSet(guard), {}};
    for (int g : earlier)
        w.earlier.push_back(&TaxConstantSet(g));
    return w;
}

std::vector<Step> build()
{
    std::vector<Step> s;
    const auto step = [&s](int guard, std::vector<Operation> ops) { s.push_back({guard, guard, std::move(ops), {}}); };
    const auto everyOpening = [&s](std::optional<Probe> probe, std::vector<Operation> ops) {
        s.push_back({EveryOpening, 0, std::move(ops), std::move(probe)});
    };

    // Stock-take column of the working year's ledger, the settings table.
    s.push_back({3, 4, {
        AddColumns{{WorkingYear("KSIEGA")}, {integer1("REMANENT")}},
        FillNull{{Year("ksiega99")}, names1({"remanent"})},
        FillNull{{Year("ewidsprz_vat99"), Year("ewidzak_vat99")}, names1({"stawka4"})},
        CreateTable{"USTAWIENIA", {integer1("UBRUTTOWIENIE_Z", Value::One), integer1("CALA_SPRZEDAZ"),
                                   integer1("DRUK_ZER", Value::One), integer1("OBROTY", Value::One)}},
    }, {}});

    // Kind of turnover of the stock-takes.
    step(10, {AddColumns{{Fixed("REMANENTY")}, {integer1("GRUPA")}},
              FillNull{{Fixed("remanenty")}, names1({"grupa"})}});

    // Excise rate of the working year's VAT registers.
    step(12, {AddColumns{{WorkingYear("EWIDZAK_VAT"), WorkingYear("EWIDSPRZ_VAT")}, {currency1("AKCYZA_STAWKA_N")}},
              FillNull{{Year("ewidzak_vat99"), Year("ewidsprz_vat99")}, names1({"AKCYZA_STAWKA_N"})}});

    // Declarations.
    step(14, {CreateTable{"DEKLARACJE", {autoId(), integer1("MIESIAC"), integer1("ROK"), integer1("TYP"),
                                         integer1("NR_POLA"), currency1("KWOTA"), text1("TEKST", 200)}}});

    step(15, {AddColumns{{WorkingYear("EWIDSPRZ_VAT")}, {currency1("AKCYZA_STAWKA_N")}},
              FillNull{{Year("ewidsprz_vat99")}, names1({"AKCYZA_STAWKA_N"})}});

    // District of the owners.
    step(16, {AddColumns{{Fixed("WSPOLNICY")}, {text1("POWIAT", 50)}},
              FillNull{{Fixed("wspolnicy")}, names1({"powiat"}), Value::EmptyText}});

    // Partner names of the declaration rows.
    step(17, {AddColumns{{Fixed("DEKLARACJE")}, {text1("PIT5_NAZWISKO", 50), text1("PIT5_IMIE", 50)}}});

    // The asset register in its older layout, and the tax value of an asset.
    step(20, {CreateTable{"AMORTYZACJA", assetColumns(dao::dbInteger)}});
    step(21, {AddColumns{{Fixed("AMORTYZACJA")}, {currency1("WARTOSC_PODAT")}}});

    // Year tables of 2000; the ledger table keeps only rows dated in its year.
    step(22, {yearCopy("KSIEGA99", "KSIEGA", 0, 2000), yearCopy("br99", "br", 0),
              yearCopy("ewidsprz_vat99", "ewidsprz_vat", 0), yearCopy("ewidzak_vat99", "ewidzak_vat", 0),
              yearCopy("ryczalt99", "ryczalt", 0)});

    step(23, {AddColumns{{Fixed("USTAWIENIA")}, {integer1("FIRSTLOAD")}}});

    // Year tables of 2001 to 2010: the ledger tables up to 2009 and the registers of 2003 keep
    // only rows dated in their year.
    {
        std::vector<Operation> ops;
        for (int yy = 1; yy <= 10; ++yy) {
            ops.push_back(yearCopy("KSIEGA99", "KSIEGA", yy, yy <= 9 ? 2000 + yy : 0));
            ops.push_back(yearCopy("br99", "br", yy));
            ops.push_back(yearCopy("ewidsprz_vat99", "ewidsprz_vat", yy, yy == 3 ? 2003 : 0));
            ops.push_back(yearCopy("ewidzak_vat99", "ewidzak_vat", yy, yy == 3 ? 2003 : 0));
        }
        step(25, std::move(ops));
    }

    // Tax constant tables of 1999 to 2010: all of STALE for 1999, the constants of 2000 for the rest.
    {
        std::vector<Operation> ops{CopyTable{"STALE", "STALE99", {}},
                                   CopyTable{"STALE", "STALE00", QStringLiteral("STALE.TYP=3")},
                                   constants("STALE00", 26, {})};
        for (int yy = 1; yy <= 10; ++yy)
            ops.push_back(CopyTable{"STALE00", QStringLiteral("STALE%1").arg(yy, 2, 10, QLatin1Char('0')), {}});
        step(26, std::move(ops));
    }

    // Per-year asset tables.
    {
        std::vector<Column> amor = assetColumns(dao::dbCurrency);
        for (const Column &c : yearOfAsset({}))
            amor.push_back(c);
        std::vector<Operation> ops{CreateTable{"AMOR99", amor}};
        for (int yy = 0; yy <= 10; ++yy)
            ops.push_back(yearCopy("amor99", "amor", yy));
        step(27, std::move(ops));
    }

    // Repair probes, at every opening.
    everyOpening(Probe{Fixed("REMANENTY"), "Grupa"},
                 {AddColumns{{Fixed("REMANENTY")}, {integer1("GRUPA")}},
                  FillNull{{Fixed("remanenty")}, names1({"grupa"})}});
    everyOpening(Probe{WorkingYear("EWIDZAK_VAT"), "akcyza_stawka_n"},
                 {AddColumns{{WorkingYear("EWIDZAK_VAT"), WorkingYear("EWIDSPRZ_VAT")}, {currency1("AKCYZA_STAWKA_N")}},
                  FillNull{{Year("ewidzak_vat99"), Year("ewidsprz_vat99"), Year("ewidzak_vat00"), Year("ewidsprz_vat00")},
                           names1({"AKCYZA_STAWKA_N"})}});
    everyOpening(Probe{Fixed("tParametry"), "Ksiega"},
                 {CreateTable{"tParametry", {integer1("KSIEGA", Value::One), integer1("VAT", Value::One),
                                             integer1("OBROTY", Value::One), integer1("AKCYZA", Value::One)}},
                  InsertIfEmpty{Fixed("tParametry"), {{"KSIEGA", Value::One}, {"VAT", Value::One},
                                                      {"OBROTY", Value::One}, {"AKCYZA", Value::One}}}});
    everyOpening(Probe{WorkingYear("EWIDSPRZ_VAT"), "sprz_br"},
                 {AddColumns{{WorkingYear("EWIDSPRZ_VAT")}, {currency1("SPRZ_BR")}},
                  FillNull{{WorkingYear("ewidsprz_vat")}, names1({"SPRZ_BR"})}});

    // Lump-sum record tables of 2000 to 2010.
    {
        std::vector<Operation> ops;
        for (int yy = 0; yy <= 10; ++yy)
            ops.push_back(yearCopy("ryczalt99", "ryczalt", yy));
        step(30, std::move(ops));
    }

    // Per-year columns of the asset register, 2000 to 2010, and the asset's state.
    {
        std::vector<Column> cols;
        for (int year = 2000; year <= 2010; ++year)
            for (const Column &c : yearOfAsset(QStringLiteral("_%1").arg(year)))
                cols.push_back(c);
        cols.push_back(integer1("STATUS"));
        step(31, {AddColumns{{Fixed("AMORTYZACJA")}, cols}});
    }

    // Excise columns of the working year's purchase register.
    const std::vector<Column> excise = {integer1("AKCYZA"), currency1("AKCYZA_PODST"), integer1("AKCYZA_STAWKA"),
                                        currency1("AKCYZA_PODATEK"), integer1("RODZAJ")};
    step(32, {});
    everyOpening(Probe{WorkingYear("EWIDZAK_VAT"), "Akcyza"},
                 {AddColumns{{WorkingYear("EWIDZAK_VAT")}, excise},
                  FillNull{{Year("ewidzak_vat00")}, names1({"akcyza"})}});
    {
        std::vector<Column> cols = excise;
        cols.push_back(currency1("AKCYZA_STAWKA_N"));
        s.push_back({33, 33, {AddColumns{{WorkingYear("EWIDZAK_VAT")}, cols}}, Probe{WorkingYear("EWIDZAK_VAT"), "Akcyza"}});
    }

    // Fiscal-report columns of the sales registers.
    step(34, {});
    everyOpening(Probe{WorkingYear("EWIDSPRZ_VAT"), "rapfisk"},
                 {AddColumns{{WorkingYear("EWIDSPRZ_VAT")}, {integer1("RAPFISK")}},
                  FillNull{{Year("ewidsprz_vat00")}, names1({"RAPFISK"})}});

    step(35, {constants("STALE01", 35, {26})});

    const auto fiscalReport = [](TableRef added, const char *filled) -> std::vector<Operation> {
        return {AddColumns{{std::move(added)}, {integer1("RAPORT_FISK")}},
                FillNull{{Year(QString::fromLatin1(filled))}, names1({"RAPORT_FISK"})}};
    };
    step(36, fiscalReport(WorkingYear("EWIDSPRZ_VAT"), "ewidsprz_vat01"));

    // Databases and issue switches of the partner programs. The user's parameters stay; the
    // new columns of the row get their defaults.
    step(37, {AddColumns{{Fixed("tPARAMETRY")},
                         {text1("Baza_Vostira", 255, Value::VostiraDatabase), text1("Baza_Domelta", 255, Value::DomeltaDatabase),
                          integer1("Wystaw_Vostira"), integer1("Wystaw_Domelta")}},
              FillNull{{Fixed("tParametry")}, names1({"Baza_Vostira"}), Value::VostiraDatabase},
              FillNull{{Fixed("tParametry")}, names1({"Baza_Domelta"}), Value::DomeltaDatabase},
              FillNull{{Fixed("tParametry")}, names1({"Wystaw_Vostira", "Wystaw_Domelta"})},
              InsertIfEmpty{Fixed("tParametry"),
                            {{"KSIEGA", Value::One}, {"VAT", Value::One}, {"OBROTY", Value::One}, {"AKCYZA", Value::One},
                             {"Baza_Vostira", Value::VostiraDatabase}, {"Baza_Domelta", Value::DomeltaDatabase},
                             {"Wystaw_Vostira", Value::Zero}, {"Wystaw_Domelta", Value::Zero}}}});

    step(38, fiscalReport(WorkingYear("EWIDSPRZ_VAT"), "ewidsprz_vat01"));
    step(39, fiscalReport(Year("EWIDSPRZ_VAT00"), "ewidsprz_vat00"));
    step(40, fiscalReport(WorkingYear("EWIDSPRZ_VAT"), "ewidsprz_vat00"));

    // Inventory number of an asset as text.
    step(41, {AddColumns{{Fixed("AMORTYZACJA")}, {text1("NR_EWID_2", 20)}}});

    step(42, fiscalReport(WorkingYear("EWIDSPRZ_VAT"), "ewidsprz_vat00"));
    step(43, {AddColumns{Years("EWIDSPRZ_VAT", 0, 10), {integer1("RAPORT_FISK")}},
              FillNull{Years("ewidsprz_vat", 0, 10), names1({"RAPORT_FISK"})}});

    step(45, {constants("STALE02", 45, {26})});

    // Equipment mark of the purchase registers of 1999 to 2009.
    const std::vector<TableRef> purchases99to09 = std::vector<TableRef>{Year("EWIDZAK_VAT99")} + Years("EWIDZAK_VAT", 0, 9);
    step(46, {AddColumns{purchases99to09, {integer1("WYPOSAZENIE")}},
              FillNull{purchases99to09, names1({"WYPOSAZENIE"})}});

    // The constants of 2003, in three versions.
    step(48, {constants("STALE03", 48, {26})});
    step(53, {constants("STALE03", 53, {26, 48})});

    // Settlement mark, civil-law transaction, paid and remaining amounts of the registers of 2000 to 2009.
    const std::vector<TableRef> registers00to09 = Years("EWIDSPRZ_VAT", 0, 9) + Years("EWIDZAK_VAT", 0, 9);
    step(60, {AddColumns{registers00to09, {integer1("ROZLICZONY")}},
              FillNull{registers00to09, names1({"ROZLICZONY"})}});
    step(61, {AddColumns{Years("EWIDZAK_VAT", 0, 9), {integer1("CZYNNOSC"), currency1("STAWKA"), currency1("PODATEK")}},
              FillNull{Years("EWIDZAK_VAT", 0, 9), names1({"CZYNNOSC", "STAWKA", "PODATEK"})}});
    step(62, {AddColumns{registers00to09, {currency1("ZAPLACONO"), currency1("POZOSTALO")}},
              FillNull{registers00to09, names1({"ZAPLACONO", "POZOSTALO"})}});

    // Lump-sum rates 4 to 6 of 2000 to 2009.
    step(63, {AddColumns{Years("RYCZALT", 0, 9), {currency1("SPRZEDAZ_4"), currency1("SPRZEDAZ_5"), currency1("SPRZEDAZ_6")}},
              FillNull{Years("ryczalt", 0, 9), names1({"SPRZEDAZ_4", "SPRZEDAZ_5", "SPRZEDAZ_6"})}});

    // An asset without a text inventory number gets its short one.
    everyOpening({}, {FillNull{{Fixed("amortyzacja")}, names1({"NR_EWID_2"}), Value::None, QStringLiteral("NR_EWID")}});

    step(64, {constants("STALE03", 64, {26, 48, 53})});
    step(65, {constants("STALE04", 65, {26})});

    // Unnamed entries of the kinds of sale and purchase.
    step(66, {Execute{QStringLiteral("DELETE * FROM rsprzedaz WHERE nazwa is null;")},
              Execute{QStringLiteral("DELETE * FROM rzakup WHERE nazwa is null;")}});

    // Deducted, fuel and vehicle VAT of the working year's purchase register.
    step(67, {AddColumns{{WorkingYear("EWIDZAK_VAT")},
                         {currency1("VAT_ODLICZONY"), currency1("VAT_PALIWA"), currency1("VAT_NABYCIE"),
                          integer1("CZY_VAT_ODLICZONY"), integer1("CZY_VAT_PALIWA"), integer1("CZY_VAT_NABYCIE")}},
              FillNull{Years("ewidzak_vat", 4, 9), names1({"VAT_ODLICZONY", "VAT_PALIWA", "VAT_NABYCIE",
                                                          "CZY_VAT_ODLICZONY", "CZY_VAT_PALIWA", "CZY_VAT_NABYCIE"})}});

    // Kind of purchase of 2004 to 2009.
    step(71, {AddColumns{Years("EWIDZAK_VAT", 4, 9), {currency1("RODZAJ_WNT")}},
              FillNull{Years("ewidzak_vat", 4, 9), names1({"RODZAJ_WNT"})}});

    return s;
}

} // namespace

const std::vector<upgrade::Step> &UpgradeStage1Steps()
{
    static const std::vector<upgrade::Step> steps = build();
    return steps;
}

} // namespace lidrano
