#pragma once
// Shared by the tests of the second upgrade stage: the schema expected at version 194 for a
// working year, written by hand, step by step, on top of the schema at 71, and
// small helpers for rows.
#include "common/session.h"
#include "upgrade_support.h"
#include "lidrano/database/upgrade_stage2.h"
#include <QFileInfo>
#include <gtest/gtest.h>

namespace upgradetest {

// The first two stages of the chain, which end at version 194.
inline const std::vector<lidrano::upgrade::Step> &ChainTo194()
{
    static const std::vector<lidrano::upgrade::Step> chain = [] {
        std::vector<lidrano::upgrade::Step> steps = lidrano::UpgradeStage1Steps();
        const auto &stage2 = lidrano::UpgradeStage2Steps();
        steps.insert(steps.end(), stage2.begin(), stage2.end());
        return steps;
    }();
    return chain;
}

// Opens the company as the company open does, working year first, and runs the chain to 194.
inline int UpgradeTo194(const QString &path, int taxYear = 2023)
{
    common::Session().TaxYear = std::int16_t(taxYear);
    dao::Database db = Open(path);
    try {
        const int v = lidrano::upgrade::RunSteps(db, ChainTo194());
        db.Close();
        return v;
    } catch (...) {
        db.Close();
        throw;
    }
}

// A copy of a company that a first opening has brought to 194 (working year 2023), so that the
// tests of one behaviour need not run the whole chain each.
inline QString UpgradedCompany(const QString &name)
{
    static const QString master = [] {
        const QString p = NewCompany(QStringLiteral("master194"));
        UpgradeTo194(p);
        return p;
    }();
    const QString path = QFileInfo(master).absolutePath() + u'/' + name + QStringLiteral(".db");
    QFile::remove(path);
    QFile::copy(master, path);
    return path;
}

inline void Exec(dao::Database &db, const QString &sql, const dao::Params &params = {})
{
    db.Execute(sql, dao::dbFailOnError, params);
}

// The rows of a query, cells joined by '|', rows by ' '.
inline std::string Rows(dao::Database &db, const QString &sql)
{
    QStringList out;
    dao::Recordset rs = db.OpenRecordset(sql, dao::dbOpenSnapshot);
    for (; !rs.EOF(); rs.MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const vb::Variant v = rs.Fields()[i].Value();
            cells << (v.isNull() ? QStringLiteral("Null") : v.toString());
        }
        out << cells.join(u'|');
    }
    rs.Close();
    return out.join(u' ').toStdString();
}

inline void ExpectSameSchema(const Schema &expected, const Schema &actual)
{
    QStringList missing, extra;
    for (const auto &[name, cols] : expected)
        if (!actual.count(name))
            missing << name;
    for (const auto &[name, cols] : actual)
        if (!expected.count(name))
            extra << name;
    EXPECT_TRUE(missing.isEmpty()) << "missing tables: " << missing.join(u' ').toStdString();
    EXPECT_TRUE(extra.isEmpty()) << "unexpected tables: " << extra.join(u' ').toStdString();
    for (const auto &[name, cols] : expected) {
        auto it = actual.find(name);
        if (it != actual.end()) {
            EXPECT_EQ(cols.join(u'\n').toStdString(), it->second.join(u'\n').toStdString()) << "table " << name.toStdString();
        }
    }
}

inline QStringList AssetYears(int from, int to)
{
    QStringList out;
    for (int year = from; year <= to; ++year) {
        for (int m = 1; m <= 12; ++m)
            out << QStringLiteral("M%1_%2 Currency").arg(m).arg(year);
        out << QStringLiteral("WARTOSC_POCZ_%1 Currency").arg(year) << QStringLiteral("WARTOSC_KONC_%1 Currency").arg(year);
    }
    return out;
}

