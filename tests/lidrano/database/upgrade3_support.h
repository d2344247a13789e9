#pragma once
// Shared by the tests of the third upgrade stage: a fixed clock for the whole test program, the
// schema expected at version 262 for a working year, written from the steps on top of the schema
// at 194, and a database brought to 194 to receive rows before the third stage runs.
#include "common/session.h"
#include "upgrade2_support.h"
#include "lidrano/database/upgrade_stage2.h"
#include "lidrano/database/upgrade_stage3.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>

namespace upgradetest {

// The day the tests take for today: the opening of a company makes the year tables up to the
// current year, and no test reads the machine's date.
inline void SetToday(int year, int month = 6, int day = 15)
{
    vb::SetClock([=] { return QDateTime(QDate(year, month, day), QTime(10, 0)); });
}
constexpr int TestYear = 2026;

class FixedClock : public ::testing::Environment {
public:
    void SetUp() override { SetToday(TestYear); }
};

// Sets another day for one test and puts the test day back after it.
class TodayIs {
public:
    explicit TodayIs(int year) { SetToday(year); }
    ~TodayIs() { SetToday(TestYear); }
};

// Opens the company as the company open does: working year, then the whole upgrade.
inline int OpenCompany(const QString &path, int taxYear)
{
    common::Session().TaxYear = std::int16_t(taxYear);
    dao::Database db = Open(path);
    try {
        const int v = lidrano::UpgradeDb(db);
        db.Close();
        return v;
    } catch (...) {
        db.Close();
        throw;
    }
}

inline QStringList SalesMarks()
{
    QStringList out = Cols({"TYP Integer", "SW Integer", "EE Integer", "TP Integer", "TTWNT Integer", "TTD Integer",
                            "MRT Integer", "MRUZ Integer", "I42 Integer", "I63 Integer", "BSPV Integer",
                            "BSPVDOSTAWA Integer", "BMPVPROWIZJA Integer", "MPP Integer"});
    for (int n = 1; n <= 13; ++n)
        out << QStringLiteral("GTU%1 Integer").arg(n, 2, 10, QLatin1Char('0'));
    return out;
}
inline QStringList PurchaseMarks() { return Cols({"TYP Integer", "MPP Integer", "IMP Integer"}); }

inline QStringList SiteTotals()
{
    return Cols({"LBLSPRZEDAZRAZEM1 Currency", "LBLSPRZEDAZRAZEM2 Currency", "LBLSPRZEDAZRAZEM3 Currency",
                 "LBLSPRZEDAZRAZEM4 Currency", "LBLKOSZTYRAZEM1 Currency", "LBLKOSZTYRAZEM2 Currency",
                 "LBLKOSZTYRAZEM3 Currency", "LBLKOSZTYRAZEM4 Currency"});
}

// The asset register of 2021: the card, the plan of 2012 to 2025, the state.
inline QStringList AssetTable2021()
{
    return Cols({"ID Long", "MIESIAC Integer", "ROK Integer", "NAZWA Text 50", "NR_EWID Text 10", "NR_KRST Text 10",
                 "OPIS Text 50", "DATA_WPROWADZENIA Date", "DATA_POCZATKU Date", "STAWKA Integer", "METODA Integer",
                 "WSPOLCZYNNIK Integer", "WARTOSC Currency", "UMORZENIE Currency", "GRUPA Integer",
                 "WARTOSC_PODAT Currency", "NR_EWID_2 Text 20"})
           + AssetYears(2012, 2025) + Cols({"STATUS Integer"});
}

// The schema after the whole chain on a new database whose working year is `taxYear`, opened
// on a day of `currentYear`.
inline Schema SchemaV262(int taxYear, int currentYear)
{
    Schema s = SchemaV194(taxYear);
    const auto T = [](const char *base, int year) { return QString::fromLatin1(base) + YY(year); };
    const auto copyYear = [&](int year) {
        for (const char *base : {"KSIEGA", "BR", "EWIDSPRZ_VAT", "EWIDZAK_VAT", "RYCZALT", "STALE"})
            s[T(base, year)] = s.at(T(base, year - 1));
    };

    // 200, 203: the sites of a ledger row in 2018 and 2019.
    s[QStringLiteral("KSIEGA18")] << SiteTotals();
    QStringList sites;
    for (int site = 1; site <= 4; ++site)
        for (int box = 1; box <= 7; ++box)
            sites << QStringLiteral("SZKOLA%1_%2 Currency").arg(site).arg(box);
    s[QStringLiteral("KSIEGA19")] << sites << Cols({"UWAGI2 Text 50", "DOTACJA Integer"}) << SiteTotals();

    // 221: the templates but that of the purchases, and the tables of 2000 to 2010.
    for (const char *base : {"EWIDSPRZ_VAT", "BR", "KSIEGA", "STALE", "RYCZALT"})
        s.erase(T(base, 1999));
    for (int year = 2000; year <= 2010; ++year)
        for (const char *base : {"EWIDSPRZ_VAT", "EWIDZAK_VAT", "BR", "KSIEGA", "STALE", "RYCZALT"})
            s.erase(T(base, year));

    // 222 to 261: the years 2020 to 2023, each from the year before. The registers of a database
    // made by this program carry the marks by descent from its templates: of the mark steps only
    // those of the two marks of 2022 add columns.
    const QStringList wstoee = Cols({"WSTOEE Integer", "IED Integer"});
    copyYear(2020);
    copyYear(2021);
    s[QStringLiteral("AMORTYZACJA")].removeIf([](const QString &c) {
        const QString name = c.section(u' ', 0, 0);
        for (int year = 2006; year <= 2010; ++year)
            for (int m = year == 2006 ? 2 : 1; m <= 12; ++m)
                if (name == QStringLiteral("M%1_%2").arg(m).arg(year))
                    return true;
        for (int year = 2000; year <= 2009; ++year)
            if (name == QStringLiteral("WARTOSC_POCZ_%1").arg(year) || name == QStringLiteral("WARTOSC_KONC_%1").arg(year))
                return true;
        return false;
    });
    s[QStringLiteral("AMORTYZACJA21")] = AssetTable2021();
    copyYear(2022);
    s[T("EWIDSPRZ_VAT", 2022)] << wstoee;
    s[T("RYCZALT", 2022)] << Cols({"SPRZEDAZ_7 Currency", "SPRZEDAZ_8 Currency", "SPRZEDAZ_9 Currency"});
    s[T("EWIDSPRZ_VAT", 2020)] << wstoee;
    s[T("EWIDSPRZ_VAT", 2021)] << wstoee;
    s[QStringLiteral("TPARAMETRY")] << Cols({"RYCZALTSTAWKA Integer"});
    copyYear(2023);

    // 263: the partner's NIP of every ledger made anew at 14 characters, after the other columns.
    static const QRegularExpression ledger(QStringLiteral("^KSIEGA[0-9][0-9]$"));
    for (auto &[name, cols] : s)
        if (ledger.match(name).hasMatch() && cols.removeOne(QStringLiteral("KONTRAHENT_NIP Text 13")))
            cols << QStringLiteral("KONTRAHENT_NIP Text 14");

    // 264: the assets' plans of every year, their postings and the liquidation date.
    {
        QStringList plan = Cols({"ID Long", "ID_SRODKA Long", "ROK Integer"});
        for (int m = 1; m <= 12; ++m)
            plan << QStringLiteral("M%1 Currency").arg(m);
        plan << Cols({"WARTOSC_POCZ Currency", "WARTOSC_KONC Currency"});
        s[QStringLiteral("AMORTYZACJA_PLAN")] = plan;
        s[QStringLiteral("AMORTYZACJA_KSIEGOWANIA")] =
            Cols({"ID Long", "ROK Integer", "MIESIAC Integer", "GRUPA Integer", "KSIEGA_ID Long", "KWOTA Currency"});
        s[QStringLiteral("AMORTYZACJA21")] << Cols({"DATA_LIKWIDACJI Date"});
    }

    // 265: the lump-sum rates the record lacked, after the other columns: 2 % (column 7 from 2016,
    // column 10 from 2022) and 15 % (column 8 of 2021).
    for (int year = 2016; year <= 2021; ++year)
        s[T("RYCZALT", year)] << Cols({"SPRZEDAZ_7 Currency"});
    s[T("RYCZALT", 2021)] << Cols({"SPRZEDAZ_8 Currency"});
    for (int year = 2022; year <= 2023; ++year)
        s[T("RYCZALT", year)] << Cols({"SPRZEDAZ_10 Currency"});

    // 266: the mileage postings with their ledger rows.
    s[QStringLiteral("KM_KSIEGOWANIA")] = Cols({"ID Long", "ROK Integer", "MIESIAC Integer", "MARKA Text 20", "REJESTRACJA Text 10",
                                                "KSIEGA_ID Long", "KWOTA Currency"});

    // The years after 2023 up to today's and the working year, as 2023.
    for (int year = 2024; year <= std::max(taxYear, currentYear); ++year)
        copyYear(year);

    // The repairs of the working year's registers of the first stage: of their columns the
    // tables that descend from 2019 lack these two.
    if (taxYear >= 2020) {
        s[T("EWIDSPRZ_VAT", taxYear)] << Cols({"RAPFISK Integer"});
        s[T("EWIDZAK_VAT", taxYear)] << Cols({"AKCYZA_STAWKA Integer"});
    }
    // Then the excise rate of the working year's registers becomes Currency, made anew after the
    // other columns.
    for (const char *base : {"EWIDSPRZ_VAT", "EWIDZAK_VAT"}) {
        QStringList &cols = s[T(base, taxYear)];
        if (cols.removeOne(QStringLiteral("AKCYZA_STAWKA_N Integer")))
            cols << QStringLiteral("AKCYZA_STAWKA_N Currency");
    }
    return s;
}

// A new company brought through the first two stages, ready for rows of the user before the
// third stage runs.
inline QString CompanyAt194(const QString &name) { return UpgradedCompany(name); }

} // namespace upgradetest