// The schema after the whole chain up to 194 on a new database, for a working year.
inline Schema SchemaV194(int taxYear)
{
    Schema s = SchemaV71(taxYear);
    const auto T = [](const char *base, int year) { return QString::fromLatin1(base) + YY(year); };
    const auto copyYear = [&](int year, int from) {
        for (const char *base : {"KSIEGA", "BR", "EWIDSPRZ_VAT", "EWIDZAK_VAT", "RYCZALT"})
            s[T(base, year)] = s.at(T(base, from));
    };
    const QStringList deducted = Cols({"VAT_ODLICZONY Currency", "VAT_PALIWA Currency", "VAT_NABYCIE Currency",
                                       "CZY_VAT_ODLICZONY Integer", "CZY_VAT_PALIWA Integer", "CZY_VAT_NABYCIE Integer"});
    const QStringList rates = Cols({"NETTO_23 Currency", "NETTO_8 Currency", "NETTO_5 Currency", "VAT_23 Currency",
                                    "VAT_8 Currency", "VAT_5 Currency", "BRUTTO_23 Currency", "BRUTTO_8 Currency",
                                    "BRUTTO_5 Currency"});
    const QStringList scrap = Cols({"ZLOM Integer", "ZLOM_KWOTA Currency"});
    const QStringList column16 = Cols({"NOWA_KOL16OPIS Text 50", "NOWA_KOL16 Currency"});
    const auto has = [&](const QString &table, const QString &column) {
        for (const QString &c : s.at(table))
            if (c.section(u' ', 0, 0) == column)
                return true;
        return false;
    };

    // 78 to 85: registers of 2004 to 2009, declarations.
    for (int year = 2004; year <= 2009; ++year) {
        s[T("EWIDZAK_VAT", year)] << Cols({"KRAJ_Z Integer", "KRAJ_DO Integer"});
        s[T("EWIDSPRZ_VAT", year)] << Cols({"DOSTAWA_WW Integer"});
    }
    s[QStringLiteral("DEKLARACJE")] << Cols({"WSPVAT Currency"});
    for (int year = 2005; year <= 2009; ++year) {
        if (year != taxYear)
            s[T("EWIDZAK_VAT", year)] << deducted;
        s[T("EWIDSPRZ_VAT", year)] << Cols({"ART129 Integer", "DOSTAWAPOZA Integer"});
    }

    // 94, 95: the tables of 2010.
    s[T("EWIDSPRZ_VAT", 2010)] << Cols({"ART129 Integer", "DOSTAWAPOZA Integer", "ROZLICZONY Integer", "ZAPLACONO Currency",
                                        "POZOSTALO Currency", "DOSTAWA_WW Integer", "ART100 Integer"});
    s[T("EWIDZAK_VAT", 2010)] << Cols({"WYPOSAZENIE Integer", "ROZLICZONY Integer", "CZYNNOSC Integer", "STAWKA Currency",
                                       "PODATEK Currency", "ZAPLACONO Currency", "POZOSTALO Currency"});
    if (taxYear != 2010)
        s[T("EWIDZAK_VAT", 2010)] << deducted;
    s[T("EWIDZAK_VAT", 2010)] << Cols({"RODZAJ_WNT Currency", "KRAJ_Z Integer", "KRAJ_DO Integer"});
    s[T("RYCZALT", 2010)] << Cols({"SPRZEDAZ_4 Currency", "SPRZEDAZ_5 Currency", "SPRZEDAZ_6 Currency"});

    // 104 to 118: 2011 and 2012 from 2010, the rate split, the assets of 2011 to 2014, scrap.
    copyYear(2011, 2010);
    copyYear(2012, 2010);
    s[QStringLiteral("STALE11")] = s[QStringLiteral("STALE12")] = s.at(QStringLiteral("STALE10"));
    s[T("EWIDSPRZ_VAT", 2011)] << rates;
    s[T("EWIDZAK_VAT", 2011)] << rates;
    s[QStringLiteral("AMORTYZACJA")] << AssetYears(2011, 2014);
    s[T("EWIDZAK_VAT", 2011)] << scrap;
    s[T("EWIDSPRZ_VAT", 2011)] << scrap;
    s[T("EWIDSPRZ_VAT", 2012)] << rates;
    s[T("EWIDZAK_VAT", 2012)] << rates << scrap;
    s[T("EWIDSPRZ_VAT", 2012)] << scrap;

    // 121 to 133: 2013 to 2015, reverse-charge marks, scrap of 2009 and 2010.
    copyYear(2013, 2012);
    s[QStringLiteral("STALE13")] = s.at(QStringLiteral("STALE12"));
    for (int year = 2011; year <= 2013; ++year)
        s[T("EWIDZAK_VAT", year)] << Cols({"OO Integer"});
    copyYear(2014, 2013);
    s[QStringLiteral("STALE14")] = s.at(QStringLiteral("STALE13"));
    for (int year = 2011; year <= 2014; ++year)
        s[T("EWIDSPRZ_VAT", year)] << Cols({"OOSPRZ Integer"});
    for (int year : {2010, 2009}) {
        s[T("EWIDSPRZ_VAT", year)] << Cols({"OOSPRZ Integer"});
        s[T("EWIDZAK_VAT", year)] << Cols({"OO Integer"}) << scrap;
    }
    copyYear(2015, 2014);
    s[QStringLiteral("STALE15")] = s.at(QStringLiteral("STALE14"));

    // 148 to 153: the asset table saved, without the months of 2000 to 2005, rebuilt, 2015 to 2020.
    s[QStringLiteral("AMORTYZACJA_2014")] = s.at(QStringLiteral("AMORTYZACJA"));
    QStringList assets;
    for (const QString &c : s.at(QStringLiteral("AMORTYZACJA"))) {
        const QString name = c.section(u' ', 0, 0);
        bool month = false;
        for (int year = 2000; year <= 2005; ++year)
            for (int m = 1; m <= 12; ++m)
                month = month || name == QStringLiteral("M%1_%2").arg(m).arg(year);
        if (!month)
            assets << c;
    }
    s[QStringLiteral("AMORTYZACJA_2015")] = assets;
    s[QStringLiteral("AMORTYZACJA")] = assets + AssetYears(2015, 2020);

    // 155 to 179: 2016 and 2017, ledger column 16, the company's codes, 2018.
    copyYear(2016, 2015);
    s[QStringLiteral("STALE16")] = s.at(QStringLiteral("STALE15"));
    if (taxYear >= 2000 && taxYear <= 2016)
        s[T("KSIEGA", taxYear)] << column16;
    copyYear(2017, 2016);
    s[QStringLiteral("STALE17")] = s.at(QStringLiteral("STALE16"));
    s[QStringLiteral("FIRMA")] << Cols({"KODUS Currency", "KODKRAJU Text 50", "KOD_US Text 50"});
    for (int year : {2016, 2017})
        if (!has(T("KSIEGA", year), QStringLiteral("NOWA_KOL16")))
            s[T("KSIEGA", year)] << column16;
    copyYear(2018, 2017);
    s[QStringLiteral("STALE18")] = s.at(QStringLiteral("STALE17"));

    // 182 to 194: the JPK folder, the NIP columns at 20 characters, e-mail, 2019.
    s[QStringLiteral("TPARAMETRY")] << Cols({"KATALOGJPK Text 255"});
    const auto widen = [&](const QString &table, const QString &column, const QString &copy) {
        QStringList &c = s[table];
        c.removeIf([&](const QString &x) { return x.section(u' ', 0, 0) == column; });
        c << copy + QStringLiteral(" Text 20") << column + QStringLiteral(" Text 20");
    };
    widen(QStringLiteral("KONTRAHENCI"), QStringLiteral("NIP"), QStringLiteral("NIP_NOWY"));
    widen(T("EWIDSPRZ_VAT", 2018), QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("KONTRAHENT_NIPNOWY"));
    widen(T("EWIDZAK_VAT", 2018), QStringLiteral("KONTRAHENT_NIP"), QStringLiteral("KONTRAHENT_NIPNOWY"));
    s[QStringLiteral("FIRMA")] << Cols({"EMAIL Text 50"});
    s[QStringLiteral("STALE19")] = s.at(QStringLiteral("STALE18"));
    copyYear(2019, 2018);
    return s;
}

} // namespace upgradetest
